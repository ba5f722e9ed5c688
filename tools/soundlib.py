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

# Kinds that may be compressed to reach their level.
COMPRESSED_KINDS = ("voice", "music", "jingle", "fx")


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


def channels_of(wav):
    return int(run(["soxi", "-c", wav]).stdout.strip())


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
    peak, _, length = measure(src)
    _, rms, _ = measure(src, trimmed=True)
    if rms == float("-inf"):
        raise BuildError("the sound is silent")
    target = RMS_TARGET_DB[kind]
    gain = target - rms
    if kind in COMPRESSED_KINDS and peak + gain > PEAK_CEILING_DB:
        # Speech, music and crowds carry short peaks well above their body. A
        # compressor gives everything below a knee the full gain and bends the
        # loudest peaks down towards the ceiling; its envelope lets some of
        # them through, so the curve is tightened until the sound fits.
        original, original_peak = src, peak
        tmp = dst + ".comp.wav"
        lookahead = ["0.002"] if channels_of(src) == 1 else []
        ceiling = PEAK_CEILING_DB
        for _ in range(5):
            knee = ceiling - gain - 6
            curve = "4:-90,%.2f,%.2f,%.2f,%.2f,%.2f" % (-90 + gain, knee, knee + gain,
                                                         max(original_peak, knee + 1), ceiling)
            # The look-ahead catches the attack of a peak; sox's compressor
            # only handles it on a single channel.
            run(["sox", original, tmp, "compand", "0.002,0.08", curve, "0", "-90"] + lookahead)
            peak, _, compressed_length = measure(tmp)
            _, rms, _ = measure(tmp, trimmed=True)
            if abs(compressed_length - length) > 0.01:
                raise BuildError("the compressor cut the sound short")
            if peak <= PEAK_CEILING_DB + 0.5 and abs(rms - target) < 0.5:
                break
            ceiling -= max(0.0, peak - PEAK_CEILING_DB)
            gain += target - rms
        gain = target - rms
        src = tmp
    gain = min(gain, PEAK_CEILING_DB - peak)
    run(["sox", src, dst, "gain", "%.3f" % gain])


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
