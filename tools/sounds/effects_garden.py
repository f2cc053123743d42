"""Effect recipes of the garden (see sounds.py): short and soft; the loops are even so they loop
without a click."""

from sounds import layer, noise, tone

EFFECTS = {
    # the watering can's shower: a light, soft patter (most of it under 4 kHz), 1.5 s
    "shower_loop": [layer(0, *noise(1.5, "pinknoise", (600, 3800), 0, -6,
                                    ("0.02", None, "0.02"), ["tremolo", "17", "50"])),
                    layer(0, *noise(1.5, "whitenoise", (3800, 7000), 0, -22,
                                    ("0.02", None, "0.02"), ["tremolo", "23", "50"]))],
    # the spade in the earth: a crunch and a soft thump
    "dig": [layer(0, *noise(0.25, "brownnoise", (200, 2500), 0, -2, ("0.01", None, "0.2"),
                            ["tremolo", "35", "70"])),
            layer(0.18, *tone(0.16, "sine", "140/70", 0.14, -2)),
            layer(0.3, *noise(0.2, "brownnoise", (200, 1800), 0, -8, ("0.01", None, "0.16")))],
}
