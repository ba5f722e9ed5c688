#!/usr/bin/env python3
"""Draws the bus level's pictures as SVG files beside this script.

Run it after changing a drawing: `python3 assets/bus/pictures.py`. The SVG
files it writes are the sources that the asset build turns into pictures.

Pictures that must line up with others (parts of the bus, overlays, the
frames of one wire, every popup's content) are drawn in frame coordinates:
a picture of w x h centred on the design point (x, y) gets the viewBox
(x - w/2, 768 - y - h/2, w, h), so `F(x, y)` below is where a design point
lands inside it. Tools are drawn in their own coordinates, with their
working tip at the offset the level uses for them.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Base, shade and outline of each hue.
PIG = ("#FFB8BE", "#F595A3", "#A8485E")
RED = ("#FF6B5E", "#E04A45", "#8F2B2E")
YEL = ("#FFD34E", "#F5AE2B", "#A8690F")
GRN = ("#7ED160", "#52AE4B", "#2C6E35")
BLU = ("#58B7F2", "#3A8FD9", "#1F5591")
WOOD = ("#DDA063", "#BC7B42", "#71431F")
MET = ("#DCE5EC", "#AEBDCB", "#566879")
DIRT = ("#8A6242", "#6B4830")
DARK = ("#5B6470", "#444B55", "#262B33")
PINK = ("#FF8FC8", "#E86AAE", "#963665")
TYRE = ("#4A4E57", "#33363D", "#1C1E22")

written = []


def F(x, y):
    """A design point in frame coordinates, as an SVG point."""
    return x, 768 - y


def svg(name, w, h, body, centre=None, defs="", texel=1):
    """Writes a picture of w x h design units. With `texel` above 1 it is
    rendered with one pixel for texel x texel units, for a plain or soft
    picture that the level shows scaled up by as much."""
    if centre is None:
        vx, vy = 0, 0
    else:
        vx, vy = centre[0] - w / 2, 768 - centre[1] - h / 2
    text = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w / texel:g}" height="{h / texel:g}" '
        f'viewBox="{vx:.3f} {vy:.3f} {w:g} {h:g}" stroke-linejoin="round" stroke-linecap="round">\n'
    )
    if defs:
        text += f"<defs>{defs}</defs>\n"
    text += body + "\n</svg>\n"
    with open(os.path.join(HERE, name + ".svg"), "w") as out:
        out.write(text)
    written.append(name)


def circle(cx, cy, r, fill, stroke="none", sw=4.5, extra=""):
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke="none", sw=4.5, extra=""):
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def rect(x, y, w, h, r, fill, stroke="none", sw=4.5, extra=""):
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{r:.2f}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def path(d, fill="none", stroke="none", sw=4.5, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" {extra}/>'


def group(body, transform="", extra=""):
    return f'<g transform="{transform}" {extra}>{body}</g>'


def shadow(cx, cy, rx, ry, opacity=0.18):
    return ellipse(cx, cy, rx, ry, "#263040", extra=f'opacity="{opacity}"')


def shine(cx, cy, rx, ry, angle=-25, opacity=0.55):
    return ellipse(cx, cy, rx, ry, "#FFFFFF", extra=f'opacity="{opacity}" transform="rotate({angle} {cx:.2f} {cy:.2f})"')


def box(x, y, w, h, r, hue, sw=4.5):
    """A chunky rounded box: base, a shade along its bottom, an outline and a highlight."""
    base, shade, line = hue
    return (
        rect(x, y, w, h, r, shade)
        + rect(x, y, w, h * 0.82, r, base)
        + rect(x, y, w, h, r, "none", line, sw)
        + rect(x + w * 0.08, y + h * 0.1, w * 0.4, max(3, h * 0.08), min(r, 4), "#FFFFFF", extra='opacity="0.5"')
    )


def disc(cx, cy, r, hue, sw=4.5):
    base, shade, line = hue
    return (
        circle(cx, cy, r, shade)
        + circle(cx - r * 0.06, cy - r * 0.08, r * 0.9, base)
        + circle(cx, cy, r, "none", line, sw)
        + shine(cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.15)
    )


def blob(cx, cy, r, seed, points=9, wobble=0.28):
    """A soft irregular closed shape around (cx, cy), different for every seed."""
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points
        k = 1 + wobble * math.sin(seed * 1.7 + i * 2.3) * math.cos(seed * 0.9 + i * 1.1)
        pts.append((cx + r * k * math.cos(a), cy + r * k * 0.8 * math.sin(a)))
    d = f"M{(pts[0][0] + pts[-1][0]) / 2:.1f} {(pts[0][1] + pts[-1][1]) / 2:.1f}"
    for i in range(points):
        p, q = pts[i], pts[(i + 1) % points]
        d += f" Q{p[0]:.1f} {p[1]:.1f} {(p[0] + q[0]) / 2:.1f} {(p[1] + q[1]) / 2:.1f}"
    return d + "Z"


def splat(cx, cy, r, seed, points=24):
    """A lobed splash of mud around (cx, cy): round bulges of different sizes,
    one smooth curve through them."""
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points
        k = 1 + 0.15 * math.sin(3 * a + seed * 1.3) + 0.09 * math.sin(5 * a + seed * 2.1) + 0.04 * math.cos(7 * a + seed)
        pts.append((cx + r * k * math.cos(a), cy + r * k * 0.78 * math.sin(a)))
    # Catmull-Rom through the points, as cubic curves.
    d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}"
    for i in range(points):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % points], pts[(i + 2) % points]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d + "Z"


def darker(colour, k):
    """`colour` with each channel scaled by k."""
    return "#" + "".join(f"{min(255, int(int(colour[i:i + 2], 16) * k)):02X}" for i in (1, 3, 5))


def dirt(cx, cy, r, seed, colour=DIRT[0], opacity=0.85, specks=3):
    """A patch of mud as in the sample: a lobed splash with a crisp, slightly
    darker rim, a darker wet pool in it with a bright glint, and a few flicks
    of mud beside it. No blur: mud that the child rubs off has a clear edge,
    so the child sees exactly what is still to clean."""
    rim = max(2.0, r * 0.045)
    out = f'<g opacity="{min(1.0, opacity + 0.1):.2f}">'
    out += path(splat(cx, cy, r, seed), colour, darker(colour, 0.78), rim)
    out += path(splat(cx + r * 0.08, cy + r * 0.06, r * 0.58, seed + 3, 16), darker(colour, 0.72))
    out += path(splat(cx + r * 0.12, cy + r * 0.1, r * 0.3, seed + 6, 12), darker(colour, 0.6), extra='opacity="0.8"')
    gx, gy = cx - r * 0.12, cy - r * 0.08
    out += ellipse(gx, gy, r * 0.2, r * 0.07, "#FFFFFF", extra=f'opacity="0.45" transform="rotate(-12 {gx:.2f} {gy:.2f})"')
    for i in range(specks):
        a = seed * 2.1 + i * 2.2
        ex, ey = cx + r * 1.2 * math.cos(a), cy + r * 0.9 * math.sin(a)
        size = 2.5 + (i % 3) * 1.3
        out += ellipse(ex, ey, size * 1.5, size, colour, darker(colour, 0.78), 1.2, extra=f'transform="rotate({math.degrees(a):.0f} {ex:.2f} {ey:.2f})"')
    return out + "</g>"


SOFT = '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.2"/></filter>'


def screw_head(cx, cy, r, hue=MET, slot_angle=35):
    base, shade, line = hue
    a = math.radians(slot_angle)
    dx, dy = r * 0.6 * math.cos(a), r * 0.6 * math.sin(a)
    return (
        circle(cx, cy, r, shade) + circle(cx - 1, cy - 1.5, r * 0.86, base) + circle(cx, cy, r, "none", line, 3.5)
        + path(f"M{cx - dx:.1f} {cy - dy:.1f}L{cx + dx:.1f} {cy + dy:.1f}", stroke=line, sw=4)
        + path(f"M{cx + dy:.1f} {cy - dx:.1f}L{cx - dy:.1f} {cy + dx:.1f}", stroke=line, sw=4)
        + circle(cx - r * 0.4, cy - r * 0.45, r * 0.18, "#FFFFFF", extra='opacity="0.7"')
    )


def loose_screw(cx, cy, r, hue=MET):
    """A screw seen from the side: the head above a threaded shaft."""
    base, shade, line = hue
    shaft_top, shaft_bottom = cy - r * 0.2, cy + r * 1.5
    threads = "".join(
        path(f"M{cx - r * 0.38:.1f} {y:.1f}L{cx + r * 0.38:.1f} {y + 4:.1f}", stroke=line, sw=2.5)
        for y in [shaft_top + 6 + i * 6 for i in range(int((shaft_bottom - shaft_top - 10) / 6))]
    )
    return (
        path(f"M{cx - r * 0.38:.1f} {shaft_top:.1f}V{shaft_bottom - 4:.1f}L{cx:.1f} {shaft_bottom + 4:.1f}L{cx + r * 0.38:.1f} {shaft_bottom - 4:.1f}V{shaft_top:.1f}Z", base, line, 3.5)
        + threads
        + path(f"M{cx - r:.1f} {cy - r * 0.2:.1f}Q{cx - r:.1f} {cy - r * 1.1:.1f} {cx:.1f} {cy - r * 1.1:.1f}Q{cx + r:.1f} {cy - r * 1.1:.1f} {cx + r:.1f} {cy - r * 0.2:.1f}Z", base, line, 3.5)
        + path(f"M{cx:.1f} {cy - r * 1.05:.1f}V{cy - r * 0.35:.1f}", stroke=line, sw=3.5)
        + ellipse(cx - r * 0.45, cy - r * 0.65, r * 0.18, r * 0.12, "#FFFFFF", extra='opacity="0.7"')
    )


def hex_nut(cx, cy, r, hue=MET):
    base, shade, line = hue
    pts = " ".join(f"{cx + r * math.cos(math.radians(30 + 60 * i)):.1f},{cy + r * math.sin(math.radians(30 + 60 * i)):.1f}" for i in range(6))
    pts2 = " ".join(f"{cx - 1 + r * 0.84 * math.cos(math.radians(30 + 60 * i)):.1f},{cy - 1.5 + r * 0.84 * math.sin(math.radians(30 + 60 * i)):.1f}" for i in range(6))
    return (
        f'<polygon points="{pts}" fill="{shade}"/><polygon points="{pts2}" fill="{base}"/>'
        f'<polygon points="{pts}" fill="none" stroke="{line}" stroke-width="4"/>'
        + circle(cx, cy, r * 0.42, shade, line, 3.5)
        + circle(cx, cy, r * 0.2, DARK[2])
        + shine(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.1)
    )


def tyre(cx, cy, r, clean=True, seed=1):
    """A bus wheel: a chunky tyre with tread, a metal rim and bolts around the hub."""
    out = circle(cx, cy, r, TYRE[1]) + circle(cx - 2, cy - 3, r * 0.93, TYRE[0]) + circle(cx, cy, r, "none", TYRE[2], 5)
    for i in range(16):
        a = math.radians(i * 22.5)
        x1, y1 = cx + r * 0.84 * math.cos(a), cy + r * 0.84 * math.sin(a)
        x2, y2 = cx + r * 0.97 * math.cos(a + 0.08), cy + r * 0.97 * math.sin(a + 0.08)
        out += path(f"M{x1:.1f} {y1:.1f}L{x2:.1f} {y2:.1f}", stroke=TYRE[2], sw=4)
    rim = MET if clean else ("#C9B9A4", "#A8967E", "#5E5140")
    out += circle(cx, cy, r * 0.6, rim[1]) + circle(cx - 1, cy - 2, r * 0.54, rim[0]) + circle(cx, cy, r * 0.6, "none", rim[2], 4.5)
    out += circle(cx, cy, r * 0.4, "none", rim[1], 4)
    for i in range(6):
        a = math.radians(i * 60 + 15)
        out += circle(cx + r * 0.4 * math.cos(a), cy + r * 0.4 * math.sin(a), r * 0.055, rim[2])
    if clean:
        out += path(f"M{cx - r * 0.78:.1f} {cy - r * 0.3:.1f}A{r * 0.83:.1f} {r * 0.83:.1f} 0 0 1 {cx - r * 0.3:.1f} {cy - r * 0.78:.1f}", stroke="#FFFFFF", sw=5, extra='opacity="0.35"')
        out += shine(cx - r * 0.25, cy - r * 0.3, r * 0.14, r * 0.07)
    else:
        # Worn and muddy: a cracked rim, mud over the tread and the hub, rust spots.
        out += path(f"M{cx + r * 0.1:.1f} {cy - r * 0.58:.1f}l6 12l-8 8l5 10", stroke=rim[2], sw=3)
        out += dirt(cx - r * 0.45, cy + r * 0.6, r * 0.35, seed, opacity=0.9)
        out += dirt(cx + r * 0.55, cy + r * 0.35, r * 0.28, seed + 5, opacity=0.9)
        out += dirt(cx + r * 0.2, cy - r * 0.75, r * 0.22, seed + 9, opacity=0.85)
        out += dirt(cx - r * 0.7, cy - r * 0.2, r * 0.2, seed + 13, opacity=0.8)
        out += circle(cx + r * 0.25, cy + r * 0.2, r * 0.07, "#B5652E", extra='opacity="0.8"')
        out += circle(cx - r * 0.3, cy - r * 0.1, r * 0.06, "#B5652E", extra='opacity="0.8"')
    return out


def indicator():
    # A bright ring of dashes with four arrow heads, turning: "work here".
    c = 40
    body = circle(c, c, 30, "#FFF6C8", extra='opacity="0.35"')
    body += circle(c, c, 30, "none", YEL[2], 9, extra='stroke-dasharray="12 8"')
    body += circle(c, c, 30, "none", YEL[0], 5, extra='stroke-dasharray="12 8"')
    for i in range(4):
        a = i * 90
        body += group(path(f"M{c - 7} 3 L{c + 7} 3 L{c} 13 Z", "#FFFFFF", YEL[2], 3), f"rotate({a} {c} {c})")
    body += circle(c, c, 6, "#FFFFFF", YEL[2], 3)
    svg("Indicator_use_orvek", 80, 80, body)


# ---------------------------------------------------------------- outside


def sky_and_street(with_bus_stop=True):
    out = (
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#BFE6FB"/><stop offset="1" stop-color="#E9F7FE"/></linearGradient>'
    )
    return out


def background_outside():
    defs = sky_and_street() + SOFT
    b = rect(0, 0, 1024, 768, 0, "url(#sky)")
    # Clouds and a sun.
    b += circle(880, 90, 52, "#FFF3B8", extra='opacity="0.7"') + circle(880, 90, 38, "#FFE58A")
    for cx, cy, s in [(170, 110, 1.0), (520, 70, 0.8), (700, 150, 0.6)]:
        b += group(circle(0, 0, 30, "#FFFFFF") + circle(34, -12, 38, "#FFFFFF") + circle(72, 0, 28, "#FFFFFF") + rect(-2, -4, 76, 32, 14, "#FFFFFF"), f"translate({cx} {cy}) scale({s})", 'opacity="0.95"')
    # Town behind: soft pale houses with windows.
    houses = [(-10, 260, 150, "#F6D9C4"), (130, 300, 120, "#D9E8C8"), (240, 240, 170, "#F3E3B5"), (400, 290, 130, "#DCD4F0"),
              (520, 230, 160, "#F6D0CF"), (670, 280, 140, "#CFE4F0"), (800, 250, 150, "#EFE0C8"), (940, 290, 110, "#D8EDD2")]
    for x, top, w, col in houses:
        b += rect(x, top, w, 440 - top + 80, 6, col, "#C9B8A8", 2)
        b += path(f"M{x - 8} {top + 4}L{x + w / 2} {top - 48}L{x + w + 8} {top + 4}Z", "#E9A98F", "#C98F77", 2)
        for wy in range(top + 24, 470, 58):
            for wx in range(x + 18, x + w - 30, 46):
                b += rect(wx, wy, 26, 32, 4, "#FFFFFF", "#C9B8A8", 2) + path(f"M{wx + 13} {wy}V{wy + 32}M{wx} {wy + 16}H{wx + 26}", stroke="#D9CFC5", sw=1.5)
    # Trees between the houses.
    for tx in [120, 390, 655, 930]:
        b += rect(tx - 7, 420, 14, 110, 5, "#C99B72")
        b += circle(tx, 400, 44, "#A8DA8C") + circle(tx - 30, 425, 30, "#A8DA8C") + circle(tx + 30, 428, 30, "#9ED083")
    # Pavement, kerb and road.
    b += rect(0, 520, 1024, 70, 0, "#E8E0D6") + path("M0 520H1024", stroke="#D2C6B8", sw=3)
    for x in range(0, 1024, 86):
        b += path(f"M{x} 520L{x - 16} 590", stroke="#D6CABD", sw=2)
    b += rect(0, 586, 1024, 16, 0, "#CFC4B8")
    b += rect(0, 600, 1024, 168, 0, "#A9B0B9")
    b += rect(0, 600, 1024, 10, 0, "#979EA8")
    for x in range(30, 1024, 150):
        b += rect(x, 690, 80, 12, 6, "#F4F1E6")
    # A bus stop sign on the pavement.
    if True:  # a bus stop sign on the pavement
        b += rect(994, 380, 8, 200, 3, "#9AA7B4", "#6D7A87", 2)
        b += circle(998, 372, 22, "#7FC2EC", "#3A8FD9", 3) + rect(987, 362, 22, 16, 4, "#FFFFFF")
    svg("background_2_orvek", 1024, 768, b, defs=defs)


BUS_C = (565.426, 363.058)
BUS_W, BUS_H = 850, 356
WHEEL_F = (336.671, 226)
WHEEL_B = (736.653, 226)
WHEEL_R = 72  # the tyre and its outline inside the 150-unit square
ARCH_R = 94


def bus_body():
    x0, x1 = BUS_C[0] - BUS_W / 2, BUS_C[0] + BUS_W / 2
    _, top = F(0, BUS_C[1] + BUS_H / 2)
    _, bottom = F(0, BUS_C[1] - BUS_H / 2)
    fy = F(0, 226)[1]
    ax1, ax2 = WHEEL_F[0], WHEEL_B[0]
    r = ARCH_R
    # The outline of the body, with two round cut-outs for the wheels.
    outline = (
        f"M{x0 + 40:.1f} {top + 6:.1f} L{x1 - 30:.1f} {top + 6:.1f} Q{x1 - 4:.1f} {top + 6:.1f} {x1 - 4:.1f} {top + 34:.1f} "
        f"L{x1 - 4:.1f} {bottom - 40:.1f} Q{x1 - 4:.1f} {bottom - 6:.1f} {x1 - 34:.1f} {bottom - 6:.1f} "
        f"L{ax2 + r:.1f} {bottom - 6:.1f} L{ax2 + r:.1f} {fy:.1f} A{r} {r} 0 0 0 {ax2 - r:.1f} {fy:.1f} L{ax2 - r:.1f} {bottom - 6:.1f} "
        f"L{ax1 + r:.1f} {bottom - 6:.1f} L{ax1 + r:.1f} {fy:.1f} A{r} {r} 0 0 0 {ax1 - r:.1f} {fy:.1f} L{ax1 - r:.1f} {bottom - 6:.1f} "
        f"L{x0 + 30:.1f} {bottom - 6:.1f} Q{x0 + 6:.1f} {bottom - 6:.1f} {x0 + 6:.1f} {bottom - 34:.1f} "
        f"L{x0 + 6:.1f} {top + 90:.1f} Q{x0 + 10:.1f} {top + 6:.1f} {x0 + 40:.1f} {top + 6:.1f} Z"
    )
    defs = f'<clipPath id="bodyclip"><path d="{outline}"/></clipPath>'
    b = f'<g clip-path="url(#bodyclip)">'
    b += rect(x0, top, BUS_W, BUS_H, 0, YEL[0])
    b += rect(x0, bottom - 70, BUS_W, 70, 0, YEL[1])
    # A red stripe along the side and a bumper.
    b += rect(x0, F(0, 300)[1], BUS_W, 22, 0, RED[0]) + rect(x0, F(0, 300)[1] + 16, BUS_W, 6, 0, RED[1])
    b += rect(x0, bottom - 22, BUS_W, 22, 0, MET[1])
    # The door, under the tap target: two glass panels in a frame, cut by
    # the wheel arch like the rest of the side.
    dx0, dx1 = 268, 350
    dtop, dbottom = F(0, 505)[1], F(0, 240)[1]
    b += rect(dx0, dtop, dx1 - dx0, dbottom - dtop, 10, "#E9A526", YEL[2], 4.5)
    b += rect(dx0 + 8, dtop + 10, (dx1 - dx0) / 2 - 12, dbottom - dtop - 36, 6, "#BFE3F8", BLU[2], 3.5)
    b += rect(dx0 + (dx1 - dx0) / 2 + 4, dtop + 10, (dx1 - dx0) / 2 - 12, dbottom - dtop - 36, 6, "#BFE3F8", BLU[2], 3.5)
    b += path(f"M{dx0 + 16} {dtop + 40}l16 -18M{dx0 + 56} {dtop + 40}l16 -18", stroke="#FFFFFF", sw=5, extra='opacity="0.7"')
    b += "</g>"
    b += path(outline, "none", YEL[2], 5)
    # Roof with a rounded top edge and a sign box.
    b += rect(x0 + 60, top - 2, BUS_W - 110, 16, 8, YEL[1], YEL[2], 4)
    # The front: windscreen, headlight and the door at the front.
    wx0, wy0 = x0 + 16, top + 30
    b += path(f"M{wx0 + 8} {wy0 + 160} L{wx0 + 8} {wy0 + 50} Q{wx0 + 12} {wy0} {wx0 + 60} {wy0} L{wx0 + 92} {wy0} L{wx0 + 92} {wy0 + 160} Z", "#BFE3F8", BLU[2], 4.5)
    b += path(f"M{wx0 + 24} {wy0 + 120} L{wx0 + 24} {wy0 + 52} Q{wx0 + 28} {wy0 + 20} {wx0 + 56} {wy0 + 18}", stroke="#FFFFFF", sw=7, extra='opacity="0.6"')
    b += circle(x0 + 34, bottom - 64, 17, "#FFF6C8", YEL[2], 4) + circle(x0 + 30, bottom - 68, 6, "#FFFFFF")
    # Passenger windows.
    for i, wx in enumerate(range(380, 960, 100)):
        if wx + 84 > x1 - 10:
            break
        b += rect(wx, top + 34, 84, 120, 12, "#BFE3F8", BLU[2], 4.5)
        b += path(f"M{wx + 14} {top + 110}l26 -58", stroke="#FFFFFF", sw=7, extra='opacity="0.55"')
    # Rubber rims on the wheel arches.
    for ax in (ax1, ax2):
        b += path(f"M{ax - r - 4:.1f} {bottom - 6:.1f} L{ax - r - 4:.1f} {fy:.1f} A{r + 4} {r + 4} 0 0 1 {ax + r + 4:.1f} {fy:.1f} L{ax + r + 4:.1f} {bottom - 6:.1f}", stroke=DARK[2], sw=9)
        b += path(f"M{ax - r - 4:.1f} {bottom - 6:.1f} L{ax - r - 4:.1f} {fy:.1f} A{r + 4} {r + 4} 0 0 1 {ax + r + 4:.1f} {fy:.1f} L{ax + r + 4:.1f} {bottom - 6:.1f}", stroke=DARK[0], sw=4)
    # The closed fuel cap under the flap's place.
    fx, fyy = F(876.371, 269.868)
    b += rect(fx - 32, fyy - 30, 64, 60, 12, YEL[1], YEL[2], 4) + circle(fx, fyy, 9, "none", YEL[2], 3.5)
    # Mirror at the front corner.
    b += path(f"M{x0 + 8} {top + 70} l-18 4 l0 40", stroke=DARK[2], sw=5) + rect(x0 - 22, top + 108, 16, 36, 6, DARK[0], DARK[2], 3.5)
    svg("bus_boddy_2_orvek", BUS_W, BUS_H, b, centre=BUS_C, defs=defs)


def fuel_flap():
    c = (876.371, 269.868)
    x, y = F(*c)
    b = rect(x - 60, y - 38, 84, 76, 14, "#3A3E46", DARK[2], 4)
    b += circle(x - 18, y, 22, DARK[1], DARK[2], 4) + circle(x - 18, y, 12, "#15171B")
    # The flap swung open to the right on its hinge.
    b += path(f"M{x + 22} {y - 40} L{x + 70} {y - 50} Q{x + 74} {y} {x + 70} {y + 50} L{x + 22} {y + 40} Z", YEL[0], YEL[2], 4.5)
    b += path(f"M{x + 30} {y - 30} L{x + 60} {y - 36}", stroke="#FFFFFF", sw=4, extra='opacity="0.6"')
    b += rect(x + 16, y - 14, 10, 28, 4, MET[1], MET[2], 3)
    svg("bus_boddy_open_part_orvek", 150, 110, b, centre=c)


def wheel_well(name, c):
    x, y = F(c[0], 226)
    b = path(f"M{x - ARCH_R:.1f} {y + 40:.1f} L{x - ARCH_R:.1f} {y:.1f} A{ARCH_R} {ARCH_R} 0 0 1 {x + ARCH_R:.1f} {y:.1f} L{x + ARCH_R:.1f} {y + 40:.1f} Z", "#2B2F36")
    b += path(f"M{x - ARCH_R + 12:.1f} {y:.1f} A{ARCH_R - 12} {ARCH_R - 12} 0 0 1 {x + ARCH_R - 12:.1f} {y:.1f}", stroke="#3B4049", sw=8)
    svg(name, 190, 133, b, centre=(c[0], 252.648))


def wheels():
    for name, c, clean, nut in [("wheel_dirt_orvek", (335.722, 226), False, False), ("wheel_front_orvek", (335.722, 226), True, False),
                                ("wheel_back_orvek", (736.653, 226), True, True)]:
        x, y = F(*c)
        b = tyre(x, y, WHEEL_R, clean, seed=3)
        if nut:
            b += hex_nut(x, y, 19)
        # Drawn in its own square, so the same picture serves any place the wheel moves to.
        svg(name, 150, 150, b, centre=c)
    svg("wheel_screw_orvek", 44, 44, hex_nut(22, 22, 19))


def oil():
    # A golden drop of oil.
    d = path("M11 2 Q16 12 19 18 Q22 27 11 28 Q0 27 3 18 Q6 12 11 2 Z", "#F5B93A", "#9A6410", 3)
    d += ellipse(8, 19, 3, 5, "#FFFFFF", extra='opacity="0.6"')
    svg("oil-drop_orvek", 22, 30, d)

    def can(tilt):
        # A round oil can with a short stout spout. Tilted, as it is held, the
        # spout's tip ends at (13, 100), 42 left of and 45 below the middle
        # where the finger holds it; a long thin spout left the tip some 40
        # beyond the can, which then seemed to work beside itself.
        tip = (7.2, 93.7)  # (13, 100) turned back by the tilt
        cx, cy = 60, 58
        ux, uy = tip[0] - cx, tip[1] - cy
        length = math.hypot(ux, uy)
        ux, uy = ux / length, uy / length
        nx, ny = -uy, ux
        base = (cx + ux * 26, cy + uy * 26)
        wide, narrow = 11, 4.5
        spout = (
            f"M{base[0] + nx * wide:.1f} {base[1] + ny * wide:.1f} "
            f"L{tip[0] + nx * narrow:.1f} {tip[1] + ny * narrow:.1f} "
            f"Q{tip[0] + ux * 3:.1f} {tip[1] + uy * 3:.1f} {tip[0] - nx * narrow:.1f} {tip[1] - ny * narrow:.1f} "
            f"L{base[0] - nx * wide:.1f} {base[1] - ny * wide:.1f} Z"
        )
        # Its shaded underside, and a ring where the nozzle begins.
        under = (
            f"M{base[0] + nx * wide * 0.2:.1f} {base[1] + ny * wide * 0.2:.1f} "
            f"L{tip[0] + nx * narrow * 0.2:.1f} {tip[1] + ny * narrow * 0.2:.1f} "
            f"L{tip[0] + nx * narrow:.1f} {tip[1] + ny * narrow:.1f} "
            f"L{base[0] + nx * wide:.1f} {base[1] + ny * wide:.1f} Z"
        )
        ring = (tip[0] - ux * 9, tip[1] - uy * 9)
        out = path(spout, MET[0]) + path(under, MET[1]) + path(spout, "none", MET[2], 4.5)
        out += path(
            f"M{ring[0] + nx * 7.5:.1f} {ring[1] + ny * 7.5:.1f} L{ring[0] - nx * 7.5:.1f} {ring[1] - ny * 7.5:.1f}",
            stroke=MET[2], sw=4,
        )
        # The cap, screwed into the top of the can, and the handle at its back.
        out += rect(cx - 11, cy - 37, 26, 16, 5, RED[0], RED[2], 4)
        out += ellipse(cx + 2, cy + 4, 38, 30, YEL[1]) + ellipse(cx, cy, 35, 26, YEL[0])
        out += ellipse(cx + 2, cy + 4, 38, 30, "none", YEL[2], 4.5)
        out += path(f"M{cx + 34} {cy - 14} Q{cx + 48} {cy - 16} {cx + 46} {cy + 6} Q{cx + 44} {cy + 20} {cx + 36} {cy + 20}", stroke=YEL[2], sw=6)
        out += shine(cx - 14, cy - 12, 13, 5)
        return out
    svg("oil_thumb_orvek", 110, 110, can(False))
    svg("oil_use_orvek", 110, 110, group(can(True), "rotate(-8 55 55)") + circle(13, 100, 3.5, "#F5B93A", "#9A6410", 2))
    # Oil running from the spout while the can pours: a thin golden stream
    # that hangs from the middle of the picture's top and breaks into drops.
    pour = path("M7 0 L17 0 Q15 18 14.5 36 Q12 42 9.5 36 Q9 18 7 0 Z", "#F5B93A", "#9A6410", 2.5)
    pour += path("M12 48 Q16 55 16 58 Q16 63 12 63 Q8 63 8 58 Q8 55 12 48 Z", "#F5B93A", "#9A6410", 2.5)
    pour += path("M11.5 4 L11.5 24", stroke="#FFFFFF", sw=2, extra='opacity="0.6"')
    svg("oil_pour_orvek", 24, 66, pour)


def nozzle():
    # The thumbnail: a fuel nozzle with its green grip and a stub of hose.
    t = path("M20 70 Q20 40 44 36 L70 34 L98 20", stroke=MET[2], sw=13) + path("M44 36 L70 34 L98 20", stroke=MET[0], sw=6)
    t += path("M16 88 Q10 60 28 50 L58 44 Q68 44 66 56 L60 70 Q40 72 36 90 Z", GRN[0], GRN[2], 4.5)
    t += path("M40 56 Q34 66 38 76", stroke="#CDF2B8", sw=4)
    t += path("M36 58 Q46 70 52 64", stroke=GRN[2], sw=4)
    t += path("M20 88 Q14 100 4 104", stroke=DARK[2], sw=10)
    svg("Petrol_nozzle_orvek", 110, 110, t)
    # In the hand: held at 25 % across and 90 % up; the spout's tip is 108 right and 37 up from there.
    w, h = 170, 375
    ax, ay = 0.25 * w, h - 0.9 * h
    tx, ty = ax + 108, ay - 37
    u = path(f"M{ax + 4} {ay + 30} Q{ax - 30} {ay + 120} {ax + 6} {ay + 200} Q{ax + 40} {ay + 280} {ax + 10} {h}", stroke=DARK[2], sw=16)
    u += path(f"M{ax + 4} {ay + 30} Q{ax - 30} {ay + 120} {ax + 6} {ay + 200} Q{ax + 40} {ay + 280} {ax + 10} {h}", stroke=DARK[0], sw=7)
    u += path(f"M{ax + 20} {ay} L{tx - 30} {ay - 10} L{tx} {ty}", stroke=MET[2], sw=14) + path(f"M{ax + 20} {ay} L{tx - 30} {ay - 10} L{tx} {ty}", stroke=MET[0], sw=6)
    u += path(f"M{ax - 30} {ay + 40} Q{ax - 34} {ay - 8} {ax - 6} {ay - 14} L{ax + 36} {ay - 18} Q{ax + 48} {ay - 16} {ax + 44} {ay - 2} L{ax + 34} {ay + 16} Q{ax + 8} {ay + 18} {ax + 8} {ay + 44} Z", GRN[0], GRN[2], 4.5)
    u += path(f"M{ax - 16} {ay + 6} Q{ax - 18} {ay + 20} {ax - 14} {ay + 30}", stroke="#CDF2B8", sw=4)
    u += path(f"M{ax + 8} {ay + 4} Q{ax + 20} {ay + 22} {ax + 30} {ay + 12}", stroke=GRN[2], sw=4)
    u += circle(tx, ty, 4, "#F5B93A")
    svg("Petrol_nozzle_use_orvek", w, h, u)


def wrench():
    def shape(length):
        # A ring spanner: a round socket head with a long handle.
        s = path(f"M30 30 L{30 + length} {30 + length * 0.45}", stroke=MET[2], sw=24) + path(f"M30 30 L{30 + length} {30 + length * 0.45}", stroke=MET[0], sw=14)
        s += path(f"M{30 + length * 0.55} {30 + length * 0.25} L{30 + length} {30 + length * 0.45}", stroke=RED[2], sw=24) + path(f"M{30 + length * 0.55} {30 + length * 0.25} L{30 + length} {30 + length * 0.45}", stroke=RED[0], sw=14)
        s += circle(30, 30, 24, MET[1], MET[2], 4.5) + circle(29, 28, 19, MET[0])
        s += hex_nut(30, 30, 11, DARK)
        s += path(f"M40 26 L{30 + length * 0.5} {22 + length * 0.22}", stroke="#FFFFFF", sw=4, extra='opacity="0.6"')
        return s
    svg("wrench_thumb_orvek", 130, 90, group(shape(88), "translate(0 4)"))
    # In the hand: held at 25 % across and 75 % up, which is the socket on the nut.
    w, h = 220, 110
    ax, ay = 0.25 * w, h - 0.75 * h
    svg("wrench_use_orvek", w, h, group(shape(150), f"translate({ax - 30} {ay - 30})"))


def nut_thumb():
    # A wheel nut on its threaded stud; the nut sits 26 units above the picture's centre.
    w, h = 64, 116
    cx, cy = w / 2 - 2.2, h / 2 - 25.7
    b = rect(cx - 9, cy, 18, h - cy - 6, 5, MET[1], MET[2], 4)
    for i in range(6):
        b += path(f"M{cx - 9} {cy + 24 + i * 10}L{cx + 9} {cy + 28 + i * 10}", stroke=MET[2], sw=2.5)
    b += hex_nut(cx, cy, 24)
    svg("screw_thumb_2_orvek", w, h, b)


# ---------------------------------------------------------------- the icon-ad frame and bars


def icon_ad_frame():
    # The icon-ad frame: a round-cornered metal frame with bolts, empty in the middle.
    b = rect(4, 4, 112, 112, 20, "none", MET[2], 9) + rect(4, 4, 112, 112, 20, "none", MET[0], 4)
    for x, y in [(14, 14), (106, 14), (14, 106), (106, 106)]:
        b += circle(x, y, 5, MET[1], MET[2], 2.5)
    svg("icon-ad_mechanic", 120, 120, b)


def bars():
    # The fuel bar: a tall gauge; the frame is drawn over the fuel and leaves a window for it.
    w, h = 60, 260
    window = (14, 40, 32, 200)
    fill = rect(*window, 12, "#7ED160") + rect(window[0] + 18, window[1], 10, window[3], 5, "#A9E68F", extra='opacity="0.8"')
    svg("progress_back_orvek", w, h, fill)
    frame_d = f"M0 0H{w}V{h}H0Z M{window[0]} {window[1] + 12} V{window[1] + window[3] - 12} Q{window[0]} {window[1] + window[3]} {window[0] + 12} {window[1] + window[3]} H{window[0] + window[2] - 12} Q{window[0] + window[2]} {window[1] + window[3]} {window[0] + window[2]} {window[1] + window[3] - 12} V{window[1] + 12} Q{window[0] + window[2]} {window[1]} {window[0] + window[2] - 12} {window[1]} H{window[0] + 12} Q{window[0]} {window[1]} {window[0]} {window[1] + 12} Z"
    defs = f'<clipPath id="frameclip"><path d="{frame_d}" clip-rule="evenodd"/></clipPath>'
    f = f'<g clip-path="url(#frameclip)">' + rect(3, 30, w - 6, h - 33, 16, RED[0]) + rect(3, h - 40, w - 6, 37, 16, RED[1]) + "</g>"
    f += rect(3, 30, w - 6, h - 33, 16, "none", RED[2], 4.5) + rect(*window, 12, "none", RED[2], 4)
    # A little fuel pump on top, so the gauge reads as fuel.
    f += rect(14, 2, 32, 32, 7, RED[0], RED[2], 4) + rect(20, 8, 20, 10, 3, "#FFFFFF") + path("M46 12 q8 2 8 12 v6", stroke=RED[2], sw=4)
    for y in (90, 140, 190):
        f += path(f"M{window[0] + window[2] - 8} {y}H{window[0] + window[2]}", stroke=RED[2], sw=3)
    svg("progress_orvek", w, h, f, defs=defs)
    # The work bar: an empty glass tube (under) and its green fill (over).
    w, h = 56, 280
    t = rect(6, 6, w - 12, h - 12, 20, "#F2F5F8", MET[2], 4.5) + rect(14, 16, w - 28, h - 32, 12, "#DCE5EC")
    t += rect(16, 22, 6, h - 60, 3, "#FFFFFF", extra='opacity="0.8"')
    svg("progress_bottom_orvek", w, h, t)
    g = rect(14, 16, w - 28, h - 32, 12, GRN[0]) + rect(28, 16, 8, h - 32, 4, GRN[1], extra='opacity="0.7"') + rect(17, 24, 5, h - 60, 2.5, "#CDF2B8")
    svg("progress_front_orvek", w, h, g)


def tray():
    # A wooden tool tray with a soft cushion on its right, where the tools lie.
    w, h = 300, 150
    b = shadow(150, 136, 140, 12)
    b += path("M10 50 Q10 30 30 30 H270 Q290 30 290 50 L280 124 Q278 140 260 140 H40 Q22 140 20 124 Z", WOOD[1], WOOD[2], 4.5)
    b += path("M22 52 Q22 42 34 42 H266 Q278 42 278 52 L270 118 Q268 128 256 128 H44 Q32 128 30 118 Z", WOOD[0])
    b += rect(90, 48, 182, 76, 24, "#F6E7CF", WOOD[2], 3) + rect(100, 56, 70, 8, 4, "#FFFFFF", extra='opacity="0.6"')
    for x in (46, 66):
        b += circle(x, 84, 7, WOOD[1], WOOD[2], 3)
    b += path("M30 36 H270", stroke="#F1C48E", sw=4)
    svg("tool_plate_orvek", w, h, b)


def dustbin():
    # A green bin: the back shows its dark inside, the front its body; a piece falls between them.
    c = (130, 100)
    x, y = F(*c)
    top = y - 78
    back = ellipse(x, top, 78, 20, GRN[2]) + ellipse(x, top + 4, 70, 15, "#1E4A25")
    svg("dustbin_back_orvek", 170, 190, back, centre=c)
    front = path(f"M{x - 78} {top} L{x - 62} {y + 88} Q{x} {y + 98} {x + 62} {y + 88} L{x + 78} {top} Q{x} {top + 26} {x - 78} {top} Z", GRN[0], GRN[2], 5)
    front += path(f"M{x - 60} {top + 40} L{x - 50} {y + 80}", stroke=GRN[1], sw=8) + path(f"M{x + 60} {top + 40} L{x + 50} {y + 80}", stroke=GRN[1], sw=8)
    front += path(f"M{x - 20} {top + 46} L{x - 16} {y + 78}M{x + 20} {top + 46} L{x + 16} {y + 78}", stroke=GRN[1], sw=7)
    front += path(f"M{x - 80} {top} Q{x} {top + 28} {x + 80} {top}", stroke=GRN[2], sw=9) + path(f"M{x - 76} {top} Q{x} {top + 24} {x + 76} {top}", stroke="#A8E08E", sw=4)
    front += path(f"M{x - 48} {top + 36} L{x - 40} {y + 40}", stroke="#FFFFFF", sw=5, extra='opacity="0.45"')
    svg("dustbin_front_orvek", 170, 190, front, centre=c)


# ---------------------------------------------------------------- inside the bus


STEER_C = (560.577, 370.989)
HUB = (526, 394)


def steering_rim(hue_rim=DARK):
    x, y = F(*STEER_C)
    b = circle(x, y, 132, "none", hue_rim[2], 34) + circle(x, y, 132, "none", hue_rim[0], 24)
    b += path(f"M{x - 118} {y - 50} A128 128 0 0 1 {x - 40} {y - 124}", stroke="#FFFFFF", sw=6, extra='opacity="0.35"')
    for a in (200, 250, 300):  # finger grips on the lower rim
        r = math.radians(a)
        b += circle(x + 132 * math.cos(r), y - 132 * math.sin(r), 5, hue_rim[1])
    return b


def steering_hub(column=True):
    hx, hy = F(*HUB)
    x, y = F(*STEER_C)
    b = ""
    # The column goes down from the hub to the dashboard.
    if column:
        b += path(f"M{hx + 6} {hy} L{x + 33} {y + 126}", stroke=DARK[2], sw=46) + path(f"M{hx + 6} {hy} L{x + 33} {y + 126}", stroke=DARK[1], sw=36)
        b += path(f"M{hx + 14} {hy + 40} L{x + 22} {y + 118}", stroke="#FFFFFF", sw=5, extra='opacity="0.18"')
        # where it goes into the dashboard: a round collar
        b += ellipse(x + 33, y + 136, 40, 14, DARK[1], DARK[2], 4.5) + ellipse(x + 33, y + 132, 30, 8, DARK[0])
    for a in (170, 20, 275):
        r = math.radians(a)
        ex, ey = x + 124 * math.cos(r), y - 124 * math.sin(r)
        b += path(f"M{hx} {hy} L{ex:.1f} {ey:.1f}", stroke=DARK[2], sw=26) + path(f"M{hx} {hy} L{ex:.1f} {ey:.1f}", stroke=DARK[0], sw=16)
    b += circle(hx, hy, 50, DARK[1], DARK[2], 5) + circle(hx - 2, hy - 3, 44, DARK[0])
    b += circle(hx, hy, 34, "#3B4049")
    b += shine(hx - 20, hy - 26, 12, 5, opacity=0.35)
    return b


def steering():
    svg("steering_front_orvek", 300, 330, steering_hub(), centre=(562.663, 374.784))
    svg("steering_orvek", 300, 300, steering_rim(), centre=STEER_C)
    x, y = F(*STEER_C)
    glue = circle(x, y, 132, "none", "#E8F6FF", 30, extra='opacity="0.75"')
    glue += path(f"M{x - 126} {y - 30} A130 130 0 0 1 {x - 10} {y - 130}", stroke="#FFFFFF", sw=8, extra='opacity="0.9"')
    glue += path(f"M{x + 110} {y + 70} A130 130 0 0 1 {x + 30} {y + 128}", stroke="#FFFFFF", sw=6, extra='opacity="0.9"')
    for a in range(0, 360, 45):
        r = math.radians(a + 10)
        glue += ellipse(x + 146 * math.cos(r), y + 146 * math.sin(r), 5, 7, "#E8F6FF", "#9DBCD0", 2)
    svg("steering_glue_orvek", 300, 300, glue, centre=(560.526, 374.285))
    cover = circle(x, y, 132, "none", BLU[2], 38) + circle(x, y, 132, "none", BLU[0], 28)
    for a in range(0, 360, 20):
        r = math.radians(a)
        cover += path(f"M{x + 118 * math.cos(r):.1f} {y + 118 * math.sin(r):.1f}L{x + 146 * math.cos(r + 0.12):.1f} {y + 146 * math.sin(r + 0.12):.1f}", stroke=BLU[1], sw=4)
    cover += path(f"M{x - 120} {y - 50} A130 130 0 0 1 {x - 40} {y - 124}", stroke="#FFFFFF", sw=6, extra='opacity="0.5"')
    svg("steering_cover_orvek", 300, 300, cover, centre=STEER_C)
    # Grime on the old wheel: smudges on the lower rim and the column.
    dx, dy = F(548, 326)
    d = dirt(dx - 86, dy + 56, 28, 2) + dirt(dx + 58, dy + 64, 26, 7) + dirt(dx - 10, dy + 74, 22, 11) + dirt(dx - 40, dy - 30, 22, 15) + dirt(dx + 96, dy - 10, 20, 19)
    svg("steering_dirt_orvek", 260, 220, d, centre=(548, 326), defs=SOFT)
    # The new wheel in the hand and its thumbnail: the whole wheel at once,
    # without the column, which stays in the dashboard.
    whole = group(steering_hub(column=False) + steering_rim(), f"translate({150 - x} {150 - y})")
    svg("steering_new_1_orvek", 300, 300, whole)
    svg("steering_thumb_orvek", 110, 110, group(whole, "scale(0.3667)"))
    svg("steering_cover_thumb_orvek", 110, 110, group(circle(150, 150, 132, "none", BLU[2], 38) + circle(150, 150, 132, "none", BLU[0], 28) + path("M30 100 A130 130 0 0 1 110 26", stroke="#FFFFFF", sw=8, extra='opacity="0.5"'), "scale(0.3667)"))
    # The horn: a red button with a little trumpet on it.
    horn = disc(40, 40, 32, RED) + path("M24 46 L34 46 L52 32 V58 L34 44", "#FFFFFF", "#FFFFFF", 3) + path("M56 36 q6 6 0 12", stroke="#FFFFFF", sw=3.5)
    svg("steering_horn_thumb_orvek", 80, 80, horn)
    svg("screw_2_2_orvek", 30, 30, screw_head(15, 15, 12))
    svg("screw_1_2_orvek", 30, 44, loose_screw(15, 18, 12))


def picker():
    # Pliers: two red grips and steel jaws that point to the right.
    def pliers(jaw):
        s = path("M10 30 Q40 20 70 38", stroke=RED[2], sw=18) + path("M10 30 Q40 20 70 38", stroke=RED[0], sw=10)
        s += path("M10 58 Q40 66 70 48", stroke=RED[2], sw=18) + path("M10 58 Q40 66 70 48", stroke=RED[0], sw=10)
        s += path(f"M70 40 L{110 + jaw} 38 L{118 + jaw} 44 L70 48 Z", MET[0], MET[2], 4)
        s += path(f"M70 40 L{110 + jaw} {30 - jaw * 0.2} L{116 + jaw} 34", stroke=MET[2], sw=4)
        s += circle(72, 43, 9, MET[1], MET[2], 3.5)
        return s
    svg("picker_tool_thumb_orvek", 130, 86, pliers(0))
    svg("picker_tool_use_orvek", 160, 90, group(pliers(10), "translate(6 2)"))


def screwdriver():
    # A screwdriver with a yellow grip; in the hand its tip is 92 right of and 42 below the centre.
    def tool(length):
        s = path(f"M0 0 L{length} 0", stroke=MET[2], sw=12) + path(f"M0 0 L{length} 0", stroke=MET[0], sw=5)
        s += path(f"M{length - 4} -6 L{length + 6} 0 L{length - 4} 6 Z", MET[1], MET[2], 3)
        s += rect(-74, -17, 80, 34, 15, YEL[0], YEL[2], 4.5) + rect(-66, -10, 50, 6, 3, "#FFFFFF", extra='opacity="0.6"')
        s += path("M-50 8 H-14", stroke=YEL[1], sw=4)
        return s
    svg("screwdriver_thumb_orvek", 130, 64, group(tool(40), "translate(80 32)"))
    w, h = 200, 120
    tx, ty = 100 + 92, 60 + 42
    angle = math.degrees(math.atan2(42, 92 + 60))
    svg("screwdriver_use_orvek", w, h, group(tool(70), f"translate({tx} {ty}) rotate({angle:.1f}) translate(-76 0)"))


def glue():
    # A glue tube; in the hand its nozzle points down-right, 110 right of and 101 below the centre.
    def tube():
        s = path("M-70 -30 L30 -22 L30 22 L-70 30 Q-80 0 -70 -30 Z", "#FFFFFF", BLU[2], 4.5)
        s += path("M-62 -6 L20 -4", stroke=BLU[0], sw=12)
        s += rect(28, -16, 20, 32, 4, BLU[0], BLU[2], 4)
        s += path("M48 -6 L86 -2 L86 2 L48 6 Z", YEL[0], YEL[2], 3.5)
        s += path("M-64 -18 L18 -14", stroke="#FFFFFF", sw=3, extra='opacity="0.8"') + path("M-74 -24 L-74 24", stroke=BLU[2], sw=5)
        return s
    svg("glue_thumb_orvek", 110, 80, group(tube(), "translate(58 40) scale(0.62) rotate(-15)"))
    w, h = 236, 216
    tip = (118 + 110, 108 + 101)
    ang = math.degrees(math.atan2(101, 110))
    body = group(tube(), f"translate({tip[0]} {tip[1]}) rotate({ang:.1f}) translate(-88 0) scale(1.2)")
    body += ellipse(tip[0] - 2, tip[1] - 2, 5, 4, "#E8F6FF", "#9DBCD0", 2)
    svg("glue_use_orvek", w, h, body)


def gps():
    c = (900, 330)
    x, y = F(*c)

    def unit(screen):
        s = rect(x - 78, y - 58, 156, 116, 16, DARK[1], DARK[2], 4.5) + rect(x - 78, y - 58, 156, 100, 16, DARK[0])
        s += rect(x - 78, y - 58, 156, 116, 16, "none", DARK[2], 4.5)
        s += rect(x - 66, y - 48, 132, 84, 8, screen, DARK[2], 3)
        s += circle(x, y + 48, 4, "#9AA7B4")
        return s
    svg("gps_car_box_1_orvek", 160, 120, unit("#30353D"), centre=c)
    m = unit("#DFF3D2")
    # A side street with kerbs, so that it reads as a road and not a crack.
    # The roads stop at the screen's edge.
    roads = path(f"M{x - 30} {y - 48} L{x - 10} {y + 36}", stroke="#B7CBAE", sw=11) + path(f"M{x - 30} {y - 48} L{x - 10} {y + 36}", stroke="#FFFFFF", sw=7) + path(f"M{x - 66} {y + 10} Q{x - 20} {y - 10} {x + 10} {y + 20} T{x + 66} {y - 20}", stroke="#B7CBAE", sw=13) + path(f"M{x - 66} {y + 10} Q{x - 20} {y - 10} {x + 10} {y + 20} T{x + 66} {y - 20}", stroke="#FFFFFF", sw=10) + path(f"M{x - 66} {y + 10} Q{x - 20} {y - 10} {x + 10} {y + 20} T{x + 66} {y - 20}", stroke="#F5C24E", sw=5)
    m += group(roads, extra='clip-path="url(#screen)"')
    m += rect(x + 18, y - 40, 30, 22, 4, "#BFE3F8") + rect(x - 58, y + 16, 22, 14, 4, "#A8DA8C")
    m += path(f"M{x + 12} {y + 8} q0 -20 -14 -20 q-14 0 -14 20 l14 18 z", RED[0], RED[2], 3) + circle(x - 2, y - 4, 5, "#FFFFFF")
    screen = f'<clipPath id="screen"><rect x="{x - 66}" y="{y - 48}" width="132" height="84" rx="8"/></clipPath>'
    svg("gps_car_box_map_orvek", 160, 120, m, centre=c, defs=screen)
    # The new pane: a faint tint, a bright edge and a soft sheen in its top
    # left corner that fades out before the map's middle. Lines across the
    # map would read as the crack still there.
    sl, st = x - 66, y - 48
    sheen = (
        '<linearGradient id="sheen" gradientUnits="userSpaceOnUse" '
        f'x1="{sl}" y1="{st}" x2="{sl + 44}" y2="{st + 34}">'
        '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.75"/>'
        '<stop offset="0.55" stop-color="#FFFFFF" stop-opacity="0.35"/>'
        '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient>'
        f'<clipPath id="pane"><rect x="{sl}" y="{st}" width="132" height="84" rx="8"/></clipPath>'
    )
    g = rect(sl, st, 132, 84, 8, "#E8F6FF", extra='opacity="0.22"')
    g += group(path(f"M{sl} {st} H{sl + 100} L{sl} {st + 120} Z", "url(#sheen)"), extra='clip-path="url(#pane)"')
    g += rect(sl, st, 132, 84, 8, "none", "#FFFFFF", 3, extra='opacity="0.8"')
    svg("new_glass_orvek", 160, 120, g, centre=c, defs=sheen)
    tg = rect(10, 10, 90, 62, 10, "#E8F6FF", BLU[2], 4.5) + path("M24 56 L52 20 M40 60 L66 28", stroke="#FFFFFF", sw=7) + rect(10, 10, 90, 62, 10, "none", BLU[2], 4.5)
    svg("glass_thumb_orvek", 110, 82, tg)
    # Broken glass over the screen: two jagged shards of the old pane, each
    # with the star of cracks where it broke, a bright edge and a glint.
    shards = [
        (1, [(6, 14), (30, 4), (44, 12), (66, 6), (62, 34), (68, 58), (58, 90), (34, 84), (10, 92), (14, 60), (4, 40)], (30, 44)),
        (2, [(8, 6), (28, 12), (50, 4), (66, 18), (60, 44), (66, 70), (52, 92), (30, 86), (6, 90), (12, 58), (4, 30)], (40, 52)),
    ]
    for n, pts, hit in shards:
        poly = " ".join(f"{a},{b}" for a, b in pts)
        hx, hy = hit
        sh = f'<polygon points="{poly}" fill="#263040" opacity="0.15" transform="translate(2 3)"/>'
        sh += f'<polygon points="{poly}" fill="#A9D8F2"/>'
        # Facets: the pane broke in straight lines from the point it was hit,
        # and each piece catches the light a little differently.
        for k in range(len(pts)):
            p, q = pts[k], pts[(k + 1) % len(pts)]
            tone = ["#E2F5FF", "#8CC5E8", "#C4E8FA"][k % 3]
            sh += f'<polygon points="{hx},{hy} {p[0]},{p[1]} {q[0]},{q[1]}" fill="{tone}" opacity="0.8"/>'
        for a, b in pts[::2]:
            sh += path(f"M{hx} {hy} L{a * 0.9 + hx * 0.1:.1f} {b * 0.9 + hy * 0.1:.1f}", stroke="#4F7FA6", sw=1.8)
        sh += f'<polygon points="{poly}" fill="none" stroke="#3E6F96" stroke-width="4"/>'
        # A bright edge along the top and a streak of shine across one facet.
        sh += path(f"M{pts[0][0] + 5} {pts[0][1] + 5} L{pts[1][0]} {pts[1][1] + 5} L{pts[2][0]} {pts[2][1] + 5}", stroke="#FFFFFF", sw=3)
        sh += path(f"M{pts[-1][0] + 8} {pts[-1][1] - 4} L{pts[-1][0] + 20} {pts[-1][1] - 20} L{pts[-1][0] + 25} {pts[-1][1] - 16} L{pts[-1][0] + 13} {pts[-1][1]} Z", "#FFFFFF", extra='opacity="0.75"')
        sh += circle(hx, hy, 3, "#FFFFFF", "#4F7FA6", 1.5)
        # A sparkle: a little four-pointed star.
        gx, gy = pts[4][0] - 16, pts[4][1] + 2
        sh += path(f"M{gx} {gy - 9} Q{gx + 1.5} {gy - 1.5} {gx + 9} {gy} Q{gx + 1.5} {gy + 1.5} {gx} {gy + 9} Q{gx - 1.5} {gy + 1.5} {gx - 9} {gy} Q{gx - 1.5} {gy - 1.5} {gx} {gy - 9} Z", "#FFFFFF")
        svg(f"crack_glass_{n}_orvek", 72, 96, sh)
    # The black wire: unplugged it dangles; plugged it runs into its socket.
    c2 = (990, 345)
    x2, y2 = F(*c2)
    sx, sy = F(1003, 288)
    loose = path(f"M{x2 - 18} {y2 - 60} Q{x2 + 20} {y2 - 30} {x2 - 4} {y2 + 10} Q{x2 - 20} {y2 + 40} {x2 + 6} {y2 + 52}", stroke="#1C1E22", sw=12)
    loose += path(f"M{x2 - 18} {y2 - 60} Q{x2 + 20} {y2 - 30} {x2 - 4} {y2 + 10}", stroke="#4A4E57", sw=4)
    loose += rect(x2 - 2, y2 + 46, 16, 22, 4, DARK[0], DARK[2], 3.5) + path(f"M{x2 + 2} {y2 + 68} v8 M{x2 + 10} {y2 + 68} v8", stroke="#E0B33A", sw=3.5)
    svg("black_wire_1_orvek", 64, 150, loose, centre=c2)
    plugged = path(f"M{x2 - 18} {y2 - 60} Q{x2 + 26} {y2 - 20} {sx - 2} {sy - 22}", stroke="#1C1E22", sw=12) + path(f"M{x2 - 18} {y2 - 60} Q{x2 + 26} {y2 - 20} {sx - 2} {sy - 22}", stroke="#4A4E57", sw=4)
    plugged += rect(sx - 10, sy - 26, 16, 22, 4, DARK[0], DARK[2], 3.5)
    svg("black_wire_2_orvek", 64, 150, plugged, centre=c2)
    svg("black_wire_hol_orvek", 40, 40, rect(4, 4, 32, 32, 8, MET[0], MET[2], 4) + rect(12, 12, 16, 16, 4, "#1C1E22") + circle(16, 20, 2, "#E0B33A") + circle(24, 20, 2, "#E0B33A"))


def small_units():
    c = (900, 235)
    x, y = F(*c)
    # The small units on the dashboard look like their close-ups: the air
    # conditioner light blue with louvres, a snowflake and its power light.
    ac = rect(x - 72, y - 32, 144, 64, 14, "#A9CDE8") + rect(x - 72, y - 32, 144, 58, 14, "#E3F0FA") + rect(x - 72, y - 32, 144, 64, 14, "none", BLU[2], 4.5)
    ac += rect(x - 50, y - 20, 100, 34, 6, "#C3CEDA", BLU[2], 3)
    for i in range(4):
        ac += path(f"M{x - 44} {y - 13 + i * 8}H{x + 44}", stroke=MET[2], sw=3)
    ac += circle(x + 60, y - 20, 4, GRN[0], GRN[2], 2)
    ac += "".join(path(f"M{x - 60} {y - 18} l{6 * math.cos(math.radians(a)):.1f} {6 * math.sin(math.radians(a)):.1f}", stroke=BLU[1], sw=2.5) for a in range(0, 360, 60))
    svg("small_ac_orvek", 150, 70, ac, centre=c)
    svg("small_ac_dust_orvek", 150, 70, dirt(x - 36, y - 4, 24, 4, opacity=0.8) + dirt(x + 28, y + 6, 22, 8, opacity=0.75) + dirt(x + 4, y - 16, 14, 12, opacity=0.7), centre=c, defs=SOFT)
    c = (900, 150)
    x, y = F(*c)
    # The radio: a lit display with its needle, preset buttons, the grille and the knob.
    m = rect(x - 72, y - 36, 144, 72, 14, WOOD[1]) + rect(x - 72, y - 36, 144, 66, 14, WOOD[0]) + rect(x - 72, y - 36, 144, 72, 14, "none", WOOD[2], 4.5)
    m += rect(x - 62, y - 28, 82, 20, 5, "#2E4A3A", "#15241B", 2.5) + path(f"M{x - 56} {y - 13}H{x + 14}", stroke="#A8F08A", sw=2) + path(f"M{x - 24} {y - 26}V{y - 10}", stroke=RED[0], sw=3)
    for i, hue in enumerate((RED, YEL, GRN)):
        m += circle(x + 32 + i * 12, y - 18, 4.5, hue[0], hue[2], 2)
    m += rect(x - 50, y - 2, 64, 30, 6, "#3A2616", WOOD[2], 2.5)
    for i in range(3):
        m += path(f"M{x - 44} {y + 6 + i * 8}H{x + 8}", stroke="#8C5A32", sw=3.5)
    m += circle(x + 42, y + 12, 14, DARK[0], DARK[2], 3.5) + circle(x + 42, y + 12, 5, MET[0]) + path(f"M{x + 42} {y}V{y + 6}", stroke=RED[0], sw=3)
    svg("music_repair_small_orvek", 150, 80, m, centre=c)
    # The gear lever: a black stick with a round knob; the broken one has a cracked, tilted knob.
    c = (708, 82)
    x, y = F(*c)
    base = rect(x - 40, y + 40, 80, 30, 12, DARK[1], DARK[2], 4)
    good = base + path(f"M{x} {y + 44} L{x} {y - 30}", stroke=DARK[2], sw=16) + path(f"M{x} {y + 44} L{x} {y - 30}", stroke=MET[1], sw=8)
    good += disc(x, y - 44, 28, RED) + path(f"M{x - 10} {y - 54} h20 M{x} {y - 54} v20 M{x - 10} {y - 34} h20", stroke="#FFFFFF", sw=3)
    svg("gare_orvek", 90, 150, good, centre=c)
    # The broken one leans, its knob still on the stick but split by a crack,
    # a chip gone from its rim.
    bad = base + path(f"M{x} {y + 44} L{x + 7} {y - 26}", stroke=DARK[2], sw=16) + path(f"M{x} {y + 44} L{x + 7} {y - 26}", stroke=MET[1], sw=8)
    knob = disc(0, 0, 28, RED)
    knob += path("M-20 -20 L-8 -24 L-12 -14 Z", "#FFFFFF", RED[2], 3)  # the chip gone from the rim
    knob += path("M-4 -27 L2 -12 L-6 -4 L6 8 L0 20", stroke=RED[2], sw=4.5) + path("M-4 -27 L2 -12 L-6 -4 L6 8 L0 20", stroke="#FFD2CC", sw=1.5)
    bad += group(knob, f"translate({x + 8} {y - 40}) rotate(18)")
    bad += path(f"M{x - 14} {y - 8} l-6 4 M{x + 24} {y - 10} l6 3", stroke=DARK[2], sw=3)
    svg("breck_gare_orvek", 90, 150, bad, centre=c)


def background_inside():
    defs = SOFT + '<linearGradient id="glass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#CDEBFB"/><stop offset="1" stop-color="#EAF7FE"/></linearGradient>'
    b = rect(0, 0, 1024, 768, 0, "#F3E9DA")
    # The windscreen with the street outside.
    b += rect(30, 30, 964, 330, 40, "url(#glass)", "#C9B8A8", 6)
    for x, w, col in [(60, 140, "#F6D9C4"), (210, 120, "#D9E8C8"), (340, 170, "#F3E3B5"), (520, 130, "#DCD4F0"), (660, 150, "#F6D0CF"), (820, 150, "#CFE4F0")]:
        b += rect(x, 180, w, 180, 6, col, "#D8CABC", 2)
        for wx in range(x + 16, x + w - 24, 40):
            b += rect(wx, 200, 22, 28, 4, "#FFFFFF", "#D8CABC", 1.5) + rect(wx, 250, 22, 28, 4, "#FFFFFF", "#D8CABC", 1.5)
    b += rect(30, 320, 964, 40, 0, "#B9BFC7")
    b += path("M120 60 L60 200 M160 60 L100 200", stroke="#FFFFFF", sw=14, extra='opacity="0.5"')
    b += rect(30, 30, 964, 330, 40, "none", "#BFAE9C", 8)
    b += path("M512 30 V360", stroke="#BFAE9C", sw=10)
    # The dashboard: a soft rounded top over the whole width.
    b += path("M0 330 Q512 300 1024 330 V768 H0 Z", "#D8C6AE")
    b += path("M0 330 Q512 300 1024 330", stroke="#BFA98D", sw=6)
    b += path("M0 352 Q512 322 1024 352", stroke="#E6D7C3", sw=6)
    # The right-hand console that holds the navigation box, the vent and the radio.
    b += rect(806, 360, 212, 360, 24, "#CDB99E", "#A89278", 4)
    # The gear lever's boot on the floor, the pedals and the seat edge.
    b += ellipse(708, 660, 80, 36, "#8E7A62") + ellipse(708, 656, 60, 24, "#6D5C49")
    b += rect(340, 680, 70, 40, 10, "#9AA2AB", "#6D7A87", 3) + rect(430, 690, 60, 32, 10, "#9AA2AB", "#6D7A87", 3)
    b += rect(-20, 560, 240, 260, 40, "#F1A9A0", "#C98078", 4) + rect(0, 590, 200, 30, 12, "#F7C4BD")
    b += rect(-20, 720, 1060, 60, 0, "#C2AE95")
    svg("bas_bg_insied_orvek", 1024, 768, b, defs=defs)


DASH_BOARD = (773, 400)


def dash_light_board():
    """The light board on the dash, left of the navigation box: the close-up's
    green board in a steel frame, its three lamps grey until they are welded."""
    w, h = 94, 150
    x, y = F(*DASH_BOARD)
    left, top = x - w / 2, y - h / 2
    lamps = [(x, y - 42), (x, y), (x, y + 42)]
    b = rect(left + 5, top + 8, w - 6, h - 8, 16, "#263040", extra='opacity="0.2"')
    b += box(left + 3, top + 3, w - 8, h - 8, 16, MET, 4)
    b += rect(left + 13, top + 13, w - 28, h - 30, 9, GRN[1], GRN[2], 3) + rect(left + 13, top + 13, w - 28, h - 38, 9, GRN[0])
    for k in range(4):
        ty = top + 26 + k * 30
        b += path(f"M{left + 17} {ty} h10 l6 8", stroke="#D9B45A", sw=3, extra='opacity="0.7"')
        b += path(f"M{left + w - 29} {ty + 10} h-8 l-5 -8", stroke="#D9B45A", sw=3, extra='opacity="0.7"')
    b += rect(x - 17, top + 18, 34, h - 40, 12, "#2F6B3A", GRN[2], 3)
    for lx, ly in lamps:
        b += circle(lx, ly, 12, "#8E96A0", "#4E5864", 3) + circle(lx - 4, ly - 4, 4, "#C9CED6", extra='opacity="0.8"')
    for sx, sy in [(left + 10, top + 10), (left + w - 15, top + 10), (left + 10, top + h - 15), (left + w - 15, top + h - 15)]:
        b += screw_head(sx, sy, 4.5)
    svg("dash_light_board_orvek", w, h, b, centre=DASH_BOARD)
    lit = ""
    for lx, ly in lamps:
        lit += circle(lx, ly, 19, "#FFF3B8", extra='opacity="0.75"') + circle(lx, ly, 12, YEL[0], YEL[2], 3)
        lit += circle(lx - 4, ly - 4, 4.5, "#FFFFFF", extra='opacity="0.9"')
    svg("dash_light_board_on_orvek", w, h, lit, centre=DASH_BOARD)


def towel():
    def cloth(col, line, stained):
        s = path("M14 24 Q40 8 70 18 Q100 6 118 22 L112 80 Q84 92 60 82 Q34 94 10 80 Z", col, line, 4.5)
        s += path("M20 70 Q40 78 60 70 Q84 80 108 70", stroke="#FFFFFF", sw=4, extra='opacity="0.5"')
        s += path("M26 30 L24 72 M102 28 L100 72", stroke=line, sw=3, extra='opacity="0.5"')
        if stained:
            s += dirt(48, 50, 26, 6, opacity=0.85) + dirt(88, 58, 20, 10, opacity=0.8)
        return s
    svg("towel_thumb_orvek", 130, 100, cloth(BLU[0], BLU[2], False), defs=SOFT)
    svg("towel_use_1_orvek", 130, 100, cloth(BLU[0], BLU[2], False), defs=SOFT)
    svg("towel_use_2_orvek", 130, 100, cloth(BLU[0], BLU[2], True), defs=SOFT)


def soldering_iron(length=320, cord=True):
    """A soldering iron drawn along +x from its glowing tip at the origin: the
    tip, a steel barrel, a guard, a chunky ridged red grip and the cord's stub."""
    s = path("M0 0 L30 -7 L30 7 Z", "#FF8A3D", "#8F2B2E", 3) + path("M4 0 L22 -3", stroke="#FFF6C8", sw=2.5)
    s += circle(3, 0, 5, "#FFE08A", extra='opacity="0.8"')
    s += rect(24, -7, 100, 14, 6, MET[0], MET[2], 4) + rect(24, -7, 30, 14, 6, "#C98A4B", "#71431F", 3)
    s += path("M56 -3 H118", stroke="#FFFFFF", sw=3, extra='opacity="0.7"')
    s += path("M116 -15 L134 -20 V20 L116 15 Z", MET[1], MET[2], 4)
    grip = length - 170
    s += rect(132, -23, grip + 10, 46, 20, RED[1]) + rect(132, -23, grip + 10, 38, 20, RED[0])
    s += rect(132, -23, grip + 10, 46, 20, "none", RED[2], 4.5)
    for k in range(4):
        gx = 158 + k * (grip - 40) / 3
        s += path(f"M{gx:.1f} -19 V19", stroke=RED[2], sw=4, extra='opacity="0.6"')
    s += path(f"M146 -13 H{132 + grip - 8}", stroke="#FFFFFF", sw=5, extra='opacity="0.5"')
    s += rect(132 + grip + 6, -12, 22, 24, 8, DARK[0], DARK[2], 4)
    return s


