#!/usr/bin/env python3
"""Plays one ABC tune into an MP3.

    build_tune.py <soundfont.sf2> <tune.abc> <out.mp3>

abc2midi turns the tune into MIDI and fluidsynth plays it with the sound
font. Two comment lines in the ABC steer the build:

    % loop          the tune loops: it is cut to its exact length and the
                    ringing of its last notes is laid over its start, so the
                    end runs into the start without a click or a gap
    % kind <kind>   its loudness kind: music (the default), jingle or cue

A tune that does not loop keeps the ringing of its last notes and fades out.
"""

import os
import re
import struct
import sys

import soundlib
from soundlib import BuildError, RATE, run

KINDS = ("music", "jingle", "cue")

# Time after the last beat for notes and reverb to die away.
TAIL_SECONDS = 2.5


def read_directives(abc_path):
    loop, kind = False, "music"
    with open(abc_path, encoding="utf-8") as abc:
        for line in abc:
            match = re.match(r"^%\s*(loop|kind)\b\s*(\S*)", line)
            if not match:
                continue
            if match.group(1) == "loop":
                loop = True
            else:
                kind = match.group(2)
    if kind not in KINDS:
        raise BuildError("kind '%s' is not one of %s" % (kind, ", ".join(KINDS)))
    return loop, kind


def read_varlen(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, pos


def write_varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def parse_track(track):
    """Returns [(absolute tick, event bytes)] of one MIDI track."""
    events, pos, tick, status = [], 0, 0, None
    while pos < len(track):
        delta, pos = read_varlen(track, pos)
        tick += delta
        start = pos
        first = track[pos]
        if first == 0xFF:
            length, body = read_varlen(track, pos + 2)
            pos = body + length
        elif first in (0xF0, 0xF7):
            length, body = read_varlen(track, pos + 1)
            pos = body + length
        else:
            if first & 0x80:
                status = first
                pos += 1
            elif status is None:
                raise BuildError("MIDI running status with no status")
            pos += 1 if (status & 0xF0) in (0xC0, 0xD0) else 2
            if not first & 0x80:
                events.append((tick, bytes([status]) + track[start:pos]))
                continue
        events.append((tick, track[start:pos]))
    return events


def read_midi(path):
    with open(path, "rb") as midi:
        data = midi.read()
    if data[:4] != b"MThd":
        raise BuildError("abc2midi wrote no MIDI file")
    header_len = struct.unpack(">I", data[4:8])[0]
    fmt, ntracks, division = struct.unpack(">HHH", data[8:14])
    if division & 0x8000:
        raise BuildError("SMPTE time division is not supported")
    pos, tracks = 8 + header_len, []
    while pos < len(data) and len(tracks) < ntracks:
        kind, length = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        if kind == b"MTrk":
            tracks.append(parse_track(data[pos + 8:pos + 8 + length]))
        pos += 8 + length
    return fmt, division, tracks


def write_midi(path, fmt, division, tracks):
    out = [b"MThd", struct.pack(">IHHH", 6, fmt, len(tracks), division)]
    for events in tracks:
        body, last = bytearray(), 0
        for tick, event in events:
            body += write_varlen(tick - last) + event
            last = tick
        out += [b"MTrk", struct.pack(">I", len(body)), bytes(body)]
    with open(path, "wb") as midi:
        midi.write(b"".join(out))


def seconds_at(tick, tempo_map, division):
    """Converts a tick to seconds with the tempo changes [(tick, us per beat)]."""
    seconds, last_tick, tempo = 0.0, 0, 500000
    for change_tick, change_tempo in tempo_map:
        if change_tick >= tick:
            break
        seconds += (change_tick - last_tick) * tempo / 1e6 / division
        last_tick, tempo = change_tick, change_tempo
    return seconds + (tick - last_tick) * tempo / 1e6 / division


def pad_midi(src, dst):
    """Moves every track's end TAIL_SECONDS past the last one, so fluidsynth
    renders the ringing of the last notes. Returns the tune's length in s."""
    fmt, division, tracks = read_midi(src)
    tempo_map = sorted((tick, int.from_bytes(ev[3:6], "big"))
                       for events in tracks for tick, ev in events if ev[:2] == b"\xff\x51")
    # abc2midi ends its tracks a few ticks after the last bar line: the tune's
    # length is the end rounded to the nearest sixteenth note.
    end_tick = max((tick for events in tracks for tick, ev in events), default=0)
    grid = division // 4
    end_tick = int(round(end_tick / grid)) * grid
    if end_tick == 0:
        raise BuildError("the tune has no notes")
    length = seconds_at(end_tick, tempo_map, division)
    last_tempo = tempo_map[-1][1] if tempo_map else 500000
    pad_ticks = int(TAIL_SECONDS * 1e6 / last_tempo * division)
    padded = []
    for events in tracks:
        events = [(tick, ev) for tick, ev in events if ev[:2] != b"\xff\x2f"]
        events.append((end_tick + pad_ticks, b"\xff\x2f\x00"))
        padded.append(events)
    write_midi(dst, fmt, division, padded)
    return length


def build(work):
    if len(sys.argv) != 4:
        raise BuildError("usage: build_tune.py <soundfont.sf2> <tune.abc> <out.mp3>")
    soundfont, abc, out = sys.argv[1:]
    loop, kind = read_directives(abc)
    midi = os.path.join(work, "tune.mid")
    result = run(["abc2midi", abc, "-o", midi])
    if not os.path.exists(midi):
        raise BuildError("abc2midi: %s" % result.stdout.strip())
    if re.search(r"^Error", result.stdout, re.M):
        raise BuildError("abc2midi: %s" % result.stdout.strip())
    padded = os.path.join(work, "padded.mid")
    length = pad_midi(midi, padded)

    raw = os.path.join(work, "raw.wav")
    # Chorus off: its sweep does not repeat with the tune, reverb does.
    run(["fluidsynth", "-n", "-i", "-q", "-C", "0", "-R", "1", "-g", "0.6", "-r", str(RATE),
         "-F", raw, soundfont, padded])
    played = os.path.join(work, "played.wav")
    if loop:
        body = os.path.join(work, "body.wav")
        tail = os.path.join(work, "tail.wav")
        samples = int(round(length * RATE))
        run(["sox", raw, body, "trim", "0", "%ds" % samples])
        run(["sox", raw, tail, "trim", "%ds" % samples])
        # The ringing past the end belongs to the start of the next round.
        run(["sox", "-m", "-v", "1", body, "-v", "1", tail, played, "trim", "0", "%ds" % samples])
    else:
        ringing = os.path.join(work, "ringing.wav")
        run(["sox", raw, ringing, "reverse", "silence", "1", "0.01", "-70d", "reverse"])
        run(["sox", ringing, played, "fade", "0", "-0", "0.3"])
    levelled = os.path.join(work, "level.wav")
    soundlib.level(played, levelled, kind)
    soundlib.encode(levelled, out, channels=2)


if __name__ == "__main__":
    soundlib.main(build)
