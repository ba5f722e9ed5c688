"""Every praise voice is heard as the phrase it says: each built voice file
goes through a speech recogniser (pocketsphinx) that may choose only among
the game's own phrases, as a child's ear would have to, and the files it
hears as another phrase, or as nothing, are named.

Reads the built folder from TAVRELO_ASSET_DIR and the voice tables from
TAVRELO_ASSET_SOURCE_DIR."""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.environ.get("TAVRELO_ASSET_DIR", os.path.join(REPO, "build", "release", "assets"))
SOURCES = os.environ.get("TAVRELO_ASSET_SOURCE_DIR", os.path.join(REPO, "assets"))
RECOGNISER = "pocketsphinx_continuous"


def words(phrase):
    """A phrase as the recogniser spells it: lower case, no punctuation."""
    return " ".join(re.sub(r"[^a-z' ]", " ", phrase.lower()).split())


def voice_rows():
    """Every (file name, phrase) of the voice tables."""
    rows = []
    for table in sorted(glob.glob(os.path.join(SOURCES, "*", "voices.tsv"))):
        with open(table, encoding="utf-8") as lines:
            for line in lines:
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                name, phrase = line.split("\t")
                rows.append((name, phrase))
    return rows


def grammar(phrases):
    """A grammar that allows exactly one of the phrases."""
    choices = " | ".join(sorted({words(p) for p in phrases}))
    return "#JSGF V1.0;\ngrammar praise;\npublic <praise> = %s;\n" % choices


class VoicesAreHeardRight(unittest.TestCase):
    def test_every_praise_file_is_heard_as_its_phrase(self):
        self.assertIsNotNone(shutil.which(RECOGNISER), "%s is missing: ./test.sh installs it" % RECOGNISER)
        rows = voice_rows()
        self.assertGreater(len(rows), 0, "no voice tables under " + SOURCES)
        misheard = []
        with tempfile.TemporaryDirectory() as work:
            gram = os.path.join(work, "praise.gram")
            with open(gram, "w", encoding="utf-8") as out:
                out.write(grammar(phrase for _, phrase in rows))
            for name, phrase in rows:
                path = os.path.join(ASSETS, name)
                self.assertTrue(os.path.isfile(path), "not built: " + name)
                # The recogniser's own model wants 16 kHz mono 16-bit.
                wav = os.path.join(work, "voice.wav")
                subprocess.run(["sox", path, "-r", "16000", "-c", "1", "-b", "16", wav],
                               check=True, capture_output=True)
                heard = subprocess.run([RECOGNISER, "-infile", wav, "-jsgf", gram, "-logfn", os.devnull],
                                       check=True, capture_output=True, text=True).stdout.strip()
                heard = heard.splitlines()[-1].strip() if heard else ""
                if heard != words(phrase):
                    misheard.append("%s: heard %r, says %r" % (name, heard, words(phrase)))
        self.assertEqual(misheard, [], "%d of %d voices misheard" % (len(misheard), len(rows)))


if __name__ == "__main__":
    sys.exit(unittest.main())
