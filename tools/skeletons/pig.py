"""The pig, in parts. Drawn in one coordinate system (y down) with the body's
middle at (0, 0) and the soles of the boots on y = 336, the line the figure
stands on. Outlines are 5 units, round joins; base, shade and outline colours
come from the game's palette."""

import math
import random

PINK, PINK_SHADE, PINK_LINE = "#FFB8BE", "#F595A3", "#A8485E"
GREEN, GREEN_SHADE, GREEN_LINE = "#7ED160", "#52AE4B", "#2C6E35"
YELLOW, YELLOW_SHADE, YELLOW_LINE = "#FFD34E", "#F5AE2B", "#A8690F"
RED, RED_SHADE, RED_LINE = "#FF6B5E", "#E04A45", "#8F2B2E"
WOOD, WOOD_SHADE, WOOD_LINE = "#DDA063", "#BC7B42", "#71431F"
METAL, METAL_SHADE, METAL_LINE = "#DCE5EC", "#AEBDCB", "#566879"
DIRT, DIRT_SHADE = "#8A6242", "#6B4830"

GROUND = 336  # the soles of the boots

HEAD = "M0-108c76 0 128 48 130 112C132 68 76 100 0 100S-132 68-130 4C-128-60-76-108 0-108z"
OVERALLS = ("M-46 136h92l4 38c14 8 28 8 38 6 8 40 0 78-12 106H10L0 266l-10 20h-66"
            "c-12-28-20-66-12-106 10 2 24 2 38-6z")

DEFS = f"""
<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="1.6"/></filter>
<filter id="softer" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
<clipPath id="in-head"><path d="{HEAD}"/></clipPath>
<clipPath id="in-overalls"><path d="{OVERALLS}"/></clipPath>
"""


def outlined(svg, line=PINK_LINE, width=5):
    return f'<g stroke="{line}" stroke-width="{width}">{svg}</g>'


# --- parts ---------------------------------------------------------------------

def shadow():
    return f'<ellipse cy="{GROUND - 2}" rx="116" ry="13" fill="#3B2A2E" opacity=".2" stroke="none" filter="url(#soft)"/>'


def tail():
    d = "M-84 236c-34 10-50-14-36-26s22 14-14 22"
    return outlined(f'<path fill="none" stroke-width="14" d="{d}"/>'
                    f'<path fill="none" stroke="{PINK}" stroke-width="6" d="{d}"/>')


def leg(side):
    # A short pink leg, hidden under the trousers until the boot drops.
    return outlined(f'<path fill="{PINK}" transform="scale({side} 1)" d="M-56 236h28v50h-28z"/>')


def boot(side):
    return (f'<g transform="translate({42 * side} 322) scale({-side} 1)" stroke="{YELLOW_LINE}" stroke-width="5">'
            f'<path fill="{YELLOW}" d="M-24-44h50v48c0 8-4 10-12 10h-50c-16 0-14-30 12-32z"/>'
            f'<path fill="{YELLOW_SHADE}" stroke="none" d="M12-42h12v44c0 6-3 8-8 8h-6z"/>'
            f'<path fill="none" stroke="{YELLOW_SHADE}" stroke-width="7" d="M-36 7h54"/>'
            f'<path fill="none" stroke="#FFF0B3" stroke-width="5" d="M-14-34v16"/></g>')


def arm_left():
    return outlined(f'<path fill="{PINK}" d="M-60 96c-38 14-64 50-66 84 0 24 32 26 40 4l28-44z"/>'
                    f'<path fill="none" stroke="{PINK_SHADE}" stroke-width="6" d="M-112 196q12 4 22-8"/>')


def arm_right():
    return outlined(f'<path fill="{PINK}" d="M58 104c36 0 66-20 84-52 14-22 44-6 36 18-14 44-56 78-106 80z"/>'
                    '<path fill="none" stroke-width="4" d="M166 46l-7 14"/>')


def shirt():
    return (f'<path fill="#FFF3D6" stroke="#C99A52" stroke-width="5" '
            'd="M-62 84h124c14 26 24 60 26 100H-88c2-40 12-74 26-100z"/>')


def overalls():
    return (f'<g stroke="{GREEN_LINE}" stroke-width="5">'
            f'<path fill="{GREEN}" d="{OVERALLS}"/>'
            f'<path fill="{GREEN_SHADE}" stroke="none" d="M86 184c6 36-2 72-12 99H46c20-26 28-62 26-99z"/>'
            f'<path fill="none" stroke="#A2E283" stroke-width="6" d="M-74 200q-4 34 4 66"/>'
            f'<path fill="{GREEN}" d="M-56 92h20l8 50h-20zM56 92H36l-8 50h20z"/>'
            f'<path fill="#A2E283" stroke-width="4" d="M-26 180h52v20c0 28-52 28-52 0z"/>'
            f'<g fill="{YELLOW}" stroke="{YELLOW_LINE}" stroke-width="3">'
            '<circle cx="-36" cy="150" r="8"/><circle cx="36" cy="150" r="8"/></g></g>')