def welder():
    # The soldering iron: held at 35 % across and 85 % up, by its grip; its
    # hot tip is 150 left of and 108 above that point.
    w, h = 450, 740
    ax, ay = 0.35 * w, h - 0.85 * h
    tx, ty = ax - 150, ay - 108
    reach = math.hypot(150, 108)
    angle = math.degrees(math.atan2(108, 150))
    ux, uy = 150 / reach, 108 / reach
    tail = (tx + ux * 306, ty + uy * 306)
    bend = (tail[0] + ux * 70, tail[1] + uy * 70)
    lead = f"M{tail[0]:.1f} {tail[1]:.1f} Q{bend[0]:.1f} {bend[1]:.1f} {ax + 150} {ay + 250} T{ax + 100} {ay + 450} Q{ax + 60} {ay + 560} {ax + 200} {h}"
    u = path(lead, stroke="#1C1E22", sw=16) + path(lead, stroke="#4A4E57", sw=7)
    u += group(soldering_iron(), f"translate({tx:.2f} {ty:.2f}) rotate({angle:.2f})")
    svg("welding_tool_use_orvek", w, h, u)
    t = path("M114 90 Q126 98 118 108", stroke="#1C1E22", sw=7)
    t += group(soldering_iron(), "translate(14 22) rotate(34) scale(0.36)")
    svg("welding_tool_thumb_orvek", 130, 110, t)


