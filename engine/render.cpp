// Building the quads handed to the drawing backend.
#include "engine/render.h"

namespace engine {

Quad texturedQuad(const Texture* texture, const AffineTransform& nodeToWorld, const Rect& local,
                  float u0, float v0, float u1, float v1, Color4B color, BlendMode blend) {
    Quad q;
    q.texture = texture;
    q.color = color;
    q.blend = blend;
    const Vec2 corners[4] = {{local.minX(), local.minY()},
                             {local.maxX(), local.minY()},
                             {local.maxX(), local.maxY()},
                             {local.minX(), local.maxY()}};
    const float us[4] = {u0, u1, u1, u0};
    // Node y runs up while v runs down, so the two lower corners take v1; for a whole picture the
    // lower-left one gets (0, 1).
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        // Each corner is transformed separately, because a rotated or skewed rectangle is no
        // longer aligned to the axes.
        Vec2 p = nodeToWorld.apply(corners[i]);
        q.v[i] = {p.x, p.y, us[i], vs[i]};
    }
    return q;
}

}  // namespace engine
