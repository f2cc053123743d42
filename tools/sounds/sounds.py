"""Makes every sound listed in tools/sounds/*.txt into assets/ (espeak-ng, sox, lame).

One manifest per screen or group (sounds.txt holds the shared ones); a screen's own effect recipes
may live in effects_SCREEN.py beside it, as a dictionary EFFECTS built with the helpers here.

Usage: /usr/bin/python3 tools/sounds/sounds.py ASSET_DIR [FILE ...]

Effects and tunes are built from sox's synthesiser: each recipe below is a list of layers, each
layer a start time (seconds) and the sox effects that make it from silence; the layers are mixed,
brought to a soft level and encoded.

Every level is set by the power of loudness.py (the sound with its silent ends cut, an effect by
its loudest 0.4 s): each voice is brought to VOICE_POWER_DB, no effect is left louder than
EFFECT_MOST_DB, and the tunes are brought to TUNE_POWER_DB.
"""

import concurrent.futures
import os
import subprocess
import sys
import tempfile

import loudness

HERE = os.path.dirname(os.path.abspath(__file__))
RATE = "22050"


class VoiceKind:
    """How espeak-ng speaks one kind of voice of the manifests ("voice", "voice2").

    words_per_minute and word_gap (in 10 ms steps) set the pace, the same for every file of the
    kind, whichever manifest lists it; pitch_range widens the melody of the sentence (espeak-ng's
    SSML prosody range, 100% is the voice's own)."""

    def __init__(self, voice, pitch, words_per_minute, word_gap, pitch_range):
        self.voice, self.pitch = voice, pitch
        self.words_per_minute, self.word_gap, self.pitch_range = words_per_minute, word_gap, pitch_range

    def espeak_args(self):
        return ["-v", self.voice, "-p", str(self.pitch), "-s", str(self.words_per_minute),
                "-g", str(self.word_gap), "-m"]

    def ssml(self, words):
        from xml.sax.saxutils import escape
        return f'<speak><prosody range="{self.pitch_range}">{escape(words)}</prosody></speak>'


# Speech for small children: about 3 to 4 syllables a second ("You are very talented!" takes
# about 2 s), with a wide, friendly melody. README.md records the measurements.
VOICE_KINDS = {
    "voice": VoiceKind("en-us+f3", 70, words_per_minute=100, word_gap=1, pitch_range="200%"),
    "voice2": VoiceKind("en-us+f4", 75, words_per_minute=100, word_gap=1, pitch_range="200%"),
}
# The levels (README.md: the voices within 3 dB of one another, every effect at least 3 dB under
# them, the music at least 10 dB under them at the volume the game plays it).
VOICE_POWER_DB = -17.0  # every voice, after a gentle compression that evens its words
EFFECT_PEAK_DB = "-6"  # an effect is made at this peak, then turned down if still too loud:
EFFECT_MOST_DB = -21.0  # 4 dB under the voices
# The game plays the music at 0.5 (the start, "bg_music.mp3") or 0.4 ("background5.mp3"), that
# is 6 or 8 dB down: the tunes sound 12 to 14 dB under the voices.
TUNE_POWER_DB = -23.0
PEAK_MOST_DB = -1.0  # no level is raised so far that the peak goes over this


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def layer(at, *effects):
    return (at, list(effects))


def tone(length, kind, freq, fade_out=None, gain=0.0, extra=()):
    """A synthesised tone: sox effect arguments."""
    fade_out = length * 0.8 if fade_out is None else fade_out
    return ["synth", f"{length}", kind, f"{freq}", "fade", "0.004", f"{length}", f"{fade_out}",
            "gain", f"{gain}", *extra]


def noise(length, kind, band, width, gain=0.0, fade=("0.05", None, None), extra=()):
    fi, _, fo = fade
    fo = fo if fo is not None else f"{length * 0.6}"
    return ["synth", f"{length}", kind, "sinc", f"{band[0]}-{band[1]}", "fade", "q", fi,
            f"{length}", fo, "gain", f"{gain}", *extra]


