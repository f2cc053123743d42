"""The washbasin's sound recipes (see sounds.py for the helpers)."""

from sounds import layer, noise, tone

EFFECTS = {
    # a pipe piece clicks into place: a click and two bright notes
    "basin_fit_ding": [layer(0, *tone(0.05, "square", "900/500", 0.04, -10)),
                       layer(0.04, *tone(0.35, "sine", "1047", 0.3, -2, ["reverb", "30"])),
                       layer(0.16, *tone(0.45, "sine", "1568", 0.4, -2, ["reverb", "30"]))],
}
