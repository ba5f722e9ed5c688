"""What every sound of the game shares: running the tools, measuring,
levelling by kind and encoding to MP3.

The loudness rule (assets/README.md, "Loudness"): each kind of sound has a
target RMS level over the sound itself (leading and trailing silence not
counted), and no peak may rise above PEAK_CEILING_DB before encoding, which
keeps the decoded MP3 under -1 dBFS.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

RATE = 44100

# Target RMS level in dBFS by kind. Voices sit above the tools, music below
# the voices, cues are the softest.
RMS_TARGET_DB = {
    "voice": -15.0,
    "tool": -20.0,
    "fx": -19.0,
    "music": -20.0,
    "jingle": -19.0,
    "cue": -24.0,
}

PEAK_CEILING_DB = -2.0


class BuildError(Exception):
    pass


def run(args, **kwargs):
    """Runs a tool with an argument list (never through a shell)."""
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)
    # sox may report a failed effect and still exit with 0.
    if result.returncode != 0 or (args[0] == "sox" and "sox FAIL" in result.stderr):
        raise BuildError("%s failed (%d): %s" % (args[0], result.returncode, result.stderr.strip()[-2000:]))
    return result


def measure(wav):
    """Returns (peak dBFS, RMS dBFS, length in seconds) of a sound file."""
    out = run(["sox", wav, "-n", "stats"]).stderr
    peak = _stat(out, "Pk lev dB")
    rms = _stat(out, "RMS lev dB")
    length = _stat(out, "Length s")
    return peak, rms, length


def _stat(text, label):
    match = re.search(r"^%s\s+(\S+)" % re.escape(label), text, re.M)
    if not match:
        raise BuildError("sox stats gave no '%s'" % label)
    value = match.group(1)
    return float("-inf") if value == "-inf" else float(value)


def level(src, dst, kind):
    """Brings src to its kind's loudness and writes dst (a WAV file)."""
    if kind not in RMS_TARGET_DB:
        raise BuildError("unknown loudness kind '%s' (one of %s)" % (kind, ", ".join(sorted(RMS_TARGET_DB))))
    peak, rms, length = measure(src)
    if rms == float("-inf"):
        raise BuildError("the sound is silent")
    gain = RMS_TARGET_DB[kind] - rms
    if kind in ("voice", "music", "jingle") and peak + gain > PEAK_CEILING_DB:
        # Speech and music carry short peaks well above their body: a gentle
        # compressor lets them reach their level without clipping.
        tmp = dst + ".comp.wav"
        run(["sox", src, tmp, "compand", "0.005,0.15", "6:-70,-70,-24,-24,0,-12", "0", "-90"])
        peak, rms, compressed_length = measure(tmp)
        # sox can report a failed effect and still exit with 0.
        if abs(compressed_length - length) > 0.01:
            raise BuildError("the compressor cut the sound short")
        gain = RMS_TARGET_DB[kind] - rms
        src = tmp
    gain = min(gain, PEAK_CEILING_DB - peak)
    run(["sox", src, dst, "gain", "%.3f" % gain])


def encode(wav, mp3, channels):
    """Encodes to MP3 and moves it into place only once it is complete."""
    bitrate = "128" if channels == 2 else "96"
    tmp = mp3 + ".part"
    run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", bitrate, wav, tmp])
    os.replace(tmp, mp3)


def main(build):
    """Runs build(workdir) and reports a failure as one line naming the output."""
    out = sys.argv[-1] if len(sys.argv) > 1 else "?"
    try:
        with tempfile.TemporaryDirectory(prefix="tavrelo-sound-") as work:
            build(work)
    except BuildError as error:
        sys.stderr.write("%s: %s: %s\n" % (os.path.basename(sys.argv[0]), os.path.basename(out), error))
        sys.exit(1)


def require(tool):
    if shutil.which(tool) is None:
        raise BuildError("'%s' is not installed" % tool)