def at_power(layers, power_db):
    """A recipe set to its own power instead of the effects' most (a sound that is meant to be
    quieter than the others)."""
    return {"layers": layers, "power": power_db}


PENTATONIC = [1047, 1175, 1319, 1568, 1760, 2093, 2349, 2637, 3136]
# The same scale three octaves up, above the 1-4 kHz band that carries speech: the little bells
# of a chime that rings while a praise is spoken.
BELLS = [4699, 5274, 6272, 7040, 5920]

def victory(semitones=0):
    """The winning fanfare, 4.3 s, in C major moved by semitones. In the fence it starts a moment
    after the last praise, so its first 1.5 s keep under the speech band: warm horn calls
    (low-passed square waves) and drums; then the bright finish, a held major chord with bells."""
    k = 2 ** (semitones / 12.0)
    return (
        [layer(t, *tone(d, "square", f * k, d * 0.6, g, ["lowpass", "700", "lowpass", "900"]))
         for t, d, f, g in [
             (0.00, 0.16, 392, -4), (0.18, 0.16, 392, -4), (0.36, 0.16, 392, -4),
             (0.54, 0.80, 523, -2), (0.54, 0.80, 330, -8),
             (1.00, 0.16, 440, -4), (1.18, 0.16, 494, -4)]]
        + [layer(t, *tone(0.35, "sine", "110/60", 0.3, -1)) for t in (0.0, 0.54, 1.0, 1.36)]
        + [layer(t, *tone(d, kind, f * k, d * fo, g, ["reverb", "30"]))
           for t, d, kind, f, g, fo in [
               (1.36, 0.22, "triangle", 523, -3, 0.8), (1.58, 0.22, "triangle", 659, -3, 0.8),
               (1.80, 0.22, "triangle", 784, -3, 0.8),
               (2.02, 2.2, "triangle", 1047, -2, 0.55), (2.02, 2.2, "triangle", 784, -5, 0.55),
               (2.02, 2.2, "triangle", 659, -6, 0.55), (2.02, 2.2, "sine", 523, -3, 0.55),
               (2.02, 2.2, "sine", 262, -4, 0.55), (2.02, 2.2, "sine", 131, -6, 0.55)]]
        + [layer(2.1 + i * 0.12, *tone(0.4, "sine", BELLS[i % 5], 0.34, -12)) for i in range(12)])


