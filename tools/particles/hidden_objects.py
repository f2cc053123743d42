"""Particle effects of the hidden-objects game."""

from particles import SPARK, STAR, colour

EFFECTS = {
    # The sparkling trail behind a found thing as it flies (0.5 s) into its silhouette: emitted
    # while it flies, the sparks linger a moment where it passed.
    "tail.plist": {
        "maxParticles": 80, "duration": 0.55, "emissionRate": 130,
        "lifespan": 0.5, "lifespanVariance": 0.15,
        "angle": 90, "angleVariance": 180, "speed": 30, "speedVariance": 15,
        "gravityX": 0, "gravityY": -40,
        "sourceVarianceX": 10, "sourceVarianceY": 10,
        "startSize": 24, "startSizeVariance": 8, "endSize": 6, "endSizeVariance": 2,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 90,
        **colour("startColor", 1.0, 0.9, 0.35, 1.0),
        **colour("startColorVariance", 0.0, 0.1, 0.4, 0.0),
        **colour("endColor", 1.0, 0.75, 0.9, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
}
