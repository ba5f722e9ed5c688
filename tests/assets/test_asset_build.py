"""The asset build: a small asset tree is configured and built like the game's,
and the tools are checked on the inputs they must refuse."""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest
import zlib

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS = os.path.join(REPO, "tools")
sys.path.insert(0, TOOLS)

import build_noise  # noqa: E402
import soundlib  # noqa: E402

PARTS = """<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <defs><circle id="dot" r="20" fill="#FF6B5E" stroke="#8F2B2E" stroke-width="4"/></defs>
</svg>
"""
HAT = """<svg xmlns="http://www.w3.org/2000/svg" width="80" height="64" viewBox="0 0 80 64">
  <use href="parts.svg#dot" x="40" y="32"/>
</svg>
"""
MARK = """<svg xmlns="http://www.w3.org/2000/svg" width="48" height="40" viewBox="0 0 48 40">
  <rect x="4" y="4" width="40" height="32" rx="8" fill="#58B7F2" stroke="#1F5591" stroke-width="4"/>
</svg>
"""
TUNE = """X:1
T:Chime
% kind cue
M:4/4
L:1/8
Q:1/4=120
K:C
c2e2g2c'2 |]
"""
NOISES = ("# a comment, then a blank line\n\n"
          "a b's pop.mp3\tsynth 0.06 sine 900-400 fade l 0 0.06 0.05\tcue\n"
          "hiss loop.mp3\tsynth 1 pinknoise highpass 2000 & synth 1 brownnoise gain -10\ttool loop\n")
VOICES = "well done.mp3\tWell done!\n"


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def png_size(path):
    with open(path, "rb") as png:
        return struct.unpack(">II", png.read(24)[16:24])


def alpha_at(path, x, y):
    """Reads one pixel's alpha from an 8-bit RGBA PNG such as rsvg-convert writes."""
    with open(path, "rb") as png:
        data = png.read()
    width, height, depth, colour = struct.unpack(">IIBB", data[16:26])
    assert (depth, colour) == (8, 6), "not 8-bit RGBA"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw, stride, previous = zlib.decompress(idat), width * 4, bytearray(width * 4)
    for row in range(y + 1):
        kind, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 0xFF
        previous = line
    return previous[x * 4 + 3]


