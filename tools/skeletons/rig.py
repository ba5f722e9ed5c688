"""Turns a figure drawn as separate parts into a skeleton: a parts page (SVG),
its atlas and the skeleton data (JSON), in the formats of assets/README.md.

A figure is drawn in one coordinate system (SVG units, y down), as if it stood
still in its set-up pose. Each bone has a joint in that system; each slot hangs
a part (an SVG fragment in the same system) on a bone. The page packs the parts
side by side; a region's pivot is its bone's joint, so the engine puts every
part back exactly where it was drawn, and moves it with its bone.
"""

import json
import os
import subprocess
import tempfile

PAD = 3          # clear pixels around each part on the page
PAGE_WIDTH = 1024
CANVAS = (-500, -600, 1000, 1100)  # where parts are measured: x, y, width, height


class Bone:
    def __init__(self, name, parent, joint, rotation=0.0, scale=(1.0, 1.0), length=0.0):
        self.name, self.parent, self.joint = name, parent, joint
        self.rotation, self.scale, self.length = rotation, scale, length


class Slot:
    def __init__(self, name, bone, attachment, color=None):
        self.name, self.bone, self.attachment, self.color = name, bone, attachment, color


class Figure:
    """Bones (parents first), slots (drawing order), parts (region name ->
    (bone, svg)) and animations (in data order)."""

    def __init__(self, name, defs=""):
        self.name = name
        self.defs = defs
        self.bones = []
        self.slots = []
        self.parts = {}
        self.animations = []

    def bone(self, name, parent, joint, **kw):
        self.bones.append(Bone(name, parent, joint, **kw))

    def bone_of(self, name):
        return next(b for b in self.bones if b.name == name)

    def part(self, name, bone, svg):
        self.parts[name] = (bone, svg)

    def slot(self, name, bone, attachment, color=None, svg=None):
        """A slot; with svg, also the part it shows, named after the attachment."""
        if svg is not None:
            self.part(attachment, bone, svg)
        self.slots.append(Slot(name, bone, attachment, color))

    def animation(self, name, bones=None, slots=None, duration=None):
        entry = {"name": name}
        if duration is not None:
            entry["duration"] = round(duration, 4)
        if bones:
            entry["bones"] = bones
        if slots:
            entry["slots"] = slots
        self.animations.append(entry)


# --- keys -----------------------------------------------------------------------

def rotate(*pairs, curve="smooth"):
    """rotate((0, 0), (0.5, 10), ...): angle keys, smooth unless a key says."""
    return [_key(p, ("angle",), curve) for p in pairs]


def translate(*triples, curve="smooth"):
    return [_key(p, ("x", "y"), curve) for p in triples]


def scale(*triples, curve="smooth"):
    return [_key(p, ("x", "y"), curve) for p in triples]


def alpha(*pairs, curve="linear"):
    return [_key(p, ("alpha",), curve) for p in pairs]


def attachments(*pairs):
    return [{"time": round(t, 4), "name": n} for t, n in pairs]


def _key(values, names, curve):
    key = {"time": round(values[0], 4)}
    for name, value in zip(names, values[1:len(names) + 1]):
        key[name] = round(value, 3)
    if len(values) > len(names) + 1:
        curve = values[len(names) + 1]
    if curve != "linear":
        key["curve"] = curve
    return key


# --- building ----------------------------------------------------------------------

SVG_HEAD = ('<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}" '
            'stroke-linejoin="round" stroke-linecap="round">')


def _measure(figure, svg, workdir):
    x0, y0, w, h = CANVAS
    path = os.path.join(workdir, "part")
    with open(path + ".svg", "w") as out:
        out.write(SVG_HEAD.format(w=w, h=h, vb=f"{x0} {y0} {w} {h}"))
        out.write(f"<defs>{figure.defs}</defs>{svg}</svg>")
    subprocess.run(["rsvg-convert", "-o", path + ".png", path + ".svg"], check=True)
    box = subprocess.run(["identify-im6.q16", "-format", "%@", path + ".png"], check=True,
                         capture_output=True, text=True).stdout.strip()
    size, px, py = box.split("+")
    bw, bh = (int(v) for v in size.split("x"))
    if bw >= w - 2 or bh >= h - 2:
        raise SystemExit(f"{figure.name}: a part reaches the edge of the measuring canvas")
    return x0 + int(px), y0 + int(py), bw, bh


