/*
 * Turns a recorded render queue into a flat list of SDL calls and replays it, giving the
 * benchmarks a bare loop to time against the game's own drawing. setFrame() does the deciding
 * once: it uploads pictures, scales corners to output pixels and picks the cheapest call that can
 * show a quad. draw() then only walks that list, so it can be repeated without the queue. SDL
 * textures are kept across frames and freed by the destructor, so the renderer must outlive this
 * object.
 */
#include "bench/raw_loop.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"

namespace bench {

namespace {

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}
// Absorbs the rounding of u * width: 31.9995 counts as texel 32, 31.5 does not.
bool whole(float v) {
    return near(v, std::round(v), 1e-3f);
}

}  // namespace

// The cache goes by the texture's address, so pixels changed later under the same address are not
// uploaded again. A failed creation is remembered too, as a null texture.
const RawQuadLoop::Uploaded& RawQuadLoop::upload(const engine::Texture& texture) {
    auto found = textures_.find(&texture);
    if (found != textures_.end()) return found->second;
    Uploaded up;
    up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                   texture.width(), texture.height());
    if (up.texture) {
        SDL_UpdateTexture(up.texture, nullptr, texture.pixels().data(), texture.width() * 4);
        SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
    }
    const auto& pixels = texture.pixels();
    up.opaque = !pixels.empty();
    // Looks at the alpha bytes only (offsets 3, 7, 11 and so on) and stops at the first that is
    // not 255.
    for (std::size_t i = 3; i < pixels.size() && up.opaque; i += 4) up.opaque = pixels[i] == 255;
    return textures_[&texture] = up;
}

RawQuadLoop::RawQuadLoop(SDL_Renderer* renderer, const engine::RenderQueue& frame,
                         engine::Size design)
    : renderer_(renderer) {
    setFrame(frame, design);
}

void RawQuadLoop::setFrame(const engine::RenderQueue& frame, engine::Size design) {
    calls_.clear();
    copies_ = geometry_ = 0;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const float kx = float(outW) / design.width, ky = float(outH) / design.height;
    for (const engine::Quad& q : frame.quads()) {
        // Tested before upload(), so a picture seen only in invisible quads costs no texture.
        if (q.color.a == 0) continue;
        Call c{};
        const Uploaded* up = q.texture ? &upload(*q.texture) : nullptr;
        c.texture = up ? up->texture : nullptr;
        // Without this, a picture that failed to upload would be drawn as a plain coloured quad.
        if (q.texture && !c.texture) continue;
        const bool additive = q.blend == engine::BlendMode::Additive;
        // Blending is switched off only when neither picture nor tint lets anything through; an
        // untextured quad depends on its tint alone.
        const bool opaque = (up ? up->opaque : true) && q.color.a == 255;
        c.blend = additive ? SDL_BLENDMODE_ADD : opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        c.color = {q.color.r, q.color.g, q.color.b, q.color.a};
        SDL_FPoint p[4];
        // Design y grows upwards, output y downwards: with a design height of 768 and ky = 2, y =
        // 700 becomes 136.
        for (int i = 0; i < 4; ++i) p[i] = {q.v[i].x * kx, (design.height - q.v[i].y) * ky};
        const bool upright = near(p[0].y, p[1].y, 1e-3f) && near(p[3].y, p[2].y, 1e-3f) &&
                             near(p[0].x, p[3].x, 1e-3f) && near(p[1].x, p[2].x, 1e-3f);
        c.dst = {std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::fabs(p[1].x - p[0].x),
                 std::fabs(p[3].y - p[0].y)};
        c.kind = Kind::Geometry;
        if (upright && !q.texture) {
            c.kind = Kind::Fill;
        } else if (upright) {
            const float tw = float(q.texture->width()), th = float(q.texture->height());
            const float ua = q.v[0].u * tw, ub = q.v[1].u * tw;
            const float vt = q.v[3].v * th, vb = q.v[0].v * th;
            const bool uvUpright =
                near(q.v[0].u, q.v[3].u, 1e-6f) && near(q.v[1].u, q.v[2].u, 1e-6f) &&
                near(q.v[0].v, q.v[1].v, 1e-6f) && near(q.v[3].v, q.v[2].v, 1e-6f);
            // SDL's source rectangle holds integers, so a quad that cuts through a texel stays
            // Geometry.
            if (uvUpright && whole(ua) && whole(ub) && whole(vt) && whole(vb)) {
                c.src = {int(std::round(std::min(ua, ub))), int(std::round(std::min(vt, vb))),
                         int(std::round(std::fabs(ub - ua))), int(std::round(std::fabs(vb - vt)))};
                // Mirrored only when screen and texture run in opposite directions: corners left
                // to right with ua = 96, ub = 32 flip, while both reversed cancel out.
                const bool flipH = (p[1].x > p[0].x) != (ub > ua);
                const bool flipV = (p[3].y < p[0].y) != (vt < vb);
                c.flip = SDL_RendererFlip((flipH ? SDL_FLIP_HORIZONTAL : 0) |
                                          (flipV ? SDL_FLIP_VERTICAL : 0));
                c.kind = c.flip == SDL_FLIP_NONE ? Kind::Copy : Kind::CopyFlipped;
            }
        }
        // A Geometry quad is exempt because dst, taken from some of its corners, is not its true
        // extent.
        if ((c.kind == Kind::Copy || c.kind == Kind::CopyFlipped || c.kind == Kind::Fill) &&
            (c.dst.w <= 0 || c.dst.h <= 0))
            continue;
        for (int i = 0; i < 4; ++i) c.corners[i] = {p[i], c.color, SDL_FPoint{q.v[i].u, q.v[i].v}};
        if (c.kind == Kind::Geometry) {
            ++geometry_;
        } else {
            // Plain fills are counted as copies too.
            ++copies_;
        }
        calls_.push_back(c);
    }
}

RawQuadLoop::~RawQuadLoop() {
    for (auto& entry : textures_)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
}

void RawQuadLoop::draw() {
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Kind::Copy:
            case Kind::CopyFlipped:
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                if (c.kind == Kind::Copy) {
                    SDL_RenderCopyF(renderer_, c.texture, &c.src, &c.dst);
                } else {
                    SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.dst, 0.0, nullptr, c.flip);
                }
                break;
            case Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer_, c.blend);
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer_, &c.dst);
                break;
            case Kind::Geometry:
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                    // The tint already sits in the corner colours, so modulation left on this
                    // texture by an earlier copy is reset to neutral.
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_, c.blend);
                }
                SDL_RenderGeometry(renderer_, c.texture, c.corners, 4, kIndices, 6);
                break;
        }
    }
}

}  // namespace bench
