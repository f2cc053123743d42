// Building the quads handed to the drawing backend.
#include "engine/render.h"

#include <algorithm>

#include "engine/texture.h"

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
    // The lower corners come first in the vertex order, so they take v1: a whole picture (0, 0, 1,
    // 1) gives the lower left (0, 1) and the upper right (1, 0).
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = nodeToWorld.apply(corners[i]);
        q.v[i] = {p.x, p.y, us[i], vs[i]};
    }
    return q;
}

bool pictureIsOpaque(const Texture& texture) {
    const PixelBuffer& px = texture.pixels();
    const std::size_t n = std::size_t(texture.width()) * std::size_t(texture.height()) * 4;
    // Keeps the scan inside the buffer; an empty picture or one with too few bytes counts as not
    // opaque.
    if (texture.width() <= 0 || texture.height() <= 0 || px.size() < n) return false;
    // Alpha is the last of a pixel's four bytes, so a 2 by 1 picture has bytes 3 and 7 tested.
    for (std::size_t i = 3; i < n; i += 4)
        if (px[i] != 255) return false;
    return true;
}

bool hidesTheWholeArea(const Quad& quad, bool pictureOpaque, Size area) {
    if (!pictureOpaque || !quad.texture || quad.blend != BlendMode::Alpha || quad.color.a != 255)
        return false;
    const QuadVertex* v = quad.v;
    // Lower left, lower right, upper right, upper left: an unturned rectangle (mirrored or not).
    if (v[0].y != v[1].y || v[3].y != v[2].y || v[0].x != v[3].x || v[1].x != v[2].x) return false;
    // A mirrored quad has its left corners at the larger x, hence the sorting before the
    // comparison.
    const float x0 = std::min(v[0].x, v[1].x), x1 = std::max(v[0].x, v[1].x);
    const float y0 = std::min(v[0].y, v[3].y), y1 = std::max(v[0].y, v[3].y);
    // Touching edges count: x from 0 to 100 covers a width of 100, but 0 to 99.5 does not.
    return x0 <= 0 && y0 <= 0 && x1 >= area.width && y1 >= area.height;
}

}  // namespace engine
