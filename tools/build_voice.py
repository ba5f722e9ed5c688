#!/usr/bin/env python3
"""Speaks one praise phrase.

    build_voice.py <row file> <out.mp3>

The row file holds one row of a voices.tsv: the name and the phrase,
separated by a tab. festival speaks the phrase with the us-slt-hts voice;
sox then trims the silence around it, raises the pitch a little and
brightens it for a cheerful, child-friendly tone, and the loudness rule
levels it as a voice.
"""

import os
import sys

import soundlib
from soundlib import BuildError, run

# Up two and a half semitones, a touch faster, more presence and air, and a
# little room so the voice does not sound boxed in.
BRIGHTEN = [
    "highpass", "110",
    "pitch", "250",
    "tempo", "-s", "1.04",
    "equalizer", "2800", "1.2q", "+3",
    "treble", "+4", "5000",
    "pad", "0", "0.15",
    "reverb", "12", "50", "30",
]


def read_row(path):
    with open(path, encoding="utf-8") as row_file:
        fields = row_file.read().rstrip("\n").split("\t")
    if len(fields) != 2 or not fields[1].strip():
        raise BuildError("a row needs a name and a phrase")
    return fields[1].strip()


def build(work):
    if len(sys.argv) != 3:
        raise BuildError("usage: build_voice.py <row file> <out.mp3>")
    phrase = read_row(sys.argv[1])
    bright = os.path.join(work, "bright.wav")
    soundlib.speak(phrase, work, bright, BRIGHTEN)
    faded = os.path.join(work, "faded.wav")
    run(["sox", bright, faded, "pad", "0.03", "0", "fade", "0.005", "-0", "0.1"])
    levelled = os.path.join(work, "level.wav")
    soundlib.level(faded, levelled, "voice")
    soundlib.encode(levelled, sys.argv[2], channels=1)


if __name__ == "__main__":
    soundlib.main(build)
