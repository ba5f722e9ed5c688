#!/usr/bin/env python3
"""Speaks one praise phrase.

    build_voice.py <row file> <out.mp3>

The row file holds one row of a voices.tsv: the name and the phrase,
separated by a tab. festival speaks the phrase with the us-slt-hts voice;
sox then trims the silence around it, slows it, raises the pitch a little
and brightens it for a cheerful, child-friendly tone that a small child
follows, ends it cleanly, and the loudness rule levels it as a voice.
"""

import os
import sys

import soundlib
from soundlib import BuildError, run

# A little slower, so that every sound of the word is heard; up one and a
# half semitones and more presence and air, for a bright, friendly voice. No
# room echo: it blurred the ends of short words ("great" was heard as
# "good", "perfect" as "excellent"). Higher pitch shifts did the same.
BRIGHTEN = [
    "highpass", "100",
    "pitch", "150",
    "tempo", "-s", "0.86",
    "equalizer", "3000", "1.5q", "+3",
    "treble", "+3", "6000",
    "pad", "0", "0.12",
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
    # A short fade after the word, into the silence that follows it, so the
    # last consonant stays whole.
    run(["sox", bright, faded, "pad", "0.03", "0", "fade", "0.005", "-0", "0.03"])
    levelled = os.path.join(work, "level.wav")
    soundlib.level(faded, levelled, "voice")
    soundlib.encode(levelled, sys.argv[2], channels=1)


if __name__ == "__main__":
    soundlib.main(build)
