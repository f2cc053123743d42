"""The spray cleaner's mist (the bathtub and the washbasin)."""

from particles import SPARK, colour

EFFECTS = {
    # A fine mist blown to the left and a little down from the nozzle, for as long as the bottle
    # sprays; parked far off screen between sprays.
    "brenwick_spray.plist": {
        "maxParticles": 80, "duration": -1.0, "emissionRate": 70,
        "lifespan": 0.45, "lifespanVariance": 0.15,
        "angle": 200, "angleVariance": 18, "speed": 230, "speedVariance": 60,
        "gravityX": 0, "gravityY": -160,
        "sourceVarianceX": 3, "sourceVarianceY": 3,
        "startSize": 12, "startSizeVariance": 4, "endSize": 30, "endSizeVariance": 8,
        **colour("startColor", 0.75, 0.95, 0.9, 0.9),
        **colour("startColorVariance", 0.1, 0.05, 0.1, 0.0),
        **colour("endColor", 0.85, 1.0, 0.95, 0.0),
        "blendAdditive": False, "textureFileName": SPARK,
    },
}
