#!/usr/bin/env python3
"""Renders one SVG picture to PNG at the SVG's own size, or at another.

    build_picture.py <picture.svg> <out.png> [<width>x<height>]

The width and height of the SVG are the picture's size in design units (its
hit box), so they must be plain numbers. Parts come from libraries in the same
folder, <use href="parts.svg#id">; rsvg-convert quietly draws nothing for a
part it cannot find, so every such reference is checked first. A size given
after the output draws the same picture scaled to it: one drawing shown under
several names at the sizes their scenes have always had.
"""

import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
SIZE = re.compile(r"^\s*([0-9]*\.?[0-9]+)\s*(px)?\s*$")


class PictureError(Exception):
    pass


def size_of(root, attribute):
    value = root.get(attribute)
    match = SIZE.match(value or "")
    if not match:
        raise PictureError("the <svg> needs a %s in design units, not %r" % (attribute, value))
    return float(match.group(1))


def ids_in(path, cache={}):
    if path not in cache:
        try:
            cache[path] = {el.get("id") for el in ElementTree.parse(path).iter() if el.get("id")}
        except ElementTree.ParseError as error:
            raise PictureError("%s: %s" % (os.path.basename(path), error))
    return cache[path]


def check_parts(svg, root):
    folder = os.path.dirname(svg)
    for element in root.iter():
        href = element.get("href") or element.get(XLINK_HREF)
        if not href or href.startswith("#") or href.startswith("data:"):
            continue
        file_part, _, fragment = href.partition("#")
        if "/" in file_part or "\\" in file_part:
            raise PictureError("%s: parts must come from a file in the same folder" % href)
        library = os.path.join(folder, file_part)
        if not os.path.isfile(library):
            raise PictureError("%s: no such file beside the picture" % href)
        if fragment and fragment not in ids_in(library):
            raise PictureError("%s: %s has no element with the id '%s'" % (href, file_part, fragment))


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        raise PictureError("rsvg-convert wrote no PNG")
    return struct.unpack(">II", header[16:24])


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: build_picture.py <picture.svg> <out.png> [<width>x<height>]")
    svg, out = sys.argv[1], sys.argv[2]
    resize = []
    try:
        try:
            root = ElementTree.parse(svg).getroot()
        except ElementTree.ParseError as error:
            raise PictureError(str(error))
        width, height = size_of(root, "width"), size_of(root, "height")
        if len(sys.argv) == 4:
            match = re.match(r"^([0-9]+)x([0-9]+)$", sys.argv[3])
            if not match:
                raise PictureError("a size is <width>x<height> in whole units, not %r" % sys.argv[3])
            width, height = float(match.group(1)), float(match.group(2))
            resize = ["-w", match.group(1), "-h", match.group(2)]
        check_parts(svg, root)
        tmp = out + ".part"
        result = subprocess.run(["rsvg-convert", "-f", "png", *resize, "-o", tmp, svg],
                                stderr=subprocess.PIPE, text=True)
        if result.returncode != 0:
            raise PictureError("rsvg-convert: %s" % result.stderr.strip())
        expected = (int(round(width)), int(round(height)))
        got = png_size(tmp)
        if abs(got[0] - width) > 1 or abs(got[1] - height) > 1:
            raise PictureError("rendered at %dx%d, expected %dx%d" % (got + expected))
        os.replace(tmp, out)
    except PictureError as error:
        sys.stderr.write("%s: %s\n" % (os.path.basename(svg), error))
        sys.exit(1)


if __name__ == "__main__":
    main()