def popups():
    b = rect(0, 0, 1024, 768, 0, "#1B2433", extra='opacity="0.55"')
    svg("popup_back_orvek", 1024, 768, b, texel=32)
    # A pale workshop pegboard in a rounded metal rim, hung by four screws:
    # the close-ups' own little room, soft enough for the parts to stand out.
    f = rect(50, 48, 936, 696, 48, "#263040", extra='opacity="0.22"')
    f += rect(44, 36, 936, 696, 48, MET[1]) + rect(44, 36, 936, 682, 48, MET[0])
    f += rect(68, 60, 888, 644, 32, "#C9D4DE") + rect(68, 64, 888, 640, 32, "#EDF2F6")
    for y in range(92, 690, 38):
        for x in range(98, 940, 38):
            f += circle(x, y, 4.2, "#CBD6E0") + circle(x + 0.8, y + 1.2, 2.4, "#B7C4D0")
    # A bench edge along the bottom, where the tray and the dustbin stand.
    f += path("M68 652 H956 V672 Q956 704 924 704 H100 Q68 704 68 672 Z", "#DCE3EA") + path("M68 652 H956", stroke="#C3CFDA", sw=4)
    f += rect(68, 60, 888, 644, 32, "none", "#B9C6D2", 3)
    f += rect(44, 36, 936, 696, 48, "none", MET[2], 6)
    f += path("M110 46 H914", stroke="#FFFFFF", sw=5, extra='opacity="0.75"')
    for x, y in [(72, 64), (952, 64), (72, 704), (952, 704)]:
        f += screw_head(x, y, 11)
    svg("popup_orvek", 1024, 768, f)