EFFECTS = {
    "bloop": [layer(0, *tone(0.18, "sine", "260/1100", 0.12)),
              layer(0, *tone(0.18, "sine", "520/2200", 0.12, -12))],
    # A room chosen; in the fridge it rings with a praise: a warm rising glow under the speech
    # band, with a soft glint of little bells above it.
    "sparkle": [layer(i * 0.06, *tone(0.35, "sine", f, 0.3, -3 - i, ["reverb", "30"]))
                for i, f in enumerate([523, 659, 784])]
               + [layer(0.06 + i * 0.06, *tone(0.25, "sine", f, 0.22, -17 - i, ["reverb", "30"]))
                  for i, f in enumerate([4699, 5274, 6272, 7040])],
    "pop": [layer(0, *tone(0.08, "sine", "640/240", 0.07)),
            layer(0, *tone(0.02, "triangle", "1800", 0.015, -10))],
    "click": [layer(0, *tone(0.07, "sine", "1200/700", 0.06)),
              layer(0.0, *noise(0.03, "whitenoise", (2000, 6000), 0, -14, ("0.001", None, "0.025")))],
    "whoosh_up": [layer(0, *noise(0.4, "pinknoise", (600, 3000), 0, -4, ("0.15", None, "0.2"))),
                  layer(0.05, *tone(0.3, "sine", "420/980", 0.2, -6))],
    "whoosh_down": [layer(0, *noise(0.35, "pinknoise", (500, 2500), 0, -4, ("0.08", None, "0.22"))),
                    layer(0.0, *tone(0.3, "sine", "900/360", 0.22, -6))],
    "fanfare": [layer(t, *tone(d, "triangle", f, d * 0.7, g, ["reverb", "20"]))
                for t, d, f, g in [(0.0, 0.16, 523, -2), (0.15, 0.16, 659, -2), (0.3, 0.16, 784, -2),
                                   (0.45, 0.7, 1047, 0), (0.45, 0.7, 659, -8), (0.45, 0.7, 784, -8)]],
    "jingle": [layer(t, *tone(d, kind, f, d * 0.8, g, ["reverb", "25"]))
               for t, d, kind, f, g in [
                   (0.0, 0.2, "triangle", 784, -2), (0.2, 0.2, "triangle", 659, -2),
                   (0.4, 0.2, "triangle", 784, -2), (0.6, 0.4, "triangle", 1047, 0),
                   (1.0, 0.2, "triangle", 880, -2), (1.2, 0.2, "triangle", 988, -2),
                   (1.4, 0.2, "triangle", 1047, -2), (1.6, 1.2, "triangle", 1319, 0),
                   (1.6, 1.2, "sine", 523, -6), (1.6, 1.2, "sine", 659, -8),
                   (1.6, 1.2, "sine", 784, -8), (0.0, 0.6, "sine", 262, -8),
                   (0.6, 0.4, "sine", 349, -8), (1.0, 0.6, "sine", 392, -8)]]
              + [layer(1.6 + i * 0.08, *tone(0.3, "sine", f, 0.25, -10))
                 for i, f in enumerate([2093, 2637, 3136, 4186])],
    "victory": victory(),
    # The other win tune (fridge, toilet): the same fanfare three semitones lower. In the fridge
    # it starts with the last praise.
    "victory_low": victory(-3),
    "shimmer": [layer(0, *tone(1.2, "sine", "1200/3200", 0.8, -6, ["tremolo", "18", "60", "reverb",
                                                                  "40"]))]
               + [layer(0.1 + i * 0.13, *tone(0.3, "sine", PENTATONIC[(i * 3) % 9], 0.25, -4))
                  for i in range(8)],
    # Comes with the mop's voice: a low whoosh, under the speech band.
    "swoosh": [layer(0, *noise(0.4, "pinknoise", (150, 900), 0, -2, ("0.18", None, "0.2"))),
               layer(0.05, *tone(0.3, "sine", "260/480", 0.25, -8))],
    "boing": [layer(0, *tone(0.12, "sine", "180/620", 0.02, 0)),
              layer(0.11, *tone(0.24, "sine", "620/240", 0.2, 0, ["tremolo", "22", "40"]))],
    "whirl": [layer(0, *tone(0.5, "sine", "300/900", 0.25, -2, ["tremolo", "14", "70"])),
              layer(0, *noise(0.5, "pinknoise", (800, 3000), 0, -10, ("0.1", None, "0.3")))],
    # Rings with a praise: a soft warm chord under the 1-4 kHz band that carries speech and a
    # glint of little bells above it, so that the voice stands clear (README.md: at least 6 dB
    # under the voices in that band).
    "tinkle": [layer(i * 0.08, *tone(0.28, "sine", BELLS[(i * 3) % 5], 0.24, -15 - (i % 2) * 2,
                                      ["reverb", "35"])) for i in range(8)]
              + [layer(0.0, *tone(0.9, "sine", f, 0.7, -3, ["reverb", "30"])) for f in (523, 659, 784)],
    "thud_rattle": [layer(0, *tone(0.18, "sine", "120/55", 0.16, 0)),
                    layer(0.04, *noise(0.3, "brownnoise", (300, 2500), 0, -6,
                                       ("0.01", None, "0.25"), ["tremolo", "28", "80"]))],
    "knock": [layer(0, *tone(0.12, "sine", "180/90", 0.1, 0)),
              layer(0, *tone(0.1, "pluck", "330", 0.09, -4)),
              layer(0.14, *tone(0.1, "sine", "170/90", 0.09, -3)),
              layer(0.14, *tone(0.08, "pluck", "300", 0.07, -6))],
    # The answer to a touch on a thing that is not ready yet: one soft wooden tock, short and
    # clearly quieter than the other effects (README.md).
    "not_ready_tock": at_power([layer(0, *tone(0.16, "sine", "392/294", 0.13, 0)),
                                layer(0, *tone(0.06, "pluck", "588", 0.05, -9))], -30.0),
    # two soft swishes that start and end in silence, so the loop has no click
    "mop_loop": [layer(0, *noise(0.6, "pinknoise", (500, 2200), 0, -2, ("0.3", None, "0.3"),
                                 ["fade", "h", "0.05", "0.6", "0.1"])),
                 layer(0.6, *noise(0.6, "pinknoise", (400, 1800), 0, -3, ("0.3", None, "0.3"),
                                   ["fade", "h", "0.05", "0.6", "0.1"]))],
}

