"""The spray cleaner's mist (the bathtub and the washbasin)."""

from particles import SPARK, colour

EFFECTS = {
    # A blue mist blown to the left and a little down from the nozzle, for as long as the bottle
    # sprays; parked far off screen between sprays.
    "brenwick_spray.plist": {
        "maxParticles": 120, "duration": -1.0, "emissionRate": 150,
        "lifespan": 0.5, "lifespanVariance": 0.15,
        "angle": 200, "angleVariance": 18, "speed": 230, "speedVariance": 60,
        "gravityX": 0, "gravityY": -160,
        "sourceVarianceX": 3, "sourceVarianceY": 3,
        "startSize": 16, "startSizeVariance": 5, "endSize": 38, "endSizeVariance": 10,
        **colour("startColor", 0.35, 0.75, 0.95, 1.0),
        **colour("startColorVariance", 0.05, 0.1, 0.05, 0.0),
        **colour("endColor", 0.6, 0.9, 1.0, 0.1),
        "blendAdditive": False, "textureFileName": SPARK,
    },
}
