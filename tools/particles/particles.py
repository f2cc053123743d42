"""The particle effects, written as particle description files (XML property lists) into assets/.

Usage: /usr/bin/python3 tools/particles/particles.py ASSET_DIR

A screen's own effects may live in SCREEN.py beside this file (a dictionary EFFECTS, built with
the helpers here: `from particles import colour, STAR, SPARK`). Each effect below is a dictionary of the engine's particle keys (see engine/particles.cpp):
angles in degrees (0 right, 90 up), sizes and distances in design points, times in seconds,
colours 0 to 1; every "Variance" is a +/- range.
"""

import os
import sys

STAR = "particle_star.png"
SPARK = "particle_spark.png"


def colour(prefix, r, g, b, a):
    return {f"{prefix}Red": r, f"{prefix}Green": g, f"{prefix}Blue": b, f"{prefix}Alpha": a}


def star_shower(source_x, source_y, duration):
    """Stars of many colours falling over the whole screen for a few seconds."""
    return {
        "maxParticles": 260, "duration": duration, "emissionRate": 60,
        "lifespan": 3.2, "lifespanVariance": 0.8,
        "angle": 270, "angleVariance": 25, "speed": 90, "speedVariance": 40,
        "gravityX": 0, "gravityY": -70,
        "sourceVarianceX": source_x, "sourceVarianceY": source_y,
        # big enough to see across the room, in warm bright colours: gold, orange, pink
        "startSize": 58, "startSizeVariance": 16, "endSize": 44, "endSizeVariance": 10,
        "startSpin": 0, "startSpinVariance": 180, "endSpin": 0, "endSpinVariance": 360,
        **colour("startColor", 1.0, 0.76, 0.38, 1.0),
        **colour("startColorVariance", 0.0, 0.2, 0.32, 0.0),
        **colour("endColor", 1.0, 0.82, 0.55, 0.4),
        **colour("endColorVariance", 0.0, 0.15, 0.3, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    }


EFFECTS = {
    # The celebration at the end of most mini-games: emitted near the top of the screen
    # (at (488, 726) or (512, 768)), across its whole width.
    "Star_fall_full_screen.plist": star_shower(source_x=560, source_y=40, duration=4.0),
    # The other celebration: emitted at (384, 512) (or (525, 280) in the garden), over an area
    # that reaches every edge of the screen.
    "full_screen.plist": star_shower(source_x=660, source_y=300, duration=3.5),
    # A small puff of sparkles where a piece of trash drops into the bag.
    "trashBagParticles.plist": {
        "maxParticles": 40, "duration": 0.25, "emissionRate": 140,
        "lifespan": 0.6, "lifespanVariance": 0.2,
        "angle": 90, "angleVariance": 180, "speed": 90, "speedVariance": 40,
        "gravityX": 0, "gravityY": -60,
        "sourceVarianceX": 12, "sourceVarianceY": 8,
        "startSize": 18, "startSizeVariance": 6, "endSize": 6, "endSizeVariance": 2,
        **colour("startColor", 1.0, 0.95, 0.6, 1.0),
        **colour("startColorVariance", 0.0, 0.05, 0.3, 0.0),
        **colour("endColor", 1.0, 1.0, 1.0, 0.0),
        "blendAdditive": True, "textureFileName": SPARK,
    },
    # A burst of stars when a spot is clean or a piece fits.
    "sucessParticles.plist": {
        "maxParticles": 60, "duration": 0.2, "emissionRate": 250,
        "lifespan": 0.9, "lifespanVariance": 0.3,
        "angle": 90, "angleVariance": 180, "speed": 170, "speedVariance": 60,
        "gravityX": 0, "gravityY": -120,
        "sourceVarianceX": 10, "sourceVarianceY": 10,
        "startSize": 26, "startSizeVariance": 8, "endSize": 10, "endSizeVariance": 4,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 180,
        **colour("startColor", 1.0, 0.9, 0.4, 1.0),
        **colour("startColorVariance", 0.0, 0.1, 0.6, 0.0),
        **colour("endColor", 1.0, 0.6, 0.9, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
}


def value(v):
    if isinstance(v, bool):
        return "<true/>" if v else "<false/>"
    if isinstance(v, int):
        return f"<integer>{v}</integer>"
    if isinstance(v, float):
        return f"<real>{v:g}</real>"
    return f"<string>{v}</string>"


def plist(effect):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    for k in sorted(effect):
        lines.append(f"  <key>{k}</key>{value(effect[k])}")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def load_screen_effects():
    """Adds the effects of every SCREEN.py beside this file (a dictionary EFFECTS of its own)."""
    import runpy
    here = os.path.dirname(os.path.abspath(__file__))
    for name in sorted(os.listdir(here)):
        if not name.endswith(".py") or name == "particles.py":
            continue
        effects = runpy.run_path(os.path.join(here, name))["EFFECTS"]
        for key in effects:
            if key in EFFECTS:
                raise SystemExit(f"{name}: '{key}' is defined twice")
        EFFECTS.update(effects)


def main():
    asset_dir = sys.argv[1]
    load_screen_effects()
    for name, effect in EFFECTS.items():
        with open(os.path.join(asset_dir, name), "w", encoding="utf-8") as f:
            f.write(plist(effect))
    print(f"particles: {len(EFFECTS)} written")


if __name__ == "__main__":
    main()
