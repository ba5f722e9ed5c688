"""What every sound of the game shares: running the tools, measuring,
levelling by kind and encoding to MP3.

The loudness rule (assets/README.md, "Loudness"): each kind of sound has a
target level, the RMS over the sound's active part (see active_level), and
no peak may rise above PEAK_CEILING_DB before encoding, which keeps the
decoded MP3 under -1 dBFS.
"""

import array
import glob
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

RATE = 44100

# Target RMS level in dBFS by kind. Praise voices are the loudest, cues
# (buttons, arrivals, popups) sit clearly above the tools, and the tools share
# one level. The background music is built at a tool's level and played at a
# fifth of full volume, which puts it under everything.
RMS_TARGET_DB = {
    "voice": -14.0,
    "cue": -17.0,
    "fx": -18.0,
    "jingle": -19.0,
    "tool": -21.0,
    "music": -20.0,
}

PEAK_CEILING_DB = -2.0

# Kinds that may be compressed to reach their level: all of them, so that a
# sparse tick or a click is as loud as the rest of its kind.
COMPRESSED_KINDS = tuple(RMS_TARGET_DB)


class BuildError(Exception):
    pass


def run(args, **kwargs):
    """Runs a tool with an argument list (never through a shell)."""
    if args[0] == "sox":
        # Repeatable mode: the noise generators give the same sound each build.
        args = ["sox", "-R"] + list(args[1:])
    result = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)
    # sox may report a failed effect and still exit with 0.
    if result.returncode != 0 or (args[0] == "sox" and "sox FAIL" in result.stderr):
        raise BuildError("%s failed (%d): %s" % (args[0], result.returncode, result.stderr.strip()[-2000:]))
    return result


# Leading and trailing silence does not count towards a sound's level.
TRIM_SILENCE = ["silence", "1", "0.001", "-60d", "reverse", "silence", "1", "0.001", "-60d", "reverse"]


def measure(wav, trimmed=False):
    """Returns (peak dBFS, RMS dBFS, length in seconds) of a sound file, or of
    the sound in it without the silence around it."""
    out = run(["sox", wav, "-n"] + (TRIM_SILENCE if trimmed else []) + ["stats"]).stderr
    peak = _stat(out, "Pk lev dB")
    rms = _stat(out, "RMS lev dB")
    length = _stat(out, "Length s")
    return peak, rms, length


# A sound's level is that of its active part: the RMS over the blocks of
# BLOCK_SECONDS that are no more than ACTIVE_RANGE_DB below the loudest block.
# The gaps of a ticking clock or a round of claps, the pauses between words
# and a long fade do not count, so a sparse sound is as loud as a dense one.
BLOCK_SECONDS = 0.02
ACTIVE_RANGE_DB = 20.0


def active_level_of_samples(samples, channels, rate=RATE):
    """The level in dBFS of the active part of interleaved 16-bit samples.
    The blocks overlap by three quarters, so where a short sound falls on
    the grid of blocks hardly changes its level."""
    hop = max(1, int(rate * BLOCK_SECONDS / 4)) * channels
    hops = [sum(x * x for x in samples[start:start + hop]) for start in range(0, len(samples) - hop + 1, hop)]
    if len(hops) < 4:
        hops = [sum(x * x for x in samples)] if samples else []
        size = max(1, len(samples))
    else:
        size = 4 * hop
    energies = [sum(hops[k:k + 4]) / size for k in range(max(1, len(hops) - 3))]
    loudest = max(energies, default=0.0)
    if loudest <= 0:
        return float("-inf")
    floor = loudest * 10 ** (-ACTIVE_RANGE_DB / 10)
    active = [e for e in energies if e >= floor]
    return 10 * math.log10(sum(active) / len(active) / 32768.0 ** 2)


