#!/usr/bin/env python3
"""Prints how loud every built sound is, by kind.

    loudness_report.py [<assets folder> [<asset sources folder>]]

(by default build/release/assets and assets/). For each sound, decoded from
its MP3, it measures the level the build levels by (the RMS of the sound's
active part), the plain RMS of the sound without the silence around it, a
perceived loudness (that RMS after the K-weighting of loudness meters: the
lowest bass cut, the treble lifted by 4 dB, as the ear hears it) and the
peak. A row a kind gives the lowest, the median and the highest of each.
With --each, a row a sound first.
"""

import os
import statistics
import sys

import soundlib

# The K-weighting of a loudness meter, in sox effects: a high shelf of +4 dB
# from about 1.7 kHz and a high-pass at 38 Hz.
K_WEIGHTING = ["highpass", "38", "0.5", "treble", "4", "1681", "0.71"]


def measure(path):
    trimmed = soundlib.TRIM_SILENCE
    peak, _, _ = soundlib.measure(path)
    _, rms, length = soundlib.measure(path, trimmed=True)
    out = soundlib.run(["sox", path, "-n"] + trimmed + K_WEIGHTING + ["stats"]).stderr
    weighted = soundlib._stat(out, "RMS lev dB")
    return {"level": soundlib.active_level(path), "rms": rms, "weighted": weighted, "peak": peak,
            "length": length}


def main(argv):
    each = "--each" in argv
    argv = [a for a in argv if a != "--each"]
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    assets = argv[0] if argv else os.path.join(repo, "build", "release", "assets")
    sources = argv[1] if len(argv) > 1 else os.path.join(repo, "assets")
    sounds = soundlib.sound_sources(sources)
    by_kind = {}
    for name, (kind, _) in sorted(sounds.items()):
        path = os.path.join(assets, name)
        if not os.path.exists(path):
            print("not built: %s" % name, file=sys.stderr)
            continue
        m = measure(path)
        by_kind.setdefault(kind, []).append((name, m))
        if each:
            print("%-8s %6.1f %6.1f %6.1f %6.1f  %s" % (kind, m["level"], m["rms"], m["weighted"], m["peak"], name))

    print("| kind | sounds | target | level (low / median / high) | RMS | K-weighted RMS | highest peak |")
    print("|---|---|---|---|---|---|---|")
    for kind in sorted(by_kind, key=lambda k: -soundlib.RMS_TARGET_DB[k]):
        rows = [m for _, m in by_kind[kind]]

        def span(key):
            values = [r[key] for r in rows]
            return "%.1f / %.1f / %.1f" % (min(values), statistics.median(values), max(values))

        print("| %s | %d | %.0f | %s | %s | %s | %.1f |" % (kind, len(rows), soundlib.RMS_TARGET_DB[kind], span("level"),
                                                          span("rms"), span("weighted"), max(r["peak"] for r in rows)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