class AssetTree:
    """A throwaway project that includes the real asset build."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="tavrelo-assets-")
        self.sources = os.path.join(self.root, "assets")
        self.build = os.path.join(self.root, "build")
        self.out = os.path.join(self.build, "assets")
        write(os.path.join(self.root, "CMakeLists.txt"), textwrap.dedent("""\
            cmake_minimum_required(VERSION 3.25)
            project(asset_tree NONE)
            set(TAVRELO_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
            set(TAVRELO_ASSET_SOURCE_DIR ${CMAKE_SOURCE_DIR}/assets CACHE PATH "")
            include(%s/cmake/Assets.cmake)
            """ % REPO))

    def add(self, relative, text):
        write(os.path.join(self.sources, relative), text)

    def configure(self):
        return subprocess.run(["cmake", "-G", "Ninja", "-S", self.root, "-B", self.build],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def ninja(self):
        return subprocess.run(["ninja", "-j", "4", "-C", self.build], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True)

    def mtimes(self):
        return {name: os.stat(os.path.join(self.out, name)).st_mtime_ns for name in os.listdir(self.out)}

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class BuildTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = AssetTree()
        cls.tree.add("one/parts.svg", PARTS)
        cls.tree.add("one/Pig's hat.svg", HAT)
        cls.tree.add("one/big box.plist", "<plist/>\n")
        cls.tree.add("one/tunes/chime one.abc", TUNE)
        cls.tree.add("one/noises.tsv", NOISES)
        cls.tree.add("two/voices.tsv", VOICES)
        cls.tree.add("two/fonts.tsv", "Game Font.ttf\tQuicksand-Bold.ttf\n")
        cls.tree.add("two/one_picture/mark.svg", MARK)
        cls.tree.add("two/one_picture/mark.names", "first mark.png\n\nPig's mark.png\nbig mark.png 96x80\n")
        configured = cls.tree.configure()
        assert configured.returncode == 0, configured.stderr
        built = cls.tree.ninja()
        assert built.returncode == 0, built.stdout

    @classmethod
    def tearDownClass(cls):
        cls.tree.remove()

    def setUp(self):
        # Timestamps must be able to move between steps.
        time.sleep(0.01)

    def test_outputs_are_flat_under_their_exact_names(self):
        self.assertEqual(sorted(os.listdir(self.tree.out)),
                         sorted(["Pig's hat.png", "big box.plist", "chime one.mp3", "a b's pop.mp3",
                                 "hiss loop.mp3", "well done.mp3", "Game Font.ttf", "first mark.png",
                                 "Pig's mark.png", "big mark.png"]))

    def test_one_picture_is_built_the_same_under_each_of_its_names(self):
        with open(os.path.join(self.tree.out, "first mark.png"), "rb") as first:
            drawn = first.read()
        with open(os.path.join(self.tree.out, "Pig's mark.png"), "rb") as second:
            self.assertEqual(second.read(), drawn)
        self.assertEqual(png_size(os.path.join(self.tree.out, "Pig's mark.png")), (48, 40))

    def test_one_picture_with_a_size_is_the_same_drawing_at_that_size(self):
        big = os.path.join(self.tree.out, "big mark.png")
        small = os.path.join(self.tree.out, "first mark.png")
        self.assertEqual(png_size(big), (96, 80))
        # Twice the size each way: what is drawn at a point of the small one is
        # drawn at twice that point of the big one.
        for x, y in [(2, 2), (24, 20), (40, 30)]:
            self.assertEqual(alpha_at(big, 2 * x, 2 * y) > 128, alpha_at(small, x, y) > 128, (x, y))

    def test_picture_has_its_svg_size_and_draws_its_parts(self):
        path = os.path.join(self.tree.out, "Pig's hat.png")
        self.assertEqual(png_size(path), (80, 64))
        # The circle from parts.svg is drawn: the centre is opaque, a corner is not.
        self.assertEqual(alpha_at(path, 40, 32), 255)
        self.assertEqual(alpha_at(path, 2, 2), 0)

    def test_sounds_are_real_sound(self):
        for name in ["chime one.mp3", "a b's pop.mp3", "hiss loop.mp3", "well done.mp3"]:
            with self.subTest(name=name):
                peak, rms, length = soundlib.measure(os.path.join(self.tree.out, name))
                self.assertLess(peak, -1.0)
                self.assertGreater(rms, -40.0)
                self.assertGreater(length, 0.05)

    def test_a_changed_source_rebuilds_only_its_outputs(self):
        before = self.tree.mtimes()
        self.tree.add("one/noises.tsv", NOISES.replace("900-400", "1000-400"))
        os.utime(os.path.join(self.tree.sources, "one/parts.svg"))
        built = self.tree.ninja()
        self.assertEqual(built.returncode, 0, built.stdout)
        after = self.tree.mtimes()
        changed = sorted(name for name in after if after[name] != before.get(name))
        self.assertEqual(changed, ["Pig's hat.png", "a b's pop.mp3"])
        self.assertIn("no work to do", self.tree.ninja().stdout)

    def test_new_and_removed_sources_need_no_cmake_edit(self):
        # A table where the folder had none, on its own: nothing else changes.
        self.tree.add("two/noises.tsv", "tick.mp3\tsynth 0.02 square 2000 fade 0 0.02 0.015\tcue\n")
        self.assertEqual(self.tree.ninja().returncode, 0)
        self.assertIn("tick.mp3", os.listdir(self.tree.out))
        self.tree.add("one/new one.svg", HAT)
        self.tree.add("three/tunes/ding.abc", TUNE)
        self.assertEqual(self.tree.ninja().returncode, 0)
        for name in ["new one.png", "tick.mp3", "ding.mp3"]:
            self.assertIn(name, os.listdir(self.tree.out))
        os.remove(os.path.join(self.tree.sources, "one/new one.svg"))
        os.remove(os.path.join(self.tree.sources, "two/noises.tsv"))
        shutil.rmtree(os.path.join(self.tree.sources, "three"))
        self.assertEqual(self.tree.ninja().returncode, 0)
        for name in ["new one.png", "tick.mp3", "ding.mp3"]:
            self.assertNotIn(name, os.listdir(self.tree.out))


class ConfigureErrorTest(unittest.TestCase):
    def configure(self, files):
        tree = AssetTree()
        self.addCleanup(tree.remove)
        for relative, text in files.items():
            tree.add(relative, text)
        return tree.configure()

    def test_one_name_from_two_sources_stops_the_configure_step(self):
        cases = {
            "two pictures": ({"shell/button.svg": HAT, "garden/button.svg": HAT},
                             "button.png", "garden/button.svg", "shell/button.svg"),
            "a tune and a noise": ({"common/tunes/yay.abc": TUNE, "garden/noises.tsv": "yay.mp3\tsynth 1 sine\n"},
                                   "yay.mp3", "common/tunes/yay.abc", "garden/noises.tsv"),
            "one picture and a picture": ({"common/one_picture/mark.svg": HAT,
                                           "common/one_picture/mark.names": "button.png\n",
                                           "shell/button.svg": HAT},
                                          "button.png", "common/one_picture/mark.svg", "shell/button.svg"),
        }
        for label, (files, name, first, second) in cases.items():
            with self.subTest(label):
                result = self.configure(files)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn('"%s" is built twice' % name, result.stderr)
                self.assertIn(first, result.stderr)
                self.assertIn(second, result.stderr)

    def test_bad_table_rows_name_their_line(self):
        cases = {
            "no recipe": ("pop.mp3\n", ":1:"),
            "wrong extension": ("pop.wav\tsynth 0.1 sine\n", "must end in .mp3"),
            "same name twice": ("a.mp3\tsynth 0.1 sine\n# c\na.mp3\tsynth 0.2 sine\n", "already on line 1"),
            "a path": ("../x.mp3\tsynth 0.1 sine\n", "may not hold '/'"),
        }
        for label, (table, message) in cases.items():
            with self.subTest(label):
                result = self.configure({"common/noises.tsv": table})
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)


class PictureToolTest(unittest.TestCase):
    def check(self, files):
        folder = tempfile.mkdtemp(prefix="tavrelo-picture-")
        self.addCleanup(shutil.rmtree, folder)
        for name, text in files.items():
            write(os.path.join(folder, name), text)
        return subprocess.run([sys.executable, os.path.join(TOOLS, "build_picture.py"),
                               os.path.join(folder, "pic.svg"), os.path.join(folder, "pic.png")],
                              stderr=subprocess.PIPE, text=True)

    def test_refuses_what_would_draw_wrong(self):
        cases = {
            "missing parts file": ({"pic.svg": HAT}, "no such file"),
            "missing id": ({"pic.svg": HAT.replace("#dot", "#nose"), "parts.svg": PARTS}, "no element with the id"),
            "parts in another folder": ({"pic.svg": HAT.replace("parts.svg", "../parts.svg")}, "same folder"),
            "no size": ({"pic.svg": HAT.replace('width="80" height="64" ', "")}, "needs a width"),
            "size in other units": ({"pic.svg": HAT.replace('width="80"', 'width="8cm"')}, "needs a width"),
            "not XML": ({"pic.svg": "<svg"}, "pic.svg"),
        }
        for label, (files, message) in cases.items():
            with self.subTest(label):
                result = self.check(files)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)

    def test_renders_a_good_picture(self):
        self.assertEqual(self.check({"pic.svg": HAT, "parts.svg": PARTS}).returncode, 0)


class RecipeTest(unittest.TestCase):
    def test_layers_segments_and_master_effects(self):
        layers, master = build_noise.parse('synth 0.1 sine ; trim 0 0.1 & say "Hi there!" pitch 300 > reverb 20')
        self.assertEqual(layers, [[["synth", "0.1", "sine"], ["trim", "0", "0.1"]],
                                  [["say", "Hi there!", "pitch", "300"]]])
        self.assertEqual(master, ["reverb", "20"])

    def test_malformed_recipes_are_refused(self):
        for recipe in ["synth 0.1 sine ;", "& synth 0.1 sine", "synth 0.1 sine ; ; synth 0.1 sine",
                       "synth 0.1 sine >", "synth 0.1 sine > gain -3 & synth 0.1 sine", 'say "unclosed']:
            with self.subTest(recipe):
                with self.assertRaises(soundlib.BuildError):
                    build_noise.parse(recipe)


class LoopTest(unittest.TestCase):
    def test_a_continuous_sound_loops_without_a_jump(self):
        work = tempfile.mkdtemp(prefix="tavrelo-loop-")
        self.addCleanup(shutil.rmtree, work)
        src, dst = os.path.join(work, "src.wav"), os.path.join(work, "loop.wav")
        # 1.013 s of a 440 Hz tone ends mid-cycle: played round as it is, it clicks.
        soundlib.run(["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", src, "synth", "1.013", "sine", "440"])
        soundlib.make_loop(src, dst)
        raw = subprocess.run(["sox", dst, "-t", "raw", "-e", "signed", "-b", "16", "-"],
                             stdout=subprocess.PIPE, check=True).stdout
        samples = struct.unpack("<%dh" % (len(raw) // 2), raw)
        steps = [abs(samples[i + 1] - samples[i]) for i in range(len(samples) - 1)]
        self.assertLess(abs(samples[0] - samples[-1]), 1.5 * max(steps))


if __name__ == "__main__":
    unittest.main()