def light_board():
    c = (512, 384)
    chip = rect(126, 128, 778, 522, 30, "#263040", extra='opacity="0.2"')
    chip += rect(120, 120, 784, 530, 30, GRN[1], GRN[2], 5) + rect(120, 120, 784, 510, 30, GRN[0]) + rect(120, 120, 784, 530, 30, "none", GRN[2], 5)
    chip += path("M160 134 H560", stroke="#FFFFFF", sw=6, extra='opacity="0.4"')
    # Copper tracks and the three solder pads that need welding.
    for y in range(170, 620, 60):
        chip += path(f"M140 {y} H300 L330 {y + 30} H480", stroke="#D9B45A", sw=5, extra='opacity="0.55"')
        chip += path(f"M560 {y + 20} H700 L730 {y - 10} H880", stroke="#D9B45A", sw=5, extra='opacity="0.55"')
    for x, y in [(172, 419), (582, 174), (656, 278)]:
        sx, sy = F(x, y)
        chip += circle(sx, sy, 18, "#C9CED6", "#7B8794", 4) + path(f"M{sx - 9} {sy - 6} L{sx + 9} {sy + 6}", stroke="#4E5864", sw=3)
    # The lamp column holder.
    chip += rect(462, 220, 100, 330, 22, "#2F6B3A", GRN[2], 4) + path("M476 236 V300", stroke="#FFFFFF", sw=5, extra='opacity="0.25"')
    for x, y in [(300, 200), (760, 560), (200, 580), (820, 180)]:
        chip += rect(x - 30, y - 18, 60, 36, 6, "#2B2F36", "#15171B", 3) + "".join(path(f"M{x - 24 + i * 12} {y - 18}V{y - 26}M{x - 24 + i * 12} {y + 18}V{y + 26}", stroke="#C9CED6", sw=3) for i in range(5))
    svg("popup_green_chip_orvek", 788, 536, chip, centre=(512, 384))
    for name, on in [("light_on_orvek", True), ("light_off_orvek", False)]:
        if on:
            s = circle(35, 35, 33, "#FFF3B8", extra='opacity="0.8"') + circle(35, 35, 24, YEL[0], YEL[2], 4) + circle(29, 29, 8, "#FFFFFF", extra='opacity="0.9"')
        else:
            s = circle(35, 35, 24, "#8E96A0", "#4E5864", 4) + circle(29, 29, 6, "#C9CED6", extra='opacity="0.7"')
        svg(name, 70, 70, s)
    chipdust = dirt(150, 120, 90, 21, opacity=0.85) + dirt(420, 110, 100, 25, opacity=0.85) + dirt(300, 250, 110, 29, opacity=0.85) + dirt(480, 270, 80, 33, opacity=0.8) + dirt(120, 290, 70, 37, opacity=0.8)
    svg("chip_dust_orvek", 600, 380, chipdust, defs=SOFT, texel=2)

    def wire(name, c, hue, stage, sock=False):
        x, y = F(*c)
        if sock:
            s = rect(x - 30, y - 16, 60, 32, 8, "#2B2F36", "#15171B", 3.5) + rect(x - 22, y - 8, 12, 16, 3, "#C9CED6") + rect(x + 10, y - 8, 12, 16, 3, "#C9CED6")
            svg(name, 160, 120, s, centre=c)
            return
        base, shade, line = hue
        left = f"M{x - 74} {y + 30} Q{x - 50} {y - 20} {x - 16} {y - 14}"
        right = f"M{x + 74} {y + 30} Q{x + 50} {y - 20} {x + 16} {y - 14}"
        s = ""
        if stage == 1:  # broken: two cut ends with bare copper, apart
            s += path(left, stroke=line, sw=14) + path(left, stroke=base, sw=7)
            s += path(right, stroke=line, sw=14) + path(right, stroke=base, sw=7)
            s += path(f"M{x - 16} {y - 14} l10 -4 M{x - 16} {y - 14} l10 4", stroke="#E08A3A", sw=3)
            s += path(f"M{x + 16} {y - 14} l-10 -4 M{x + 16} {y - 14} l-10 4", stroke="#E08A3A", sw=3)
        else:
            joined = f"M{x - 74} {y + 30} Q{x - 50} {y - 20} {x} {y - 16} Q{x + 50} {y - 20} {x + 74} {y + 30}"
            s += path(joined, stroke=line, sw=14) + path(joined, stroke=base, sw=7)
            if stage == 2:  # twisted together: bare copper in the middle
                s += path(f"M{x - 12} {y - 24} l8 16 l8 -16 l8 16", stroke="#E08A3A", sw=4)
            else:  # taped over: a neat black band with a shine
                s += rect(x - 18, y - 27, 36, 22, 6, "#2B2F36", "#15171B", 3) + path(f"M{x - 12} {y - 22} h14", stroke="#FFFFFF", sw=3, extra='opacity="0.6"')
        s += path(f"M{x - 40} {y - 2} Q{x - 30} {y - 12} {x - 20} {y - 12}", stroke="#FFFFFF", sw=2.5, extra='opacity="0.6"')
        svg(name, 160, 120, s, centre=c)

    for col, c, hue, sock in [("pink", (470, 155), PINK, "pink_wire_hol_orvek"), ("yellow", (255, 330), YEL, "yellow_wire_holl_orvek"), ("red", (740, 405), RED, "red_wire_hol_orvek")]:
        wire(sock, c, hue, 0, sock=True)
        for n in (1, 2, 3):
            wire(f"{col}_wire_{n}_orvek", c, hue, n)


