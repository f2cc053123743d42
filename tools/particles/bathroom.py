"""The bathroom's particle effects (see particles.py)."""

from particles import STAR, colour

EFFECTS = {
    # A burst of bright stars where a puddle, a spider, the floor dust, the mirror or a wall
    # spot has just been cleaned.
    "success.plist": {
        "maxParticles": 60, "duration": 0.25, "emissionRate": 240,
        "lifespan": 0.9, "lifespanVariance": 0.3,
        "angle": 90, "angleVariance": 180, "speed": 160, "speedVariance": 60,
        "gravityX": 0, "gravityY": -110,
        "sourceVarianceX": 16, "sourceVarianceY": 12,
        "startSize": 28, "startSizeVariance": 8, "endSize": 10, "endSizeVariance": 4,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 180,
        **colour("startColor", 1.0, 0.9, 0.4, 1.0),
        **colour("startColorVariance", 0.0, 0.1, 0.5, 0.0),
        **colour("endColor", 0.7, 0.9, 1.0, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
}
