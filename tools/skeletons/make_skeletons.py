#!/usr/bin/env python3
"""Writes the game's skeletons: for each figure its parts page (SVG), atlas and
data, into assets/shell and assets/common. Run it again after changing a part
or an animation here; the asset build then renders the pages.

    tools/skeletons/make_skeletons.py [figure...]
"""

import os
import sys

import pig as p
from rig import Figure, alpha, attachments, build, rotate, scale, translate

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))


# --- the pig's rig ------------------------------------------------------------------

def pig_rig(name, size=1.0, dirty=False, work_clothes=False):
    """The one pig: bones, and slots in drawing order. size scales the whole
    figure about its feet."""
    f = Figure(name, p.DEFS)
    g = p.GROUND
    f.bone("root", None, (0, g), scale=(size, size))
    f.bone("shadow", "root", (0, g))
    f.bone("hips", "root", (0, g))                 # the whole pig moves, jumps and lands with it
    f.bone("leg_left", "hips", (-42, 268), length=68)
    f.bone("leg_right", "hips", (42, 268), length=68)
    f.bone("body", "hips", (0, 286), length=190)  # breathes about the bottom of the trousers
    f.bone("tail", "body", (-84, 236), length=40)
    f.bone("arm_left", "body", (-54, 104), length=100)
    f.bone("arm_right", "body", (56, 108), length=120)
    f.bone("head", "body", (0, 92), length=200)
    f.bone("ear_left", "head", (-86, -76), length=70)
    f.bone("ear_right", "head", (86, -76), length=70)
    f.bone("eye_left", "head", (-52, -16))
    f.bone("eye_right", "head", (52, -16))
    f.bone("brow_left", "head", (-53, -50))
    f.bone("brow_right", "head", (53, -50))
    f.bone("snout", "head", (0, 16))
    f.bone("mouth", "head", (0, 58))

    f.slot("shadow", "shadow", "shadow", svg=p.shadow())
    f.slot("tail", "tail", "tail", svg=p.tail())
    f.slot("leg_left", "leg_left", "leg_left", svg=p.leg(1))
    f.slot("leg_right", "leg_right", "leg_right", svg=p.leg(-1))
    f.slot("boot_left", "leg_left", "boot_left", svg=p.boot(-1))
    f.slot("boot_right", "leg_right", "boot_right", svg=p.boot(1))
    if dirty:
        f.slot("mud_boot_left", "leg_left", "mud_boot_left", svg=p.mud_boot(-1))
        f.slot("mud_boot_right", "leg_right", "mud_boot_right", svg=p.mud_boot(1))
    f.slot("arm_left", "arm_left", "arm_left", svg=p.arm_left())
    if work_clothes:
        f.slot("wrench", "arm_right", "wrench", svg=p.wrench())
    f.slot("arm_right", "arm_right", "arm_right", svg=p.arm_right())
    if dirty:
        f.slot("mud_arm_left", "arm_left", "mud_arm_left", svg=p.mud_arm_left())
        f.slot("mud_arm_right", "arm_right", "mud_arm_right", svg=p.mud_arm_right())
    f.slot("shirt", "body", "shirt", svg=p.shirt())
    f.slot("overalls", "body", "overalls", svg=p.overalls())
    if work_clothes:
        f.slot("tool_belt", "body", "tool_belt", svg=p.tool_belt())
    if dirty:
        f.slot("mud_body", "body", "mud_body", svg=p.mud_body())
    f.slot("ear_left", "ear_left", "ear_left", svg=p.ear(1))
    f.slot("ear_right", "ear_right", "ear_right", svg=p.ear(-1))
    f.slot("head", "head", "head", svg=p.head(hair=not work_clothes))
    if work_clothes:
        f.slot("cap", "head", "cap", svg=p.cap())
    f.slot("eye_left", "eye_left", "eye_left", svg=p.eye(-52))
    f.slot("eye_right", "eye_right", "eye_right", svg=p.eye(52))
    f.slot("eyelid_left", "eye_left", None)
    f.slot("eyelid_right", "eye_right", None)
    for side, x in (("left", -52), ("right", 52)):
        f.part(f"eyelid_half_{side}", f"eye_{side}", p.lid(x, closed=False))
        f.part(f"eyelid_closed_{side}", f"eye_{side}", p.lid(x, closed=True))
    f.slot("brow_left", "brow_left", "brow_left", svg=p.brow(1))
    f.slot("brow_right", "brow_right", "brow_right", svg=p.brow(-1))
    f.slot("mouth", "mouth", "mouth", svg=p.mouth())
    f.slot("snout", "snout", "snout", svg=p.snout())
    if dirty:
        f.slot("mud_head", "head", "mud_head", svg=p.mud_head())
        f.slot("mud_snout", "snout", "mud_snout", svg=p.mud_snout())
    return f