def build(figure, folder, page_name=None):
    page_name = page_name or figure.name + "_parts"
    with tempfile.TemporaryDirectory() as workdir:
        boxes = {name: _measure(figure, svg, workdir) for name, (_, svg) in figure.parts.items()}

    # Shelf packing, tallest first.
    order = sorted(figure.parts, key=lambda n: (-boxes[n][3], n))
    places, x, y, shelf = {}, 0, 0, 0
    for name in order:
        w, h = boxes[name][2] + 2 * PAD, boxes[name][3] + 2 * PAD
        if x + w > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        places[name] = (x, y, w, h)
        x, shelf = x + w, max(shelf, h)
    page_height = (y + shelf + 7) // 8 * 8

    # The page: every part moved into its region.
    body = []
    for name in figure.parts:
        bx, by, _, _ = boxes[name]
        rx, ry, _, _ = places[name]
        body.append(f'<g id="{name}" transform="translate({rx + PAD - bx} {ry + PAD - by})">'
                    f'{figure.parts[name][1]}</g>')
    with open(os.path.join(folder, page_name + ".svg"), "w") as out:
        out.write(SVG_HEAD.format(w=PAGE_WIDTH, h=page_height, vb=f"0 0 {PAGE_WIDTH} {page_height}") + "\n")
        out.write(f"<!-- {figure.name}: body parts, one region each; see {figure.name}.atlas -->\n")
        out.write(f"<defs>{figure.defs}</defs>\n")
        out.write("\n".join(body) + "\n</svg>\n")

    # The atlas: regions with their bone's joint as the pivot.
    lines = [f"# {figure.name}: the regions of its parts page", f"page {page_name}.png",
             f"size {PAGE_WIDTH} {page_height}", "#      name                 x    y    w    h  pivot-x pivot-y"]
    for name in figure.parts:
        bone = figure.bone_of(figure.parts[name][0])
        bx, by, _, _ = boxes[name]
        rx, ry, w, h = places[name]
        px, py = bone.joint[0] - bx + PAD, bone.joint[1] - by + PAD
        lines.append(f"region {name:<20} {rx:4} {ry:4} {w:4} {h:4} {px:7.1f} {py:7.1f}")
    with open(os.path.join(folder, figure.name + ".atlas"), "w") as out:
        out.write("\n".join(lines) + "\n")

    # The data: bones relative to their parents (y up), slots, animations.
    bones = []
    for bone in figure.bones:
        entry = {"name": bone.name}
        if bone.parent:
            parent = figure.bone_of(bone.parent)
            entry["parent"] = bone.parent
            entry["x"] = round(bone.joint[0] - parent.joint[0], 2)
            entry["y"] = round(parent.joint[1] - bone.joint[1], 2)
        if bone.rotation:
            entry["rotation"] = bone.rotation
        if bone.scale != (1.0, 1.0):
            entry["scaleX"], entry["scaleY"] = bone.scale
        if bone.length:
            entry["length"] = bone.length
        bones.append(entry)
    slots = []
    for slot in figure.slots:
        entry = {"name": slot.name, "bone": slot.bone, "attachment": slot.attachment}
        if slot.color:
            entry["color"] = slot.color
        slots.append(entry)
    data = {"skeleton": figure.name, "bones": bones, "slots": slots, "animations": figure.animations}
    with open(os.path.join(folder, figure.name + ".json"), "w") as out:
        out.write(_dump(data) + "\n")


def _dump(data):
    """JSON with one bone, slot or key a line: readable, and small diffs."""
    def inline(value):
        return json.dumps(value, separators=(", ", ": "))

    out = ["{", f'  "skeleton": {inline(data["skeleton"])},', '  "bones": [']
    out.append(",\n".join("    " + inline(b) for b in data["bones"]) + "\n  ],")
    out.append('  "slots": [')
    out.append(",\n".join("    " + inline(s) for s in data["slots"]) + "\n  ],")
    out.append('  "animations": [')
    animations = []
    for animation in data["animations"]:
        parts = [f'    {{"name": {inline(animation["name"])}']
        if "duration" in animation:
            parts[0] += f', "duration": {animation["duration"]}'
        for group in ("bones", "slots"):
            if group not in animation:
                continue
            targets = []
            for target, lines in animation[group].items():
                timelines = []
                for kind, keys in lines.items():
                    rows = ",\n".join("            " + inline(k) for k in keys)
                    timelines.append(f'          "{kind}": [\n{rows}\n          ]')
                targets.append(f'        "{target}": {{\n' + ",\n".join(timelines) + "\n        }")
            parts.append(f'      "{group}": {{\n' + ",\n".join(targets) + "\n      }")
        animations.append(",\n".join(parts) + "\n    }")
    out.append(",\n".join(animations) + "\n  ]")
    out.append("}")
    return "\n".join(out)