# --- tunes ------------------------------------------------------------------------------------

NOTE_NAMES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9,
              "A#": 10, "B": 11}


def freq(note):
    name, octave = note[:-1], int(note[-1])
    return 440.0 * 2 ** ((NOTE_NAMES[name] + 12 * (octave + 1) - 69) / 12.0)


def parse_track(text):
    """'E5:1 G5:1 -:2' -> [(note or None, beats)]"""
    out = []
    for token in text.split():
        if token == "|":
            continue
        note, beats = token.split(":")
        out.append((None if note == "-" else note, float(beats)))
    return out


TUNES = {
    # C major, 120 beats a minute, 8 bars: 16 s
    "sunny": {
        "beat": 0.5,
        "tracks": [
            ("pluck", -3, "E5:1 G5:1 C6:1 G5:1 | D5:1 G5:1 B5:1 G5:1 | C5:1 E5:1 A5:1 E5:1 | "
                          "F5:1 A5:1 C6:1 A5:1 | G5:1 E5:0.5 F5:0.5 G5:1 C6:1 | "
                          "B5:1 A5:0.5 G5:0.5 D5:2 | A5:1 G5:0.5 F5:0.5 E5:1 D5:1 | C5:2 G4:1 -:1"),
            ("sine", -6, "C3:1 G3:1 C3:1 G3:1 | G2:1 D3:1 G2:1 D3:1 | A2:1 E3:1 A2:1 E3:1 | "
                         "F2:1 C3:1 F2:1 C3:1 | C3:1 G3:1 C3:1 G3:1 | G2:1 D3:1 G2:1 D3:1 | "
                         "F2:1 C3:1 G2:1 D3:1 | C3:2 G2:2"),
            ("triangle", -14, "E4:2 E4:2 | D4:2 D4:2 | C4:2 C4:2 | C4:2 C4:2 | E4:2 E4:2 | "
                              "D4:2 D4:2 | C4:2 B3:2 | C4:4"),
        ],
        "shaker": -20,
    },
    # F major, 128 beats a minute, 8 bars: 15 s
    "bouncy": {
        "beat": 60.0 / 128,
        "tracks": [
            ("triangle", -5, "F5:0.5 -:0.5 A5:0.5 C6:0.5 A5:1 F5:1 | E5:0.5 -:0.5 G5:0.5 C6:0.5 "
                             "G5:1 E5:1 | D5:0.5 -:0.5 F5:0.5 A5:0.5 F5:1 D5:1 | "
                             "A#4:1 D5:1 F5:1 A#5:1 | A5:0.5 G5:0.5 F5:0.5 G5:0.5 A5:1 C6:1 | "
                             "G5:0.5 F5:0.5 E5:0.5 F5:0.5 G5:2 | A#5:1 A5:1 G5:1 F5:1 | "
                             "E5:1 G5:1 F5:2"),
            ("pluck", -4, "F3:1 C4:1 F3:1 C4:1 | C3:1 G3:1 C3:1 G3:1 | D3:1 A3:1 D3:1 A3:1 | "
                          "A#2:1 F3:1 A#2:1 F3:1 | F3:1 C4:1 F3:1 C4:1 | C3:1 G3:1 C3:1 G3:1 | "
                          "A#2:1 F3:1 A#2:1 F3:1 | C3:1 G3:1 F3:2"),
        ],
        "shaker": -18,
    },
}


