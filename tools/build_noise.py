#!/usr/bin/env python3
"""Builds one tool noise or cue from its recipe.

    build_noise.py <row file> <out.mp3>

The row file holds one row of a noises.tsv: the name, the recipe and
optionally the loudness kind with "loop" after it, separated by tabs. The recipe language is described
in assets/README.md ("Noises and cues"); in short:

    recipe  = layer { " & " layer } [ " > " effects ]
    layer   = segment { " ; " segment }
    segment = sox effects run on nothing, e.g. "synth 0.1 pinknoise fade 0 0.1 0.05",
              or say "<phrase>" and sox effects run on the spoken phrase

Segments of a layer play one after the other, layers play together, and the
effects after ">" apply to the mix.
"""

import os
import shlex
import sys

import soundlib
from soundlib import BuildError, RATE, run

KINDS = ("tool", "cue", "fx")
OPERATORS = ("&", ";", ">")


def parse(recipe):
    """Returns ([[segment tokens, ...] per layer], master effect tokens)."""
    try:
        tokens = shlex.split(recipe)
    except ValueError as error:
        raise BuildError("recipe: %s" % error)
    layers, master = [[[]]], None
    for token in tokens:
        if master is not None:
            if token in OPERATORS:
                raise BuildError("recipe: nothing may follow the effects after '>' but effects")
            master.append(token)
        elif token == "&":
            layers.append([[]])
        elif token == ";":
            layers[-1].append([])
        elif token == ">":
            master = []
        else:
            layers[-1][-1].append(token)
    for layer in layers:
        for segment in layer:
            if not segment:
                raise BuildError("recipe: empty segment (two operators in a row, or one at an end)")
    if master == []:
        raise BuildError("recipe: '>' with no effects after it")
    return layers, master or []


def render(layers, master, work):
    layer_files = []
    for i, layer in enumerate(layers):
        segment_files = []
        for j, segment in enumerate(layer):
            path = os.path.join(work, "seg-%d-%d.wav" % (i, j))
            if segment[0] == "say":
                if len(segment) < 2 or not segment[1].strip():
                    raise BuildError("recipe: 'say' needs a phrase")
                soundlib.speak(segment[1], work, path, segment[2:])
            else:
                run(["sox", "-n", "-r", str(RATE), "-c", "1", "-b", "24", path] + segment)
            segment_files.append(path)
        if len(segment_files) == 1:
            layer_files.append(segment_files[0])
        else:
            path = os.path.join(work, "layer-%d.wav" % i)
            run(["sox"] + segment_files + [path])
            layer_files.append(path)
    mix = os.path.join(work, "mix.wav")
    if len(layer_files) == 1:
        run(["sox", layer_files[0], mix] + master)
    else:
        # Mixed first, then the effects: sox would take the length that an
        # effect such as "fade ... -0 ..." needs from the first input only.
        mixed = os.path.join(work, "layers.wav")
        run(["sox", "-m"] + layer_files + [mixed])
        run(["sox", mixed, mix] + master)
    return mix


def read_row(path):
    with open(path, encoding="utf-8") as row_file:
        fields = row_file.read().rstrip("\n").split("\t")
    if len(fields) not in (2, 3):
        raise BuildError("a row needs a name, a recipe and optionally a kind")
    words = fields[2].split() if len(fields) == 3 else []
    loop = "loop" in words
    words = [word for word in words if word != "loop"]
    if len(words) > 1 or (words and words[0] not in KINDS):
        raise BuildError("the kind '%s' is not one of %s, optionally with 'loop'" % (fields[2], ", ".join(KINDS)))
    return fields[1], (words[0] if words else "tool"), loop


def build(work):
    if len(sys.argv) != 3:
        raise BuildError("usage: build_noise.py <row file> <out.mp3>")
    recipe, kind, loop = read_row(sys.argv[1])
    layers, master = parse(recipe)
    mix = render(layers, master, work)
    if loop:
        looped = os.path.join(work, "loop.wav")
        soundlib.make_loop(mix, looped)
        mix = looped
    levelled = os.path.join(work, "level.wav")
    soundlib.level(mix, levelled, kind)
    soundlib.encode(levelled, sys.argv[2], channels=1)


if __name__ == "__main__":
    soundlib.main(build)