def gear_box():
    # The housing: a chunky blue case with a deep, lit cavity. Left, three pairs
    # of brass terminals where the wires run; right, a steel gate plate with an
    # H-shaped slot that the big gear travels in. Four bosses take the lid's screws.
    base, shade, line = BLU
    gb = rect(156, 162, 724, 464, 34, "#263040", extra='opacity="0.2"')
    gb += rect(150, 152, 724, 464, 34, shade) + rect(150, 152, 724, 446, 34, base)
    gb += rect(150, 152, 724, 464, 34, "none", line, 5)
    gb += rect(176, 178, 672, 412, 20, "#2E3742") + rect(176, 190, 672, 400, 20, "#46515E")
    gb += rect(176, 178, 672, 412, 20, "none", "#1E252E", 4)
    gb += path("M196 196 H828", stroke="#FFFFFF", sw=3, extra='opacity="0.12"')
    # The wiring side: a ribbed floor and the terminal posts.
    for y in range(214, 580, 28):
        gb += path(f"M196 {y} H500", stroke="#3E4853", sw=6)
    for wy in (457, 385, 313):
        _, y = F(0, wy)
        for tx in (266, 452):
            gb += rect(tx - 16, y - 16, 32, 32, 8, YEL[1], YEL[2], 3.5) + circle(tx, y, 7, YEL[0], YEL[2], 2.5) + path(f"M{tx - 4} {y - 4} L{tx + 4} {y + 4}", stroke=YEL[2], sw=2.5)
    gb += path("M512 196 V572", stroke="#2A323C", sw=10) + path("M512 196 V572", stroke="#5E6A77", sw=4)
    # The gate plate and its H slot.
    gb += rect(526, 214, 296, 340, 22, MET[1], MET[2], 4) + rect(526, 214, 296, 326, 22, MET[0]) + rect(526, 214, 296, 340, 22, "none", MET[2], 4)
    gb += path("M546 228 H700", stroke="#FFFFFF", sw=5, extra='opacity="0.7"')
    for bx, by in [(544, 232), (804, 232), (544, 536), (804, 536)]:
        gb += circle(bx, by, 6, MET[1], MET[2], 2.5)
    slot = ""
    for gx in (578, 668, 758):
        x, y1 = F(gx, 470)
        _, y2 = F(gx, 300)
        slot += f"M{x} {y1} V{y2} "
    x1, y = F(578, 385)
    x2, _ = F(758, 385)
    slot += f"M{x1} {y} H{x2}"
    gb += path(slot, stroke=MET[2], sw=46) + path(slot, stroke="#1C2128", sw=36) + path(slot, stroke="#2B323B", sw=20, extra='opacity="0.8"')
    for gx, gy in [(578, 470), (578, 300), (668, 470), (668, 300), (758, 470), (758, 300)]:
        x, y = F(gx, gy)
        gb += circle(x + 34, y, 8, YEL[0], YEL[2], 2.5)
    for x, y in [F(219.042, 529.2), F(216.338, 196.8), F(811.268, 195.6), F(812.169, 530.4)]:
        gb += circle(x, y, 15, DARK[1], DARK[2], 3) + circle(x, y, 7, "#1C1E22")
    svg("gar_box_orvek", 728, 468, gb, centre=(512, 384))
    # The case's top and bottom rims, which the gear and the wires pass under.
    top = ""
    for y0 in (152, 576):
        top += rect(150, y0, 724, 40, 20, shade) + rect(150, y0, 724, 32, 20, base) + rect(150, y0, 724, 40, 20, "none", line, 4)
        top += path(f"M190 {y0 + 9} H834", stroke="#FFFFFF", sw=4, extra='opacity="0.5"')
        for x in range(300, 760, 92):
            top += circle(x, y0 + 20, 5, "#BFE3F8", line, 2.5)
    svg("gar_box_up_orvek", 728, 468, top, centre=(512, 384))
    # The big gear, a cog with a shine.
    teeth = "".join(f'<rect x="-12" y="-78" width="24" height="24" rx="5" transform="rotate({a})"/>' for a in range(0, 360, 30))
    g = f'<g transform="translate(80 80)"><g fill="{YEL[1]}" stroke="{YEL[2]}" stroke-width="4.5">{teeth}<circle r="60"/></g>'
    g += circle(0, -2, 52, YEL[0]) + circle(0, 0, 20, "#FFF1C2", YEL[2], 4.5) + shine(-22, -26, 16, 7) + "</g>"
    svg("gare_1_orvek", 160, 160, g)

    def fixed_wire(name, c, hue):
        x, y = F(*c)
        base, shade, line = hue
        s = path(f"M{x - 96} {y} Q{x - 40} {y - 12} {x} {y} T{x + 96} {y}", stroke=line, sw=16) + path(f"M{x - 96} {y} Q{x - 40} {y - 12} {x} {y} T{x + 96} {y}", stroke=base, sw=8)
        s += path(f"M{x - 70} {y - 3} Q{x - 50} {y - 7} {x - 30} {y - 4}", stroke="#FFFFFF", sw=2.5, extra='opacity="0.7"')
        svg(name, 200, 34, s, centre=c)
    fixed_wire("wire_fix_green_orvek", (384, 457), GRN)
    fixed_wire("wire_fix_red_orvek", (380, 385), RED)
    fixed_wire("wire_fix_yellow_orvek", (382, 313), YEL)
    for i, (name, c, hue, flip) in enumerate([("green_1_orvek", (435, 466), GRN, False), ("green_2_orvek", (312, 446), GRN, True), ("red_1_orvek", (425, 396), RED, False),
                                              ("red_2_orvek", (325, 376), RED, True), ("yellow_1_orvek", (443, 307), YEL, False), ("yellow_2_orvek", (350, 318), YEL, True)]):
        base, shade, line = hue
        # An old, frayed piece of wire: faded, bent, with a burnt end.
        d = f"M8 {26 - i % 2 * 6} Q30 {8 + i * 2} 52 22 T92 {14 + i % 3 * 4}"
        s = path(d, stroke=line, sw=14) + path(d, stroke=shade, sw=7)
        s += path(f"M92 {14 + i % 3 * 4} l8 -6 M92 {14 + i % 3 * 4} l9 2 M92 {14 + i % 3 * 4} l6 8", stroke="#3A2A1E", sw=3)
        s += circle(30 + i * 4, 18, 4, "#3A2A1E", extra='opacity="0.5"')
        # Drawn 40 tall, in a box of 64 so that a finger can take it.
        svg(name, 104, 64, group(group(s, "translate(104 0) scale(-1 1)") if flip else s, "translate(0 12)"))
    # The lid: a raised blue cover with ribs, a cog stamped in its middle and a
    # screw hole at each corner.
    base, shade, line = BLU
    lid = rect(156, 162, 724, 464, 34, "#263040", extra='opacity="0.22"')
    lid += rect(150, 152, 724, 464, 34, shade) + rect(150, 152, 724, 446, 34, base) + rect(150, 152, 724, 464, 34, "none", line, 5)
    lid += rect(250, 206, 524, 352, 26, shade) + rect(250, 206, 524, 340, 26, "#7CC6F5") + rect(250, 206, 524, 352, 26, "none", line, 4)
    for y in range(236, 540, 44):
        lid += rect(280, y, 96, 16, 8, shade) + rect(280, y, 96, 11, 6, "#9AD4F8") + rect(648, y, 96, 16, 8, shade) + rect(648, y, 96, 11, 6, "#9AD4F8")
    cx, cy = 512, 382
    cog = "".join(f'<rect x="{cx - 14}" y="{cy - 92}" width="28" height="30" rx="6" transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 45))
    lid += f'<g fill="{YEL[1]}" stroke="{YEL[2]}" stroke-width="4.5">{cog}<circle cx="{cx}" cy="{cy}" r="72"/></g>'
    lid += circle(cx - 2, cy - 3, 62, YEL[0]) + circle(cx, cy, 26, "#7CC6F5", YEL[2], 4.5) + shine(cx - 26, cy - 34, 18, 8)
    for x, y in [F(219.042, 529.2), F(216.338, 196.8), F(811.268, 195.6), F(812.169, 530.4)]:
        lid += circle(x, y, 22, shade, line, 3.5) + circle(x, y, 12, "#1F2A36")
    lid += path("M196 166 H600", stroke="#FFFFFF", sw=6, extra='opacity="0.55"')
    svg("gar_box_close_orvek", 728, 468, lid, centre=(512, 384))
    # The lid swung open on its hinges, seen edge-on at the case's left.
    olid = rect(14, 14, 108, 452, 26, "#263040", extra='opacity="0.2"')
    olid += rect(8, 8, 108, 454, 26, shade) + rect(8, 8, 96, 454, 26, base) + rect(8, 8, 108, 454, 26, "none", line, 5)
    olid += rect(28, 40, 44, 390, 18, "#7CC6F5", line, 3) + path("M40 60 V180", stroke="#FFFFFF", sw=6, extra='opacity="0.6"')
    for y in (60, 235, 410):
        olid += rect(100, y - 26, 26, 52, 10, MET[1], MET[2], 3.5) + circle(113, y, 5, MET[0], MET[2], 2)
    svg("gar_box_open_orvek", 130, 470, olid)
    svg("screw_1_1_orvek", 40, 40, screw_head(20, 20, 16))
    svg("screw_orvek", 40, 56, loose_screw(20, 22, 16))
    for col, hue in [("yellow", YEL), ("green", GRN), ("red", RED)]:
        base, shade, line = hue
        t = path("M12 30 Q30 10 50 30 T90 30 T118 24", stroke=line, sw=16) + path("M12 30 Q30 10 50 30 T90 30 T118 24", stroke=base, sw=8)
        t += rect(2, 22, 16, 16, 4, MET[0], MET[2], 3) + rect(112, 16, 16, 16, 4, MET[0], MET[2], 3)
        svg(f"{col}_wire_thumb_orvek", 130, 64, group(t, "translate(0 5)"))


def music_unit():
    # The cabin radio, close up: a chunky wooden case with a bevelled face, a
    # lit tuning display with its red needle, a row of preset buttons, the
    # speaker cone in its recess (under the grille) and the knob's socket.
    base, shade, line = WOOD
    fm = rect(138, 174, 760, 440, 40, "#263040", extra='opacity="0.22"')
    fm += rect(132, 164, 760, 440, 40, shade) + rect(132, 164, 760, 420, 40, base) + rect(132, 164, 760, 440, 40, "none", line, 5)
    for i, y in enumerate((230, 300, 370, 560)):
        fm += path(f"M{160 + i * 14} {y} Q{330} {y - 14 + i * 5} {480} {y + 4} T{860 - i * 10} {y - 6}", stroke=shade, sw=3, extra='opacity="0.6"')
    fm += path("M190 176 H700", stroke="#FFFFFF", sw=6, extra='opacity="0.45"')
    fm += rect(184, 194, 476, 112, 20, "#8C5A32", line, 4)
    fm += rect(200, 206, 444, 88, 14, "#2E4A3A", "#15241B", 4) + rect(200, 206, 444, 30, 14, "#3D6B50", extra='opacity="0.6"')
    for i in range(17):
        h = 22 if i % 4 == 0 else 12
        fm += path(f"M{228 + i * 24} {276} v{-h}", stroke="#A8F08A", sw=3.5, extra='opacity="0.85"')
    fm += path("M220 280 H624", stroke="#A8F08A", sw=3, extra='opacity="0.7"')
    fm += path("M430 214 V288", stroke=RED[0], sw=6) + circle(430, 214, 5, RED[0])
    for i, hue in enumerate((RED, YEL, GRN, BLU)):
        bx = 700 + i * 44
        fm += circle(bx, 252, 17, hue[1], hue[2], 3.5) + circle(bx - 1, 249, 12, hue[0]) + circle(bx - 5, 245, 4, "#FFFFFF", extra='opacity="0.7"')
    sx, sy = F(510, 265)
    fm += rect(sx - 168, sy - 96, 336, 192, 28, line) + rect(sx - 160, sy - 88, 320, 176, 24, "#3A2616")
    for r, col in [(74, "#4A3020"), (56, "#2A1A0E"), (30, "#5B4030"), (12, "#1A100A")]:
        fm += circle(sx, sy, r, col)
    fm += circle(sx - 18, sy - 22, 8, "#FFFFFF", extra='opacity="0.18"')
    kx, ky = F(740, 320)
    fm += circle(kx, ky, 60, line) + circle(kx, ky, 54, "#5A3A22") + circle(kx, ky, 44, "#3A2616")
    for a in range(-135, 136, 45):
        r = math.radians(a - 90)
        fm += path(f"M{kx + 62 * math.cos(r):.1f} {ky + 62 * math.sin(r):.1f}L{kx + 74 * math.cos(r):.1f} {ky + 74 * math.sin(r):.1f}", stroke=line, sw=4)
    for x, y in [(164, 196), (860, 196), (164, 572), (860, 572)]:
        fm += screw_head(x, y, 10, slot_angle=20)
    svg("fm_popup_orvek", 764, 444, fm, centre=(512, 384))
    notes = ""
    for i, (x, y, s) in enumerate([(30, 70, 1.0), (90, 40, 0.8), (150, 64, 1.1)]):
        col = [BLU, RED, GRN][i]
        notes += group(path("M0 0 V-40 L22 -48 V-8", stroke=col[2], sw=6) + ellipse(-6, 0, 11, 8, col[0], col[2], 4) + ellipse(16, -8, 11, 8, col[0], col[2], 4), f"translate({x} {y + 30}) scale({s})")
    svg("music-ani", 200, 120, notes)
    c = (741, 301)
    x, y = F(*c)
    for name, broken in [("wire_fix_orvek", False), ("breck_wire_orvek", True)]:
        if broken:
            s = path(f"M{x - 48} {y + 33} Q{x - 40} {y} {x - 12} {y - 4}", stroke=BLU[2], sw=13) + path(f"M{x - 48} {y + 33} Q{x - 40} {y} {x - 12} {y - 4}", stroke=BLU[0], sw=6)
            s += path(f"M{x + 48} {y - 33} Q{x + 40} {y} {x + 14} {y + 6}", stroke=BLU[2], sw=13) + path(f"M{x + 48} {y - 33} Q{x + 40} {y} {x + 14} {y + 6}", stroke=BLU[0], sw=6)
            s += path(f"M{x - 12} {y - 4} l8 -5 M{x - 12} {y - 4} l8 4 M{x + 14} {y + 6} l-8 -5 M{x + 14} {y + 6} l-8 4", stroke="#E08A3A", sw=3)
        else:
            s = path(f"M{x - 48} {y + 33} Q{x - 40} {y} {x} {y} Q{x + 40} {y} {x + 48} {y - 33}", stroke=BLU[2], sw=13) + path(f"M{x - 48} {y + 33} Q{x - 40} {y} {x} {y} Q{x + 40} {y} {x + 48} {y - 33}", stroke=BLU[0], sw=6)
        # Each end sits in a little brass terminal on the panel.
        for ex, ey in ((x - 48, y + 33), (x + 48, y - 33)):
            s += circle(ex, ey, 8, YEL[1], YEL[2], 3) + circle(ex - 1, ey - 1, 3.5, YEL[0])
        svg(name, 120, 90, s, centre=c)
    knob = disc(45, 45, 38, DARK) + circle(45, 45, 24, MET[1], MET[2], 3.5) + path("M45 24 V40", stroke=RED[0], sw=6)
    for a in range(0, 360, 30):
        r = math.radians(a)
        knob += path(f"M{45 + 30 * math.cos(r):.1f} {45 + 30 * math.sin(r):.1f}L{45 + 36 * math.cos(r):.1f} {45 + 36 * math.sin(r):.1f}", stroke=DARK[2], sw=3)
    svg("fm_round_orvek", 90, 90, knob)
    svg("fm_round_thumb_orvek", 90, 90, knob)

    def shale(new):
        # The speaker grille: a perforated plate in a rim; the old one faded,
        # cracked and caked with dust.
        face, rim, hole = ("#E4E9EE", MET[2], "#56606C") if new else ("#B5AC9C", "#6D6458", "#5A5246")
        s = rect(8, 10, 284, 142, 24, rim) + rect(8, 8, 284, 136, 24, face) + rect(8, 8, 284, 144, 24, "none", rim, 4.5)
        s += rect(26, 24, 248, 110, 14, "#00000000", rim, 2.5, extra='opacity="0.5"')
        for i in range(5):
            for j in range(12):
                s += circle(44 + j * 19.5 + (i % 2) * 9.5, 38 + i * 20, 5, hole)
        if new:
            s += rect(28, 16, 120, 7, 3.5, "#FFFFFF", extra='opacity="0.7"')
        else:
            s += dirt(80, 60, 34, 41, opacity=0.85) + dirt(200, 100, 40, 45, opacity=0.85) + dirt(240, 40, 24, 49, opacity=0.8)
            s += path("M150 12 l14 30 l-10 20 l16 30 l-6 40", stroke="#3F3830", sw=3.5)
        return s
    svg("shale_new_orvek", 300, 160, shale(True))
    svg("shale_dirt_orvek", 300, 160, shale(False), defs=SOFT)
    svg("shale_thumb_orvek", 130, 72, group(shale(True), "scale(0.433 0.45)"))
    # The sliding cover: a wooden lid with vent slots and a finger grip.
    cover = rect(10, 12, 304, 156, 28, "#263040", extra='opacity="0.2"')
    cover += rect(6, 6, 308, 158, 28, WOOD[1]) + rect(6, 6, 308, 142, 28, WOOD[0]) + rect(6, 6, 308, 158, 28, "none", WOOD[2], 5)
    for i in range(5):
        cover += rect(40, 28 + i * 22, 240, 12, 6, WOOD[2]) + rect(40, 32 + i * 22, 240, 8, 4, "#8C5A32")
    cover += path("M30 16 H180", stroke="#FFFFFF", sw=5, extra='opacity="0.5"')
    cover += rect(136, 138, 48, 18, 8, MET[1], MET[2], 3) + rect(142, 141, 36, 6, 3, MET[0])
    svg("close_part_orvek", 320, 170, cover)


WIRE_ROOTS = {
    # loose wire: (picture centre, size, root point, end point); the end is the wire-end marker's place.
    "left_red": ((246, 562), (200, 80), (160, 575), (314.591, 535.2)),
    "right_red": ((810, 222), (200, 160), (880, 165), (784.225, 285.6)),
    "right_green": ((236, 229), (180, 150), (160, 168), (296.563, 284.4)),
    "left_green": ((791, 411), (180, 80), (868, 420), (717.521, 424.8)),
    "left_blue": ((225, 403), (180, 80), (150, 410), (297.465, 396)),
    "right_blue": ((759, 589), (180, 80), (836, 592), (700.394, 582)),
}
SOCKETS = [(443.493, 538.8), (562.479, 538.8), (443.493, 385.2), (562.479, 385.2), (443.493, 208.8), (562.479, 208.8)]


def wire_box():
    for name, c, hue in [("red_box_orvek", (500, 540), RED), ("green_box_orvek", (500, 384), GRN), ("blue_box_orvek", (500, 210), BLU)]:
        x, y = F(*c)
        s = box(x - 130, y - 52, 260, 104, 22, hue)
        for sx in (443.493, 562.479):
            px, _ = F(sx, 0)
            s += circle(px, y - 4, 22, "#2B2F36", "#15171B", 4) + circle(px, y - 4, 10, "#C9CED6")
        svg(name, 260, 110, s, centre=c)

    def cable(root, end, hue, plug=True):
        base, shade, line = hue
        (rx, ry), (ex, ey) = F(*root), F(*end)
        mx, my = (rx + ex) / 2, (ry + ey) / 2 + 30
        d = f"M{rx:.1f} {ry:.1f} Q{mx:.1f} {my:.1f} {ex:.1f} {ey:.1f}"
        s = path(d, stroke=line, sw=16) + path(d, stroke=base, sw=8)
        if plug:
            s += circle(ex, ey, 12, MET[0], MET[2], 4) + circle(ex, ey, 4, "#E08A3A")
        s += circle(rx, ry, 10, DARK[0], DARK[2], 3.5)
        return s

    hues = {"red": RED, "green": GRN, "blue": BLU}
    fixed = [("left_red_wire_fix_orvek", "left_red", (298, 545), (304, 90), 0),
             ("right_red_wire_fix_orvek", "right_red", (719.256, 350.208), (352, 400), 1),
             ("left_green_wire_fix_orvek", "right_green", (299, 270), (310, 260), 2),
             ("right_green_wire_fix_orvek", "left_green", (726.165, 397.312), (340, 90), 3),
             ("left_blue_wire_fix_orvek", "left_blue", (282.483, 315.392), (336, 250), 4),
             ("right_blue_wire_fix_orvek", "right_blue", (711.58, 397.312), (330, 410), 5)]
    for key, (c, size, root, end) in WIRE_ROOTS.items():
        hue = hues[key.split("_")[1]]
        svg(f"{key}_wire_orvek", size[0], size[1], cable(root, end, hue), centre=c)
    for name, key, c, size, n in fixed:
        hue = hues[key.split("_")[1]]
        _, _, root, _ = WIRE_ROOTS[key]
        svg(name, size[0], size[1], cable(root, SOCKETS[n], hue), centre=c)


AC_SCREWS = [(161, 534), (253, 200), (773, 204), (862, 531)]


def air_conditioner():
    # The air conditioner, close up: a wide housing (top edge nearest), its
    # cavity with the fan behind the net's place, a louvred cover, and the
    # front frame with its vents, power light and a snowflake for cold air.
    pts = [(140, 560), (884, 560), (800, 174), (224, 174)]
    poly = " ".join(f"{F(*p)[0]},{F(*p)[1]}" for p in pts)
    inner = " ".join(f"{F(*p)[0]},{F(*p)[1]}" for p in [(170, 540), (854, 540), (778, 194), (246, 194)])
    body = f'<polygon points="{poly}" fill="#A9CDE8" stroke="{BLU[2]}" stroke-width="6"/>'
    body += f'<polygon points="{inner}" fill="#CFE4F4"/>'
    body += rect(250, 250, 524, 270, 20, "#2E3742", "#1E252E", 4) + rect(250, 262, 524, 258, 20, "#3D4854")
    cx, cy = 512, 385
    for k in range(6):
        blade = f"M{cx} {cy} Q{cx + 40} {cy - 96} {cx + 8} {cy - 112} Q{cx - 30} {cy - 100} {cx} {cy}Z"
        body += group(path(blade, "#8FA6BA", "#1E252E", 3) + path(f"M{cx + 4} {cy - 30} Q{cx + 16} {cy - 70} {cx + 8} {cy - 96}", stroke="#FFFFFF", sw=3, extra='opacity="0.5"'), f"rotate({k * 60} {cx} {cy})")
    body += circle(cx, cy, 26, MET[1], MET[2], 4) + circle(cx, cy, 9, DARK[2])
    svg("ac_popup_orvek", 748, 424, body, centre=(512, 384))
    # The clean net back in its place, in the same blue frame as in its own close-up.
    inside = rect(262, 262, 500, 246, 16, BLU[1]) + rect(262, 262, 500, 236, 16, BLU[0]) + rect(262, 262, 500, 246, 16, "none", BLU[2], 4.5)
    inside += rect(282, 280, 460, 208, 8, "#F2F6F9", BLU[2], 3)
    for x in range(298, 742, 18):
        inside += path(f"M{x} 283 V485", stroke="#BFCAD4", sw=2.5)
    for y in range(294, 488, 18):
        inside += path(f"M285 {y} H739", stroke="#BFCAD4", sw=2.5)
    inside += rect(282, 280, 460, 208, 8, "none", BLU[2], 3) + path("M290 270 H520", stroke="#FFFFFF", sw=4, extra='opacity="0.55"')
    svg("2_orvek", 504, 250, inside, centre=(512, 384))
    cover = rect(262, 262, 500, 246, 16, MET[1]) + rect(262, 262, 500, 236, 16, "#C3CEDA") + rect(262, 262, 500, 246, 16, "none", MET[2], 4.5)
    for y in range(290, 494, 26):
        cover += rect(288, y, 448, 16, 8, MET[2]) + rect(288, y, 448, 11, 6, "#EEF3F7") + path(f"M300 {y + 3} H520", stroke="#FFFFFF", sw=3)
    cover += rect(482, 494, 60, 18, 8, MET[0], MET[2], 3)
    svg("ac_1_orvek", 504, 250, cover, centre=(512, 384))
    front = f'<polygon points="{poly}" fill="#BFDDF2" stroke="{BLU[2]}" stroke-width="6"/>'
    front += f'<polygon points="{inner}" fill="#F5FAFE"/>'
    # The front is a frame: its middle is open so the cover shows through.
    front = f'<defs><clipPath id="frontclip"><path clip-rule="evenodd" d="M0 0H1024V768H0Z M296 290 H728 Q748 290 748 310 V474 Q748 494 728 494 H296 Q276 494 276 474 V310 Q276 290 296 290 Z"/></clipPath></defs><g clip-path="url(#frontclip)">{front}</g>'
    front += rect(276, 290, 472, 204, 20, "none", BLU[2], 5) + rect(282, 296, 460, 192, 16, "none", "#263040", 4, extra='opacity="0.18"')
    front += path("M240 222 H784", stroke="#FFFFFF", sw=5, extra='opacity="0.8"')
    for i in range(12):
        x = 318 + i * 34
        front += path(f"M{x} 532 l14 40", stroke=BLU[2], sw=8) + path(f"M{x + 1} 532 l14 40", stroke="#7FB8E0", sw=4)
    front += circle(800, 250, 10, GRN[0], GRN[2], 3) + circle(797, 247, 3, "#FFFFFF")
    fx, fy = 604, 254
    flake = "".join(path(f"M{fx} {fy} l{14 * math.cos(math.radians(a)):.1f} {14 * math.sin(math.radians(a)):.1f}", stroke=BLU[1], sw=4) for a in range(0, 360, 60))
    front += circle(fx, fy, 20, "#E3F2FC", BLU[2], 3) + flake
    svg("ac_popup_front_orvek", 748, 424, front, centre=(512, 384))
    svg("screw_2_1_orvek", 40, 40, screw_head(20, 20, 16, slot_angle=10))
    svg("screw_1_3_orvek", 40, 56, loose_screw(20, 22, 16))
    d = dirt(140, 90, 60, 51) + dirt(300, 70, 70, 55) + dirt(400, 170, 64, 59) + dirt(200, 190, 56, 63) + dirt(90, 200, 36, 67)
    svg("ac_dirt_orvek", 500, 260, group(d, "translate(225 263)"), centre=(475, 375), defs=SOFT)
    # The net, full size in its own popup, and its three kinds of dirt.
    # A filter net in a chunky blue frame, with a clip at each side.
    net = rect(146, 172, 736, 432, 30, "#263040", extra='opacity="0.2"')
    net += rect(142, 164, 740, 440, 30, BLU[1]) + rect(142, 164, 740, 426, 30, BLU[0]) + rect(142, 164, 740, 440, 30, "none", BLU[2], 6)
    net += rect(176, 196, 672, 376, 14, "#F2F6F9", BLU[2], 4)
    for x in range(196, 840, 24):
        net += path(f"M{x} 200 V568", stroke="#BFCAD4", sw=3)
    for y in range(214, 568, 24):
        net += path(f"M180 {y} H844", stroke="#BFCAD4", sw=3)
    net += rect(176, 196, 672, 376, 14, "none", BLU[2], 4)
    net += path("M176 178 H560", stroke="#FFFFFF", sw=6, extra='opacity="0.55"')
    for cx, cy in [(160, 384), (864, 384)]:
        net += rect(cx - 12, cy - 40, 24, 80, 10, YEL[1], YEL[2], 3.5) + rect(cx - 6, cy - 32, 8, 56, 4, YEL[0])
    svg("ac_net_big_size_orvek", 744, 444, net, centre=(512, 384))
    drops = ""
    for i in range(26):
        x = 190 + (i * 173) % 640
        y = 200 + (i * 97) % 380
        drops += path(f"M{x} {y} q7 12 7 18 a7 7 0 0 1 -14 0 q0 -6 7 -18 z", "#BFE3F8", BLU[1], 2.5) + circle(x - 2, y + 14, 2, "#FFFFFF")
    svg("water_drop_orvek", 744, 444, drops, centre=(512, 384))
    wet = dirt(300, 300, 90, 71, colour="#6E6A5A") + dirt(560, 260, 100, 75, colour="#6E6A5A") + dirt(720, 440, 90, 79, colour="#6E6A5A") + dirt(400, 480, 80, 83, colour="#6E6A5A")
    svg("ac_net_water_dirt_orvek", 744, 444, wet, centre=(512, 384), defs=SOFT, texel=2)
    dust = dirt(260, 260, 80, 87, colour="#A58C72") + dirt(520, 330, 120, 91, colour="#A58C72") + dirt(760, 250, 80, 95, colour="#A58C72") + dirt(350, 500, 90, 99, colour="#A58C72") + dirt(700, 500, 80, 103, colour="#A58C72")
    svg("ac_net_grover_dirt_orvek", 744, 444, dust, centre=(512, 384), defs=SOFT, texel=2)
    tn = rect(8, 8, 114, 72, 12, BLU[1]) + rect(8, 8, 114, 66, 12, BLU[0]) + rect(8, 8, 114, 72, 12, "none", BLU[2], 4.5)
    tn += rect(20, 18, 90, 52, 5, "#F2F6F9", BLU[2], 3)
    for x in range(28, 110, 10):
        tn += path(f"M{x} 20 V68", stroke="#BFCAD4", sw=2)
    for y in range(26, 70, 10):
        tn += path(f"M22 {y} H108", stroke="#BFCAD4", sw=2)
    tn += rect(20, 18, 90, 52, 5, "none", BLU[2], 3) + rect(2, 34, 10, 20, 4, YEL[1], YEL[2], 2.5) + rect(118, 34, 10, 20, 4, YEL[1], YEL[2], 2.5)
    svg("ac_net_thumb_orvek", 130, 88, tn)


def ac_tools():
    # Tissues: a box with a tissue popping out, and a crumpled tissue in the hand.
    t = rect(10, 44, 90, 58, 10, PINK[0], PINK[2], 4.5) + rect(10, 86, 90, 16, 8, PINK[1]) + rect(10, 44, 90, 58, 10, "none", PINK[2], 4.5)
    t += path("M34 46 Q30 14 50 8 Q58 24 70 10 Q82 24 76 46 Z", "#FFFFFF", "#9AA7B4", 4)
    t += ellipse(55, 48, 24, 5, "#C2507F")
    svg("tissue_thumb_orvek", 110, 110, t)
    u = path("M14 50 Q8 20 36 16 Q50 4 70 14 Q96 10 100 36 Q112 60 88 76 Q64 90 40 80 Q12 76 14 50 Z", "#FFFFFF", "#9AA7B4", 4.5)
    u += path("M36 40 Q52 30 66 44 M50 62 Q66 56 80 64", stroke="#C9D3DC", sw=4)
    svg("tissue_use_orvek", 110, 90, u)

    def blower_body():
        # A dust blower's motor: a round yellow housing with its fan grille,
        # a grip on top and a black switch, drawn with the pipe leaving to -x.
        s = ellipse(6, 10, 64, 44, YEL[1]) + ellipse(4, 4, 62, 40, YEL[0]) + ellipse(6, 8, 64, 44, "none", YEL[2], 4.5)
        s += circle(22, 6, 26, MET[1], MET[2], 4) + circle(22, 6, 18, "#5B6470", MET[2], 3)
        for a in range(0, 360, 60):
            r = math.radians(a)
            s += path(f"M22 6 L{22 + 17 * math.cos(r):.1f} {6 + 17 * math.sin(r):.1f}", stroke=MET[0], sw=4)
        s += circle(22, 6, 5, MET[0], MET[2], 2.5)
        s += path("M-40 -30 Q-30 -74 6 -72 Q40 -72 44 -34", stroke=DARK[2], sw=20) + path("M-40 -30 Q-30 -74 6 -72 Q40 -72 44 -34", stroke=DARK[0], sw=12)
        s += rect(-14, -64, 22, 10, 4, RED[0], RED[2], 2.5)
        s += path("M-44 -14 Q-36 -30 -16 -32", stroke="#FFFFFF", sw=5, extra='opacity="0.6"')
        return s

    def blower_pipe(length):
        # The long pipe, in joined sections, flaring into a wide mouth at -length.
        s = path(f"M0 -13 L{-length + 30} -11 L{-length} -17 L{-length} 17 L{-length + 30} 11 L0 13 Z", MET[0], MET[2], 4.5)
        s += path(f"M-10 -6 L{-length + 34} -5", stroke="#FFFFFF", sw=4, extra='opacity="0.7"')
        for k in range(1, 4):
            jx = -k * (length - 30) / 4
            s += rect(jx - 5, -15, 10, 30, 4, MET[1], MET[2], 3)
        s += ellipse(-length + 2, 0, 5, 15, "#3B4049", MET[2], 3)
        return s

    # The blower: its long pipe points up and to the left; the air leaves it 109 left of and 173 above the centre.
    w, h = 230, 360
    cx, cy = 115, 180
    tx, ty = cx - 109, cy - 173
    ang = math.degrees(math.atan2(cy + 20 - ty, cx - 10 - tx))
    reach = math.hypot(cy + 20 - ty, cx - 10 - tx)
    # The mouth stops a little short of the point the air is aimed at, so that its rim stays in the picture.
    b = group(blower_pipe(reach - 18), f"translate({cx - 10} {cy + 20}) rotate({ang:.1f})")
    b += group(blower_body(), f"translate({cx + 34} {cy + 58}) rotate({ang - 10:.1f})")
    svg("grover_use_orvek", w, h, b)
    svg("grover_thumb_orvek", 120, 100, group(group(blower_pipe(110), "rotate(0)") + group(blower_body(), "translate(44 26) rotate(-10)"), "translate(60 36) scale(0.5) rotate(30)"))

    def sprayer(spraying):
        # A spray gun held at 75 % across, half-way up, by its grip; its lance
        # ends in a brass nozzle 174 left of and 126 above that point.
        w, h = 240, 260
        ax, ay = 0.75 * w, 0.5 * h
        tx, ty = ax - 174, ay - 126
        bx, by = ax - 12, ay - 30  # where the lance leaves the gun
        s = path(f"M{ax + 10} {ay + 60} Q{ax + 50} {ay + 80} {ax + 36} {ay + 112}", stroke=DARK[2], sw=16) + path(f"M{ax + 10} {ay + 60} Q{ax + 50} {ay + 80} {ax + 36} {ay + 112}", stroke="#4A4E57", sw=8)
        s += rect(ax + 24, ay + 106, 26, 18, 6, YEL[0], YEL[2], 3.5)
        s += path(f"M{bx} {by} L{tx + 14} {ty + 10}", stroke=MET[2], sw=14) + path(f"M{bx} {by} L{tx + 14} {ty + 10}", stroke=MET[0], sw=7)
        s += group(rect(-10, -9, 26, 18, 5, YEL[0], YEL[2], 3.5) + rect(-16, -6, 8, 12, 3, YEL[1], YEL[2], 3), f"translate({tx + 14} {ty + 10}) rotate({math.degrees(math.atan2(by - ty - 10, bx - tx - 14)):.1f})")
        # the gun: a chunky blue body over the lance's root, a grip and a yellow trigger
        s += path(f"M{ax - 40} {ay - 52} Q{ax - 50} {ay - 20} {ax - 28} {ay - 12} L{ax + 22} {ay - 14} Q{ax + 40} {ay - 30} {ax + 30} {ay - 54} Z", BLU[0], BLU[2], 4.5)
        s += path(f"M{ax - 30} {ay - 44} Q{ax - 34} {ay - 28} {ax - 22} {ay - 22}", stroke="#FFFFFF", sw=5, extra='opacity="0.6"')
        s += path(f"M{ax - 6} {ay - 16} L{ax - 14} {ay + 56} Q{ax - 2} {ay + 70} {ax + 20} {ay + 60} L{ax + 24} {ay - 16} Z", BLU[1], BLU[2], 4.5)
        for k in range(3):
            s += path(f"M{ax - 8} {ay + 10 + k * 14} H{ax + 18}", stroke=BLU[2], sw=3, extra='opacity="0.6"')
        s += path(f"M{ax - 18} {ay - 12} Q{ax - 34} {ay + 6} {ax - 20} {ay + 22}", stroke=YEL[2], sw=12) + path(f"M{ax - 18} {ay - 12} Q{ax - 34} {ay + 6} {ax - 20} {ay + 22}", stroke=YEL[0], sw=6)
        if spraying:
            # water bursting from the nozzle and falling in drops beside it
            s += circle(tx + 6, ty + 5, 9, "#E8F6FF", BLU[1], 2)
            for i, (dx, dy, r) in enumerate([(16, 24, 4), (30, 18, 3), (6, 34, 3.5), (24, 40, 3), (40, 30, 2.5), (12, 52, 2.5), (36, 50, 3)]):
                s += ellipse(tx + dx, ty + dy, r, r * 1.3, "#BFE3F8", BLU[1], 1.5)
        return s
    svg("water_tool_use_1_orvek", 240, 260, sprayer(False))
    svg("water_tool_use_2_orvek", 240, 260, sprayer(True))
    svg("water_tool_thumb1_orvek", 120, 110, group(sprayer(False), "translate(10 0) scale(0.42)"))

    def dryer_body(w, h):
        # A hair dryer held by the top of its handle, at 75 % across and
        # half-way up; the slot of its nozzle is 236 left of and 79 above
        # that point. Its barrel runs from the round back housing up to the
        # nozzle, and the handle hangs under the housing.
        ax, ay = 0.75 * w, 0.5 * h
        tx, ty = ax - 236, ay - 79
        cx, cy = ax + 10, ay - 27  # centre of the back housing
        length = math.hypot(cx - tx, cy - ty)
        ang = math.degrees(math.atan2(cy - ty, cx - tx))
        # the handle, with its switch, under the housing
        s = path(f"M{ax - 22} {ay - 6} L{ax - 8} {ay + 74} Q{ax + 6} {ay + 86} {ax + 22} {ay + 72} L{ax + 26} {ay - 6} Z", RED[1], RED[2], 4.5)
        s += path(f"M{ax - 12} {ay + 6} L{ax - 2} {ay + 64}", stroke="#FFFFFF", sw=5, extra='opacity="0.45"')
        s += rect(ax - 4, ay + 16, 16, 26, 6, YEL[0], YEL[2], 3.5)
        # the barrel and its flat nozzle, drawn along the axis from the
        # nozzle's slot; the slot lies a little below the axis through it,
        # so that its upper lip stays inside the picture
        b = path(f"M28 -10 L{length - 40:.1f} -22 L{length - 40:.1f} 38 L28 26 Z", RED[0], RED[2], 4.5)
        b += path(f"M36 -2 L{length - 48:.1f} -12", stroke="#FFFFFF", sw=6, extra='opacity="0.55"')
        b += path("M2 -3 L32 -11 L32 27 L2 19 Z", DARK[0], DARK[2], 4)
        b += path("M3 0 L3 16", stroke=DARK[2], sw=4)
        s += group(b, f"translate({tx} {ty}) rotate({ang:.1f})")
        # the back housing with its air grille
        s += circle(cx, cy, 50, RED[0], RED[2], 4.5) + circle(cx, cy, 32, DARK[0], DARK[2], 3.5)
        for r in (10, 20):
            s += circle(cx, cy, r, "none", DARK[2], 3)
        s += path(f"M{cx - 32} {cy} H{cx + 32} M{cx} {cy - 32} V{cy + 32}", stroke=DARK[2], sw=3)
        s += shine(cx - 26, cy - 30, 12, 5)
        return s
    svg("dryer_use_orvek", 320, 170, dryer_body(320, 170))
    # On the tray the same dryer, at one scale each way, in the thumbnail's middle.
    svg("dryer_thumb_orvek", 120, 80, group(dryer_body(320, 170), "translate(8 10) scale(0.325)"))
    # Warm air leaving the dryer: wavy lines that start at 75 % across and 75 % up and blow to the left.
    w, h = 200, 120
    ax, ay = 0.75 * w, h - 0.75 * h
    air = ""
    for i, dy in enumerate((-14, 0, 14)):
        air += path(f"M{ax} {ay + dy} q-20 -10 -40 0 t-40 0 t-40 {10 + i * 6}", stroke="#FFFFFF", sw=8, extra='opacity="0.9"')
        air += path(f"M{ax} {ay + dy} q-20 -10 -40 0 t-40 0 t-40 {10 + i * 6}", stroke="#F5AE2B", sw=3.5)
    svg("dryer_use_air_orvek", w, h, air)


def main():
    indicator()
    background_outside()
    bus_body()
    fuel_flap()
    wheel_well("wheel_front_dowen_orvek", (336.671, 252.648))
    wheel_well("wheel_back_dowen_orvek", (735.759, 252.648))
    wheels()
    oil()
    nozzle()
    wrench()
    nut_thumb()
    icon_ad_frame()
    bars()
    tray()
    dustbin()
    background_inside()
    steering()
    picker()
    screwdriver()
    glue()
    gps()
    small_units()
    dash_light_board()
    towel()
    welder()
    popups()
    light_board()
    gear_box()
    music_unit()
    wire_box()
    air_conditioner()
    ac_tools()
    print(len(written), "pictures")


if __name__ == "__main__":
    main()