def note_file(tmp, kind, note, beats, beat, gain, cache):
    length = beats * beat
    key = (kind, note, round(length, 4), gain)
    if key in cache:
        return cache[key]
    path = os.path.join(tmp, f"n{len(cache)}.wav")
    if note is None:
        run(["sox", "-R", "-n", "-r", RATE, "-c", "1", path, "trim", "0", f"{length}"])
    else:
        decay = length * 0.9 if kind != "sine" else length * 0.5
        run(["sox", "-R", "-n", "-r", RATE, "-c", "1", path, "synth", f"{length}", kind,
             f"{freq(note):.2f}", "fade", "0.01", f"{length}", f"{decay}", "gain", f"{gain}"])
    cache[key] = path
    return path


def set_power(wav, out_wav, power_db, effect=False, most=False):
    """Writes wav turned to the given power (loudness.py); most: only turned down, never up. The
    peak is kept under PEAK_MOST_DB."""
    x = loudness.samples(wav)
    gain = power_db - loudness.power(x, effect)
    if most:
        gain = min(gain, 0.0)
    gain = min(gain, PEAK_MOST_DB - loudness.peak_db(x))
    run(["sox", "-R", wav, out_wav, "gain", f"{gain:.2f}"])


def make_tune(name, out_wav, tmp):
    tune = TUNES[name]
    beat = tune["beat"]
    cache = {}
    tracks = []
    for i, (kind, gain, text) in enumerate(tune["tracks"]):
        files = [note_file(tmp, kind, n, b, beat, gain, cache) for n, b in parse_track(text)]
        track = os.path.join(tmp, f"track{i}.wav")
        run(["sox", "-R", *files, track])
        tracks.append(track)
    # a soft shaker on every off-beat
    total = sum(b for _, b in parse_track(tune["tracks"][0][2])) * beat
    tick = os.path.join(tmp, "tick.wav")
    run(["sox", "-R", "-n", "-r", RATE, "-c", "1", tick, "synth", "0.05", "whitenoise", "sinc", "5000",
         "fade", "0", "0.05", "0.045", "gain", f"{tune['shaker']}"])
    gap = os.path.join(tmp, "gap.wav")
    run(["sox", "-R", "-n", "-r", RATE, "-c", "1", gap, "trim", "0", f"{beat - 0.05}"])
    half = os.path.join(tmp, "half.wav")
    run(["sox", "-R", "-n", "-r", RATE, "-c", "1", half, "trim", "0", f"{beat / 2}"])
    beats = int(round(total / beat))
    shaker = os.path.join(tmp, "shaker.wav")
    run(["sox", "-R", half, *([tick, gap] * beats), shaker, "trim", "0", f"{total}"])
    tracks.append(shaker)
    mixed = os.path.join(tmp, "mixed.wav")
    run(["sox", "-R", "-m", *tracks, mixed, "trim", "0", f"{total}", "gain", "-n", "-6"])
    set_power(mixed, out_wav, TUNE_POWER_DB)


def make_effect(name, out_wav, tmp):
    recipe = EFFECTS[name]
    layers = recipe["layers"] if isinstance(recipe, dict) else recipe
    parts = []
    for i, (at, effects) in enumerate(layers):
        path = os.path.join(tmp, f"l{i}.wav")
        run(["sox", "-R", "-n", "-r", RATE, "-c", "1", path, *effects, "pad", f"{at}", "0"])
        parts.append(path)
    mixed = os.path.join(tmp, "mixed.wav")
    run(["sox", "-R", *(["-m"] if len(parts) > 1 else []), *parts, mixed, "gain", "-n",
         EFFECT_PEAK_DB])
    if isinstance(recipe, dict):
        set_power(mixed, out_wav, recipe["power"], effect=True)
    else:
        set_power(mixed, out_wav, EFFECT_MOST_DB, effect=True, most=True)


