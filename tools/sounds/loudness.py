"""How loud a sound is, the one measure the sound levels of the game are set and checked by.

sounds.py sets every voice, effect and tune by it and tools/measure-sounds reports it:

  power    the mean power of the sound with its silent ends cut (the samples before the first and
           after the last one above -40 dB of the peak), taken over at least 0.4 s, in dB of full
           scale; an effect is measured by its loudest 0.4 s (a shorter one over 0.4 s)
  high     the share of a sound's energy above 4 kHz (sox's sinc 4000)
"""

import math
import struct
import subprocess

RATE = 22050
SPAN = int(0.4 * RATE)  # the shortest stretch a power is taken over
STEP = RATE // 100  # the loudest 0.4 s of an effect is looked for in 10 ms steps


def samples(path, *effects):
    """The sound of a file as floats, at RATE, mono, through the sox effects given."""
    args = ["sox", path, "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", "-",
            *effects]
    raw = subprocess.run(args, check=True, capture_output=True).stdout
    n = len(raw) // 2
    return [v / 32768.0 for v in struct.unpack(f"<{n}h", raw[:2 * n])]


def db(power):
    return 10 * math.log10(power) if power > 1e-12 else -120.0


def peak_db(x):
    return 20 * math.log10(max(max((abs(v) for v in x), default=0.0), 1e-6))


def extent(x):
    """The first and last sample above -40 dB of the peak."""
    peak = max((abs(v) for v in x), default=0.0)
    limit = peak * 0.01
    loud = [i for i, v in enumerate(x) if abs(v) > limit]
    return (loud[0], loud[-1]) if loud else (0, 0)


def power(x, effect=False):
    """The sound's power in dB (see above); effect: by its loudest 0.4 s."""
    first, last = extent(x)
    y = x[first:last + 1]
    if not effect or len(y) <= SPAN:
        return db(sum(v * v for v in y) / max(len(y), SPAN))
    total = [0.0]
    for v in y:
        total.append(total[-1] + v * v)
    starts = list(range(0, len(y) - SPAN + 1, STEP)) + [len(y) - SPAN]
    return db(max(total[i + SPAN] - total[i] for i in starts) / SPAN)


def high_share(path):
    """The share of the file's energy above 4 kHz, 0..1."""
    whole = sum(v * v for v in samples(path))
    high = sum(v * v for v in samples(path, "sinc", "4000"))
    return high / whole if whole > 0 else 0.0
