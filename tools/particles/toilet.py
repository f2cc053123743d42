"""Particle effects of the toilet."""

from particles import SPARK, STAR, colour

EFFECTS = {
    # A burst of bright bubbles and stars where a spot comes clean or a bag goes in.
    "ticket_success_particle.plist": {
        "maxParticles": 50, "duration": 0.2, "emissionRate": 220,
        "lifespan": 0.8, "lifespanVariance": 0.25,
        "angle": 90, "angleVariance": 180, "speed": 150, "speedVariance": 50,
        "gravityX": 0, "gravityY": -100,
        "sourceVarianceX": 12, "sourceVarianceY": 12,
        "startSize": 24, "startSizeVariance": 8, "endSize": 8, "endSizeVariance": 3,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 180,
        **colour("startColor", 0.75, 0.95, 1.0, 1.0),
        **colour("startColorVariance", 0.25, 0.05, 0.0, 0.0),
        **colour("endColor", 1.0, 1.0, 0.7, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
}