# A gentle compression of the voices (2 : 1 above -24 dB of the peak), so that their loud and soft
# words lie closer and every voice reaches its power without a high peak.
VOICE_COMPRESSION = ["compand", "0.005,0.12", "6:-24,-24,0,-12"]


def make_voice(words, kind, out_wav, tmp):
    raw = os.path.join(tmp, "voice.wav")
    run(["espeak-ng", *kind.espeak_args(), "-w", raw, kind.ssml(words)])
    # trim the silence at both ends, a little warmth, even the words, then the voices' level
    shaped = os.path.join(tmp, "shaped.wav")
    run(["sox", "-R", raw, "-r", RATE, "-c", "1", shaped, "silence", "1", "0.01", "0.5%", "reverse",
         "silence", "1", "0.01", "0.5%", "reverse", "highpass", "100", "gain", "-n", "-1",
         *VOICE_COMPRESSION, "pad", "0.03", "0.08"])
    set_power(shaped, out_wav, VOICE_POWER_DB)


# The average bitrate of each kind's MP3 (lame's ABR), in kbit/s, chosen for the page's first
# download: speech stays clear at 40 (everything up to 10 kHz kept), music and effects keep their
# whole band at 48. An average bitrate, not a constant one, because lame then always writes its
# information frame (which it leaves out of a constant bitrate's frames under 64): it tells a
# player how much encoder delay and padding to cut, so the tunes loop without a gap. The frames
# are as many as before, so every sound lasts as long as it did.
MP3_KBPS = {"voice": 40, "voice2": 40, "effect": 48, "tune": 48}


def load_screen_effects():
    """Adds the recipes of every effects_SCREEN.py beside this file to EFFECTS."""
    import runpy
    for name in sorted(os.listdir(HERE)):
        if not (name.startswith("effects_") and name.endswith(".py")):
            continue
        effects = runpy.run_path(os.path.join(HERE, name))["EFFECTS"]
        for key in effects:
            if key in EFFECTS:
                raise SystemExit(f"{name}: recipe '{key}' is defined twice")
        EFFECTS.update(effects)


def read_manifest():
    entries = []
    seen = {}
    for manifest in sorted(n for n in os.listdir(HERE) if n.endswith(".txt")):
        with open(os.path.join(HERE, manifest), encoding="utf-8") as f:
            for number, raw in enumerate(f, 1):
                line = raw.strip()
                if not line or line.startswith("#"):
                    continue
                cols = [c.strip() for c in line.split("|")]
                if len(cols) != 3 or cols[1] not in (*VOICE_KINDS, "effect", "tune"):
                    raise SystemExit(f"{manifest}:{number}: expected 'file | kind | what'")
                if cols[0] in seen:
                    raise SystemExit(f"{manifest}:{number}: {cols[0]} is listed in {seen[cols[0]]} too")
                seen[cols[0]] = manifest
                entries.append(tuple(cols))
    return entries


def make(entry, asset_dir):
    file, kind, what = entry
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        if kind in VOICE_KINDS:
            make_voice(what, VOICE_KINDS[kind], wav, tmp)
        elif kind == "effect":
            make_effect(what, wav, tmp)
        else:
            make_tune(what, wav, tmp)
        run(["lame", "--quiet", "-m", "m", "--abr", str(MP3_KBPS[kind]), "-q", "5", "--noreplaygain",
             wav, os.path.join(asset_dir, file)])


def main():
    asset_dir = sys.argv[1]
    load_screen_effects()
    only = set(sys.argv[2:])
    entries = [e for e in read_manifest() if not only or e[0] in only]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        for f in [pool.submit(make, e, asset_dir) for e in entries]:
            f.result()
    print(f"sounds: {len(entries)} made")


if __name__ == "__main__":
    main()