def blink(at, length):
    """Eyelids down and up again, starting at `at`, taking `length` seconds."""
    q = length / 4
    keys = attachments((0, None), (at, "eyelid_half_{s}"), (at + q, "eyelid_closed_{s}"),
                       (at + 2.5 * q, "eyelid_half_{s}"), (at + length, None))
    out = {}
    for side in ("left", "right"):
        out[f"eyelid_{side}"] = {"attachment": [
            {"time": k["time"], "name": k["name"].format(s=side) if k["name"] else None} for k in keys]}
    return out


def brows_with_blink(at, length):
    return {f"brow_{s}": {"translate": translate((0, 0, 0), (at, 0, 0), (at + length / 2, 0, -3),
                                                 (at + length, 0, 0))} for s in ("left", "right")}


def breathing(period, cycles, depth=0.025):
    """The body swells and the head rides on it, `cycles` times."""
    body, head = [], []
    for i in range(cycles):
        t = i * period
        body += [(t, 1, 1), (t + period / 2, 1 + depth / 3, 1 + depth)]
        head += [(t, 0, 0), (t + period / 2, 0, 4)]
    body.append((cycles * period, 1, 1))
    head.append((cycles * period, 0, 0))
    return {"body": {"scale": scale(*body)}, "head": {"translate": translate(*head)}}


def merge(*parts):
    out = {}
    for part in parts:
        for target, lines in part.items():
            out.setdefault(target, {}).update(lines)
    return out


def idle(d, wave=True):
    """A happy idle of length d: breathes twice, sways its head, flicks its
    ears and tail, blinks, and (with wave) waves its raised hand."""
    bones = merge(
        breathing(d / 2, 2),
        {"head": {"rotate": rotate((0, -4), (d * 0.25, 2), (d * 0.5, -4), (d * 0.75, 3), (d, -4))}},
        {"ear_left": {"rotate": rotate((0, 0), (d * 0.3, 0), (d * 0.36, -9), (d * 0.44, 2), (d * 0.5, 0), (d, 0))},
         "ear_right": {"rotate": rotate((0, 0), (d * 0.55, 0), (d * 0.6, 9), (d * 0.68, -2), (d * 0.74, 0), (d, 0))}},
        {"tail": {"rotate": rotate((0, 0), (d * 0.2, 14), (d * 0.4, -6), (d * 0.6, 12), (d * 0.8, -4), (d, 0))}},
        {"arm_left": {"rotate": rotate((0, 0), (d * 0.5, -5), (d, 0))}},
        brows_with_blink(d * 0.7, d * 0.06),
    )
    if wave:
        w = d * 0.12
        bones["arm_right"] = {"rotate": rotate((0, 0), (w, 12), (2 * w, -6), (3 * w, 12), (4 * w, -6), (5 * w, 0),
                                               (d, 0))}
    return bones, blink(d * 0.7, d * 0.06)


# --- the figures ------------------------------------------------------------------

def make_pig():
    f = pig_rig("Pig")
    bones, slots = idle(2.4)
    f.animation("normal_animation", bones, slots, duration=2.4)
    return f, "shell"


