"""The toilet's own effect recipes (see sounds.py for the layer format)."""

from sounds import layer, noise, tone


def squish(high):
    """A germ popped away: a soft squelch and a little rising pop, higher for each colour."""
    return [layer(0, *noise(0.12, "pinknoise", (300, 1800), 0, -6, ("0.005", None, "0.1"))),
            layer(0.03, *tone(0.14, "sine", f"{high * 0.5:.0f}/{high:.0f}", 0.1, -2))]


EFFECTS = {
    "squish_blue": squish(900),
    "squish_green": squish(1050),
    "squish_purple": squish(1200),
    "squish_yellow": squish(1400),
    # the plunger pushed down: a rubbery thump and a suck of air
    "plop": [layer(0, *tone(0.12, "sine", "220/90", 0.1, 0)),
             layer(0.1, *noise(0.18, "pinknoise", (200, 1200), 0, -8, ("0.02", None, "0.14"))),
             layer(0.12, *tone(0.1, "sine", "300/700", 0.08, -8))],
    # the toilet unblocked: water gurgling away (about 1.2 s)
    "gurgle": [layer(0, *noise(1.2, "brownnoise", (150, 900), 0, -2, ("0.1", None, "0.6"),
                                ["tremolo", "9", "70"]))]
              + [layer(0.1 + i * 0.14, *tone(0.12, "sine", f"{300 + i * 40}/{160 + i * 20}", 0.1, -6))
                 for i in range(7)],
}
