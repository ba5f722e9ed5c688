"""The chick that blinks on the loading screen while the pig gets ready:
a round yellow chick, drawn with its feet on y = 0."""

from rig import Figure

YELLOW, YELLOW_SHADE, LINE = "#FFD34E", "#F5AE2B", "#A8690F"
ORANGE, ORANGE_SHADE = "#FF9A3C", "#E0741F"
BODY = "M0-158c46 0 76 40 76 86 0 46-32 72-76 72s-76-26-76-72c0-46 30-86 76-86z"

DEFS = f'<clipPath id="in-body"><path d="{BODY}"/></clipPath>' \
       '<filter id="soft" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="1.6"/></filter>'


def g(svg, line=LINE, width=5):
    return f'<g stroke="{line}" stroke-width="{width}">{svg}</g>'


def body():
    return g(f'<g clip-path="url(#in-body)" stroke="none"><path fill="{YELLOW_SHADE}" d="{BODY}"/>'
             f'<path fill="{YELLOW}" transform="translate(-10 -12)" d="{BODY}"/>'
             '<ellipse cx="-4" cy="-40" rx="42" ry="30" fill="#FFE79A"/>'
             '<path fill="none" stroke="#FFF4C4" stroke-width="9" d="M-56-104q12-30 40-38"/></g>'
             f'<path fill="none" d="{BODY}"/>'
             '<g fill="#FF8A7A" stroke="none" opacity=".5"><ellipse cx="-46" cy="-74" rx="14" ry="9"/>'
             '<ellipse cx="46" cy="-74" rx="14" ry="9"/></g>')


def wing(side):
    return g(f'<path transform="scale({side} 1)" fill="{YELLOW}" '
             'd="M-66-92c-22 6-34 30-30 52 12 4 28-6 36-20z"/>'
             f'<path transform="scale({side} 1)" fill="none" stroke="{YELLOW_SHADE}" stroke-width="4" '
             'd="M-86-52q8-4 14-14"/>')


def foot(side):
    return g(f'<path transform="translate({24 * side} 0) scale({side} 1)" fill="{ORANGE}" '
             'd="M-4-14v8l-12 4c-4 2-2 6 2 6h28c4 0 6-4 2-6l-10-4v-8z"/>')


def tuft():
    return g(f'<path fill="{YELLOW}" d="M-2-154c-10-16-4-28 6-30 0 10 2 18 0 30z'
             'M2-154c6-14 18-18 26-12-8 4-16 8-24 14zM-4-154c-8-8-20-8-24-2 8 0 16 2 22 4z"/>')


def eye(x):
    return (f'<g transform="translate({x} -100)" stroke="none"><ellipse rx="12" ry="15" fill="#3B2414"/>'
            '<circle cx="-3" cy="-6" r="5" fill="#fff"/><circle cx="4" cy="6" r="2" fill="#fff"/></g>')


def lid(x, closed):
    if closed:
        return (f'<g transform="translate({x} -100)"><ellipse rx="15" ry="18" fill="{YELLOW}" stroke="none"/>'
                f'<path fill="none" stroke="{LINE}" stroke-width="4" d="M-12 0q12 8 24 0"/></g>')
    return (f'<g transform="translate({x} -100)"><path fill="{YELLOW}" stroke="none" '
            'd="M-15-1A15 18 0 0 1 15-1Q0 4-15-1z"/>'
            f'<path fill="none" stroke="{LINE}" stroke-width="4" d="M-13-1q13 5 26 0"/></g>')


def beak():
    return g(f'<path fill="{ORANGE}" d="M-16-84c8-6 24-6 32 0-4 12-10 18-16 18s-12-6-16-18z"/>'
             f'<path fill="{ORANGE_SHADE}" stroke="none" d="M-12-78q12 4 24 0-6 10-12 10t-12-10z"/>')


def shadow():
    return '<ellipse cy="-1" rx="68" ry="9" fill="#3B2A2E" opacity=".2" filter="url(#soft)"/>'


LIFT = 10  # the body sits this high over the feet


def up(svg):
    return f'<g transform="translate(0 {-LIFT})">{svg}</g>'


def chick_rig():
    f = Figure("Blink_Spine", DEFS)
    f.bone("root", None, (0, 0), scale=(1.25, 1.25))
    f.bone("shadow", "root", (0, 0))
    f.bone("foot_left", "root", (-24, -8))
    f.bone("foot_right", "root", (24, -8))
    f.bone("body", "root", (0, -4 - LIFT), length=150)
    f.bone("wing_left", "body", (-62, -88 - LIFT), length=40)
    f.bone("wing_right", "body", (62, -88 - LIFT), length=40)
    f.bone("tuft", "body", (0, -154 - LIFT), length=30)
    f.bone("face", "body", (0, -90 - LIFT))
    f.bone("eye_left", "face", (-24, -100 - LIFT))
    f.bone("eye_right", "face", (24, -100 - LIFT))
    f.bone("beak", "face", (0, -80 - LIFT))

    f.slot("shadow", "shadow", "shadow", svg=shadow())
    f.slot("foot_left", "foot_left", "foot_left", svg=foot(-1))
    f.slot("foot_right", "foot_right", "foot_right", svg=foot(1))
    f.slot("wing_left", "wing_left", "wing_left", svg=up(wing(1)))
    f.slot("wing_right", "wing_right", "wing_right", svg=up(wing(-1)))
    f.slot("tuft", "tuft", "tuft", svg=up(tuft()))
    f.slot("body", "body", "body", svg=up(body()))
    f.slot("eye_left", "eye_left", "eye_left", svg=up(eye(-24)))
    f.slot("eye_right", "eye_right", "eye_right", svg=up(eye(24)))
    f.slot("eyelid_left", "eye_left", None)
    f.slot("eyelid_right", "eye_right", None)
    for side, x in (("left", -24), ("right", 24)):
        f.part(f"eyelid_half_{side}", f"eye_{side}", up(lid(x, False)))
        f.part(f"eyelid_closed_{side}", f"eye_{side}", up(lid(x, True)))
    f.slot("beak", "beak", "beak", svg=up(beak()))
    return f
