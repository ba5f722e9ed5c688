#!/usr/bin/env python3
"""Writes the science lab's pictures as SVG beside this file.

Run it again after changing a drawing; the build only converts the SVGs.
Pictures that must line up with each other in the room (the wires, their
cut pieces, the open box and its cover) are drawn in frame coordinates:
a picture of w x h centred on the design point (x, y) gets the viewBox
"x-w/2 768-y-h/2 w h", and F() turns a design point (y up) into an SVG
point (y down).
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

RED = ("#FF6B5E", "#E04A45", "#8F2B2E")
YELLOW = ("#FFD34E", "#F5AE2B", "#A8690F")
GREEN = ("#7ED160", "#52AE4B", "#2C6E35")
BLUE = ("#58B7F2", "#3A8FD9", "#1F5591")
WOOD = ("#DDA063", "#BC7B42", "#71431F")
METAL = ("#DCE5EC", "#AEBDCB", "#566879")
CHAR = ("#6E6259", "#4E443E", "#2E2824")
ORANGE = ("#FFA65E", "#F08436", "#94491C")
PURPLE = ("#C59AF0", "#A274D6", "#5E3A8C")


def F(x, y):
    return x, 768 - y


def write(name, w, h, body, view=None):
    view = view or f"0 0 {w} {h}"
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="{view}" stroke-linejoin="round" stroke-linecap="round">\n'
            f'{body}\n</svg>\n')
    with open(os.path.join(HERE, name + ".svg"), "w") as f:
        f.write(text)


def frame_view(cx, cy, w, h):
    return f"{cx - w / 2:.2f} {768 - cy - h / 2:.2f} {w} {h}"


def shadow(cx, cy, rx, ry, alpha=0.18):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#30404A" opacity="{alpha}"/>'


# ---------------------------------------------------------------- the room
# Room colours: paler and softer than anything the child touches.
WALL, WALL_STRIPE = "#E2F3EF", "#D6EDE8"
TILE, GROUT = "#CBE7E1", "#F2FAF8"
LINE = "#A9CCC6"
SHELF, SHELF_SHADE, SHELF_LINE = "#EED3AE", "#DDBB90", "#C29C72"
FLOOR_A, FLOOR_B = "#F6EBD8", "#EAD9BF"


def floor_x(x0, y):
    # Floor lines fan out from the skirting towards the viewer.
    return 512 + (x0 - 512) * (1 + (y - 484) / 284 * 0.95)


def background():
    s = []
    # Wall with soft stripes, and a band of tiles low down.
    s.append(f'<rect x="0" y="0" width="1024" height="480" fill="{WALL}"/>')
    for x in range(0, 1024, 48):
        s.append(f'<rect x="{x}" y="0" width="20" height="360" fill="{WALL_STRIPE}"/>')
    s.append(f'<rect x="0" y="352" width="1024" height="12" fill="{LINE}" opacity=".55"/>')
    s.append(f'<rect x="0" y="364" width="1024" height="104" fill="{TILE}"/>')
    for y in (398, 432):
        s.append(f'<path d="M0 {y}h1024" stroke="{GROUT}" stroke-width="3"/>')
    for i, y0 in enumerate((364, 398, 432)):
        off = 0 if i % 2 == 0 else 26
        for x in range(off, 1024, 52):
            s.append(f'<path d="M{x} {y0}v34" stroke="{GROUT}" stroke-width="3"/>')
    # Floor: warm checked tiles in perspective.
    s.append(f'<rect x="0" y="484" width="1024" height="284" fill="{FLOOR_A}"/>')
    rows = [484, 508, 538, 576, 624, 684, 760, 850]
    cols = list(range(-808, 1900, 88))
    for r in range(len(rows) - 1):
        ya, yb = rows[r], rows[r + 1]
        for c in range(len(cols) - 1):
            if (r + c) % 2:
                continue
            xa0, xa1 = floor_x(cols[c], ya), floor_x(cols[c + 1], ya)
            xb0, xb1 = floor_x(cols[c], yb), floor_x(cols[c + 1], yb)
            s.append(f'<path d="M{xa0:.1f} {ya}L{xa1:.1f} {ya}L{xb1:.1f} {yb}L{xb0:.1f} {yb}z" fill="{FLOOR_B}"/>')
    s.append('<rect x="0" y="484" width="1024" height="30" fill="#C9B596" opacity=".25"/>')
    # A round soft mat in the front, half under the frame's edge.
    s.append('<ellipse cx="560" cy="752" rx="330" ry="70" fill="#CFE4F4"/>')
    s.append('<ellipse cx="560" cy="752" rx="300" ry="56" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-dasharray="2 16" opacity=".9"/>')
    s.append('<ellipse cx="560" cy="752" rx="250" ry="40" fill="#DCEBF7"/>')
    # Skirting.
    s.append('<rect x="0" y="466" width="1024" height="20" fill="#A9D1CA"/>')
    s.append('<rect x="0" y="466" width="1024" height="5" fill="#C9E6E0"/>')

    # The long bench along the back wall, with cupboards and a sink.
    bx0, bx1, top = 122, 812, 388
    s.append(f'<rect x="{bx0 + 6}" y="{top + 12}" width="{bx1 - bx0 - 12}" height="{484 - top - 12}" fill="#F4F1EA" stroke="{LINE}" stroke-width="3"/>')
    for k in range(6):
        dx0 = bx0 + 14 + k * 112
        s.append(f'<rect x="{dx0}" y="{top + 22}" width="102" height="62" rx="6" fill="#FBF9F4" stroke="#D6D0C2" stroke-width="3"/>')
        s.append(f'<rect x="{dx0 + 38}" y="{top + 28}" width="26" height="7" rx="3.5" fill="#BFD5DC"/>')
    s.append(f'<rect x="{bx0}" y="{top}" width="{bx1 - bx0}" height="16" rx="6" fill="#BFE0E8" stroke="#8FB9C4" stroke-width="3"/>')
    # Sink with a curved tap, and soap.
    s.append(f'<path d="M520 {top + 2}h110l-8 22h-94z" fill="#DCE7EC" stroke="#9FB7C0" stroke-width="3"/>')
    s.append('<path d="M600 388v-46c0-16 22-16 22 0v8" fill="none" stroke="#AFC3CE" stroke-width="9"/>')
    s.append('<path d="M600 388v-46c0-16 22-16 22 0v8" fill="none" stroke="#E6EEF2" stroke-width="3"/>')
    s.append('<circle cx="588" cy="380" r="6" fill="#FFB3AA" stroke="#D98C84" stroke-width="2"/>')
    s.append('<path d="M536 388v-14c0-6 4-8 8-8h8c4 0 8 2 8 8v14z" fill="#CDEBFA" stroke="#9FB7C0" stroke-width="3"/>')
    # A microscope, jars and a beaker on the bench.
    s.append('<path d="M434 386h56M464 386v-10M450 376h30M472 376c-18-6-20-30-6-44" fill="none" stroke="#9FB0C8" stroke-width="6"/>')
    s.append('<rect x="452" y="320" width="16" height="30" rx="5" transform="rotate(-28 460 335)" fill="#CFE0FA" stroke="#9FB0C8" stroke-width="3"/>')
    s.append(flask(290, 388, "#FFE7A8", 0.7))
    s.append(bottle(232, 388, "#F6C9E0", 0.75))
    s.append(bottle(400, 388, "#BFE6C0", 0.65))
    s.append(tube_rack(720, 388))

    # Window with sky, a hill, a cloud and curtains, centre top.
    s.append('<rect x="392" y="52" width="236" height="190" rx="14" fill="#FFFFFF" stroke="#B9CFD6" stroke-width="4"/>')
    s.append('<rect x="406" y="66" width="208" height="162" rx="8" fill="#CDEBFA"/>')
    s.append('<path d="M406 196c40-26 90-30 130-12 30-14 60-12 78 0v36c0 4-4 8-8 8H414c-4 0-8-4-8-8z" fill="#BFE3B4"/>')
    s.append('<circle cx="570" cy="102" r="18" fill="#FFF1B8"/>')
    s.append('<path d="M430 140c0-14 18-20 28-12 6-16 34-16 40 0 14-4 24 6 20 16h-88z" fill="#FFFFFF"/>')
    s.append('<path d="M510 66v162M406 147h208" stroke="#FFFFFF" stroke-width="8"/>')
    s.append('<rect x="384" y="236" width="252" height="14" rx="6" fill="#F4F8FA" stroke="#B9CFD6" stroke-width="3"/>')
    s.append('<path d="M366 38h288" stroke="#C9A27A" stroke-width="7"/>')
    for (x, d) in ((372, 1), (648, -1)):
        s.append(f'<path d="M{x} 40h{44 * d}c-6 60 4 130 {-8 * d} 196h{-36 * d}c-6-70 6-130 0-196z" fill="#FFD9A8" stroke="#F0BE83" stroke-width="3"/>')
        s.append(f'<path d="M{x + 18 * d} 48c-2 60 2 120 0 180" stroke="#F0BE83" stroke-width="3" fill="none"/>')

    # A wall chart of pictures: an atom, a planet, a magnet and a leaf.
    s.append('<rect x="668" y="46" width="132" height="150" rx="10" fill="#FFFFFF" stroke="#B9CFD6" stroke-width="4"/>')
    s.append('<circle cx="734" cy="50" r="6" fill="#FF9C93"/>')
    for a in (0, 60, 120):
        s.append(f'<ellipse cx="702" cy="88" rx="22" ry="8" fill="none" stroke="#8CC7EA" stroke-width="3" transform="rotate({a} 702 88)"/>')
    s.append('<circle cx="702" cy="88" r="5" fill="#FF9C93"/>')
    s.append('<circle cx="766" cy="88" r="14" fill="#FFD98A"/><ellipse cx="766" cy="88" rx="26" ry="7" fill="none" stroke="#E8B45A" stroke-width="3" transform="rotate(-18 766 88)"/>')
    s.append('<path d="M690 136v14a12 12 0 0 0 24 0v-14" fill="none" stroke="#FF9C93" stroke-width="9"/><path d="M690 136v6M714 136v6" stroke="#CFE0FA" stroke-width="9"/>')
    s.append('<path d="M752 170c0-22 14-34 30-36 2 18-8 34-30 36zM752 170l18-22" fill="#BFE6B0" stroke="#8FC78A" stroke-width="3"/>')

    # The electric box's conduits from the ceiling, and its shadow on the wall.
    s.append('<rect x="164" y="86" width="106" height="136" rx="14" fill="#24404A" opacity=".12"/>')
    for x in (196, 226):
        s.append(f'<rect x="{x - 8}" y="0" width="16" height="84" fill="#D7E1E7" stroke="#A7B8C3" stroke-width="3"/>'
                 f'<path d="M{x - 3} 0v80" stroke="#FFFFFF" stroke-width="3" opacity=".8"/>'
                 f'<rect x="{x - 13}" y="30" width="26" height="10" rx="4" fill="#C3D0D8" stroke="#A7B8C3" stroke-width="2.5"/>')
    # A round clock with dots for hours, top left.
    s.append('<circle cx="70" cy="96" r="42" fill="#FFFFFF" stroke="#B9CFD6" stroke-width="5"/>')
    for k in range(12):

        a = k * math.pi / 6
        s.append(f'<circle cx="{70 + 32 * math.sin(a):.1f}" cy="{96 - 32 * math.cos(a):.1f}" r="{3.5 if k % 3 == 0 else 2}" fill="#9FB7C0"/>')
    s.append('<path d="M70 96V70M70 96l18 10" stroke="#7F98A4" stroke-width="5"/><circle cx="70" cy="96" r="4" fill="#FF9C93"/>')
    # A lab coat on a hook, far left.
    s.append('<circle cx="62" cy="196" r="6" fill="#C9A27A"/>')
    s.append('<path d="M62 200c-10 4-18 8-28 10-8 24-10 80-8 150h72c2-70 0-126-8-150-10-2-18-6-28-10z" fill="#FFFFFF" stroke="#B9CFD6" stroke-width="4"/>')
    s.append('<path d="M62 202l-12 30 12 8 12-8zM62 240v118" fill="none" stroke="#C9D9DF" stroke-width="3"/>')
    s.append('<rect x="74" y="286" width="18" height="16" rx="3" fill="#EAF3F6" stroke="#C9D9DF" stroke-width="2"/><path d="M80 286v-8" stroke="#8CC7EA" stroke-width="3"/>')

    # Left shelf (the fire up there burns on it).
    lx0, lx1, ly = 160, 380, F(0, 455)[1]
    s.append(shelf(lx0, lx1, ly))
    s.append(flask(190, ly, "#BFE6C0"))
    s.append(tube_rack(338, ly))
    # Right shelf.
    rx0, rx1, ry = 590, 800, F(0, 475)[1]
    s.append(shelf(rx0, rx1, ry))
    s.append(bottle(618, ry, "#F6C9E0"))
    s.append(flask(770, ry, "#CFE0FA"))
    # A tall glass cabinet at the right, behind the floor things.
    s.append('<rect x="820" y="250" width="130" height="226" rx="8" fill="#F3F7F9" stroke="#B9CFD6" stroke-width="4"/>')
    s.append('<rect x="832" y="262" width="50" height="196" rx="4" fill="#DDEFF6"/><rect x="888" y="262" width="50" height="196" rx="4" fill="#DDEFF6"/>')
    s.append('<path d="M832 330h106M832 396h106" stroke="#B9CFD6" stroke-width="3"/>')
    s.append(flask(858, 330, "#FFE7A8", 0.6) + bottle(912, 330, "#BFE6C0", 0.6) + bottle(860, 396, "#CFE0FA", 0.6) + flask(912, 396, "#F6C9E0", 0.6))
    s.append(flask(858, 456, "#FFB3AA", 0.6) + bottle(912, 456, "#FFE7A8", 0.6))
    s.append('<path d="M872 360v14M898 360v14" stroke="#9FB7C0" stroke-width="4"/>')
    s.append('<path d="M840 270l-4 60M894 270l-4 40" stroke="#FFFFFF" stroke-width="5" opacity=".8"/>')
    # A plant in a pot in the front right corner.
    s.append('<path d="M946 768l-8-54h76l-8 54z" fill="#F2B8A0" stroke="#D9937A" stroke-width="3"/>')
    s.append('<rect x="932" y="704" width="88" height="16" rx="6" fill="#F6C8B4" stroke="#D9937A" stroke-width="3"/>')
    for (dx, h, a) in ((-22, 70, -30), (0, 92, 0), (22, 72, 30), (-8, 56, -60), (10, 58, 60)):
        s.append(f'<ellipse cx="{976 + dx}" cy="{704 - h / 2}" rx="12" ry="{h / 2}" fill="#B8DFA8" stroke="#8FC78A" stroke-width="3" transform="rotate({a} {976 + dx * 0.3} 704)"/>')
    return "\n".join(s)


def shelf(x0, x1, y):
    return (f'<path d="M{x0 + 24} {y + 14}l8 30h10l-2-30M{x1 - 24} {y + 14}l-8 30h-10l2-30" fill="{SHELF_SHADE}" stroke="{SHELF_LINE}" stroke-width="3"/>'
            f'<rect x="{x0}" y="{y}" width="{x1 - x0}" height="16" rx="6" fill="{SHELF}" stroke="{SHELF_LINE}" stroke-width="3"/>'
            f'<path d="M{x0 + 8} {y + 11}h{x1 - x0 - 16}" stroke="{SHELF_SHADE}" stroke-width="4"/>')


def flask(x, base, liquid, k=1.0):
    w = 26 * k
    return (f'<path d="M{x - 7 * k} {base - 52 * k}h{14 * k}v{16 * k}l{w / 2 + 6 * k} {30 * k}c{2 * k} {5 * k} 0 {6 * k}-{5 * k} {6 * k}'
            f'h-{w + 24 * k}c-{5 * k} 0-{7 * k}-{1 * k}-{5 * k}-{6 * k}l{w / 2 + 6 * k}-{30 * k}z" fill="#F6FBFD" stroke="#9FB7C0" stroke-width="3"/>'
            f'<path d="M{x - 15 * k} {base - 16 * k}h{30 * k}l{4 * k} {10 * k}h-{38 * k}z" fill="{liquid}"/>')


def bottle(x, base, liquid, k=1.0):
    return (f'<rect x="{x - 14 * k}" y="{base - 44 * k}" width="{28 * k}" height="{44 * k}" rx="{6 * k}" fill="#F6FBFD" stroke="#9FB7C0" stroke-width="3"/>'
            f'<rect x="{x - 6 * k}" y="{base - 56 * k}" width="{12 * k}" height="{13 * k}" rx="{3 * k}" fill="#C7D6DE" stroke="#9FB7C0" stroke-width="3"/>'
            f'<rect x="{x - 11 * k}" y="{base - 26 * k}" width="{22 * k}" height="{23 * k}" rx="{4 * k}" fill="{liquid}"/>')


def tube_rack(x, base):
    s = [f'<rect x="{x - 30}" y="{base - 22}" width="60" height="22" rx="4" fill="#E8C8A4" stroke="#C9A27A" stroke-width="3"/>']
    for i, c in enumerate(["#FFB3AA", "#BFE6C0", "#CFE0FA"]):
        tx = x - 18 + 18 * i
        s.append(f'<rect x="{tx - 5}" y="{base - 56}" width="10" height="44" rx="5" fill="#F6FBFD" stroke="#9FB7C0" stroke-width="2.5"/>'
                 f'<rect x="{tx - 3}" y="{base - 32}" width="6" height="18" rx="3" fill="{c}"/>')
    return "".join(s)


# ---------------------------------------------------------------- tools
def extinguisher():
    # 160 x 170; held at (16, 85) from the top-left; the horn's mouth at (146, 15).
    r, rs, ro = RED
    return "\n".join([
        '<g stroke-width="4.5">',
        f'<path d="M58 30c8-16 34-22 62-20" fill="none" stroke="#3C3C44" stroke-width="9"/>',
        f'<path d="M116 4l30 6v12l-30 6z" fill="#4A4A55" stroke="#26262C"/>',
        f'<rect x="26" y="16" width="34" height="22" rx="5" fill="#C2CBD4" stroke="{METAL[2]}"/>',
        f'<path d="M28 18l-20-10" stroke="{METAL[2]}" stroke-width="7"/>',
        f'<path d="M8 48c0-10 8-14 16-14h38c8 0 16 4 16 14v108c0 8-6 12-14 12H22c-8 0-14-4-14-12z" fill="{r}" stroke="{ro}"/>',
        f'<path d="M60 40c8 2 12 6 12 14v100c0 6-4 9-10 9" fill="none" stroke="{rs}" stroke-width="12"/>',
        f'<rect x="16" y="84" width="46" height="36" rx="8" fill="#FFFFFF" stroke="{ro}" stroke-width="3"/>',
        f'<path d="M39 90c-8 10-12 15-12 20a12 12 0 0 0 24 0c0-5-4-10-12-20z" fill="{BLUE[0]}" stroke="{BLUE[2]}" stroke-width="3"/>',
        '<path d="M20 54v60" stroke="#FFFFFF" stroke-width="6" opacity=".7"/>',
        '</g>'])


def spray():
    # 90 x 170; held at (9, 85); the nozzle sprays from (59, 10) to the right.
    b, bs, bo = BLUE
    o, os_, oo = ORANGE
    return "\n".join([
        '<g stroke-width="4.5">',
        f'<path d="M14 6h36c6 0 10 4 10 8v4h6v10h-6c0 6-4 10-10 10H28z" fill="{o}" stroke="{oo}"/>',
        f'<path d="M44 38l8 26-10 2-8-24" fill="{os_}" stroke="{oo}"/>',
        f'<rect x="22" y="38" width="22" height="18" rx="4" fill="{os_}" stroke="{oo}"/>',
        f'<path d="M14 66c0-8 6-12 14-12h12c8 0 14 4 14 12l6 16v74c0 8-6 12-14 12H22c-8 0-14-4-14-12V82z" fill="{b}" stroke="{bo}"/>',
        f'<path d="M14 104h44v44c0 8-4 12-12 12H24c-6 0-10-4-10-10z" fill="{o}" opacity=".85"/>',
        f'<path d="M52 84v70" stroke="{bs}" stroke-width="8"/>',
        '<path d="M20 80v60" stroke="#FFFFFF" stroke-width="6" opacity=".7"/>',
        '<circle cx="34" cy="90" r="5" fill="#FFFFFF" opacity=".8" stroke="none"/>',
        '</g>'])


def wiper():
    # 200 x 270; held at (140, 108) on the handle; the sponge works at (70, 258).
    w, ws, wo = WOOD
    y, ys, yo = YELLOW
    return "\n".join([
        '<g stroke-width="4.5">',
        f'<path d="M80 232L182 10" stroke="{wo}" stroke-width="16"/>',
        f'<path d="M80 232L182 10" stroke="{w}" stroke-width="8"/>',
        f'<rect x="172" y="4" width="22" height="30" rx="9" transform="rotate(24 183 19)" fill="{RED[0]}" stroke="{RED[2]}"/>',
        f'<path d="M60 226h40l8 10H52z" fill="{METAL[1]}" stroke="{METAL[2]}"/>',
        f'<rect x="12" y="236" width="118" height="30" rx="12" fill="{y}" stroke="{yo}"/>',
        f'<path d="M16 256h110" stroke="{ys}" stroke-width="8"/>',
        '<circle cx="40" cy="246" r="3.5" fill="#FFF6D8" stroke="none"/><circle cx="66" cy="244" r="3" fill="#FFF6D8" stroke="none"/><circle cx="98" cy="247" r="3.5" fill="#FFF6D8" stroke="none"/>',
        '</g>'])


def roll():
    # 130 x 100; held at the middle; the sticky end sits at (125, 58).
    return "\n".join([
        '<g stroke-width="4.5">',
        f'<path d="M70 86c20 0 40-6 56-24l-4-10c-14 10-30 16-48 16z" fill="#FFE9A6" stroke="{YELLOW[2]}"/>',
        f'<circle cx="60" cy="50" r="44" fill="{YELLOW[0]}" stroke="{YELLOW[2]}"/>',
        f'<circle cx="60" cy="50" r="30" fill="none" stroke="{YELLOW[1]}" stroke-width="6"/>',
        f'<circle cx="60" cy="50" r="17" fill="#F4EEE2" stroke="{YELLOW[2]}"/>',
        '<path d="M30 30a36 36 0 0 1 20-12" stroke="#FFFFFF" stroke-width="6" opacity=".7" fill="none"/>',
        '</g>'])


def tape_piece():
    # 60 x 26: a strip of clear yellow tape, wrapped round a joint.
    return "\n".join([
        f'<path d="M6 4l4 3 4-3 4 3 4-3 4 3 4-3 4 3 4-3 4 3 4-3 4 3 4-3v18l-4 3-4-3-4 3-4-3-4 3-4-3-4 3-4-3-4 3-4-3-4 3-4-3z" '
        f'fill="{YELLOW[0]}" fill-opacity=".9" stroke="{YELLOW[2]}" stroke-width="3"/>',
        f'<path d="M12 10h36" stroke="#FFFFFF" stroke-width="4" opacity=".75"/>'])


def fuse():
    # 64 x 190: a glass cartridge fuse with metal caps.
    m, ms, mo = METAL
    return "\n".join([
        '<g stroke-width="4.5">',
        f'<rect x="14" y="40" width="36" height="110" rx="8" fill="#E9F6FB" stroke="#6D8C9C"/>',
        '<path d="M32 42c-8 20 8 36 0 54s8 34 0 52" fill="none" stroke="#B07A3A" stroke-width="3"/>',
        '<path d="M22 54v80" stroke="#FFFFFF" stroke-width="5" opacity=".9"/>',
        f'<rect x="8" y="4" width="48" height="42" rx="9" fill="{m}" stroke="{mo}"/>',
        f'<rect x="8" y="144" width="48" height="42" rx="9" fill="{m}" stroke="{mo}"/>',
        f'<path d="M14 34h36M14 174h36" stroke="{ms}" stroke-width="6"/>',
        '<path d="M18 14v18M18 154v18" stroke="#FFFFFF" stroke-width="5" opacity=".8"/>',
        '</g>'])


def panel():
    # 170 x 300, placed with its left edge 4 and its bottom 11 from the
    # frame's: the pegboard at the bottom left that the tape and the new fuse
    # come on: a pale board full of peg holes in a wooden frame, screwed to
    # the wall, with a wooden ledge they stand on. The board keeps 14 clear
    # on the left and 18 at the bottom, so that it stands on the wall clear
    # of the frame's corner, not cut by it; the roll (its bottom 250 down)
    # and the fuse (247) stand on the ledge.
    w, ws, wo = WOOD
    s = ['<g stroke-width="4.5">',
         f'<rect x="16" y="6" width="148" height="276" rx="20" fill="{w}" stroke="{wo}"/>',
         f'<path d="M26 16h128" stroke="#F0C48F" stroke-width="5"/>',
         f'<rect x="30" y="20" width="120" height="230" rx="12" fill="#E4F3FC" stroke="{ws}" stroke-width="3"/>']
    for row in range(7):
        for col in range(4):
            x, y = 48 + col * 28, 40 + row * 30
            s.append(f'<circle cx="{x}" cy="{y}" r="4.5" fill="#9FC3DC"/><circle cx="{x}" cy="{y + 1.5}" r="2.5" fill="#6F98B8"/>')
    s.append('<path d="M38 28v96" stroke="#FFFFFF" stroke-width="6" opacity=".7"/>')
    s.append(f'<rect x="22" y="246" width="136" height="22" rx="8" fill="{ws}" stroke="{wo}" stroke-width="4"/>')
    s.append(f'<path d="M32 252h116" stroke="{w}" stroke-width="4"/>')
    for (x, y) in ((33, 22), (147, 22)):
        s.append(f'<circle cx="{x}" cy="{y}" r="7" fill="{METAL[0]}" stroke="{METAL[2]}" stroke-width="2.5"/>'
                 f'<path d="M{x - 4} {y}h8" stroke="{METAL[2]}" stroke-width="2.5"/>')
    s.append('</g>')
    return "\n".join(s)


# ---------------------------------------------------------------- the fires, the mess
BURNT_ITEMS = {
    # A charred book lying open: a dark cover under two cream pages that
    # curve up to the spine, lines of print on the left page, the right
    # page's outer half burnt black with a glowing ragged edge.
    1: (104, 72, lambda: "\n".join([
        f'<path d="M52 28C40 20 18 20 6 26v38c12-6 34-6 46 2 12-8 34-8 46-2V26c-12-6-34-6-46 2z" fill="{CHAR[1]}" stroke="{CHAR[2]}" stroke-width="4.5"/>',
        f'<path d="M52 22C42 14 22 14 10 20v36c12-5 30-5 42 3z" fill="#F1E7D3" stroke="{CHAR[2]}" stroke-width="4"/>',
        f'<path d="M52 22c10-8 30-8 42-2v36c-12-5-30-5-42 3z" fill="#F1E7D3" stroke="{CHAR[2]}" stroke-width="4"/>',
        '<path d="M18 28c8-3 18-3 26 0M18 36c8-3 18-3 26 0M18 44c8-3 18-3 26 0" stroke="#B9AC95" stroke-width="3" fill="none"/>',
        '<path d="M66 17c8-2 18-1 28 3v36c-8-3-16-4-24-3 2-6-4-8 0-14-6-4 2-8-2-12 4-4-4-6-2-10z" fill="#3E322C"/>',
        '<path d="M68 18c-2 4 6 6 2 10 4 4-4 8 2 12-4 6 2 8 0 13" stroke="#FF8A3D" stroke-width="3" fill="none"/>',
        '<path d="M52 22v37" stroke="#C9BBA2" stroke-width="3"/>',
        '<circle cx="80" cy="30" r="2.5" fill="#FFB25E"/><circle cx="86" cy="44" r="2" fill="#FF8A3D"/>'])),
    # A burnt cardboard box, a flap curled.
    2: (100, 78, lambda: "\n".join([
        f'<path d="M10 28h70v44H10z" fill="#8B6A4C" stroke="#3E2A1C" stroke-width="4.5"/>',
        f'<path d="M80 28l14-10v42l-14 12z" fill="#6E523A" stroke="#3E2A1C" stroke-width="4.5"/>',
        f'<path d="M10 28l14-12h70l-14 12z" fill="#9E7B5A" stroke="#3E2A1C" stroke-width="4.5"/>',
        f'<path d="M24 16c-6-8-2-14 8-12l6 12" fill="#7A5B40" stroke="#3E2A1C" stroke-width="4"/>',
        '<path d="M12 50c10 4 20-4 30 2s18 0 26 4" stroke="#3A2A22" stroke-width="8" fill="none" opacity=".8"/>',
        '<path d="M30 40c8 2 6 6 12 6" stroke="#FF8A3D" stroke-width="3" fill="none"/>'])),
    # A sooty beaker with a crack.
    3: (96, 76, lambda: "\n".join([
        f'<path d="M20 8h52v8l-4 4v44c0 4-4 8-8 8H32c-4 0-8-4-8-8V20l-6-4z" fill="#B4B7BA" stroke="#4E555C" stroke-width="4.5"/>',
        '<path d="M26 44c12-6 26 4 40-2v22c0 4-3 6-6 6H32c-3 0-6-2-6-6z" fill="#5C5650"/>',
        '<path d="M50 12l-6 12 8 6-6 12" stroke="#4E555C" stroke-width="3" fill="none"/>',
        '<path d="M32 24v18" stroke="#FFFFFF" stroke-width="4" opacity=".6"/>',
        f'<path d="M70 52c8-2 14 2 18 8-6 4-14 4-18-2z" fill="{CHAR[1]}" stroke="{CHAR[2]}" stroke-width="3"/>'])),
    # A crumpled, scorched paper.
    4: (100, 70, lambda: "\n".join([
        '<path d="M10 30l18-18 20 8 18-12 22 14-4 20 8 14-20 12-18-6-20 8-16-14z" fill="#D9CBB0" stroke="#5E4A36" stroke-width="4.5"/>',
        '<path d="M46 16l-6 16 14 10-4 16M28 12l8 16-14 14" stroke="#A8967A" stroke-width="3" fill="none"/>',
        '<path d="M60 26c10-6 24 2 26 12 4 10-6 18-16 16-12-2-18-18-10-28z" fill="#4A3C32" opacity=".85"/>',
        '<path d="M64 30c6 2 10 6 12 12" stroke="#FF8A3D" stroke-width="3" fill="none"/>'])),
    # A burnt wooden plank with a nail.
    5: (104, 64, lambda: "\n".join([
        f'<path d="M8 22l84-14 6 30-84 16z" fill="#7A5B40" stroke="#3E2A1C" stroke-width="4.5"/>',
        '<path d="M14 34l78-14M20 44l70-12" stroke="#5E4430" stroke-width="3"/>',
        '<path d="M56 14c8 8 18 6 28 2l8 18c-10 6-26 8-36-2z" fill="#3A2E28"/>',
        '<path d="M30 20v-12M24 8h12" stroke="#6D7880" stroke-width="4"/>',
        '<circle cx="70" cy="26" r="3" fill="#FFB25E"/><circle cx="80" cy="22" r="2.5" fill="#FF8A3D"/>'])),
    # A scorched oven glove: a quilted red mitt lying on its side, its
    # thumb up, a white cuff with a hanging loop, its fingertips charred
    # black with embers still glowing.
    6: (100, 80, lambda: "\n".join([
        f'<path d="M14 64V36c0-17 12-28 28-28 15 0 26 10 27 24l3 4 6-9c5-7 15-3 13 5l-9 20c-2 5-4 8-6 12z" fill="{RED[0]}" stroke="{RED[2]}" stroke-width="4.5"/>',
        f'<path d="M22 56V38c0-10 6-18 16-20" stroke="{RED[1]}" stroke-width="6" fill="none" opacity=".8"/>',
        f'<path d="M30 24l26 26M24 38l22 22M40 14l26 26M28 52l20-20M42 58l22-22" stroke="{RED[1]}" stroke-width="2.5" stroke-dasharray="4 4" fill="none"/>',
        '<path d="M30 16c4-4 10-6 16-6" stroke="#FFB3AB" stroke-width="4" fill="none"/>',
        '<path d="M24 10c8-6 22-6 30 0 8 4 14 12 14 22-6 2-12-2-16 2-6-4-12 0-18-4-6 2-12-2-16 2 0-8 2-16 6-22z" fill="#3A2E2A" opacity=".88"/>',
        '<path d="M34 16c4 2 6 6 4 10M50 14c2 4 0 8 4 10M60 22c-2 3 0 6 2 8" stroke="#FF8A3D" stroke-width="3" fill="none"/>',
        '<circle cx="44" cy="22" r="2" fill="#FFD34E"/>',
        '<rect x="10" y="62" width="64" height="15" rx="7" fill="#FFFFFF" stroke="#8F2B2E" stroke-width="4"/>',
        '<path d="M18 69h48" stroke="#E8DAD8" stroke-width="3"/>',
        '<path d="M72 66c10 0 14 10 6 12" stroke="#8F2B2E" stroke-width="3.5" fill="none"/>'])),
}


def burnt(w, h, body):
    # A soft shadow where the item lies, and a curl of grey smoke above it.
    return "\n".join([
        shadow(w / 2, h - 5, w * 0.42, 4.5, 0.2),
        body,
        f'<path d="M{w * 0.72:.1f} 14c-6-4 2-8-2-12" stroke="#9A9490" stroke-width="3.5" fill="none" opacity=".7"/>'])


def bin_back():
    # 200 x 220, anchor (0.5, 0.1): the inside and the far rim of the bin.
    g, gs, go = GREEN
    return "\n".join([
        f'<ellipse cx="100" cy="40" rx="92" ry="26" fill="{gs}" stroke="{go}" stroke-width="4.5"/>',
        f'<ellipse cx="100" cy="44" rx="78" ry="18" fill="#2F4F33"/>'])


def bin_front():
    # 200 x 220: the body and the near rim, drawn over whatever has fallen in.
    g, gs, go = GREEN
    return "\n".join([
        '<g stroke-width="4.5">',
        f'<path d="M8 42c6 16 46 24 92 24s86-8 92-24l-18 166c-2 8-30 10-74 10s-72-2-74-10z" fill="{g}" stroke="{go}"/>',
        f'<path d="M160 64l-14 140" stroke="{gs}" stroke-width="14"/>',
        f'<path d="M56 80l8 110M100 82v112M144 80l-8 110" stroke="{gs}" stroke-width="5"/>',
        f'<path d="M8 42c6 16 46 24 92 24s86-8 92-24" fill="none" stroke="{go}" stroke-width="9"/>',
        '<path d="M30 76l10 100" stroke="#FFFFFF" stroke-width="7" opacity=".6"/>',
        '</g>'])


# Each spill: the puddle's outline (radii round its middle, in turn from the
# right), the drops splashed beside it, and its chemical's colours.
SPILLS = {
    1: (GREEN, [1.0, .86, .7, .78, .95, .8, .62, .74, .9, 1.0, .82, .7, .86, .96],
        [(150, 20, 7), (14, 70, 5), (160, 70, 4)]),
    2: (PURPLE, [.9, .74, .88, 1.0, .8, .66, .84, .98, .86, .7, .8, .94, .76, .9],
        [(20, 18, 6), (156, 74, 5), (132, 12, 4)]),
    3: (ORANGE, [.84, .98, .8, .68, .9, 1.0, .78, .7, .92, .84, .66, .8, 1.0, .9],
        [(152, 16, 6), (24, 74, 5), (10, 30, 4)]),
}


def blob_path(cx, cy, rx, ry, radii):
    # A smooth closed curve through points round (cx, cy): a puddle's edge,
    # rounded lobes with no corners.
    n = len(radii)
    pts = [(cx + rx * r * math.cos(2 * math.pi * k / n), cy + ry * r * math.sin(2 * math.pi * k / n))
           for k, r in enumerate(radii)]
    d = f"M{pts[0][0]:.1f} {pts[0][1]:.1f}"
    for k in range(n):
        p0, p1, p2, p3 = pts[k - 1], pts[k], pts[(k + 1) % n], pts[(k + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}"
    return d + "z"


def spill_dirt(n):
    # 170 x 90: the spilled chemical, murky, flat on the floor: a dark rim of
    # its hue, the base colour, darker swirls of dirt in it, a shine along
    # its far edge and the drops that splashed out.
    (c, cs, co), radii, drops = SPILLS[n]
    edge = blob_path(85, 46, 66, 30, radii)
    inner = blob_path(88, 44, 50, 20, radii[3:] + radii[:3])
    s = [f'<path d="{edge}" fill="{cs}" stroke="{co}" stroke-width="4.5"/>',
         f'<path d="{inner}" fill="{c}"/>',
         f'<path d="{blob_path(70, 50, 16, 7, radii[5:] + radii[:5])}" fill="{co}" opacity=".45"/>',
         f'<path d="{blob_path(108, 40, 12, 5, radii[8:] + radii[:8])}" fill="{co}" opacity=".4"/>',
         f'<path d="M50 30c10-6 26-8 38-6" stroke="#FFFFFF" stroke-width="5" opacity=".7" fill="none"/>',
         f'<path d="M100 24c6-1 11 0 15 2" stroke="#FFFFFF" stroke-width="4" opacity=".55" fill="none"/>']
    for (x, y, r) in drops:
        s.append(f'<ellipse cx="{x}" cy="{y}" rx="{r + 1.5}" ry="{r * .7:.1f}" fill="{cs}" stroke="{co}" stroke-width="2.5"/>')
        s.append(f'<circle cx="{x - r * .35:.1f}" cy="{y - r * .2:.1f}" r="{max(1.2, r * .3):.1f}" fill="#FFFFFF" opacity=".7"/>')
    return "\n".join(s)


def spill(n):
    # 170 x 90: the same puddle soaked with cleaner: clear, pale blue water
    # with white foam and bubbles, the dirt dissolved. It shows through as
    # the dirt over it fades, and wipes away.
    (c, cs, co), radii, drops = SPILLS[n]
    b, bs, bo = BLUE
    edge = blob_path(85, 46, 66, 30, radii)
    s = [f'<path d="{edge}" fill="#CDEBFB" stroke="#7FC0EA" stroke-width="4"/>',
         f'<path d="{blob_path(88, 44, 50, 20, radii[3:] + radii[:3])}" fill="#E9F7FF"/>',
         '<path d="M50 30c10-6 26-8 38-6" stroke="#FFFFFF" stroke-width="5" fill="none"/>']
    for (x, y, r) in ((60, 52, 9), (74, 58, 6), (104, 36, 8), (118, 48, 5), (88, 40, 4), (46, 42, 5)):
        s.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" stroke="#9CCDEB" stroke-width="2"/>'
                 f'<circle cx="{x - r * .3:.1f}" cy="{y - r * .35:.1f}" r="{max(1.2, r * .28):.1f}" fill="#CDEBFB"/>')
    for (x, y, r) in drops:
        s.append(f'<ellipse cx="{x}" cy="{y}" rx="{r + 1.5}" ry="{r * .7:.1f}" fill="#CDEBFB" stroke="#7FC0EA" stroke-width="2.5"/>')
    # A twinkle: this spot is getting clean.
    s.append('<path d="M132 22l3 8 8 3-8 3-3 8-3-8-8-3 8-3z" fill="#FFFFFF" stroke="#9CCDEB" stroke-width="1.5"/>')
    return "\n".join(s)


def ring():
    # 150 x 150: a turning dashed ring that marks a spill.
    return "\n".join([
        '<circle cx="75" cy="75" r="66" fill="none" stroke="#A8690F" stroke-width="13" stroke-dasharray="26 16" opacity=".55"/>',
        '<circle cx="75" cy="75" r="66" fill="none" stroke="#FFD34E" stroke-width="8" stroke-dasharray="26 16"/>'])


def flame_texture():
    # 64 x 64 white flame tongue for the fire particles.
    return "\n".join([
        '<path d="M32 2c6 14 22 22 22 38a22 22 0 0 1-44 0c0-10 6-16 10-22 2 8 6 10 8 10-2-10 0-18 4-26z" fill="#FFFFFF"/>',
        '<path d="M32 28c4 8 12 12 12 20a12 12 0 0 1-24 0c0-6 6-12 12-20z" fill="#E6E6E6"/>'])


def puff_texture():
    # 64 x 64 soft round puff for smoke, foam and mist.
    return "\n".join([
        '<defs><radialGradient id="p"><stop offset="0" stop-color="#FFFFFF"/><stop offset=".6" stop-color="#FFFFFF" stop-opacity=".8"/>'
        '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>',
        '<circle cx="32" cy="32" r="31" fill="url(#p)"/>'])


# ---------------------------------------------------------------- the electric box
BOX_W, BOX_H = 760, 540


def wall_box():
    # 110 x 140 on the wall: the closed box, as its close-up cover looks.
    m, ms, mo = METAL
    s = ['<g stroke-width="4.5">',
         f'<rect x="6" y="6" width="98" height="128" rx="12" fill="{m}" stroke="{mo}"/>',
         f'<rect x="15" y="15" width="80" height="110" rx="8" fill="none" stroke="{ms}" stroke-width="3"/>',
         '<path d="M18 24v84" stroke="#FFFFFF" stroke-width="5" opacity=".7"/>',
         f'<path d="M52 42l34 58H18z" fill="{YELLOW[0]}" stroke="{YELLOW[2]}" stroke-width="4"/>',
         '<path d="M56 56l-12 22h9l-5 16 15-24h-9l6-14z" fill="#3A3A44" stroke="#22222A" stroke-width="2"/>',
         f'<rect x="88" y="56" width="9" height="28" rx="4" fill="{ms}" stroke="{mo}" stroke-width="3"/>']
    for (x, y) in ((20, 20), (90, 20), (20, 120), (90, 120)):
        s.append(f'<circle cx="{x}" cy="{y}" r="4" fill="{ms}" stroke="{mo}" stroke-width="2"/>')
    s.append('</g>')
    return "\n".join(s)


def popup_bg():
    # The lab wall up close behind the open box: striped paint above a rail,
    # big tiles below it, the two conduits that feed the box, a cable tray,
    # a light-bulb poster and a socket on the left, rubber gloves and a coil
    # of spare wire on a peg at the right. Pale, so that the box stands out.
    s = ['<defs><filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="14"/></filter>'
         '<filter id="blur4" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="4"/></filter></defs>',
         f'<rect x="0" y="0" width="1024" height="768" fill="{WALL}"/>']
    for x in range(-20, 1024, 96):
        s.append(f'<rect x="{x}" y="0" width="40" height="560" fill="{WALL_STRIPE}"/>')
    # Rail and tiles.
    s.append(f'<rect x="0" y="556" width="1024" height="22" fill="#C9E6E0" stroke="{LINE}" stroke-width="3"/>')
    s.append('<path d="M0 561h1024" stroke="#FFFFFF" stroke-width="4" opacity=".7"/>')
    s.append(f'<rect x="0" y="578" width="1024" height="190" fill="{TILE}"/>')
    for row, y in enumerate(range(578, 768, 72)):
        s.append(f'<path d="M0 {y}h1024" stroke="{GROUT}" stroke-width="5"/>')
        for x in range(-60 if row % 2 else 0, 1024, 120):
            s.append(f'<path d="M{x} {y}v72" stroke="{GROUT}" stroke-width="5"/>')
            s.append(f'<path d="M{x + 10} {y + 12}h30" stroke="#FFFFFF" stroke-width="5" opacity=".45"/>')
    s.append('<rect x="0" y="744" width="1024" height="24" fill="#A9D1CA"/><rect x="0" y="744" width="1024" height="5" fill="#C9E6E0"/>')
    # The cable tray along the top, the conduits down to the box and on to the floor.
    s.append('<rect x="96" y="22" width="740" height="34" rx="8" fill="#E9EFF2" stroke="#A7B8C3" stroke-width="3"/>')
    for x in range(116, 820, 34):
        s.append(f'<rect x="{x}" y="32" width="18" height="8" rx="4" fill="#C8D4DB"/>')
    s.append('<path d="M104 50h724" stroke="#C8D4DB" stroke-width="4"/>')
    for x in (470, 556):
        for (y0, y1) in ((50, 130), (630, 748)):
            s.append(f'<rect x="{x - 12}" y="{y0}" width="24" height="{y1 - y0}" fill="#D7E1E7" stroke="#9FB2BE" stroke-width="3"/>')
            s.append(f'<path d="M{x - 5} {y0 + 4}V{y1 - 4}" stroke="#FFFFFF" stroke-width="4" opacity=".8"/>')
        for y in (84, 700):
            s.append(f'<rect x="{x - 20}" y="{y - 7}" width="40" height="14" rx="5" fill="#C3D0D8" stroke="#9FB2BE" stroke-width="3"/>')
            s.append(f'<circle cx="{x - 14}" cy="{y}" r="2.5" fill="#8A9DAA"/><circle cx="{x + 14}" cy="{y}" r="2.5" fill="#8A9DAA"/>')
    # Poster: a glowing light bulb.
    s.append('<rect x="22" y="150" width="92" height="118" rx="12" fill="#FFFFFF" stroke="#B9CFD6" stroke-width="4"/>')
    s.append('<circle cx="68" cy="154" r="5" fill="#FF9C93"/>')
    for a in range(-70, 71, 35):
        s.append(f'<path d="M68 196l0-34" stroke="#FFE39A" stroke-width="5" transform="rotate({a} 68 200)"/>')
    s.append('<circle cx="68" cy="204" r="22" fill="#FFF1B8" stroke="#E8C468" stroke-width="3"/>')
    s.append('<path d="M60 224h16v16H60z" fill="#D5DEE4" stroke="#A7B8C3" stroke-width="3"/>')
    s.append('<path d="M62 206l4-8 4 8 4-8" fill="none" stroke="#E8B45A" stroke-width="3"/>')
    s.append('<path d="M56 194a14 14 0 0 1 10-8" stroke="#FFFFFF" stroke-width="4" fill="none"/>')
    # A socket lower on the wall.
    s.append('<rect x="38" y="330" width="60" height="60" rx="12" fill="#F7FAFB" stroke="#B9CFD6" stroke-width="3"/>')
    s.append('<circle cx="68" cy="360" r="18" fill="#EAF0F3" stroke="#C6D3DA" stroke-width="2.5"/>')
    s.append('<circle cx="61" cy="360" r="3.5" fill="#9FB2BE"/><circle cx="75" cy="360" r="3.5" fill="#9FB2BE"/>')
    # Rubber gloves on a hook and a coil of spare wire on a peg, right.
    s.append('<circle cx="954" cy="214" r="6" fill="#C9A27A"/>')
    for (gx, side) in ((926, 1), (982, -1)):
        fill, line = "#FFE6A6", "#E3BE6A"
        g = [f'<path d="M{gx} 234L954 216" stroke="#C9A27A" stroke-width="3"/>']
        # Hanging by the cuff: the fingers point down, the thumb sticks out.
        g.append(f'<ellipse cx="{gx + 20 * side}" cy="300" rx="8" ry="20" transform="rotate({-30 * side} {gx + 20 * side} 300)" fill="{fill}" stroke="{line}" stroke-width="3"/>')
        for k, length in enumerate((30, 38, 36, 28)):
            fx = gx - 15 + k * 10
            g.append(f'<rect x="{fx - 5}" y="300" width="10" height="{length + 16}" rx="5" fill="{fill}" stroke="{line}" stroke-width="3"/>')
        g.append(f'<rect x="{gx - 21}" y="246" width="42" height="66" rx="14" fill="{fill}" stroke="{line}" stroke-width="3"/>')
        g.append(f'<rect x="{gx - 23}" y="232" width="46" height="22" rx="7" fill="#FFD98A" stroke="{line}" stroke-width="3"/>')
        g.append(f'<path d="M{gx - 10} 262v36" stroke="#FFFFFF" stroke-width="5" opacity=".7"/>')
        s.append("".join(g))
    s.append('<circle cx="954" cy="440" r="5" fill="#C9A27A"/>')
    for r, c in ((40, "#A9DCA0"), (31, "#BFE6B0"), (22, "#A9DCA0")):
        s.append(f'<ellipse cx="954" cy="486" rx="{r}" ry="{r * 1.05:.1f}" fill="none" stroke="{c}" stroke-width="8"/>')
    s.append('<ellipse cx="954" cy="486" rx="44" ry="46" fill="none" stroke="#8FC78A" stroke-width="2.5"/>')
    s.append('<path d="M994 500c12 16 8 34-6 44" fill="none" stroke="#A9DCA0" stroke-width="8"/>')
    s.append('<path d="M988 544l10 6" stroke="#E8B07A" stroke-width="5"/>')
    # A soft shadow where the box hangs on the wall.
    s.append('<rect x="148" y="140" width="752" height="530" rx="40" fill="#24404A" opacity=".22" filter="url(#soft)"/>')
    # A light dimming, brighter towards the middle.
    s.append('<defs><radialGradient id="dim" cx=".5" cy=".5" r=".75"><stop offset=".55" stop-color="#24404A" stop-opacity="0"/>'
             '<stop offset="1" stop-color="#24404A" stop-opacity=".16"/></radialGradient></defs>')
    s.append('<rect x="0" y="0" width="1024" height="768" fill="url(#dim)"/>')
    return "\n".join(s)


# Wires in design points. Each lower cut piece runs from its terminal at the
# bottom to its cut end; the upper cut piece is the same picture turned over
# (turned 180 degrees and flipped), so its points are the mirror image.
WIRES = {
    1: dict(full=(473.24, 387.60), upper=(474.14, 542.40), lower=(457.01, 230.40), tape=(448.90, 370.80),
            low_path=[(440, 166), (440, 200), (424, 232), (426.4, 262)], tip=(426.4, 278),
            low_box=(100, 150), full_box=(150, 480)),
    2: dict(full=(532.73, 385.20), upper=(520.11, 548.40), lower=(533.63, 225.60), tape=(557.07, 319.20),
            low_path=[(560, 166), (560, 196), (548, 226), (550.5, 252)], tip=(551.6, 270),
            low_box=(100, 150), full_box=(150, 480)),
    3: dict(full=(505.69, 386.40), upper=(506.59, 517.20), lower=(510.20, 255.60), tape=(504.79, 350.40),
            low_path=[(500, 166), (500, 214), (528, 268), (522, 316)], tip=(520.4, 334),
            low_box=(100, 200), full_box=(140, 480)),
}


def mirror(n, p):
    w = WIRES[n]
    (ux, uy), (lx, ly) = w["upper"], w["lower"]
    return (p[0] + ux - lx, uy - (p[1] - ly))


def path_d(points):
    (x0, y0) = F(*points[0])
    d = f"M{x0:.2f} {y0:.2f}"
    rest = [F(*p) for p in points[1:]]
    if len(rest) == 3:
        d += "C" + " ".join(f"{x:.2f} {y:.2f}" for (x, y) in rest)
    else:
        d += "".join(f"L{x:.2f} {y:.2f}" for (x, y) in rest)
    return d


def wire_stroke(d):
    g, gs, go = GREEN
    return (f'<path d="{d}" fill="none" stroke="{go}" stroke-width="17"/>'
            f'<path d="{d}" fill="none" stroke="{g}" stroke-width="9"/>')


def cut_end(tip_from, tip_to):
    (x0, y0), (x1, y1) = F(*tip_from), F(*tip_to)
    # Copper strands poking out of the cut, fanned a little.
    s = []
    for dx in (-4, 0, 4):
        s.append(f'<path d="M{x0:.2f} {y0:.2f}L{x1 + dx:.2f} {y1:.2f}" stroke="#B8601E" stroke-width="5"/>'
                 f'<path d="M{x0:.2f} {y0:.2f}L{x1 + dx:.2f} {y1:.2f}" stroke="#F2A053" stroke-width="2.5"/>')
    return "".join(s)


def lower_piece(n):
    w = WIRES[n]
    pts = w["low_path"]
    return wire_stroke(path_d(pts)) + cut_end(pts[-1], w["tip"])


def full_wire(n):
    w = WIRES[n]
    low = w["low_path"]
    up = [mirror(n, p) for p in low]
    (tx, ty) = w["tape"]
    # Top terminal down to the upper cut end, across the splice, on to the lower cut end and its terminal.
    a, b = up[-1], low[-1]
    bridge = [a, (a[0] + (tx - a[0]) * 0.8, a[1] - (a[1] - ty) * 0.5), (tx, ty + 16), (tx, ty)]
    bridge2 = [(tx, ty), (tx, ty - 16), (b[0] + (tx - b[0]) * 0.4, b[1] + (ty - b[1]) * 0.4), b]
    ds = [path_d(up), path_d(bridge), path_d(bridge2), path_d(list(reversed(low)))]
    s = [wire_stroke(d) for d in ds]
    x, y = F(tx, ty)
    # The twisted splice.
    s.append(f'<path d="M{x - 9:.2f} {y - 12:.2f}l18 6M{x - 9:.2f} {y - 2:.2f}l18 6M{x - 9:.2f} {y + 8:.2f}l18 6" stroke="#B8601E" stroke-width="4"/>')
    return "".join(s)


def open_box():
    cx, cy = 512, 384
    x0, y0 = cx - BOX_W / 2, 768 - cy - BOX_H / 2
    w, h = BOX_W - 8, BOX_H - 10
    m, ms, mo = METAL
    s = ['<defs><filter id="soot" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>'
         '<linearGradient id="depth" x2="0" y2="1"><stop offset="0" stop-color="#7F93A3" stop-opacity=".45"/>'
         '<stop offset=".12" stop-color="#7F93A3" stop-opacity="0"/></linearGradient></defs>',
         f'<rect x="{x0 + 6}" y="{y0 + 14}" width="{BOX_W - 6}" height="{BOX_H - 14}" rx="28" fill="#30404A" opacity=".25"/>',
         # The box's rim and its side walls, seen a little from above.
         f'<rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="28" fill="{ms}" stroke="{mo}" stroke-width="5"/>',
         f'<rect x="{x0 + 10}" y="{y0 + 10}" width="{w - 20}" height="{h - 20}" rx="20" fill="#97A9B8"/>',
         f'<path d="M{x0 + 12} {y0 + 30}q0-18 18-18h{w - 60}q18 0 18 18" fill="none" stroke="{m}" stroke-width="6" opacity=".8"/>',
         # The back plate, with shade where the walls meet it.
         f'<rect x="{x0 + 22}" y="{y0 + 22}" width="{w - 44}" height="{h - 44}" rx="16" fill="#EEF3F6" stroke="{mo}" stroke-width="3"/>',
         f'<rect x="{x0 + 22}" y="{y0 + 22}" width="{w - 44}" height="{h - 44}" rx="16" fill="url(#depth)"/>',
         f'<path d="M{x0 + 30} {y0 + h - 30}h{w - 60}" stroke="#DCE5EC" stroke-width="8"/>']
    # Cable glands where the two conduits come in, top and bottom.
    for x in (470, 556):
        for y in (y0 + 3, y0 + h - 3):
            s.append(f'<rect x="{x - 17}" y="{y - 9}" width="34" height="18" rx="5" fill="{m}" stroke="{mo}" stroke-width="3"/>'
                     f'<path d="M{x - 8} {y - 9}v18M{x + 8} {y - 9}v18" stroke="{ms}" stroke-width="3"/>')
    # A row of little breakers on a rail, top left.
    s.append(f'<rect x="{x0 + 40}" y="{y0 + 54}" width="236" height="12" rx="4" fill="{ms}" stroke="{mo}" stroke-width="2.5"/>')
    for k, (c, o) in enumerate((BLUE[:3:2], BLUE[:3:2], YELLOW[:3:2], GREEN[:3:2])):
        bx = x0 + 52 + k * 56
        s.append(f'<rect x="{bx}" y="{y0 + 32}" width="46" height="58" rx="8" fill="#FFFFFF" stroke="{mo}" stroke-width="3"/>'
                 f'<rect x="{bx + 15}" y="{y0 + 42}" width="16" height="22" rx="5" fill="{c}" stroke="{o}" stroke-width="2.5"/>'
                 f'<path d="M{bx + 10} {y0 + 78}h26" stroke="#DCE5EC" stroke-width="5"/>')
    # Air slots low on the left and a row of little lamps top right.
    for k in range(5):
        s.append(f'<rect x="{x0 + 190}" y="{y0 + 330 + k * 26}" width="70" height="10" rx="5" fill="#D3DEE6" stroke="#B7C6D1" stroke-width="1.5"/>')
    for k, (c, o) in enumerate(((GREEN[0], GREEN[2]), (YELLOW[0], YELLOW[2]), (BLUE[0], BLUE[2]))):
        s.append(f'<circle cx="{x0 + 500 + k * 34}" cy="{y0 + 58}" r="12" fill="{ms}" stroke="{mo}" stroke-width="2.5"/>'
                 f'<circle cx="{x0 + 500 + k * 34}" cy="{y0 + 58}" r="8" fill="{c}" stroke="{o}" stroke-width="2.5"/>'
                 f'<circle cx="{x0 + 497 + k * 34}" cy="{y0 + 55}" r="2.5" fill="#FFFFFF"/>')
    # A round meter with its needle, top right.
    mx, my = x0 + 656, y0 + 66
    s.append(f'<circle cx="{mx}" cy="{my}" r="34" fill="#FFFFFF" stroke="{mo}" stroke-width="4"/>')
    s.append(f'<path d="M{mx - 24} {my + 6}a24 24 0 0 1 48 0" fill="none" stroke="#DCE5EC" stroke-width="8"/>')
    s.append(f'<path d="M{mx + 10} {my - 16}a24 24 0 0 1 14 22" fill="none" stroke="{RED[0]}" stroke-width="8"/>')
    s.append(f'<path d="M{mx} {my + 8}l-14-20" stroke="#36414A" stroke-width="4"/><circle cx="{mx}" cy="{my + 8}" r="5" fill="#36414A"/>')
    # Corner screws of the back plate.
    for (dx, dy) in ((44, 44), (BOX_W - 60, 44), (44, BOX_H - 66), (BOX_W - 60, BOX_H - 66)):
        if dx == 44 and dy == 44:
            continue  # under the breakers' rail
        s.append(f'<circle cx="{x0 + dx}" cy="{y0 + dy}" r="8" fill="#DCE5EC" stroke="{mo}" stroke-width="2.5"/>'
                 f'<path d="M{x0 + dx - 4} {y0 + dy - 4}l8 8" stroke="{mo}" stroke-width="2.5"/>')
    # The earth bar low on the left, with its striped lead.
    ex, ey = x0 + 48, y0 + h - 70
    s.append(f'<rect x="{ex}" y="{ey}" width="110" height="20" rx="6" fill="#E3B35A" stroke="#8A6422" stroke-width="3"/>')
    for k in range(4):
        s.append(f'<circle cx="{ex + 18 + k * 25}" cy="{ey + 10}" r="5" fill="#F6D58E" stroke="#8A6422" stroke-width="2"/>')
    s.append(f'<path d="M{ex + 18} {ey}c0-30 30-40 40-80" fill="none" stroke="{GREEN[2]}" stroke-width="10"/>'
             f'<path d="M{ex + 18} {ey}c0-30 30-40 40-80" fill="none" stroke="{YELLOW[0]}" stroke-width="6" stroke-dasharray="10 10"/>')
    # Terminal strips: top and bottom, one screw for each wire.
    for (yy, xs) in ((598, [mirror(n, WIRES[n]["low_path"][0])[0] for n in (1, 3, 2)]),
                     (166, [WIRES[n]["low_path"][0][0] for n in (1, 3, 2)])):
        _, sy = F(0, yy)
        s.append(f'<rect x="410" y="{sy - 18}" width="180" height="36" rx="10" fill="#5C6B78" stroke="#36414A" stroke-width="4"/>')
        s.append(f'<path d="M418 {sy - 10}h164" stroke="#7B8A96" stroke-width="4"/>')
        for x in xs:
            s.append(f'<circle cx="{x:.2f}" cy="{sy}" r="11" fill="{m}" stroke="#36414A" stroke-width="3"/>'
                     f'<path d="M{x - 6:.2f} {sy}h12" stroke="#36414A" stroke-width="3"/>')
    # The switch plate at the left, with its slot.
    px, py = F(226, 352)
    s.append(f'<rect x="{px - 56}" y="{py - 104}" width="120" height="220" rx="18" fill="#C9D5DE" opacity=".8"/>')
    s.append(f'<rect x="{px - 60}" y="{py - 110}" width="120" height="220" rx="18" fill="#FFFFFF" stroke="{mo}" stroke-width="4.5"/>')
    s.append(f'<rect x="{px - 12}" y="{py - 58}" width="24" height="116" rx="12" fill="#4A5660" stroke="#2E363D" stroke-width="3"/>')
    s.append(f'<circle cx="{px}" cy="{py - 88}" r="9" fill="#FF6B5E" stroke="#8F2B2E" stroke-width="3"/>')
    s.append(f'<circle cx="{px}" cy="{py + 88}" r="9" fill="#AEBDCB" stroke="#566879" stroke-width="3"/>')
    s.append(f'<path d="M{px - 48} {py - 96}v150" stroke="#EEF3F6" stroke-width="6"/>')
    # The fuse holder at the right: a dark slot between two clips, sooty
    # from the fuse that burnt out in it.
    fx, fy = F(763, 384)
    s.append(f'<rect x="{fx - 46}" y="{fy - 112}" width="100" height="236" rx="18" fill="#C9D5DE" opacity=".8"/>')
    s.append(f'<rect x="{fx - 50}" y="{fy - 118}" width="100" height="236" rx="18" fill="#5C6B78" stroke="#36414A" stroke-width="4.5"/>')
    s.append(f'<rect x="{fx - 36}" y="{fy - 102}" width="72" height="204" rx="12" fill="#36414A"/>')
    for dy in (-96, 96):
        s.append(f'<rect x="{fx - 40}" y="{fy + dy - 8}" width="80" height="16" rx="6" fill="#E3B35A" stroke="#8A6422" stroke-width="3"/>')
    # Soot: scorch round both clips. The smoke over them is a picture of its
    # own, which leaves with the burnt fuse.
    s.append(f'<g filter="url(#soot)" fill="#3A302A">'
             f'<path d="M{fx - 44} {fy - 104}c2-14 14-20 24-14 8-10 26-10 34 0 10-6 24 0 22 14 0 8-10 10-16 8-16 4-42 4-56 0-6 0-8-4-8-8z" opacity=".7"/>'
             f'<path d="M{fx - 42} {fy + 92}c6-8 20-8 28-2 10-6 28-6 36 0 8-4 18 2 16 10-18 6-58 6-80-8z" opacity=".6"/>'
             '</g>')
    for dy in (-96, 96):
        s.append(f'<path d="M{fx - 30} {fy + dy}c8-4 16 4 24 0s16-4 26 0" fill="none" stroke="#4E443E" stroke-width="5" opacity=".75"/>')
    return "\n".join(s)


def fuse_smoke():
    # 80 x 70 over the fuse holder's top clip: two wisps of grey smoke rising
    # from the burnt fuse, each a soft curl with a paler core.
    fx, fy = F(763, 384)
    top = fy - 118
    s = ['<g fill="none" stroke-linecap="round">']
    for (x, h, k) in ((fx - 16, 50, 1), (fx + 12, 40, -1)):
        d = f"M{x} {top - 2}c{-8 * k} -10 {8 * k} -16 0 {-h / 2}s{8 * k} -16 {2 * k} {-h / 2 + 4}"
        s.append(f'<path d="{d}" stroke="#8C8680" stroke-width="11" opacity=".55"/>')
        s.append(f'<path d="{d}" stroke="#C9C4BE" stroke-width="5" opacity=".8"/>')
    s.append('</g>')
    return "\n".join(s)


def switch(up):
    # 80 x 110: the lever of the main switch, up (on) or down (off).
    k = RED if up else METAL
    if up:
        stem = '<path d="M40 100V30" stroke="#2E363D" stroke-width="12"/>'
        knob = f'<rect x="14" y="6" width="52" height="36" rx="14" fill="{k[0]}" stroke="{k[2]}" stroke-width="4.5"/>'
        spark = f'<path d="M44 12l-10 12h8l-4 12 12-14h-8l4-10z" fill="{YELLOW[0]}" stroke="{YELLOW[2]}" stroke-width="2.5"/>'
    else:
        stem = '<path d="M40 10v70" stroke="#2E363D" stroke-width="12"/>'
        knob = f'<rect x="14" y="68" width="52" height="36" rx="14" fill="{GREEN[0]}" stroke="{GREEN[2]}" stroke-width="4.5"/>'
        spark = '<circle cx="40" cy="86" r="8" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
    return stem + knob + spark


def cover():
    cx, cy = 512, 384
    x0, y0 = cx - BOX_W / 2, 768 - cy - BOX_H / 2
    m, ms, mo = METAL
    s = [f'<rect x="{x0 + 6}" y="{y0 + 14}" width="{BOX_W - 6}" height="{BOX_H - 14}" rx="28" fill="#30404A" opacity=".25"/>',
         f'<rect x="{x0}" y="{y0}" width="{BOX_W - 8}" height="{BOX_H - 10}" rx="28" fill="{m}" stroke="{mo}" stroke-width="6"/>',
         f'<rect x="{x0 + 30}" y="{y0 + 30}" width="{BOX_W - 68}" height="{BOX_H - 70}" rx="18" fill="none" stroke="{ms}" stroke-width="6"/>',
         f'<path d="M{x0 + 50} {y0 + 60}v{BOX_H - 160}" stroke="#FFFFFF" stroke-width="10" opacity=".7"/>']
    for (dx, dy) in ((40, 40), (BOX_W - 48, 40), (40, BOX_H - 50), (BOX_W - 48, BOX_H - 50)):
        s.append(f'<circle cx="{x0 + dx}" cy="{y0 + dy}" r="11" fill="{ms}" stroke="{mo}" stroke-width="3"/>'
                 f'<path d="M{x0 + dx - 6} {y0 + dy}h12" stroke="{mo}" stroke-width="3"/>')
    # Two hinges on the left, and vents low on the right.
    for hy in (y0 + 110, y0 + BOX_H - 130):
        s.append(f'<rect x="{x0 + 2}" y="{hy}" width="20" height="56" rx="7" fill="{ms}" stroke="{mo}" stroke-width="4"/>'
                 f'<path d="M{x0 + 12} {hy + 8}v40" stroke="{m}" stroke-width="3"/>')
    for k in range(4):
        vy = y0 + BOX_H - 150 + k * 22
        s.append(f'<rect x="{x0 + BOX_W - 200}" y="{vy}" width="96" height="10" rx="5" fill="{ms}" stroke="{mo}" stroke-width="2"/>')
    s.append(f'<path d="M{x0 + 8} {y0 + BOX_H - 34}q0 14 18 14h{BOX_W - 60}q18 0 18-14" fill="none" stroke="{ms}" stroke-width="6"/>')
    # A big warning lightning bolt in a yellow triangle.
    tx, ty = F(500, 400)
    s.append(f'<path d="M{tx} {ty - 130}l130 220H{tx - 130}z" fill="{YELLOW[0]}" stroke="{YELLOW[2]}" stroke-width="8"/>')
    s.append(f'<path d="M{tx + 14} {ty - 70}l-46 84h36l-18 64 58-92h-36l22-56z" fill="#3A3A44" stroke="#22222A" stroke-width="4"/>')
    # The handle.
    hx, hy = F(828, 384)
    s.append(f'<rect x="{hx - 14}" y="{hy - 50}" width="28" height="100" rx="12" fill="{ms}" stroke="{mo}" stroke-width="5"/>')
    return "\n".join(s)


def main():
    write("science_leboletry_bgk", 1024, 768, background())
    write("fire_bottlek", 160, 170, extinguisher())
    write("sprayk", 90, 170, spray())
    write("viperk", 200, 270, wiper())
    write("sellotape_thumbk", 130, 100, roll())
    write("sellotape_yousk", 60, 26, tape_piece())
    write("fuse_yousk", 64, 190, fuse())
    write("panel00k", 170, 300, panel())
    for n, (w, h, draw) in BURNT_ITEMS.items():
        write(f"dustbin_obj_{n}k", w, h, burnt(w, h, draw()))
    write("dust_bin_back00k", 200, 220, bin_back())
    write("dust_bin_up00k", 200, 220, bin_front())
    for n in SPILLS:
        write(f"liqet_{n}k", 170, 90, spill(n))
        write(f"liqet_dirt_{n}k", 170, 90, spill_dirt(n))
    write("round1k", 150, 150, ring())
    write("fire_tonguek", 64, 64, flame_texture())
    write("soft_puffk", 64, 64, puff_texture())
    write("bg_boxk", 110, 140, wall_box())
    write("popup_bgk", 1024, 768, popup_bg())
    write("box_downk", BOX_W, BOX_H, open_box(), frame_view(512, 384, BOX_W, BOX_H))
    write("box_upk", BOX_W, BOX_H, cover(), frame_view(512, 384, BOX_W, BOX_H))
    write("fuse_smokek", 80, 70, fuse_smoke(), frame_view(763, 384 + 118 + 35 - 8, 80, 70))
    write("On_buttonk", 80, 110, switch(True))
    write("Off_buttonk", 80, 110, switch(False))
    for n, w in WIRES.items():
        lw, lh = w["low_box"]
        write(f"cut_green_vier{n}k", lw, lh, lower_piece(n), frame_view(*w["lower"], lw, lh))
        fw, fh = w["full_box"]
        write(f"full_green_vier0{n}k", fw, fh, full_wire(n), frame_view(*w["full"], fw, fh))


if __name__ == "__main__":
    main()
