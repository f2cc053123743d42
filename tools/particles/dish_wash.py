"""Particle effects of dish washing: the water from the tap, the bubbles in the sink and the foam
at the brush (see particles.py for the keys)."""

from particles import SPARK, colour

BUBBLE = "particle_bubble.png"

EFFECTS = {
    # The tap's stream, from the spout (455, 280) down into the sink, for as long as it runs.
    "Water_Tap_Particle.plist": {
        "maxParticles": 160, "duration": -1, "emissionRate": 150,
        "lifespan": 0.55, "lifespanVariance": 0.08,
        "angle": 270, "angleVariance": 3, "speed": 120, "speedVariance": 20,
        "gravityX": 0, "gravityY": -420,
        "sourceVarianceX": 5, "sourceVarianceY": 2,
        "startSize": 20, "startSizeVariance": 4, "endSize": 14, "endSizeVariance": 4,
        **colour("startColor", 0.55, 0.80, 1.0, 0.9),
        **colour("startColorVariance", 0.05, 0.05, 0.0, 0.1),
        **colour("endColor", 0.80, 0.92, 1.0, 0.5),
        "blendAdditive": False, "textureFileName": SPARK,
    },
    # Soap bubbles rising from the water all over the sink.
    "Bubblw_In_Basin.plist": {
        "maxParticles": 50, "duration": -1, "emissionRate": 14,
        "lifespan": 2.4, "lifespanVariance": 0.8,
        "angle": 90, "angleVariance": 20, "speed": 22, "speedVariance": 10,
        "gravityX": 0, "gravityY": 4,
        "sourceVarianceX": 110, "sourceVarianceY": 45,
        "startSize": 22, "startSizeVariance": 10, "endSize": 28, "endSizeVariance": 8,
        **colour("startColor", 0.62, 0.84, 1.0, 0.95),
        **colour("startColorVariance", 0.1, 0.05, 0.0, 0.05),
        **colour("endColor", 1.0, 1.0, 1.0, 0.0),
        "blendAdditive": False, "textureFileName": BUBBLE,
    },
    # Foam puffing up round the brush while it scrubs.
    "soap_bubble.plist": {
        "maxParticles": 40, "duration": -1, "emissionRate": 26,
        "lifespan": 0.9, "lifespanVariance": 0.3,
        "angle": 90, "angleVariance": 70, "speed": 50, "speedVariance": 25,
        "gravityX": 0, "gravityY": 20,
        "sourceVarianceX": 26, "sourceVarianceY": 14,
        "startSize": 16, "startSizeVariance": 8, "endSize": 26, "endSizeVariance": 8,
        **colour("startColor", 0.60, 0.82, 1.0, 1.0),
        **colour("startColorVariance", 0.1, 0.03, 0.0, 0.0),
        **colour("endColor", 1.0, 1.0, 1.0, 0.0),
        "blendAdditive": False, "textureFileName": BUBBLE,
    },
}
