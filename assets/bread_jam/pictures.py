#!/usr/bin/env python3
"""Draws the bread and jam level's pictures as SVG files beside this script.

Run it after changing a drawing: `python3 assets/bread_jam/pictures.py`. The
SVG files it writes are the sources that the asset build turns into pictures.

Pictures that must line up with others (the table and its cloths, the bin and
its rim, the basket and its front, the loaf and its cut versions, the slice,
its crusts and what is spread on it, the jar and its cap and fillings) are
drawn in frame coordinates: a picture of w x h centred on the design point
(x, y) gets the viewBox (x - w/2, 768 - y - h/2, w, h). A picture that the
game shows scaled by k gets a viewBox k times its size, so that it still lands
on frame coordinates. Tools are drawn in their own coordinates, with their
working tip at the offset the level uses for them.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

PIG = ("#FFB8BE", "#F595A3", "#A8485E")
RED = ("#FF6B5E", "#E04A45", "#8F2B2E")
YEL = ("#FFD34E", "#F5AE2B", "#A8690F")
GRN = ("#7ED160", "#52AE4B", "#2C6E35")
BLU = ("#58B7F2", "#3A8FD9", "#1F5591")
WOOD = ("#DDA063", "#BC7B42", "#71431F")
MET = ("#DCE5EC", "#AEBDCB", "#566879")
DIRT = ("#8A6242", "#6B4830")
CRUMB = ("#FFF1D0", "#F3DDAE", "#B98A4A")
CRUST = ("#D9913F", "#B86F2A", "#7A4318")
CHINA = ("#FFFFFF", "#E3ECF3", "#5C7C99")
SKIN = ("#FFD9B8", "#F2B98F", "#A0643C")
PURPLE = ("#A77BD9", "#8458BF", "#4E2E80")
ORANGE = ("#FFA94D", "#F08A24", "#9A4F10")

# The three jams: strawberry, apricot and blackcurrant, each a base, a shade and a line.
JAMS = [("#E8364B", "#C21F37", "#7D1222"), ("#FFA32E", "#E9821A", "#9A4F10"), ("#7D3FA8", "#5E2A86", "#36164F")]

written = []


def F(x, y):
    return x, 768 - y


def svg(name, w, h, body, centre=None, defs="", scale=1.0):
    if centre is None:
        vx, vy, vw, vh = 0, 0, w, h
    else:
        vw, vh = w * scale, h * scale
        vx, vy = centre[0] - vw / 2, 768 - centre[1] - vh / 2
    text = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:g}" height="{h:g}" '
        f'viewBox="{vx:.3f} {vy:.3f} {vw:g} {vh:g}" stroke-linejoin="round" stroke-linecap="round">\n'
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


def poly(points, fill="none", stroke="none", sw=4.5, extra=""):
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "Z"
    return path(d, fill, stroke, sw, extra)


def shadow(cx, cy, rx, ry, opacity=0.18):
    return ellipse(cx, cy, rx, ry, "#263040", extra=f'opacity="{opacity}"')


def shine(cx, cy, rx, ry, angle=-25, opacity=0.55):
    return ellipse(cx, cy, rx, ry, "#FFFFFF", extra=f'opacity="{opacity}" transform="rotate({angle} {cx:.2f} {cy:.2f})"')


def blob(cx, cy, r, seed, points=9, wobble=0.28, squash=0.8):
    """A soft irregular closed shape around (cx, cy), different for every seed."""
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points
        k = 1 + wobble * math.sin(seed * 1.7 + i * 2.3) * math.cos(seed * 0.9 + i * 1.1)
        pts.append((cx + r * k * math.cos(a), cy + r * k * squash * math.sin(a)))
    d = f"M{(pts[0][0] + pts[-1][0]) / 2:.1f} {(pts[0][1] + pts[-1][1]) / 2:.1f}"
    for i in range(points):
        p, q = pts[i], pts[(i + 1) % points]
        d += f" Q{p[0]:.1f} {p[1]:.1f} {(p[0] + q[0]) / 2:.1f} {(p[1] + q[1]) / 2:.1f}"
    return d + "Z"


SOFT = '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="2.4"/></filter>'


def stain(cx, cy, r, seed, colour, core, opacity=0.9, specks=4, squash=0.62):
    out = f'<g opacity="{opacity}">'
    out += path(blob(cx, cy, r, seed, squash=squash), colour, extra='filter="url(#soft)"')
    out += path(blob(cx + r * 0.08, cy + r * 0.04, r * 0.55, seed + 3, squash=squash), core, extra='opacity="0.7" filter="url(#soft)"')
    for i in range(specks):
        a = seed * 2.1 + i * 1.9
        out += circle(cx + r * 1.2 * math.cos(a), cy + r * 0.7 * math.sin(a), 2.5 + (i % 3) * 1.8, colour)
    return out + "</g>"


# ---------------------------------------------------------------- buttons
def buttons():
    def round_button(name, hue, symbol):
        base, shade, line = hue
        body = shadow(46, 84, 34, 6) + circle(46, 44, 38, shade) + circle(44, 41, 34, base)
        body += circle(46, 44, 38, "none", line, 5) + shine(32, 26, 12, 6)
        svg(name, 92, 92, body + symbol)

    dots = "".join(rect(27 + i * 20, 25 + j * 20, 16, 16, 4, "#FFFFFF", YEL[2], 3.5) for i in range(2) for j in range(2))
    round_button("more", YEL, dots)
    house = poly([(46, 20), (70, 42), (64, 42), (64, 64), (28, 64), (28, 42), (22, 42)], "#FFFFFF", BLU[2], 4)
    house += rect(40, 48, 12, 16, 2, BLU[1])
    round_button("level", BLU, house)


def hand():
    # A child's hand in a sleeve, pointing right; the game turns it a quarter
    # clockwise so that it points down. The fingertip is 96 units right of the
    # centre and 10 above it, so that it reaches the thing the hint is over.
    b, s, l = SKIN
    body = path("M2 30 L70 26 Q80 50 70 78 L2 76 Z", BLU[0], BLU[2], 4.5) + path("M8 66 L66 68", stroke=BLU[1], sw=6)
    body += rect(62, 26, 22, 54, 8, "#FFFFFF", "#7A8FA3", 4)
    body += path("M82 34 Q98 26 116 30 L186 34 Q198 40 186 46 L128 48 Q138 52 136 60 Q144 64 140 72 Q144 78 138 84 Q124 92 96 84 Q82 80 82 70 Z", b, l, 4.5)
    body += path("M128 48 Q116 50 110 56", stroke=l, sw=3.5) + path("M136 60 Q124 62 116 64", stroke=l, sw=3.5)
    body += path("M140 72 Q128 74 118 74", stroke=l, sw=3.5)
    body += path("M90 40 Q100 34 112 36", stroke="#FFFFFF", sw=4, extra='opacity="0.6"')
    body += ellipse(184, 40, 4, 3, "#FFFFFF", extra='opacity="0.6"')
    svg("hand", 200, 100, body)


# ---------------------------------------------------------------- the dining room
def dining_room():
    body = rect(0, 0, 1024, 768, 0, "#FBEFD6")
    for i in range(0, 1024, 64):
        body += rect(i + 26, 0, 12, 520, 0, "#F5E3C2", extra='opacity="0.7"')
    # floor, skirting
    body += rect(0, 518, 1024, 250, 0, "#E8C89E")
    for i in range(8):
        y = 530 + i * i * 4.6
        body += path(f"M0 {y:.0f} L1024 {y:.0f}", stroke="#D9B385", sw=2)
    for x in range(-400, 1500, 120):
        body += path(f"M{512 + (x - 512) * 0.55:.0f} 518 L{x:.0f} 768", stroke="#D9B385", sw=2)
    body += rect(0, 500, 1024, 22, 0, "#FFFFFF") + path("M0 522 L1024 522", stroke="#D8C4A4", sw=2)
    # window with curtains
    body += rect(580, 110, 240, 220, 8, "#CFEAFB", "#C5A27A", 8)
    body += path("M700 110 L700 330 M580 220 L820 220", stroke="#C5A27A", sw=7)
    body += ellipse(640, 170, 30, 12, "#FFFFFF", extra='opacity="0.9"') + ellipse(760, 260, 40, 13, "#FFFFFF", extra='opacity="0.8"')
    body += path("M570 100 Q590 220 560 345 L600 345 Q620 220 610 100 Z", "#F7A9A3", "#D88A84", 2)
    body += path("M830 100 Q810 220 840 345 L800 345 Q780 220 790 100 Z", "#F7A9A3", "#D88A84", 2)
    body += rect(556, 92, 288, 14, 7, "#C5A27A")
    # a picture of a pear on the wall
    body += rect(300, 150, 150, 130, 6, "#FFFDF6", "#C5A27A", 8)
    body += path("M375 180 Q395 205 400 230 Q402 262 375 264 Q348 262 350 230 Q355 205 375 180 Z", "#B9DB8A", "#8DB863", 3)
    body += path("M375 182 L380 166", stroke="#8A6242", sw=4)
    # a hanging lamp
    body += path("M512 0 L512 60", stroke="#B0957A", sw=3) + path("M472 92 Q512 40 552 92 Z", "#FFD98A", "#D9A94E", 3)
    # a low cabinet on the left, where the new cloth waits
    # (its top at y = 217, where the folded new cloth's hem rests)
    body += rect(10, 552, 220, 216, 10, "#EED7B4", "#CDAE86", 3) + rect(4, 546, 232, 12, 5, "#DDBE92", "#CDAE86", 2)
    body += rect(28, 580, 86, 160, 6, "none", "#CDAE86", 3) + rect(126, 580, 86, 160, 6, "none", "#CDAE86", 3)
    body += circle(104, 660, 5, "#CDAE86") + circle(136, 660, 5, "#CDAE86")
    # a plant on the right
    body += path("M948 520 L1004 520 L994 590 L958 590 Z", "#E89A7A", "#C8795A", 3)
    for a, l in ((-40, 80), (-10, 100), (20, 90), (50, 70), (-70, 60)):
        ra = math.radians(a - 90)
        x2, y2 = 976 + l * math.cos(ra), 520 + l * math.sin(ra)
        body += path(f"M976 520 Q{976 + l * 0.2 * math.cos(ra) - 10:.0f} {520 + l * 0.6 * math.sin(ra):.0f} {x2:.0f} {y2:.0f}", stroke="#8DC26A", sw=12)
    svg("bread_jan_bg_1", 1024, 768, body)


TABLE_C = (576.9, 158.4)
TOP_BACK, TOP_FRONT = 318, 206


def table():
    b, s, l = WOOD
    def X(x, y):
        return x, 768 - y
    body = ""
    for lx in (330, 826):  # back legs
        body += rect(lx - 12, 768 - 206, 24, 170, 6, s, l, 4)
    for lx in (286, 868):  # front legs
        body += rect(lx - 15, 768 - 186, 30, 186, 7, b, l, 4.5) + rect(lx - 9, 768 - 180, 6, 170, 3, "#FFFFFF", extra='opacity="0.3"')
    body += poly([X(262, 206), X(892, 206), X(892, 182), X(262, 182)], s, l, 4.5)
    body += poly([X(300, TOP_BACK), X(854, TOP_BACK), X(892, TOP_FRONT), X(262, TOP_FRONT)], b, l, 4.5)
    for i, y in enumerate((236, 262, 292)):
        body += path(f"M{300 - (y - 236) * 0.2:.0f} {768 - y} Q{560 + i * 40} {768 - y - 6} {840 + (y - 236) * 0.1:.0f} {768 - y}", stroke=s, sw=2.5)
    svg("newtable", 640, 330, body, centre=TABLE_C)


def cloth(name, light, dark, hem, line, worn):
    def X(x, y):
        return x, 768 - y
    top = [X(294, 322), X(860, 322), X(902, 204), X(252, 204)]
    drape = "M252 564 L902 564 L916 660"
    n = 13
    for i in range(n, -1, -1):
        x = 916 - (916 - 238) * (n - i) / n
        d = 6 if i % 2 else -2
        drape += f" Q{x + 26:.0f} {672 + d} {x:.0f} {664 - d}"
    drape += " L238 660 Z"
    checks = ""
    check = 0.28 if worn else 0.55
    for i in range(0, 700, 44):
        checks += rect(230 + i, 440, 22, 300, 0, dark, extra=f'opacity="{check}"')
    for j in range(0, 300, 30):
        checks += rect(230, 440 + j, 700, 15, 0, dark, extra=f'opacity="{check}"')
    clip = f'<clipPath id="c{name}"><path d="{drape}"/>' + poly(top) + "</clipPath>"
    body = path(drape, light, line, 4) + poly(top, light, line, 4)
    body += f'<g clip-path="url(#c{name})">{checks}</g>'
    body += path(drape, "none", line, 4) + poly(top, "none", line, 4)
    body += path("M252 566 L902 566", stroke=line, sw=3, extra='opacity="0.5"')
    hem_y = 664
    body += path(f"M240 {hem_y} L914 {hem_y}", stroke=hem, sw=8)
    if worn:
        body += rect(720, 600, 46, 36, 4, "#C9B79A", line, 3, extra='transform="rotate(-8 743 618)"')
        body += path("M726 608 L760 626 M728 626 L758 608", stroke=line, sw=2)
        body += path("M610 640 Q640 630 668 646", stroke=line, sw=2.5, extra='opacity="0.6"')
    else:
        for i in range(27):
            body += circle(250 + i * 25, hem_y + 6, 6, "#FFFFFF", line, 2)
        body += shine(420, 470, 90, 10, 0, 0.35)
    svg(name, 660, 380, body, centre=(575.1, 138.0), defs=clip)


def chairs():
    b, s, l = WOOD
    body = rect(40, 20, 120, 30, 10, b, l, 4.5) + rect(50, 50, 14, 150, 5, s, l, 4) + rect(136, 50, 14, 150, 5, s, l, 4)
    body += rect(60, 80, 80, 14, 5, b, l, 3.5) + rect(60, 120, 80, 14, 5, b, l, 3.5)
    body += poly([(30, 196), (170, 196), (186, 222), (14, 222)], b, l, 4.5) + rect(14, 222, 172, 16, 5, s, l, 4)
    for x in (22, 164):
        body += rect(x, 236, 16, 96, 5, b, l, 4)
    body += rect(48, 236, 12, 80, 5, s, l, 3) + rect(140, 236, 12, 80, 5, s, l, 3)
    body += shadow(100, 334, 92, 6)
    svg("chair_1", 200, 340, body)
    body = rect(30, 20, 140, 30, 10, b, l, 4.5) + rect(42, 50, 14, 110, 5, s, l, 4) + rect(144, 50, 14, 110, 5, s, l, 4)
    body += rect(52, 78, 96, 14, 5, b, l, 3.5) + rect(52, 112, 96, 14, 5, b, l, 3.5)
    body += poly([(26, 156), (174, 156), (190, 182), (10, 182)], b, l, 4.5) + rect(10, 182, 180, 16, 5, s, l, 4)
    for x in (18, 166):
        body += rect(x, 196, 16, 96, 5, b, l, 4)
    body += shadow(100, 294, 92, 6)
    svg("chair_2", 200, 300, body)


def dusts():
    # 1 a crumpled paper ball
    p = path(blob(38, 30, 26, 2, points=11, wobble=0.16, squash=0.95), "#FFFFFF", "#7A8FA3", 4)
    p += path("M22 22 L34 32 L30 44 M40 16 L44 30 L56 36 M36 32 L48 26", stroke="#9AAFC3", sw=2.5)
    p += shadow(38, 58, 24, 4)
    svg("dust_1", 76, 64, p)
    # 2 a banana peel
    b, s, l = YEL
    p = shadow(38, 58, 28, 4)
    p += path("M38 50 Q14 46 8 24 Q24 34 34 36 Q26 18 34 6 Q40 24 42 34 Q52 20 66 18 Q58 38 46 44 Q58 48 68 42 Q58 56 38 50 Z", b, l, 4)
    p += path("M38 50 Q36 42 40 36", stroke=s, sw=3) + circle(38, 52, 4, "#6B4830")
    svg("dust_2", 76, 64, p)
    # 3 an apple core
    b, s, l = RED
    p = shadow(38, 58, 22, 4)
    p += path("M24 10 Q38 2 52 10 Q46 20 46 32 Q46 44 54 52 Q38 60 22 52 Q30 44 30 32 Q30 20 24 10 Z", "#FFF4DC", "#B98A4A", 3.5)
    p += path("M24 10 Q38 2 52 10 Q44 14 38 14 Q30 14 24 10 Z", b, l, 3.5) + path("M22 52 Q38 60 54 52 Q46 48 38 48 Q30 48 22 52 Z", b, l, 3.5)
    p += ellipse(36, 28, 2.5, 4, "#6B4830") + ellipse(41, 36, 2.5, 4, "#6B4830") + path("M38 6 L40 -2", stroke="#6B4830", sw=4)
    svg("dust_3", 76, 64, p)
    # 4 a sweet wrapper, twisted at both ends
    b, s, l = GRN
    p = shadow(38, 56, 30, 4)
    p += path("M20 32 L4 20 L8 32 L4 44 Z", PIG[0], PIG[2], 3.5) + path("M56 32 L72 20 L68 32 L72 44 Z", PIG[0], PIG[2], 3.5)
    p += ellipse(38, 32, 20, 14, b, l, 4) + path("M26 26 Q38 22 50 26", stroke="#FFFFFF", sw=3, extra='opacity="0.6"')
    svg("dust_4", 76, 64, p)
    # 5 a broken crust of bread with crumbs
    b, s, l = CRUST
    p = shadow(38, 56, 28, 4)
    p += path("M10 40 Q12 18 38 14 Q62 16 66 36 L56 34 L50 44 L42 36 L34 46 L26 38 L18 46 Z", b, l, 4)
    p += path("M18 34 Q22 24 38 22 Q54 24 58 32", stroke=CRUMB[0], sw=5)
    p += circle(12, 54, 3.5, b, l, 2) + circle(64, 52, 3, b, l, 2) + circle(54, 58, 2.5, b, l, 2)
    svg("dust_5", 76, 64, p)


def dish():
    b, s, l = CHINA
    p = shadow(50, 46, 44, 7)
    p += ellipse(50, 28, 46, 22, s, l, 4.5) + ellipse(50, 26, 32, 14, b, BLU[1], 3)
    p += ellipse(50, 28, 46, 22, "none", BLU[0], 3, extra='stroke-dasharray="6 8"')
    p += circle(40, 24, 3, CRUST[0]) + circle(58, 28, 3.5, "#C21F37", extra='opacity="0.8"') + circle(50, 20, 2.5, CRUST[1])
    p += shine(36, 16, 12, 4, -10)
    svg("dish", 100, 56, p)


def spray_spots():
    colours = [("#C98A5A", "#9C6238"), ("#B0659A", "#854272"), ("#D9A44C", "#A8772A"), ("#9A7858", "#6B4830")]
    for i, (c, k) in enumerate(colours, 1):
        p = stain(45, 32, 30 - (i % 2) * 3, i * 5, c, k, specks=3 + i % 3)
        svg(f"spray-inj-{i}", 90, 64, p, defs=SOFT)


def stains():
    p = stain(70, 43, 52, 11, "#7A4A2A", "#5A341C", specks=5, squash=0.6)
    p += path(blob(60, 40, 18, 4, squash=0.6), "#5A341C", extra='opacity="0.5" filter="url(#soft)"')
    svg("main_dust_2", 140, 86, p, defs=SOFT)
    p = stain(75, 45, 56, 17, "#E59A3A", "#C67A22", opacity=0.8, specks=6, squash=0.55)
    p += shine(58, 36, 16, 5, -8, 0.5) + shine(92, 50, 8, 3, -8, 0.4)
    svg("main_dust_3", 150, 90, p, defs=SOFT)


def dustbin():
    b, s, l = GRN
    c = (94.65, 78.0)
    def X(x, y):
        return x, 768 - y
    body = ellipse(94.65, 768 - 5, 90, 4.5, "#263040", extra='opacity="0.18"')
    body += poly([X(14, 150), X(176, 150), X(160, 6), X(30, 6)], b, l, 5)
    body += poly([X(100, 146), X(172, 146), X(158, 10), X(112, 10)], s)
    for x in (50, 80, 110, 140):
        body += path(f"M{x} {768 - 136} L{x + (x - 95) * -0.06:.0f} {768 - 22}", stroke=s, sw=6)
    body += poly([X(14, 150), X(176, 150), X(160, 6), X(30, 6)], "none", l, 5)
    body += ellipse(95, 768 - 150, 82, 14, "#2F3B2C") + rect(40, 768 - 100, 12, 60, 5, "#FFFFFF", extra='opacity="0.35"')
    svg("dustbin_down", 199, 156, body, centre=c)
    lid = (94.6, 146.6)
    body = path(f"M22 {768 - 156} Q30 {768 - 228} 100 {768 - 218} Q168 {768 - 228} 174 {768 - 156} Z", s, l, 5)
    body += path(f"M40 {768 - 166} Q96 {768 - 204} 156 {768 - 166}", stroke="#FFFFFF", sw=4, extra='opacity="0.35"')
    body += path(f"M12 {768 - 150} Q95 {768 - 176} 178 {768 - 150} Q178 {768 - 136} 95 {768 - 132} Q12 {768 - 136} 12 {768 - 150} Z", "#2F3B2C", "none")
    body += path(f"M10 {768 - 150} Q95 {768 - 128} 180 {768 - 150} L180 {768 - 140} Q95 {768 - 116} 10 {768 - 140} Z", b, l, 5)
    svg("dustbin_up", 199, 150, body, centre=lid)


def basket():
    b, s, l = WOOD
    body = ellipse(110, 768 - 5, 100, 4.5, "#263040", extra='opacity="0.18"')
    body += path(f"M8 {768 - 100} L212 {768 - 100} L196 {768 - 8} Q110 {768 + 2} 24 {768 - 8} Z", s, l, 5)
    for y in (20, 44, 68):
        body += path(f"M{14 + y * 0.1:.0f} {768 - y} Q110 {768 - y - 10} {206 - y * 0.1:.0f} {768 - y}", stroke=b, sw=9)
    svg("basket_down'", 220, 100, body, centre=(109.97, 50.0))
    front = (109.07, 110.4)
    body = path(f"M6 {768 - 150} Q110 {768 - 132} 214 {768 - 150} L204 {768 - 58} Q110 {768 - 48} 16 {768 - 58} Z", b, l, 5)
    for i, y in enumerate((72, 94, 116, 138)):
        off = 8 if i % 2 else 0
        for x in range(18 + off, 206, 16):
            body += ellipse(x, 768 - y, 7, 8, s, extra='opacity="0.7"')
    body += path(f"M8 {768 - 150} Q110 {768 - 130} 212 {768 - 150}", stroke=l, sw=12) + path(f"M8 {768 - 150} Q110 {768 - 130} 212 {768 - 150}", stroke=b, sw=6)
    body += path(f"M30 {768 - 150} Q38 {768 - 182} 110 {768 - 184} Q182 {768 - 182} 190 {768 - 150}", stroke=l, sw=11)
    body += path(f"M30 {768 - 150} Q38 {768 - 182} 110 {768 - 184} Q182 {768 - 182} 190 {768 - 150}", stroke=b, sw=5)
    svg("basket_up", 220, 160, body, centre=front)


def progress_bar():
    b, s, l = MET
    body = rect(6, 6, 49, 521, 24, s, l, 5) + rect(12, 12, 37, 509, 18, "#FFFFFF", extra='opacity="0.6"')
    body += circle(30.5, 18, 6, YEL[0], YEL[2], 2)
    svg("down", 61, 533, body)
    b, s, l = GRN
    body = rect(0, 0, 37, 509, 18, b) + rect(24, 0, 13, 509, 10, s, extra='opacity="0.8"') + rect(6, 14, 8, 480, 4, "#FFFFFF", extra='opacity="0.5"')
    svg("up", 37, 509, body)


def spray():
    # Held by its bottle, it sprays from its nozzle, 21 left of and 79 above
    # the finger: the nozzle is drawn there, on the box that sprays. At its
    # place, 55 right of the bar, nothing of it may reach left of x 18 here.
    b, s, l = BLU
    def bottle(pressed):
        p = shadow(62, 194, 38, 5)
        p += path("M30 90 Q30 70 48 66 L74 66 Q92 70 92 90 L94 184 Q94 194 84 194 L38 194 Q28 194 28 184 Z", "#E8F6FF", l, 4.5)
        p += path("M32 120 L90 120 L92 184 Q92 192 84 192 L38 192 Q30 192 30 184 Z", "#9ED8FA")
        p += rect(40, 132, 16, 50, 8, "#FFFFFF", extra='opacity="0.55"')
        p += path("M30 90 Q30 70 48 66 L74 66 Q92 70 92 90 L94 184 Q94 194 84 194 L38 194 Q28 194 28 184 Z", "none", l, 4.5)
        p += rect(48, 50, 28, 18, 5, s, l, 4)
        p += path("M30 14 L80 10 Q98 12 96 34 L88 52 L44 52 L44 32 L30 30 Z", b, l, 4.5)
        p += rect(21, 15, 12, 14, 3, RED[0], RED[2], 3.5) + circle(23.5, 22, 2, RED[2])
        trig = "M54 52 Q44 74 52 92 L60 88 Q56 72 64 56 Z" if not pressed else "M58 52 Q52 70 60 84 L68 80 Q62 68 68 56 Z"
        p += path(trig, s, l, 4) + shine(60, 20, 14, 4, -4)
        if pressed:
            for x, y, r in ((12, 22, 6), (10, 11, 4.5), (10, 33, 4.5), (4, 22, 3.5)):
                p += circle(x, y, r, "#FFFFFF", "#9ED8FA", 2)
        return p
    svg("tool_1_spary_1", 110, 200, bottle(False))
    svg("tool_1_spary_2", 110, 200, bottle(True))


def sponge():
    # It scrubs with its green pad, 21 left of and 19 above the finger. At its
    # place, 65 right of the bar, nothing of it may reach left of x 28 here.
    b, s, l = YEL
    p = shadow(77, 84, 46, 5)
    p += rect(30, 36, 96, 44, 12, b, l, 4.5) + rect(30, 64, 96, 16, 8, s)
    p += rect(30, 36, 96, 44, 12, "none", l, 4.5)
    p += rect(30, 14, 96, 28, 10, GRN[0], GRN[2], 4.5) + rect(36, 34, 84, 5, 2.5, GRN[1])
    p += path("M40 24 L116 24", stroke=GRN[1], sw=3, extra='stroke-dasharray="4 6"')
    for x, y, r in ((44, 52, 4), (62, 62, 5), (80, 50, 3.5), (98, 63, 4.5), (114, 50, 3), (52, 71, 3)):
        p += circle(x, y, r, s)
    p += shine(52, 47, 11, 3, 0) + shine(50, 20, 10, 2.5, 0, 0.45)
    svg("tool_2spong", 130, 90, p)


def towel():
    # A folded tea towel with woven stripes and a hanging loop, wiping with its
    # right half (10 right of and 30 above the finger). Shown at 0.7, 63 right
    # of the bar: nothing of it may reach left of x 38 here.
    b, s, l = BLU
    p = shadow(106, 132, 64, 6)
    outline = "M42 34 Q44 20 62 18 L152 14 Q172 16 170 36 L166 114 Q164 128 150 128 L58 130 Q44 128 44 114 Z"
    p += path(outline, "#F4FAFF", l, 5)
    for y, hue in ((34, b), (46, s), (100, s), (112, b)):
        p += path(f"M48 {y} Q106 {y - 4} 164 {y - 2}", stroke=hue, sw=6 if hue == b else 3.5)
    p += path("M108 20 Q106 74 104 128", stroke="#D6E6F3", sw=4)
    p += path("M46 120 Q104 116 166 112 L164 118 Q162 128 150 128 L58 130 Q46 128 46 120 Z", "#D6E6F3")
    for x in range(56, 164, 12):
        p += path(f"M{x} 128 L{x - 1} 136", stroke=l, sw=3)
    p += path(outline, "none", l, 5)
    p += path("M134 15 Q138 2 148 4 Q156 8 150 15", stroke=l, sw=4)
    p += shine(76, 27, 18, 3.5, -2)
    svg("tool_3_towel", 180, 140, p)


# ---------------------------------------------------------------- the kitchen
def kitchen():
    body = rect(0, 0, 1024, 768, 0, "#EAF5EC")
    for y in range(300, 520, 40):
        for x in range(-20 + (y // 40 % 2) * 20, 1024, 40):
            body += rect(x + 2, y + 2, 36, 36, 5, "#F7FCF8", "#D5E8DA", 1.5)
    # a border of coloured tiles along the top of the tiling
    body += rect(0, 288, 1024, 14, 0, "#D5E8DA")
    for k, x in enumerate(range(0, 1024, 32)):
        body += rect(x + 3, 290, 26, 10, 3, ["#A9D6F7", "#FFD98A", "#F7A9A3", "#C8E6A8"][k % 4], "none")
    # window with a view
    body += rect(600, 60, 260, 200, 10, "#CFEAFB", "#9CC7A8", 8) + path("M730 60 L730 260", stroke="#9CC7A8", sw=7)
    body += path("M608 230 Q660 190 720 226 Q780 186 852 222 L852 252 L608 252 Z", "#A6DA8A")
    body += circle(660, 110, 22, "#FFE58A")
    # a shelf with jars and cups
    body += rect(330, 190, 220, 14, 5, "#D8B68C", "#B08E63", 3)
    for i, (x, h, c) in enumerate(((360, 50, "#F7A9A3"), (410, 40, "#FFD98A"), (460, 56, "#A9D6F7"), (510, 36, "#C8E6A8"))):
        body += rect(x - 16, 190 - h, 32, h, 7, c, "#B08E63", 2)
    # a clock
    body += circle(250, 210, 40, "#FFFDF6", "#B08E63", 6) + path("M250 210 L250 182 M250 210 L270 218", stroke="#6E5A45", sw=5)
    for k in range(12):
        a = math.radians(k * 30)
        body += circle(250 + 31 * math.sin(a), 210 - 31 * math.cos(a), 2.2 if k % 3 else 3.2, "#B08E63")
    body += circle(250, 210, 4, "#6E5A45")
    # curtains tied back beside the window, on a rod, and a sill with a pot of herbs
    body += rect(576, 40, 308, 12, 6, "#C9A47A", "#A98258", 2)
    body += circle(576, 46, 9, "#C9A47A", "#A98258", 2) + circle(884, 46, 9, "#C9A47A", "#A98258", 2)
    for side in (-1, 1):
        x = 590 if side < 0 else 870
        d = (f"M{x - 14 * side} 46 L{x + 36 * side} 46 Q{x + 20 * side} 150 {x + 40 * side} 250 "
             f"Q{x + 10 * side} 262 {x - 14 * side} 256 Q{x - 4 * side} 150 {x - 14 * side} 46 Z")
        body += path(d, "#FFE3A6", "#E2B868", 2.5)
        for k in range(1, 3):
            body += path(f"M{x + (k * 12 - 6) * side} 50 Q{x + (k * 8) * side} 150 {x + (k * 12) * side} 246",
                         stroke="#F2CB7E", sw=3)
        body += rect(x - 6 + 12 * side, 168, 34, 10, 5, "#F7A9A3", "#D88A84", 2, extra=f'transform="rotate({-8 * side} {x + 11 * side} 173)"')
    body += rect(588, 258, 284, 14, 5, "#F7FCF8", "#9CC7A8", 3)
    body += path("M790 258 L830 258 L824 226 L796 226 Z", "#E89A7A", "#C8795A", 2.5)
    for dx, h in ((-10, 30), (0, 40), (10, 32), (-4, 24), (6, 26)):
        body += ellipse(810 + dx, 226 - h * 0.6, 6, 10, "#8DC26A", "#5E9A44", 2, extra=f'transform="rotate({dx * 3} {810 + dx} {226 - h * 0.6})"')
    # a rail of kitchen things on the left: a ladle, a whisk and a spatula
    body += rect(24, 140, 176, 10, 5, "#AEBDCB", "#566879", 2.5)
    body += circle(24, 145, 7, "#AEBDCB", "#566879", 2.5) + circle(200, 145, 7, "#AEBDCB", "#566879", 2.5)
    for x in (60, 112, 164):
        body += path(f"M{x} 146 Q{x + 8} 146 {x + 6} 156 Q{x} 162 {x} 168", stroke="#566879", sw=3)
    body += rect(56, 166, 8, 76, 4, "#DDA063", "#71431F", 2.5) + path("M60 238 Q40 252 46 270 Q60 286 76 270 Q82 252 60 238 Z", "#DCE5EC", "#566879", 3)
    body += rect(108, 166, 8, 44, 4, "#FF6B5E", "#8F2B2E", 2.5)
    for k in (-12, -6, 0, 6, 12):
        body += path(f"M112 208 Q{112 + k * 1.6} 240 112 272", stroke="#566879", sw=2.2)
    body += rect(160, 166, 8, 56, 4, "#7ED160", "#2C6E35", 2.5) + rect(148, 220, 32, 42, 8, "#7ED160", "#2C6E35", 3)
    body += path("M156 232 L156 252 M164 232 L164 252 M172 232 L172 252", stroke="#2C6E35", sw=2.5)
    # a lamp hanging over the table, as in the dining room
    body += path("M512 0 L512 52", stroke="#B0957A", sw=3) + path("M478 82 Q512 36 546 82 Z", "#FFD98A", "#D9A94E", 3)
    body += ellipse(512, 84, 14, 4, "#FFF3C4")
    # the floor under the table
    body += rect(0, 520, 1024, 248, 0, "#E4CFAE")
    svg("bread_jan_bg_2", 1024, 768, body)


def kitchen_table():
    b, s, l = WOOD
    body = poly([(40, 768 - 300), (984, 768 - 300), (1024, 768 - 40), (0, 768 - 40)], b, l, 4)
    for i, y in enumerate((90, 140, 190, 240, 280)):
        body += path(f"M{30 - y * 0.0:.0f} {768 - y} Q{300 + i * 60} {768 - y - 8} {1000} {768 - y}", stroke=s, sw=2.5, extra='opacity="0.8"')
    body += rect(-10, 768 - 40, 1044, 40, 0, s, l, 4)
    # a checked place mat under the work
    body += poly([(420, 768 - 290), (990, 768 - 290), (1010, 768 - 50), (400, 768 - 50)], "#FFFFFF", "#E7A0A0", 3, extra='opacity="0.75"')
    for x in range(420, 1000, 40):
        body += path(f"M{x} {768 - 290} L{x - 20} {768 - 50}", stroke="#F3B8B8", sw=14, extra='opacity="0.5"')
    svg("bread_jan_bg_2_table", 1024, 768, body)


LOAF = (652.62, 248.4)
SLICED = (643.61, 231.6)


def loaf_shape(x0, x1, y0, y1):
    """A sandwich loaf from x0 to x1 standing on y0 with its domed top at y1 (frame coordinates)."""
    def X(x, y):
        return f"{x:.1f} {768 - y:.1f}"
    return (f"M{X(x0, y0)} L{X(x0, y1 - 50)} Q{X(x0, y1)} {X(x0 + 50, y1)} L{X(x1 - 50, y1)} Q{X(x1, y1)} {X(x1, y1 - 50)} "
            f"L{X(x1, y0)} Z")


LOAF_DEFS = ('<linearGradient id="bake" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="#EDAE5C"/><stop offset="0.45" stop-color="#D9913F"/>'
             '<stop offset="1" stop-color="#B86F2A"/></linearGradient>'
             '<clipPath id="loafskin"><path d="{skin}"/></clipPath>')


def loaf_pictures():
    b, s, l = CRUST
    skin = loaf_shape(514, 792, 168, 338)
    defs = LOAF_DEFS.format(skin=skin)
    # a bread board with a rounded handle, its grain and a hanging hole
    board = ellipse(655, 768 - 144, 150, 5, "#263040", extra='opacity="0.2"')
    board += rect(500, 768 - 168, 310, 22, 10, WOOD[0], WOOD[2], 4) + rect(504, 768 - 154, 302, 6, 3, WOOD[1])
    board += path(f"M520 {768 - 160} Q600 {768 - 163} 680 {768 - 160} M700 {768 - 158} Q740 {768 - 161} 790 {768 - 158}",
                  stroke=WOOD[1], sw=2)

    def crust(scores):
        """The loaf's baked skin: darker low down, a soft shine on the dome,
        scored slashes showing the crumb, and a dusting of flour."""
        p = path(skin, "url(#bake)")
        p += '<g clip-path="url(#loafskin)">'
        p += path(skin, stroke=s, sw=18, extra='opacity="0.5"')
        for x in scores:
            d = f"M{x - 14} {768 - 318} Q{x + 4} {768 - 300} {x + 14} {768 - 276}"
            p += path(d, stroke=l, sw=11) + path(d, stroke=CRUMB[1], sw=6)
        for k, (fx, fy) in enumerate(((560, 326), (604, 332), (650, 328), (700, 331), (736, 325), (584, 316), (676, 318),
                                      (720, 314), (628, 312), (548, 306), (760, 318))):
            p += circle(fx, 768 - fy, 2.2 + (k % 3) * 0.8, "#FFFFFF", extra='opacity="0.55"')
        p += "</g>"
        p += shine(596, 768 - 318, 48, 7, -3) + shine(540, 768 - 250, 5, 30, 0, 0.3)
        return p

    whole = board + crust((570, 630, 690, 750)) + path(skin, "none", l, 5)
    svg("big_bread_1", 320, 220, whole, centre=LOAF, defs=defs)

    def sliced(fallen):
        # The end slice is the loaf's own end, cut off at x = 760: standing
        # with a dark cut line, or fallen away to the right, showing the cut
        # face of the loaf where it stood. Both cover the whole loaf below.
        clip = defs + '<clipPath id="end"><rect x="760" y="0" width="60" height="768"/></clipPath>'
        end_piece = f'<g clip-path="url(#end)">{crust(()) + path(skin, "none", l, 5)}</g>'
        p = board + crust((570, 630, 690)) + path(skin, "none", l, 5)
        if not fallen:
            p += end_piece + rect(754, 768 - 334, 8, 164, 3, l)
        else:
            p += f'<g clip-path="url(#end)">{path(skin, CRUMB[0], l, 5)}</g>'
            for hx, hy in ((772, 300), (780, 250), (770, 210), (784, 190)):
                p += ellipse(hx, 768 - hy, 2.5, 1.8, CRUMB[1])
            p += rect(764, 768 - 318, 24, 142, 8, "none", CRUST[0], 6)
            p += f'<g transform="translate(6 0) rotate(20 792 {768 - 170})">{end_piece}</g>'
        return clip, p
    clip, p = sliced(False)
    svg("big_bread_cut_2", 440, 260, p, centre=SLICED, defs=clip)
    clip, p = sliced(True)
    svg("big_bread_cut_3", 440, 260, p, centre=SLICED, defs=clip)


def bread_knife():
    m, ms, ml = MET
    b, s, l = WOOD
    p = shadow(126, 58, 110, 4)
    teeth = "M14 40 " + " ".join(f"L{x + 5} 46 L{x + 10} 40" for x in range(14, 150, 10))
    p += path(f"M10 38 Q8 22 26 18 L160 18 L160 40 L150 40 {teeth[4:]} Z", m, ml, 4)
    p += path("M20 24 L150 24", stroke="#FFFFFF", sw=4, extra='opacity="0.7"')
    p += rect(158, 12, 84, 34, 12, b, l, 4.5) + rect(158, 34, 84, 12, 8, s)
    p += rect(158, 12, 84, 34, 12, "none", l, 4.5)
    p += circle(182, 28, 4.5, MET[0], MET[2], 2) + circle(218, 28, 4.5, MET[0], MET[2], 2)
    svg("cut_knife", 250, 64, p)


PLATE = (713.01, 166.8)
SLICE = dict(x0=596, x1=826, y0=70, y1=270)


def slice_path(x0, x1, y0, y1):
    """A slice of bread, flat below and with two soft bumps on top (frame coordinates)."""
    w = x1 - x0
    def X(x, y):
        return f"{x:.1f} {768 - y:.1f}"
    return (f"M{X(x0 + 14, y0)} L{X(x1 - 14, y0)} Q{X(x1, y0)} {X(x1, y0 + 14)} L{X(x1, y1 - 50)} "
            f"Q{X(x1 + 16, y1 + 10)} {X(x0 + w * 0.62, y1 + 6)} Q{X(x0 + w / 2, y1 - 8)} {X(x0 + w * 0.38, y1 + 6)} "
            f"Q{X(x0 - 16, y1 + 10)} {X(x0, y1 - 50)} L{X(x0, y0 + 14)} Q{X(x0, y0)} {X(x0 + 14, y0)} Z")


def slice_pictures():
    b, s, l = CHINA
    x0, x1, y0, y1 = SLICE["x0"], SLICE["x1"], SLICE["y0"], SLICE["y1"]
    inner = slice_path(x0 + 16, x1 - 16, y0 + 16, y1 - 14)
    p = ellipse(713, 768 - 158, 222, 128, "#263040", extra='opacity="0.12"')
    p += ellipse(713, 768 - 166, 220, 126, s, CHINA[2], 4.5) + ellipse(713, 768 - 168, 176, 98, b, BLU[1], 3)
    p += ellipse(713, 768 - 166, 206, 114, "none", BLU[0], 4, extra='stroke-dasharray="8 10"')
    p += shine(600, 768 - 250, 40, 8, -8)
    p += path(inner, CRUMB[0])
    # the soft crumb: a little shade in from the crust and air holes of many sizes
    p += f'<g clip-path="url(#crumb)">' + path(inner, stroke=CRUMB[1], sw=14, extra='opacity="0.8"')
    for k, (x, y) in enumerate(((650, 120), (700, 200), (760, 150), (680, 100), (740, 220), (630, 180), (620, 230),
                                (664, 156), (712, 132), (788, 196), (796, 118), (728, 176), (650, 212), (772, 236),
                                (700, 246), (612, 140))):
        rx, ry = 2.2 + (k % 4) * 0.9, 1.6 + (k % 3) * 0.6
        p += ellipse(x, 768 - y, rx, ry, "#E6C995") + ellipse(x + 0.6, 768 - y - 0.8, rx * 0.5, ry * 0.45, "#FFFFFF", extra='opacity="0.6"')
    p += "</g>" + path(inner, stroke=CRUMB[2], sw=3)
    svg("cut_bread_on_dish", 456, 283, p, centre=PLATE, defs=f'<clipPath id="crumb"><path d="{inner}"/></clipPath>')
    # The four crusts: each picture holds one side of the crust ring, lined up with the slice.
    cb, cs, cl = CRUST
    ring = f'<path d="{slice_path(x0, x1, y0, y1)} {inner}" fill-rule="evenodd" fill="{cb}" stroke="{cl}" stroke-width="4"/>'
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 + 10
    sides = {
        4: [(x0 - 30, 768 - (y1 + 30)), (x1 + 30, 768 - (y1 + 30)), (x1 + 2, 768 - (y1 - 48)), (x0 - 2, 768 - (y1 - 48))],
        2: [(x0 - 30, 768 - (y0 - 30)), (x1 + 30, 768 - (y0 - 30)), (x1 + 2, 768 - (y0 + 17)), (x0 - 2, 768 - (y0 + 17))],
        1: [(x0 - 30, 768 - (y0 - 30)), (x0 + 17, 768 - (y0 + 17)), (x0 + 17, 768 - (y1 - 48)), (x0 - 30, 768 - (y1 + 30))],
        3: [(x1 + 30, 768 - (y0 - 30)), (x1 - 17, 768 - (y0 + 17)), (x1 - 17, 768 - (y1 - 48)), (x1 + 30, 768 - (y1 + 30))],
    }
    centres = {1: (709, 170), 2: (707, 172), 3: (705, 173), 4: (707, 172)}
    for n, quad in sides.items():
        clip = f'<clipPath id="crust{n}">' + poly(quad) + "</clipPath>"
        body = f'<g clip-path="url(#crust{n})">{ring}</g>'
        svg(f"cut_{n}", 300, 280, body, centre=centres[n], defs=clip)
    # what is spread on the slice: drawn at 1/0.9, since the game shows them at 0.9
    layer_c = (713.07, 166.9)
    spread = blob(711, 768 - 164, 96, 7, points=12, wobble=0.12, squash=0.82)
    body = path(spread, "#FFE680", "#E9C24A", 3) + path(blob(690, 768 - 180, 40, 3, squash=0.6), "#FFF6C0", extra='opacity="0.8"')
    body += path(f"M640 {768 - 140} Q700 {768 - 124} 770 {768 - 150}", stroke="#F0CF58", sw=5)
    svg("butter_on_bread", 240, 200, body, centre=layer_c, scale=0.9)
    for i, (jb, js, jl) in enumerate(JAMS, 1):
        body = path(spread, jb, jl, 3) + path(f"M640 {768 - 140} Q700 {768 - 122} 770 {768 - 150}", stroke=js, sw=6)
        body += shine(680, 768 - 200, 30, 8, -10, 0.45) + shine(740, 768 - 130, 14, 4, -10, 0.35)
        svg(f"chocolate_on_bread{i}", 240, 200, body, centre=layer_c, scale=0.9)
    # the top slice, toasted a little, sitting on the sandwich
    top_c = (717.57, 200.5)
    tx = 4.5, 33.6
    sp = slice_path(x0 + tx[0], x1 + tx[0], y0 + tx[1], y1 + tx[1])
    ip = slice_path(x0 + tx[0] + 16, x1 + tx[0] - 16, y0 + tx[1] + 16, y1 + tx[1] - 14)
    defs = ('<radialGradient id="toast" cx="0.45" cy="0.42" r="0.62">'
            '<stop offset="0" stop-color="#FFF0C8"/><stop offset="0.6" stop-color="#FBDC9C"/>'
            '<stop offset="1" stop-color="#EDB468"/></radialGradient>'
            f'<clipPath id="topcrust"><path d="{sp}"/></clipPath>'
            f'<clipPath id="topcrumb"><path d="{ip}"/></clipPath>' + SOFT)
    body = ellipse(717, 768 - (y0 + 28), 118, 10, "#263040", extra='opacity="0.2"')
    # the crust: a base, a darker band round its rim and a baked shine on top
    body += path(sp, cb)
    body += f'<g clip-path="url(#topcrust)">' + path(sp, stroke=cs, sw=16) + "</g>"
    # the toasted face, golden at the edges, with browner patches and air holes
    body += path(ip, "url(#toast)")
    body += '<g clip-path="url(#topcrumb)">'
    for cx, cy, r, seed in ((648, 150, 26, 2), (786, 128, 22, 5), (760, 250, 30, 8), (640, 262, 20, 11)):
        body += path(blob(cx, 768 - cy, r, seed, squash=0.7), "#E8A95A", extra='opacity="0.35" filter="url(#soft)"')
    holes = ((640, 128, 4, 2.6), (668, 112, 2.5, 1.8), (700, 136, 3.5, 2.2), (742, 118, 3, 2), (778, 146, 4, 2.4),
             (800, 176, 2.5, 1.8), (628, 190, 3, 2.2), (806, 226, 3.5, 2.2), (626, 240, 2.5, 1.6), (660, 286, 3, 2),
             (700, 276, 2.5, 1.8), (768, 286, 3.5, 2.2), (792, 262, 2.5, 1.6), (730, 160, 2.5, 1.6), (690, 176, 2, 1.5))
    for hx, hy, rx, ry in holes:
        body += ellipse(hx, 768 - hy, rx, ry, "#D99A52", extra='opacity="0.55"')
        body += ellipse(hx + 0.8, 768 - hy - 1.2, rx * 0.6, ry * 0.5, "#FFF6DE", extra='opacity="0.7"')
    body += "</g>"
    body += path(ip, stroke="#C98C45", sw=2.5)
    body += path(sp, stroke=cl, sw=5)
    body += shine(648, 768 - 290, 34, 6, -6, 0.55) + shine(800, 768 - 282, 12, 4, 10, 0.45)
    body += shine(662, 768 - 262, 22, 5, -12, 0.35)
    svg("5.up_bread", 260, 250, body, centre=top_c, defs=defs)
    # a smiling face drawn in sauce on the top slice
    face_c = (713.07, 219.7)
    r = RED[1]
    body = circle(670, 768 - 250, 13, r) + circle(756, 768 - 250, 13, r)
    body += circle(666, 768 - 254, 4, "#FFFFFF", extra='opacity="0.7"') + circle(752, 768 - 254, 4, "#FFFFFF", extra='opacity="0.7"')
    body += path(f"M652 {768 - 205} Q713 {768 - 150} 774 {768 - 205}", stroke=RED[2], sw=14, extra='opacity="0.35"')
    body += path(f"M652 {768 - 205} Q713 {768 - 150} 774 {768 - 205}", stroke=r, sw=11)
    # the sauce is glossy: a thin light line along the smile, and a drop at each end
    body += path(f"M668 {768 - 198} Q713 {768 - 160} 744 {768 - 185}", stroke="#FFFFFF", sw=3, extra='opacity="0.55"')
    body += circle(652, 768 - 205, 8, r) + circle(774, 768 - 205, 8, r)
    body += circle(640, 768 - 220, 9, "#FF9AA5", extra='opacity="0.8"') + circle(786, 768 - 220, 9, "#FF9AA5", extra='opacity="0.8"')
    svg("face", 200, 150, body, centre=face_c)


def small_knife():
    # 64 high, so that a finger takes it anywhere across its blade and grip;
    # the knife lies across the middle.
    m, ms, ml = MET
    b, s, l = RED
    p = shadow(100, 53, 90, 3)
    p += path("M8 33 Q20 19 40 19 L120 19 L120 39 L30 39 Q14 39 8 33 Z", m, ml, 4)
    p += path("M30 25 L114 25", stroke="#FFFFFF", sw=3, extra='opacity="0.7"')
    p += rect(118, 15, 74, 28, 12, b, l, 4.5) + rect(118, 33, 74, 10, 6, s) + rect(118, 15, 74, 28, 12, "none", l, 4.5)
    p += circle(140, 29, 4, MET[0], MET[2], 2) + circle(170, 29, 4, MET[0], MET[2], 2)
    svg("knife_cut", 200, 64, p)


def spreader(name, handle, on_blade):
    # A round-ended spreading knife, blade up-left; its working point is 20 left of and 30 above the centre.
    m, ms, ml = MET
    hb, hs, hl = handle
    c = (85, 55)
    p = shadow(96, 104, 70, 4)
    blade = "M22 28 Q18 10 36 10 Q52 12 84 40 L94 50 L82 62 L70 52 Q34 46 22 28 Z"
    p += path(blade, m, ml, 4)
    if on_blade:
        p += path(blob(c[0] - 24, c[1] - 30, 26, 5, squash=0.5), on_blade[0], on_blade[2], 3, extra='transform="rotate(35 61 25)"')
    p += path("M30 22 Q48 24 70 40", stroke="#FFFFFF", sw=3, extra='opacity="0.6"')
    p += path("M86 52 L148 96 Q158 104 150 110 Q142 114 134 106 L78 62 Z", hb, hl, 4.5)
    p += path("M100 70 L146 104", stroke=hs, sw=5) + circle(118, 82, 3.5, MET[0], MET[2], 2)
    svg(name, 170, 110, p)


def butter_block():
    b, s, l = YEL
    p = shadow(75, 92, 70, 5)
    p += ellipse(75, 74, 70, 20, CHINA[1], CHINA[2], 4) + ellipse(75, 70, 56, 13, CHINA[0])
    p += poly([(30, 40), (96, 30), (124, 46), (124, 68), (58, 78), (30, 62)], "#FFE680", "#C9A233", 4)
    p += poly([(30, 40), (96, 30), (124, 46), (58, 56)], "#FFF2A8", "#C9A233", 4)
    p += path("M58 56 L58 78", stroke="#C9A233", sw=4) + shine(70, 42, 16, 3, -8)
    svg("butter", 150, 100, p)


def strawberry(cx, cy, r):
    """A strawberry: a round-topped berry narrowing down, with seeds and a green top."""
    d = (f"M{cx - r:.1f} {cy - r * 0.45:.1f} Q{cx - r:.1f} {cy - r:.1f} {cx:.1f} {cy - r * 0.8:.1f} "
         f"Q{cx + r:.1f} {cy - r:.1f} {cx + r:.1f} {cy - r * 0.45:.1f} Q{cx + r * 0.8:.1f} {cy + r * 0.5:.1f} {cx:.1f} {cy + r * 1.1:.1f} "
         f"Q{cx - r * 0.8:.1f} {cy + r * 0.5:.1f} {cx - r:.1f} {cy - r * 0.45:.1f} Z")
    out = path(d, JAMS[0][0], "#FFFFFF", 3.5)
    for dx, dy in ((-0.45, -0.3), (0.1, -0.4), (0.5, -0.2), (-0.2, 0.15), (0.3, 0.25), (0, 0.6)):
        out += ellipse(cx + dx * r, cy + dy * r, r * 0.07, r * 0.11, "#FFE58A")
    out += path(f"M{cx - r * 0.6:.1f} {cy - r * 0.85:.1f} L{cx:.1f} {cy - r * 0.6:.1f} L{cx + r * 0.6:.1f} {cy - r * 0.85:.1f} "
                f"L{cx + r * 0.2:.1f} {cy - r * 0.95:.1f} L{cx:.1f} {cy - r * 1.25:.1f} L{cx - r * 0.2:.1f} {cy - r * 0.95:.1f} Z",
                GRN[0], GRN[2], 2.5)
    return out


JAR = (182.08, 261.6)


def jar():
    def X(x, y):
        return f"{x:.1f} {768 - y:.1f}"
    # A narrow mouth, so that the cap, set down beside the jar, stays in the frame.
    glass = f"M{X(112, 340)} Q{X(104, 320)} {X(110, 300)} L{X(110, 130)} Q{X(110, 110)} {X(132, 110)} L{X(232, 110)} Q{X(254, 110)} {X(254, 130)} L{X(254, 300)} Q{X(260, 320)} {X(252, 340)} Q{X(236, 362)} {X(234, 378)} L{X(132, 378)} Q{X(128, 362)} {X(112, 340)} Z"
    body = ellipse(182, 768 - 112, 76, 5, "#263040", extra='opacity="0.2"')
    body += path(glass, "#EEF6FA", "#8FA9BD", 5, extra='fill-opacity="0.85"')
    body += rect(134, 768 - 392, 98, 18, 6, "#D9E5EC", "#8FA9BD", 4)
    body += rect(122, 768 - 300, 20, 170, 10, "#FFFFFF", extra='opacity="0.7"')
    svg("jam_botal_back", 166, 312, body, centre=JAR)
    fill_c = (181.91, 265.2)
    fill = f"M{X(116, 300)} L{X(248, 300)} L{X(248, 130)} Q{X(248, 116)} {X(232, 116)} L{X(132, 116)} Q{X(116, 116)} {X(116, 130)} Z"
    fruit = [
        lambda: strawberry(182, 768 - 212, 24),
        lambda: circle(182, 768 - 214, 22, "#FFC46B", "#FFFFFF", 4) + path(f"M182 {768 - 236} Q194 {768 - 248} 204 {768 - 240}", stroke=GRN[1], sw=5),
        lambda: "".join(circle(182 + dx, 768 - 214 + dy, 9, JAMS[2][0], "#FFFFFF", 3) for dx, dy in ((-10, -8), (10, -8), (0, 6), (-10, 18), (10, 18), (0, -20))),
    ]
    for i, (jb, js, jl) in enumerate(JAMS, 1):
        body = path(fill, jb, jl, 3) + rect(116, 768 - 300, 132, 14, 4, js)
        body += rect(140, 768 - 262, 84, 92, 14, "#FFFDF6", "#C9B79A", 3) + fruit[i - 1]()
        body += rect(126, 768 - 290, 14, 150, 7, "#FFFFFF", extra='opacity="0.45"')
        svg(f"chocolate_final{i}", 166, 312, body, centre=fill_c)
    cap_c = (183.73, 260.4)
    b, s, l = RED
    body = rect(132, 768 - 416, 104, 34, 12, b, l, 5) + rect(132, 768 - 396, 104, 14, 7, s)
    body += rect(132, 768 - 416, 104, 34, 12, "none", l, 5)
    for x in range(142, 230, 12):
        body += path(f"M{x} {768 - 410} L{x} {768 - 390}", stroke=s, sw=3)
    body += circle(150, 768 - 408, 4, "#FFFFFF", extra='opacity="0.8"')
    svg("cap", 166, 312, body, centre=cap_c)


def jam_popup():
    b, s, l = WOOD
    # A little pantry cupboard: a wooden frame round a gingham back, bunting
    # along the top, a soft light where each jar will stand, and the shelf
    # that the jars stand on (their feet are at y = 387 here).
    jar_x = (209.8, 420.73, 640.68)
    defs = ('<clipPath id="back"><rect x="34" y="34" width="732" height="372" rx="24"/></clipPath>'
            '<radialGradient id="glow"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.95"/>'
            '<stop offset="0.7" stop-color="#FFFFFF" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    p = shadow(400, 428, 380, 10, 0.2)
    p += rect(10, 10, 780, 420, 40, b, l, 6)
    for y, bend in ((20, 4), (418, -4)):
        p += path(f"M70 {y} Q400 {y + bend} 730 {y}", stroke=s, sw=3, extra='opacity="0.8"')
    for x, bend in ((20, 4), (780, -4)):
        p += path(f"M{x} 80 Q{x + bend} 220 {x} 360", stroke=s, sw=3, extra='opacity="0.8"')
    p += '<g clip-path="url(#back)">' + rect(34, 34, 732, 372, 0, "#FFF8EC")
    for k in range(0, 740, 40):
        p += rect(34 + k, 34, 20, 372, 0, "#F9C9C4", extra='opacity="0.35"')
    for k in range(0, 380, 40):
        p += rect(34, 34 + k, 732, 20, 0, "#F9C9C4", extra='opacity="0.35"')
    for x in jar_x:
        p += ellipse(x, 262, 96, 118, "url(#glow)")
        p += ellipse(x, 378, 80, 8, "#FFFFFF", extra='opacity="0.6"')
    p += rect(34, 34, 732, 10, 0, "#263040", extra='opacity="0.08"') + "</g>"
    p += rect(34, 34, 732, 372, 24, "none", s, 4)
    for i in range(9):
        x = 60 + i * 85
        p += path(f"M{x} 38 L{x + 40} 38 L{x + 20} 72 Z", [RED[0], YEL[0], GRN[0], BLU[0]][i % 4],
                  [RED[2], YEL[2], GRN[2], BLU[2]][i % 4], 2.5)
    p += path("M40 38 Q400 58 760 38", stroke=l, sw=3)
    # the shelf: its top, its front edge and two brackets under it
    for x in (150, 650):
        p += path(f"M{x - 18} 404 L{x + 18} 404 L{x} 424 Z", s, l, 3)
    p += rect(44, 374, 712, 16, 6, "#E9B67C", l, 3.5)
    p += rect(40, 386, 720, 22, 8, b, l, 4) + rect(44, 398, 712, 7, 3, s)
    p += path("M60 380 L740 380", stroke="#FFFFFF", sw=3, extra='opacity="0.5"')
    svg("jam_popup", 800, 440, p, defs=defs)
    labels = [
        lambda: strawberry(90, 130, 30),
        lambda: circle(90, 128, 26, "#FFC46B", "#FFFFFF", 4) + path("M90 102 Q104 88 116 98", stroke=GRN[1], sw=5) + shine(82, 120, 8, 4),
        lambda: "".join(circle(90 + dx, 128 + dy, 11, JAMS[2][0], "#FFFFFF", 3) for dx, dy in ((-11, -10), (11, -10), (0, 6), (-11, 20), (11, 20), (0, -26))),
    ]
    for i, (jb, js, jl) in enumerate(JAMS, 1):
        q = shadow(90, 222, 76, 6)
        q += path("M24 86 Q18 66 28 56 L152 56 Q162 66 156 86 L156 200 Q156 216 140 216 L40 216 Q24 216 24 200 Z", jb, jl, 5)
        q += rect(28, 190, 124, 22, 8, js)
        q += rect(40, 78, 100, 100, 16, "#FFFDF6", "#C9B79A", 3) + labels[i - 1]()
        q += rect(20, 14, 140, 44, 12, RED[0] if i != 1 else "#FFFFFF", RED[2], 5)
        q += path("M34 36 L146 36", stroke=RED[1] if i != 1 else RED[0], sw=4, extra='stroke-dasharray="10 8"')
        q += rect(32, 92, 10, 90, 5, "#FFFFFF", extra='opacity="0.5"')
        svg(f"popup_chocolate{i}", 180, 230, q)


def sauce():
    # A squeeze bottle standing on its cap; its nozzle is 10 left of and 170 below the centre.
    b, s, l = RED
    def bottle(squeezed):
        if squeezed:
            body_d = "M18 14 Q60 4 102 14 L100 110 Q86 150 96 200 L92 252 L28 252 L24 200 Q34 150 20 110 Z"
        else:
            body_d = "M14 14 Q60 4 106 14 L106 240 Q100 256 86 262 L34 262 Q20 256 14 240 Z"
        p = path(body_d, b, l, 5) + path("M80 30 L90 230", stroke=s, sw=14, extra='opacity="0.7"')
        p += rect(28, 90, 64, 80, 16, "#FFFDF6", "#C9B79A", 3) + circle(60, 130, 20, RED[0], "#FFFFFF", 3)
        p += path("M48 112 L60 120 L72 112", stroke=GRN[1], sw=5)
        p += path(body_d, "none", l, 5) + shine(30, 40, 8, 20, 0, 0.5)
        if squeezed:
            # the cap flipped open: the nozzle shows, with a drop at its tip
            p += rect(26, 258, 68, 30, 10, "#FFFFFF", "#8FA9BD", 4)
            p += path("M40 288 L80 288 L56 344 L48 344 Z", "#FFFFFF", "#8FA9BD", 4)
            p += path("M52 344 Q44 346 46 350 Q52 356 56 348 Z", b, l, 2)
        else:
            # standing on its closed cap, flat and wide enough to stand on
            p += path("M30 256 L90 256 Q98 256 98 264 L104 334 Q105 344 95 344 L25 344 Q15 344 16 334 L22 264 Q22 256 30 256 Z",
                      "#FFFFFF", "#8FA9BD", 4)
            p += path("M24 282 L96 282", stroke="#C9D6E0", sw=3) + rect(30, 296, 8, 36, 4, "#EEF4F8")
            p += shadow(60, 345, 44, 3, 0.2)
        return p
    svg("sauce", 120, 350, bottle(False))
    svg("sauce_use", 120, 350, bottle(True))


if __name__ == "__main__":
    buttons()
    hand()
    dining_room()
    table()
    cloth("table_sheel_1", "#EDE2CB", "#B5A283", "#A99473", "#8C7A5E", worn=True)
    cloth("table_sheel_2", "#FFFFFF", "#FF6B5E", "#E04A45", "#8F2B2E", worn=False)
    chairs()
    dusts()
    dish()
    spray_spots()
    stains()
    dustbin()
    basket()
    progress_bar()
    spray()
    sponge()
    towel()
    kitchen()
    kitchen_table()
    loaf_pictures()
    bread_knife()
    slice_pictures()
    small_knife()
    spreader("butter_knife1", BLU, None)
    spreader("butter_knife2", BLU, ("#FFE680", "#F0CF58", "#C9A233"))
    spreader("jam_knife", GRN, None)
    for i, jam in enumerate(JAMS, 1):
        spreader(f"chocolate_knife{i}", GRN, jam)
    butter_block()
    jar()
    jam_popup()
    sauce()
    print(len(written), "pictures")
