"""Every sound in the built assets folder keeps the loudness rule of its
kind, and every looping sound joins its end to its start without a click or
a gap, as the game's MP3 decoder plays it.

Reads the built folder from TAVRELO_ASSET_DIR and the sources (for each
sound's kind) from TAVRELO_ASSET_SOURCE_DIR."""

import ctypes
import ctypes.util
import glob
import os
import re
import statistics
import subprocess
import sys
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(REPO, "tools"))

import soundlib  # noqa: E402

ASSETS = os.environ.get("TAVRELO_ASSET_DIR", os.path.join(REPO, "build", "release", "assets"))
SOURCES = os.environ.get("TAVRELO_ASSET_SOURCE_DIR", os.path.join(REPO, "assets"))
RATE = 44100


def sound_sources():
    """Returns {name: (kind, loops)} for every sound the sources describe."""
    sounds = {}
    for table in glob.glob(os.path.join(SOURCES, "*", "noises.tsv")):
        for line in open(table, encoding="utf-8"):
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 2 or line.startswith("#"):
                continue
            words = fields[2].split() if len(fields) > 2 else []
            kind = next((w for w in words if w != "loop"), "tool")
            sounds[fields[0]] = (kind, "loop" in words)
    for table in glob.glob(os.path.join(SOURCES, "*", "voices.tsv")):
        for line in open(table, encoding="utf-8"):
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 2 and not line.startswith("#"):
                sounds[fields[0]] = ("voice", False)
    for abc in glob.glob(os.path.join(SOURCES, "*", "tunes", "*.abc")):
        text = open(abc, encoding="utf-8").read()
        kind = re.search(r"^%\s*kind\s+(\S+)", text, re.M)
        name = os.path.splitext(os.path.basename(abc))[0] + ".mp3"
        sounds[name] = (kind.group(1) if kind else "music", bool(re.search(r"^%\s*loop\b", text, re.M)))
    return sounds


class Mpg123:
    """Decodes an MP3 the way the game does: with libmpg123, gapless."""

    ADD_FLAGS, GAPLESS, QUIET = 2, 0x40, 0x20
    ENC_SIGNED_16, MONO, STEREO = 0xD0, 1, 2
    OK, DONE = 0, -12

    def __init__(self):
        name = ctypes.util.find_library("mpg123") or "libmpg123.so.0"
        self.lib = ctypes.CDLL(name)
        self.lib.mpg123_new.restype = ctypes.c_void_p
        self.lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
        for function in ("mpg123_param", "mpg123_open", "mpg123_read", "mpg123_close", "mpg123_delete",
                         "mpg123_format_none", "mpg123_format", "mpg123_getformat"):
            getattr(self.lib, function).restype = ctypes.c_int
        self.lib.mpg123_param.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_long, ctypes.c_double]
        self.lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        self.lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                         ctypes.POINTER(ctypes.c_size_t)]
        self.lib.mpg123_format_none.argtypes = [ctypes.c_void_p]
        self.lib.mpg123_format.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_int, ctypes.c_int]
        self.lib.mpg123_getformat.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_long),
                                              ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        self.lib.mpg123_close.argtypes = [ctypes.c_void_p]
        self.lib.mpg123_delete.argtypes = [ctypes.c_void_p]
        self.lib.mpg123_init()

    def decode(self, path):
        """Returns (channels, raw little-endian 16-bit samples)."""
        error = ctypes.c_int()
        handle = self.lib.mpg123_new(None, ctypes.byref(error))
        try:
            self.lib.mpg123_param(handle, self.ADD_FLAGS, self.GAPLESS | self.QUIET, 0.0)
            self.lib.mpg123_format_none(handle)
            self.lib.mpg123_format(handle, RATE, self.MONO | self.STEREO, self.ENC_SIGNED_16)
            if self.lib.mpg123_open(handle, path.encode()) != self.OK:
                raise AssertionError("libmpg123 cannot open %s" % path)
            rate, channels, encoding = ctypes.c_long(), ctypes.c_int(), ctypes.c_int()
            self.lib.mpg123_getformat(handle, ctypes.byref(rate), ctypes.byref(channels), ctypes.byref(encoding))
            chunks, buffer, done = [], ctypes.create_string_buffer(1 << 16), ctypes.c_size_t()
            while True:
                result = self.lib.mpg123_read(handle, buffer, len(buffer), ctypes.byref(done))
                chunks.append(buffer.raw[:done.value])
                if result == self.DONE:
                    break
                if result not in (self.OK, -11):  # -11: the format is known now, keep reading
                    raise AssertionError("libmpg123 failed on %s (%d)" % (path, result))
            self.lib.mpg123_close(handle)
            return channels.value, b"".join(chunks)
        finally:
            self.lib.mpg123_delete(handle)


