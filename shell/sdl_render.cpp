#include "shell/sdl_render.h"

#include <algorithm>
#include <cmath>

#include "engine/texture.h"

namespace shell {

namespace {

// Corners closer than this (in output pixels) count as lying on one line.
constexpr float kPixelTolerance = 1e-3f;

bool near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

bool isWhole(float v) {
    return near(v, std::round(v), 1e-3f);
}

SDL_BlendMode blendOf(engine::BlendMode mode) {
    return mode == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

void enableRenderBatching() {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& entry : textures_)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
}

// Marks the picture as drawn in this frame.
SDL_Texture* SdlRenderBackend::upload(const engine::Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end()) {
        it->second.drawnInFrame = frame_;
        return it->second.texture;
    }
    SDL_Texture* tex = nullptr;
    const int w = texture.width(), h = texture.height();
    if (w > 0 && h > 0 && texture.pixels().size() >= std::size_t(w) * h * 4) {
        tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (tex) {
            SDL_UpdateTexture(tex, nullptr, texture.pixels().data(), w * 4);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        }
    }
    // A picture that cannot be uploaded is remembered as such and drawn as nothing.
    textures_[texture.id()] = Uploaded{tex, frame_};
    return tex;
}

void SdlRenderBackend::textureDestroyed(const engine::Texture* texture) {
    if (!texture) return;
    auto it = textures_.find(texture->id());
    if (it == textures_.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

void SdlRenderBackend::releaseTexturesNotInLastFrame() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ > 0 && it->second.drawnInFrame == frame_) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
    }
}

void SdlRenderBackend::releaseAllTextures() {
    for (auto& entry : textures_)
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    textures_.clear();
}

void SdlRenderBackend::drawFrame(const engine::RenderQueue& queue, engine::Size designSize) {
    stats_ = {};
    ++frame_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (designSize.width <= 0 || designSize.height <= 0 || outW <= 0 || outH <= 0) return;
    const float kx = float(outW) / designSize.width;
    const float ky = float(outH) / designSize.height;
    for (const engine::Quad& quad : queue.quads()) drawQuad(quad, kx, ky, designSize.height);
}

void SdlRenderBackend::drawQuad(const engine::Quad& quad, float kx, float ky, float designHeight) {
    if (quad.color.a == 0) return;
    SDL_Texture* tex = nullptr;
    if (quad.texture) {
        tex = upload(*quad.texture);
        if (!tex) return;
    }
    const SDL_BlendMode blend = blendOf(quad.blend);
    const engine::Color4B c = quad.color;

    // Corners in output pixels, origin top left: lower left, lower right, upper right, upper left.
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = {quad.v[i].x * kx, (designHeight - quad.v[i].y) * ky};
    const engine::QuadVertex* v = quad.v;

    const bool rectangle =
        near(p[0].y, p[1].y, kPixelTolerance) && near(p[3].y, p[2].y, kPixelTolerance) &&
        near(p[0].x, p[3].x, kPixelTolerance) && near(p[1].x, p[2].x, kPixelTolerance);
    if (rectangle) {
        const SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y),
                            std::fabs(p[1].x - p[0].x), std::fabs(p[3].y - p[0].y)};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (!tex) {
            SDL_SetRenderDrawBlendMode(renderer_, blend);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            ++stats_.copies;
            return;
        }
        // The picture's part must be an unrotated whole-texel rectangle too.
        const float tw = float(quad.texture->width()), th = float(quad.texture->height());
        const float ua = v[0].u * tw, ub = v[1].u * tw;  // left and right edge of the quad
        const float vt = v[3].v * th, vb = v[0].v * th;  // top and bottom edge
        const bool uvRectangle = near(v[0].u, v[3].u, 1e-6f) && near(v[1].u, v[2].u, 1e-6f) &&
                                 near(v[0].v, v[1].v, 1e-6f) && near(v[3].v, v[2].v, 1e-6f);
        if (uvRectangle && isWhole(ua) && isWhole(ub) && isWhole(vt) && isWhole(vb)) {
            const SDL_Rect src{int(std::round(std::min(ua, ub))), int(std::round(std::min(vt, vb))),
                               int(std::round(std::fabs(ub - ua))),
                               int(std::round(std::fabs(vb - vt)))};
            if (src.w <= 0 || src.h <= 0) return;
            const bool flipH = (p[1].x > p[0].x) != (ub > ua);
            const bool flipV = (p[3].y < p[0].y) != (vt < vb);
            SDL_SetTextureBlendMode(tex, blend);
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            if (!flipH && !flipV) {
                SDL_RenderCopyF(renderer_, tex, &src, &dst);
            } else {
                const int flip =
                    (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
            }
            ++stats_.copies;
            return;
        }
    }

    // Any other shape: two triangles with the colour on every corner.
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        verts[i].position = p[i];
        verts[i].color = SDL_Color{c.r, c.g, c.b, c.a};
        verts[i].tex_coord = SDL_FPoint{v[i].u, v[i].v};
    }
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (tex) {
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    SDL_RenderGeometry(renderer_, tex, verts, 4, kIndices, 6);
    ++stats_.geometry;
}

}  // namespace shell