def active_level(wav):
    """The level in dBFS of the active part of a sound file."""
    channels = channels_of(wav)
    raw = subprocess.run(["sox", wav, "-t", "raw", "-e", "signed", "-b", "16", "-r", str(RATE), "-"],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout
    return active_level_of_samples(array.array("h", raw), channels)


def channels_of(wav):
    return int(run(["soxi", "-c", wav]).stdout.strip())


def _stat(text, label):
    match = re.search(r"^%s\s+(\S+)" % re.escape(label), text, re.M)
    if not match:
        raise BuildError("sox stats gave no '%s'" % label)
    value = match.group(1)
    return float("-inf") if value == "-inf" else float(value)



def sound_sources(sources):
    """Returns {name: (kind, loops)} for every sound that the asset sources
    below `sources` describe: the rows of noises.tsv and voices.tsv and the
    tunes."""
    sounds = {}
    for table in glob.glob(os.path.join(sources, "*", "noises.tsv")):
        for line in open(table, encoding="utf-8"):
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 2 or line.startswith("#"):
                continue
            words = fields[2].split() if len(fields) > 2 else []
            kind = next((w for w in words if w != "loop"), "tool")
            sounds[fields[0]] = (kind, "loop" in words)
    for table in glob.glob(os.path.join(sources, "*", "voices.tsv")):
        for line in open(table, encoding="utf-8"):
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 2 and not line.startswith("#"):
                sounds[fields[0]] = ("voice", False)
    for abc in glob.glob(os.path.join(sources, "*", "tunes", "*.abc")):
        text = open(abc, encoding="utf-8").read()
        kind = re.search(r"^%\s*kind\s+(\S+)", text, re.M)
        name = os.path.splitext(os.path.basename(abc))[0] + ".mp3"
        sounds[name] = (kind.group(1) if kind else "music", bool(re.search(r"^%\s*loop\b", text, re.M)))
    return sounds

def level(src, dst, kind):
    """Brings src to its kind's loudness and writes dst (a WAV file)."""
    if kind not in RMS_TARGET_DB:
        raise BuildError("unknown loudness kind '%s' (one of %s)" % (kind, ", ".join(sorted(RMS_TARGET_DB))))
    peak, _, length = measure(src)
    rms = active_level(src)
    if rms == float("-inf"):
        raise BuildError("the sound is silent")
    target = RMS_TARGET_DB[kind]
    gain = target - rms
    # The level a sound reaches with a plain gain, stopped by the ceiling.
    best = (rms + min(gain, PEAK_CEILING_DB - peak), src, min(gain, PEAK_CEILING_DB - peak))
    if kind in COMPRESSED_KINDS and peak + gain > PEAK_CEILING_DB:
        # Speech, claps and ticks carry short peaks well above their body. A
        # fast limiter, looking a little ahead, gives the sound the full gain
        # and holds what would rise above a threshold just under the ceiling;
        # its envelope lets a little through, so the threshold is lowered and
        # the gain raised until the sound fits. The try that comes nearest
        # the target, with what still rises above the ceiling taken off, is
        # kept.
        lookahead = ["0.002"] if channels_of(src) == 1 else []
        ceiling = PEAK_CEILING_DB
        for attempt in range(8):
            tmp = "%s.comp%d.wav" % (dst, attempt)
            threshold = ceiling - 1
            curve = "6:-90,%.2f,%.2f,%.2f,0,%.2f" % (-90 + gain, threshold - gain, threshold, ceiling)
            # sox's compressor handles the look-ahead only on a single channel.
            run(["sox", src, tmp, "compand", "0.001,0.05", curve, "0", "-90"] + lookahead)
            peak, _, compressed_length = measure(tmp)
            rms = active_level(tmp)
            if abs(compressed_length - length) > 0.01:
                raise BuildError("the compressor cut the sound short")
            rest = min(target - rms, PEAK_CEILING_DB - peak)
            if rms + rest > best[0]:
                best = (rms + rest, tmp, rest)
            if peak <= PEAK_CEILING_DB + 0.5 and abs(rms - target) < 0.5:
                break
            ceiling -= max(0.0, peak - PEAK_CEILING_DB)
            gain += target - rms
    _, chosen, rest = best
    run(["sox", chosen, dst, "gain", "%.3f" % rest])


def encode(wav, mp3, channels):
    """Encodes to MP3 and moves it into place only once it is complete."""
    bitrate = "128" if channels == 2 else "96"
    tmp = mp3 + ".part"
    run(["lame", "--quiet", "--noreplaygain", "-q", "2", "-b", bitrate, wav, tmp])
    os.replace(tmp, mp3)


VOICE = "(voice_cmu_us_slt_arctic_hts)"


def speak(phrase, work, wav, effects=()):
    """Speaks a phrase with festival's us-slt-hts voice into a mono WAV at
    RATE, with the silence around it trimmed and sox effects applied."""
    require("text2wave")
    # The phrase goes to festival as a text file, so it is only ever spoken.
    index = len(os.listdir(work))
    text = os.path.join(work, "phrase-%d.txt" % index)
    with open(text, "w", encoding="utf-8") as text_file:
        text_file.write(phrase + "\n")
    spoken = os.path.join(work, "spoken-%d.wav" % index)
    run(["text2wave", "-eval", VOICE, "-o", spoken, text])
    run(["sox", spoken, "-r", str(RATE), "-c", "1", "-b", "24", wav,
         "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse"] + list(effects))


def edge_rms(wav, start, length):
    out = run(["sox", wav, "-n", "trim", "%.6f" % start, "%.6f" % length, "stats"]).stderr
    return _stat(out, "RMS lev dB")


def make_loop(src, dst):
    """Makes a sound loop without a click: the last part of it is crossfaded
    into its start, so its end runs on into its beginning. The loop is that
    much shorter than the sound."""
    _, _, length = measure(src)
    edge = min(0.02, length / 4)
    if edge_rms(src, 0, 0.001) < -40 and edge_rms(src, length - edge, edge) < -50:
        # It ends in silence and starts from it, so it joins cleanly as it is.
        run(["sox", src, dst])
        return
    fade = min(0.25, length / 4)
    body = length - 2 * fade
    if body <= 0:
        raise BuildError("too short to loop")
    head, middle, tail, joint = (dst + suffix for suffix in (".head.wav", ".body.wav", ".tail.wav", ".joint.wav"))
    run(["sox", src, head, "trim", "0", "%.6f" % fade, "fade", "q", "%.6f" % fade])
    run(["sox", src, middle, "trim", "%.6f" % fade, "%.6f" % body])
    run(["sox", src, tail, "trim", "%.6f" % (fade + body), "fade", "q", "0", "-0", "%.6f" % fade])
    run(["sox", "-m", "-v", "1", head, "-v", "1", tail, joint])
    run(["sox", joint, middle, dst])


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