def stats(channels, raw, *effects):
    out = subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", str(channels), "-",
                          "-n"] + list(effects) + ["stats"], input=raw, stderr=subprocess.PIPE, check=True).stderr
    text = out.decode()
    return (soundlib._stat(text, "Pk lev dB"), soundlib._stat(text, "RMS lev dB"),
            soundlib._stat(text, "Length s"))


def frames(channels, raw):
    count = len(raw) // (2 * channels)
    samples = memoryview(raw).cast("h")
    return [[samples[i * channels + c] for i in range(count)] for c in range(channels)]


class BuiltSoundsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.sounds = sound_sources()
        cls.decoder = Mpg123()
        cls.measured = {}
        for name in cls.sounds:
            path = os.path.join(ASSETS, name)
            if os.path.exists(path):
                channels, raw = cls.decoder.decode(path)
                # The level of the sound itself: silence around it does not count.
                trimmed = stats(channels, raw, *soundlib.TRIM_SILENCE)
                cls.measured[name] = (channels, raw, stats(channels, raw), trimmed)

    def test_every_described_sound_is_built(self):
        missing = sorted(set(self.sounds) - set(self.measured))
        self.assertEqual(missing, [])

    def test_peaks_stay_under_one_decibel_below_full_scale(self):
        for name, (_, _, (peak, _, length), _) in sorted(self.measured.items()):
            with self.subTest(name=name):
                self.assertLess(peak, -1.0)
                self.assertGreater(length, 0.04)

    def test_each_kind_has_its_level(self):
        # A sound may fall short of its target only where its peaks already
        # reach the ceiling (a sparse tick, a clang).
        for name, (_, _, (peak, _, _), (_, rms, _)) in sorted(self.measured.items()):
            kind = self.sounds[name][0]
            target = soundlib.RMS_TARGET_DB[kind]
            with self.subTest(name=name, kind=kind, rms=rms, peak=peak):
                self.assertLess(rms, target + 1.5)
                if peak < soundlib.PEAK_CEILING_DB - 1.0:
                    self.assertGreater(rms, target - 2.5)

    def test_voices_sit_above_tools_and_music(self):
        by_kind = {}
        for name, (_, _, _, (_, rms, _)) in self.measured.items():
            by_kind.setdefault(self.sounds[name][0], []).append(rms)
        voices = statistics.median(by_kind.get("voice", [0]))
        for other in ("tool", "music", "cue"):
            if other in by_kind:
                with self.subTest(other):
                    self.assertGreater(voices, statistics.median(by_kind[other]) + 3.0)

    def test_loops_join_without_a_click_or_a_gap(self):
        for name, (channels, raw, _, _) in sorted(self.measured.items()):
            if not self.sounds[name][1]:
                continue
            with self.subTest(name=name):
                for samples in frames(channels, raw):
                    steps = sorted(abs(samples[i + 1] - samples[i]) for i in range(0, len(samples) - 1, 7))
                    typical = steps[int(len(steps) * 0.99)]
                    join = abs(samples[0] - samples[-1])
                    self.assertLessEqual(join, max(2 * typical, 64), "a click where the loop joins")
                    # No encoder padding: a loop that ends in sound also starts in it.
                    tail = max(abs(s) for s in samples[-441:])
                    head = max(abs(s) for s in samples[:441])
                    if tail > 300:
                        self.assertGreater(head, tail / 20, "a gap where the loop joins")


if __name__ == "__main__":
    unittest.main()