def ear(side):
    return (f'<g transform="scale({side} 1)" stroke="{PINK_LINE}" stroke-width="5">'
            f'<path fill="{PINK}" d="M-112-44c-30-34-34-74-22-98 34-4 72 14 92 44z"/>'
            f'<path fill="{PINK_SHADE}" stroke="none" d="M-104-66c-14-18-18-40-14-58 18 2 36 12 48 26z"/></g>')


def head(hair=True):
    curls = '<path fill="none" d="M-4-108q-10-22 8-28M8-108q6-16 20-14"/>' if hair else ""
    return outlined(
        f'<g clip-path="url(#in-head)" stroke="none"><path fill="{PINK_SHADE}" d="{HEAD}"/>'
        f'<path fill="{PINK}" transform="translate(-12 -14)" d="{HEAD}"/>'
        '<path fill="none" stroke="#FFDDE0" stroke-width="10" d="M-96-40q16-34 52-46"/></g>'
        f'<path fill="none" d="{HEAD}"/>{curls}'
        '<g fill="#FF7F96" stroke="none" opacity=".55"><ellipse cx="-88" cy="28" rx="21" ry="14"/>'
        '<ellipse cx="88" cy="28" rx="21" ry="14"/></g>')


def eye(x):
    return (f'<g transform="translate({x} -16)" stroke="none"><ellipse rx="15" ry="19" fill="#46222E"/>'
            '<circle cx="-4" cy="-7" r="6" fill="#fff"/><circle cx="5" cy="7" r="2.5" fill="#fff"/></g>')


def lid(x, closed):
    # Skin over the eye: down to its middle, or all of it with the lashes' line.
    if closed:
        return (f'<g transform="translate({x} -16)"><ellipse rx="18" ry="22" fill="{PINK}" stroke="none"/>'
                f'<path fill="none" stroke="{PINK_LINE}" stroke-width="4" d="M-15 0q15 9 30 0"/></g>')
    return (f'<g transform="translate({x} -16)"><path fill="{PINK}" stroke="none" d="M-18 -1A18 22 0 0 1 18 -1Q0 5-18 -1z"/>'
            f'<path fill="none" stroke="{PINK_LINE}" stroke-width="4" d="M-16 -1q16 6 32 0"/></g>')


def brow(side):
    return outlined('<path fill="none" stroke-width="4" d="M-66-48q12-10 26-4"/>'.replace(
        'd=', f'transform="scale({side} 1)" d='))


def snout():
    return outlined(f'<path fill="#FF9DAC" d="M0-14c30 0 46 14 46 32S28 46 0 46s-46-10-46-28S-30-14 0-14z"/>'
                    f'<g fill="{PINK_LINE}" stroke="none"><ellipse cx="-16" cy="18" rx="7" ry="11"/>'
                    '<ellipse cx="16" cy="18" rx="7" ry="11"/></g>'
                    '<path fill="none" stroke="#FFD0D6" d="M-24-1q12-7 28-6"/>')


def mouth():
    return outlined('<path fill="#8F2B45" stroke-width="4" d="M-36 52q36 12 72 0c-4 42-68 42-72 0z"/>'
                    '<path fill="#FF8C9C" stroke="none" d="M-18 76q18-14 36 0-18 11-36 0z"/>')


# --- work clothes -----------------------------------------------------------------

def cap():
    return (f'<g stroke="{RED_LINE}" stroke-width="5">'
            f'<path fill="{RED}" d="M-104-66c0-52 46-80 104-80s104 28 104 80c-60-14-148-14-208 0z"/>'
            f'<path fill="{RED_SHADE}" stroke="none" d="M40-138c36 12 58 36 60 66-16-4-34-6-52-8 6-20 2-40-8-58z"/>'
            '<path fill="none" stroke="#FF9E94" stroke-width="7" d="M-74-90q16-30 48-40"/>'
            f'<path fill="{RED}" d="M-118-64c50-22 186-22 236 0 8 8 2 20-8 18-56-16-164-16-220 0-10 2-16-10-8-18z"/>'
            f'<path fill="none" stroke="{RED_SHADE}" stroke-width="5" d="M-100-54c50-12 150-12 200 0"/>'
            f'<circle cy="-146" r="9" fill="{YELLOW}" stroke="{YELLOW_LINE}" stroke-width="4"/>'
            f'<circle cy="-98" r="15" fill="{YELLOW}" stroke="{YELLOW_LINE}" stroke-width="4"/>'
            f'<path fill="none" stroke="{YELLOW_LINE}" stroke-width="4" d="M-6-92l10-10m-2-3a5 5 0 1 0 5 5"/>'
            f'<path fill="none" stroke="{RED_LINE}" stroke-width="3" d="M0-137v70M-50-126q-12 24-14 58M50-126q12 24 14 58"/></g>')


