"""Every sound in the built assets folder keeps the loudness rule of its
kind, and every looping sound joins its end to its start without a click or
a gap, as the game's MP3 decoder plays it.

Reads the built folder from TAVRELO_ASSET_DIR and the sources (for each
sound's kind) from TAVRELO_ASSET_SOURCE_DIR."""

import array
import ctypes
import ctypes.util
import os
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
    return soundlib.sound_sources(SOURCES)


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
                # The level of the sound's active part, as the build levels it.
                level = soundlib.active_level_of_samples(array.array("h", raw), channels)
                cls.measured[name] = (channels, raw, stats(channels, raw), level)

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
        # reach the ceiling (a lone clap, a sparkle).
        for name, (_, _, (peak, _, _), level) in sorted(self.measured.items()):
            kind = self.sounds[name][0]
            target = soundlib.RMS_TARGET_DB[kind]
            with self.subTest(name=name, kind=kind, level=level, peak=peak):
                self.assertLess(level, target + 2.0)
                if peak < soundlib.PEAK_CEILING_DB - 1.0:
                    self.assertGreater(level, target - 1.5)

    def test_voices_then_cues_sit_above_the_tools_which_share_one_level(self):
        by_kind = {}
        for name, (_, _, _, level) in self.measured.items():
            by_kind.setdefault(self.sounds[name][0], []).append(level)
        median = {kind: statistics.median(levels) for kind, levels in by_kind.items()}
        if "tool" in by_kind:
            self.assertLess(max(by_kind["tool"]) - min(by_kind["tool"]), 2.5)
            for louder in ("voice", "cue"):
                if louder in median:
                    with self.subTest(louder):
                        self.assertGreater(median[louder], median["tool"] + 3.0)
        if "voice" in median and "cue" in median:
            self.assertGreater(median["voice"], median["cue"] + 1.5)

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
