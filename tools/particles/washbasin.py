"""The ring of sparks where a pipe piece fits (the washbasin)."""

from particles import STAR, colour

EFFECTS = {
    "ExplodingRing.plist": {
        "maxParticles": 40, "duration": 0.12, "emissionRate": 330,
        "lifespan": 0.6, "lifespanVariance": 0.1,
        "angle": 90, "angleVariance": 180, "speed": 190, "speedVariance": 10,
        "gravityX": 0, "gravityY": 0,
        "sourceVarianceX": 2, "sourceVarianceY": 2,
        "startSize": 22, "startSizeVariance": 6, "endSize": 8, "endSizeVariance": 2,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 90,
        **colour("startColor", 1.0, 0.9, 0.4, 1.0),
        **colour("startColorVariance", 0.0, 0.1, 0.5, 0.0),
        **colour("endColor", 1.0, 1.0, 1.0, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
}
