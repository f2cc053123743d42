"""The bathroom's own sound recipes (see sounds.py for the helpers)."""

from sounds import layer, noise, tone

EFFECTS = {
    # quick light brushing strokes for the feather duster, silent at both ends for looping
    "brush_loop": [layer(t, *noise(0.18, "pinknoise", (1200, 5000), 0, -6, ("0.05", None, "0.1"),
                                   ["fade", "h", "0.02", "0.18", "0.04"]))
                   for t in (0.0, 0.22, 0.44)],
    # the vacuum cleaner's soft hum; it fades in and out a little so that its loop does not click
    "vacuum_loop": [layer(0, *tone(1.2, "sawtooth", "110", 1.2, -10,
                                   ["lowpass", "600", "fade", "h", "0.03", "1.2", "0.03"])),
                    layer(0, *noise(1.2, "pinknoise", (200, 1200), 0, -8, ("0.03", None, "0.03"),
                                    ["fade", "h", "0.03", "1.2", "0.03"]))],
    # a warm, low chime for a clean spot: it stays below the band of the praise voices
    "soft_chime": [layer(t, *tone(0.45, "sine", f, 0.4, g, ["reverb", "30"]))
                   for t, f, g in [(0.0, 523, -2), (0.1, 659, -3), (0.2, 784, -3)]],
}