def make_dirty_pig():
    # Sized for the splash: the title sits above it.
    f = pig_rig("Pig_Dirt", size=0.72, dirty=True)

    # The jump: in from beyond the right edge in one leap, landing at 0.42 s
    # of its own time, squashing, and settling by 0.6 s into the first pose of
    # "Normal".
    land, start_x, top = 0.42, 980, 200
    arc = []
    for i in range(8):
        t = land * i / 7
        u = i / 7
        arc.append((t, start_x * (1 - u), 4 * top * u * (1 - u) + 80 * (1 - u), "linear"))
    arc += [(land + 0.06, 0, 0), (land + 0.12, 0, 10), (0.6, 0, 0)]
    bones = {
        "hips": {"translate": translate(*arc),
                 "rotate": rotate((0, -18), (land * 0.6, -8), (land, 6), (land + 0.08, -2), (0.6, 0))},
        "body": {"scale": scale((0, 0.96, 1.06), (land - 0.02, 1, 1.04), (land + 0.03, 1.14, 0.84),
                                (land + 0.1, 0.96, 1.06), (0.6, 1, 1))},
        "leg_left": {"translate": translate((0, 0, 24), (land - 0.06, 0, 18), (land, 0, 0), (0.6, 0, 0)),
                     "rotate": rotate((0, 20), (land - 0.04, 10), (land, 0), (0.6, 0))},
        "leg_right": {"translate": translate((0, 0, 18), (land - 0.06, 0, 14), (land, 0, 0), (0.6, 0, 0)),
                      "rotate": rotate((0, -14), (land - 0.04, -8), (land, 0), (0.6, 0))},
        "arm_left": {"rotate": rotate((0, 70), (land * 0.5, 90), (land, 30), (land + 0.1, -8), (0.6, 0))},
        "arm_right": {"rotate": rotate((0, -12), (land * 0.5, -18), (land, -6), (land + 0.1, 6), (0.6, 0))},
        "head": {"rotate": rotate((0, 8), (land, -6), (land + 0.1, 3), (0.6, -4)),
                 "translate": translate((0, 0, 6), (land, 0, -8), (land + 0.1, 0, 4), (0.6, 0, 0))},
        "ear_left": {"rotate": rotate((0, 24), (land * 0.5, 30), (land, -14), (land + 0.1, 6), (0.6, 0))},
        "ear_right": {"rotate": rotate((0, -24), (land * 0.5, -30), (land, 14), (land + 0.1, -6), (0.6, 0))},
        "mouth": {"scale": scale((0, 1.1, 1.35), (land, 1.1, 1.4), (land + 0.1, 1, 1), (0.6, 1, 1))},
        "tail": {"rotate": rotate((0, 30), (land, -20), (land + 0.1, 10), (0.6, 0))},
        "shadow": {"scale": scale((0, 0.3, 0.3), (land, 1, 1), (land + 0.03, 1.12, 1.05), (0.6, 1, 1))},
    }
    slots = {"shadow": {"alpha": alpha((0, 0), (land * 0.5, 0.3), (land, 1))}}
    f.animation("jump", bones, slots, duration=0.6)

    # Normal: a proud, muddy idle (its time runs slowly on the splash).
    bones, slots = idle(1.2)
    f.animation("Normal", bones, slots, duration=1.2)
    return f, "shell"


