"""The bathtub's sound recipes (see sounds.py for the helpers). The loops start and end in
silence, so they repeat without a click."""

from sounds import layer, noise, tone

# a short fade in and out at both ends of a looping layer
EDGES = ["fade", "h", "0.05"]

EFFECTS = {
    # running water from the tap
    "tub_pour_loop": [layer(0, *noise(1.6, "brownnoise", (250, 2400), 0, 0, ("0.2", None, "0.2"),
                                      ["tremolo", "11", "25", *EDGES, "1.6", "0.2"])),
                      layer(0, *noise(1.6, "pinknoise", (1500, 5000), 0, -14,
                                      ("0.2", None, "0.2"), [*EDGES, "1.6", "0.2"]))],
    # the water gurgling down the drain
    "tub_drain_loop": [layer(t, *tone(0.25, "sine", f, 0.2, -3, ["tremolo", "18", "60"]))
                       for t, f in [(0.0, "180/420"), (0.3, "220/480"), (0.6, "160/380"),
                                    (0.9, "200/460")]]
                      + [layer(0, *noise(1.2, "brownnoise", (200, 1200), 0, -8,
                                         ("0.1", None, "0.2"), [*EDGES, "1.2", "0.15"]))],
}
