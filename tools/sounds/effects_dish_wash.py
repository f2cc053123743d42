"""Effect recipes of dish washing (see sounds.py): short and soft; the two loops start and end in
silence-free, even noise, so they loop without a click."""

from sounds import layer, noise, tone

EFFECTS = {
    # the plug pressed into the drain: a soft low plop
    "plug_in": [layer(0, *tone(0.14, "sine", "420/150", 0.12, 0)),
                layer(0.02, *tone(0.06, "sine", "900/500", 0.05, -12))],
    # running water: an even band of noise with a gentle ripple, 2 s, faded only a hair at the
    # ends so the loop is seamless
    "water_loop": [layer(0, *noise(2.0, "pinknoise", (300, 3500), 0, -4, ("0.02", None, "0.02"),
                                   ["tremolo", "7", "25"]))],
    # a dish dropping into the water
    "splash": [layer(0, *noise(0.4, "whitenoise", (600, 5000), 0, -3, ("0.005", None, "0.32"))),
               layer(0, *tone(0.2, "sine", "300/120", 0.18, -4)),
               layer(0.12, *tone(0.12, "sine", "700/1400", 0.1, -12))],
    # a dish sliding out of the water to the washing place
    "slide_out": [layer(0, *noise(0.35, "pinknoise", (500, 2500), 0, -4, ("0.1", None, "0.2"))),
                  layer(0.05, *tone(0.25, "sine", "520/300", 0.2, -10))],
    # brushing: quick soft swishes, 1.2 s
    "scrub_loop": [layer(i * 0.2, *noise(0.18, "pinknoise", (1200, 6000), 0, -3,
                                         ("0.04", None, "0.1"))) for i in range(6)],
    # a glass set down on the shelf: two bright clinks
    "glass_clink": [layer(0, *tone(0.35, "sine", "2637", 0.3, -2, ["reverb", "20"])),
                    layer(0, *tone(0.3, "sine", "3951", 0.25, -10)),
                    layer(0.09, *tone(0.3, "sine", "3136", 0.26, -6, ["reverb", "20"]))],
}
