"""The fridge's particle effects (see particles.py)."""

from particles import SPARK, STAR, colour

EFFECTS = {
    # The cleaner's fine mist at the spray's nozzle. The game mirrors it, so "angle 180" (to the
    # left here) sends the mist to the right, away from the bottle.
    "spray.plist": {
        "maxParticles": 40, "duration": -1, "emissionRate": 30,
        "lifespan": 0.45, "lifespanVariance": 0.15,
        "angle": 180, "angleVariance": 18, "speed": 140, "speedVariance": 40,
        "gravityX": 0, "gravityY": -40,
        "sourceVarianceX": 3, "sourceVarianceY": 3,
        "startSize": 10, "startSizeVariance": 4, "endSize": 26, "endSizeVariance": 6,
        **colour("startColor", 0.75, 0.92, 1.0, 0.8),
        **colour("startColorVariance", 0.0, 0.0, 0.0, 0.0),
        **colour("endColor", 1.0, 1.0, 1.0, 0.0),
        "blendAdditive": False, "textureFileName": SPARK,
    },
    # A sparkle of stars where a spot is clean or a fresh thing is in its place (the toilet
    # bursts it too).
    "ticket_success_particle.plist": {
        "maxParticles": 50, "duration": 0.2, "emissionRate": 220,
        "lifespan": 0.8, "lifespanVariance": 0.25,
        "angle": 90, "angleVariance": 180, "speed": 150, "speedVariance": 50,
        "gravityX": 0, "gravityY": -100,
        "sourceVarianceX": 12, "sourceVarianceY": 12,
        "startSize": 24, "startSizeVariance": 8, "endSize": 8, "endSizeVariance": 4,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 180,
        **colour("startColor", 1.0, 0.92, 0.45, 1.0),
        **colour("startColorVariance", 0.0, 0.08, 0.5, 0.0),
        **colour("endColor", 1.0, 0.75, 0.9, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
}
