"""Particle effects of the garden: sparkles over the cleared bed, the can's shower, the dust of a
dug hole and the little stars of a sown bean (see particles.py for the keys)."""

from particles import SPARK, STAR, colour

EFFECTS = {
    # The leaves are all up: sparkles over the whole bed around (525, 280).
    "floorSparkles.plist": {
        "maxParticles": 90, "duration": 0.8, "emissionRate": 110,
        "lifespan": 1.1, "lifespanVariance": 0.3,
        "angle": 90, "angleVariance": 40, "speed": 40, "speedVariance": 20,
        "gravityX": 0, "gravityY": 10,
        "sourceVarianceX": 380, "sourceVarianceY": 110,
        "startSize": 26, "startSizeVariance": 8, "endSize": 8, "endSizeVariance": 4,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 90,
        **colour("startColor", 1.0, 0.95, 0.55, 1.0),
        **colour("startColorVariance", 0.0, 0.05, 0.3, 0.0),
        **colour("endColor", 1.0, 1.0, 1.0, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
    # Drops falling from the can's spout, down and to the left, while the can is carried.
    "can_shower.plist": {
        "maxParticles": 160, "duration": -1, "emissionRate": 140,
        "lifespan": 0.55, "lifespanVariance": 0.1,
        "angle": 240, "angleVariance": 14, "speed": 90, "speedVariance": 30,
        "gravityX": 0, "gravityY": -240,
        "sourceVarianceX": 12, "sourceVarianceY": 8,
        "startSize": 22, "startSizeVariance": 5, "endSize": 14, "endSizeVariance": 4,
        **colour("startColor", 0.50, 0.78, 1.0, 0.95),
        **colour("startColorVariance", 0.05, 0.05, 0.0, 0.05),
        **colour("endColor", 0.75, 0.90, 1.0, 0.4),
        "blendAdditive": False, "textureFileName": SPARK,
    },
    # A puff of earth where a hole is dug.
    "dust.plist": {
        "maxParticles": 40, "duration": 0.3, "emissionRate": 130,
        "lifespan": 0.8, "lifespanVariance": 0.25,
        "angle": 90, "angleVariance": 70, "speed": 110, "speedVariance": 40,
        "gravityX": 0, "gravityY": -160,
        "sourceVarianceX": 30, "sourceVarianceY": 8,
        "startSize": 24, "startSizeVariance": 8, "endSize": 12, "endSizeVariance": 4,
        **colour("startColor", 0.55, 0.38, 0.22, 0.95),
        **colour("startColorVariance", 0.05, 0.05, 0.05, 0.0),
        **colour("endColor", 0.70, 0.55, 0.38, 0.0),
        "blendAdditive": False, "textureFileName": SPARK,
    },
    # Little stars where a bean lands in its hole.
    "multi_star_small.plist": {
        "maxParticles": 36, "duration": 0.2, "emissionRate": 180,
        "lifespan": 0.8, "lifespanVariance": 0.25,
        "angle": 90, "angleVariance": 180, "speed": 120, "speedVariance": 40,
        "gravityX": 0, "gravityY": -80,
        "sourceVarianceX": 8, "sourceVarianceY": 8,
        "startSize": 22, "startSizeVariance": 6, "endSize": 8, "endSizeVariance": 3,
        "startSpin": 0, "startSpinVariance": 90, "endSpin": 180, "endSpinVariance": 180,
        **colour("startColor", 1.0, 0.85, 0.35, 1.0),
        **colour("startColorVariance", 0.0, 0.15, 0.5, 0.0),
        **colour("endColor", 1.0, 0.6, 0.9, 0.0),
        "blendAdditive": False, "textureFileName": STAR,
    },
}