def make_working_pig():
    f = pig_rig("toy_fixing_pig", work_clothes=True)
    d = 1.6
    bones, slots = idle(d, wave=False)
    # Lively: taps the wrench in the air, nods along and taps a foot.
    tap = d / 8
    bones["arm_right"] = {"rotate": rotate(*[(i * tap, (-14 if i % 2 else 4)) for i in range(8)], (d, 4))}
    bones["arm_right"]["rotate"][0]["angle"] = 4
    bones["leg_right"] = {"rotate": rotate((0, 0), (d * 0.5, 0), (d * 0.56, -10), (d * 0.62, 0), (d * 0.68, -10),
                                           (d * 0.74, 0), (d, 0))}
    bones["hips"] = {"translate": translate((0, 0, 0), (d / 4, 0, 6), (d / 2, 0, 0), (3 * d / 4, 0, 6), (d, 0, 0))}
    f.animation("normal_animation", bones, slots, duration=d)

    # A cheer for a job well done: arms up, a hop.
    h = 1.0
    cheer = merge(
        {"hips": {"translate": translate((0, 0, 0), (0.15, 0, -10), (0.4, 0, 60), (0.6, 0, 0), (0.7, 0, -6),
                                         (h, 0, 0))}},
        {"body": {"scale": scale((0, 1, 1), (0.15, 1.08, 0.9), (0.35, 0.96, 1.06), (0.6, 1.1, 0.9), (0.75, 1, 1),
                                 (h, 1, 1))}},
        {"arm_left": {"rotate": rotate((0, 0), (0.3, 62), (0.5, 50), (0.7, 62), (h, 0))},
         "arm_right": {"rotate": rotate((0, 0), (0.3, -22), (0.5, -10), (0.7, -22), (h, 0))},
         "leg_left": {"translate": translate((0, 0, 0), (0.3, 0, 14), (0.55, 0, 0), (h, 0, 0))},
         "leg_right": {"translate": translate((0, 0, 0), (0.35, 0, 14), (0.6, 0, 0), (h, 0, 0))},
         "mouth": {"scale": scale((0, 1, 1), (0.3, 1.1, 1.35), (0.7, 1.1, 1.35), (h, 1, 1))},
         "head": {"rotate": rotate((0, 0), (0.3, -6), (0.7, 4), (h, 0))}},
    )
    f.animation("cheer", cheer, duration=h)
    return f, "common"


def make_blinking_chick():
    from chick import chick_rig
    f = chick_rig()
    d = 2.0
    bones = {
        "body": {"scale": scale((0, 1, 1), (0.25, 1.05, 0.95), (0.5, 0.98, 1.03), (0.75, 1, 1), (1.25, 1.05, 0.95),
                                (1.5, 0.98, 1.03), (1.75, 1, 1), (d, 1, 1))},
        "face": {"rotate": rotate((0, 0), (0.5, -6), (1.0, 0), (1.5, 6), (d, 0)),
                 "translate": translate((0, 0, 0), (0.5, -3, 2), (1.0, 0, 0), (1.5, 3, 2), (d, 0, 0))},
        "wing_left": {"rotate": rotate((0, 0), (0.9, 0), (1.0, 28), (1.1, 4), (1.2, 28), (1.32, 0), (d, 0))},
        "wing_right": {"rotate": rotate((0, 0), (0.9, 0), (1.0, -28), (1.1, -4), (1.2, -28), (1.32, 0), (d, 0))},
        "tuft": {"rotate": rotate((0, 0), (0.3, 10), (0.8, -8), (1.3, 10), (1.8, -8), (d, 0))},
        "foot_right": {"rotate": rotate((0, 0), (1.4, 0), (1.5, -16), (1.6, 0), (d, 0))},
    }
    slots = {}
    for side in ("left", "right"):
        keys = [(0, None)]
        for at in (0.55, 1.6):
            keys += [(at, f"eyelid_half_{side}"), (at + 0.04, f"eyelid_closed_{side}"),
                     (at + 0.1, f"eyelid_half_{side}"), (at + 0.14, None)]
        slots[f"eyelid_{side}"] = {"attachment": attachments(*keys)}
    f.animation("Blink", bones, slots, duration=d)
    return f, "shell"


FIGURES = {
    "Pig": make_pig,
    "Pig_Dirt": make_dirty_pig,
    "toy_fixing_pig": make_working_pig,
    "Blink_Spine": make_blinking_chick,
}


def main(names):
    for name in names or FIGURES:
        figure, folder = FIGURES[name]()
        build(figure, os.path.join(ROOT, "assets", folder))
        print(f"{name}: assets/{folder}/{name}.json, .atlas, {name}_parts.svg")


if __name__ == "__main__":
    main(sys.argv[1:])