def tool_belt():
    return (f'<g stroke="{WOOD_LINE}" stroke-width="5">'
            # the belt, following the trousers' sides
            f'<path fill="{WOOD}" d="M-88 214c56 8 120 8 176 0l2 20c-58 8-122 8-180 0z"/>'
            f'<path fill="none" stroke="{WOOD_SHADE}" stroke-width="4" stroke-dasharray="6 8" d="M-80 224c52 7 108 7 160 0"/>'
            f'<rect x="-15" y="210" width="30" height="28" rx="5" fill="{YELLOW}" stroke="{YELLOW_LINE}"/>'
            f'<rect x="-6" y="217" width="12" height="14" rx="2" fill="{YELLOW_SHADE}" stroke="none"/>'
            # a hammer hangs from the belt on the left, its head just under it
            f'<path fill="{WOOD}" d="M-64 232h14v58c0 6-14 6-14 0z"/>'
            f'<path fill="{WOOD_SHADE}" stroke="none" d="M-56 238h4v50h-4z"/>'
            f'<path fill="{METAL}" stroke="{METAL_LINE}" d="M-84 230h48c4 0 4 16 0 16h-48c-10 0-10-16 0-16z"/>'
            # a pouch on the right with a screwdriver in it
            f'<path fill="{RED}" stroke="{RED_LINE}" d="M62 200l-6-40c0-4 6-6 8-2l10 42z"/>'
            f'<path fill="{METAL}" stroke="{METAL_LINE}" stroke-width="4" d="M59 170l-8-34 5-2 9 34z"/>'
            f'<path fill="{WOOD}" d="M44 222h44l-4 44c-1 8-34 8-36 0z"/>'
            f'<path fill="{WOOD_SHADE}" stroke="none" d="M72 226h14l-3 38c-1 4-6 6-11 6z"/>'
            f'<path fill="none" stroke="{WOOD_SHADE}" stroke-width="4" d="M50 234h34"/></g>')


def wrench():
    # Held in the raised hand, jaws up.
    return (f'<g stroke="{METAL_LINE}" stroke-width="5" transform="rotate(16 160 48)">'
            f'<path fill="{METAL}" d="M153 66v-72c0-4 14-4 14 0v72z"/>'
            f'<path fill="{METAL}" d="M154-43.1V-28h12v-15.1A20 20 0 1 1 154-43.1z"/>'
            f'<path fill="none" stroke="{METAL_SHADE}" stroke-width="5" d="M171-18q-4 8-12 10"/>'
            '<path fill="none" stroke="#fff" stroke-width="4" d="M158 40v-36"/></g>')


# --- mud --------------------------------------------------------------------------

def blob(cx, cy, r, seed, points=9, wobble=0.32, squash=1.0):
    """A closed, irregular, rounded shape: no two alike."""
    rng = random.Random(seed)
    pts = []
    for i in range(points):
        a = 2 * math.pi * i / points + rng.uniform(-0.25, 0.25)
        rr = r * (1 + rng.uniform(-wobble, wobble))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * squash))
    d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}"
    n = len(pts)
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d + "z"


def splat(cx, cy, r, seed, squash=1.0):
    """A mud splat: a soft patch, a darker wet middle and a few drops."""
    rng = random.Random(seed * 7 + 1)
    drops = "".join(
        f'<path d="{blob(cx + math.cos(a) * r * 1.5, cy + math.sin(a) * r * 1.4 * squash, r * rng.uniform(0.12, 0.22), seed + k, 6, 0.25)}"/>'
        for k, a in enumerate(rng.uniform(0, 2 * math.pi) for _ in range(3)))
    return (f'<g stroke="none"><path fill="{DIRT}" filter="url(#soft)" d="{blob(cx, cy, r, seed, squash=squash)}"/>'
            f'<path fill="{DIRT_SHADE}" opacity=".7" filter="url(#soft)" '
            f'd="{blob(cx + r * 0.1, cy + r * 0.08, r * 0.5, seed + 50, 7, 0.3, squash)}"/>'
            f'<g fill="{DIRT}" filter="url(#soft)">{drops}</g></g>')


def mud_head():
    return (f'<g clip-path="url(#in-head)">{splat(62, -66, 20, 3)}{splat(-96, 44, 15, 5, 0.8)}'
            f'{splat(-30, -88, 9, 8)}</g>')


def mud_snout():
    return splat(30, 36, 9, 11, 0.8)


def mud_body():
    return (f'<g clip-path="url(#in-overalls)">{splat(-52, 236, 24, 13, 0.8)}{splat(60, 196, 17, 17)}'
            f'{splat(20, 268, 12, 19, 0.7)}</g>{splat(-30, 112, 10, 23)}')


def mud_arm_left():
    return splat(-104, 182, 13, 29, 0.9)


def mud_arm_right():
    return splat(128, 78, 11, 31)


def mud_boot(side):
    return splat(42 * side - 8 * side, 316, 13 + (side > 0) * 3, 37 + side, 0.6)
