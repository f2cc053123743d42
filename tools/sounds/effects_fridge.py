"""The fridge's own sound recipes (see sounds.py for the helpers)."""

from sounds import layer, noise, tone

EFFECTS = {
    # the door's seal lets go: a soft low thump and a cool breath of air
    "fridge_door": [layer(0, *tone(0.12, "sine", "160/70", 0.1, 0)),
                    layer(0.03, *noise(0.45, "pinknoise", (300, 1800), 0, -6, ("0.05", None, "0.35"))),
                    layer(0.05, *tone(0.3, "sine", "520/760", 0.25, -14))],
    # a short, soft "pssht" of spray; it starts and ends in silence, so that it loops without a
    # click, and its hiss is kept low, under the band of the praise voices it may start with
    "spray_pssht": [layer(0, *noise(0.5, "brownnoise", (300, 1100), 0, 0, ("0.04", None, "0.2"),
                                    ["fade", "h", "0.02", "0.5", "0.05"])),
                    layer(0, *noise(0.5, "whitenoise", (1200, 6000), 0, -22, ("0.04", None, "0.2"),
                                    ["fade", "h", "0.02", "0.5", "0.05"]))],
    # a cloth rubbing to and fro: two soft strokes, silent at both ends for looping
    "rub_loop": [layer(0, *noise(0.42, "brownnoise", (300, 1600), 0, -2, ("0.14", None, "0.2"),
                                 ["tremolo", "9", "40", "fade", "h", "0.04", "0.42", "0.06"])),
                 layer(0.45, *noise(0.42, "brownnoise", (280, 1500), 0, -3, ("0.14", None, "0.2"),
                                    ["tremolo", "9", "40", "fade", "h", "0.04", "0.42", "0.06"]))],
}
