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

int greatestCommonDivisor(int a, int b) {
    while (b != 0) {
        const int r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// One axis of a rectangle copy, cut to 0..limit pixels. The copy maps the picture's whole texels
// from..from+count onto the pixels at..at+size, mirrored when flip.
//
// SDL's software renderer places a copy on whole pixels (both the start and the size cut to
// whole numbers) and scales the whole picture onto them before it cuts the result to the output.
// So the cut is made on that placing, in whole texels, keeping a texel beyond each cut edge
// (smooth scaling blends an edge pixel with its neighbour); and where the picture's texels and
// the pixels meet on a common grid no wider than the output, it is made on that grid: then
// every pixel that shows is scaled from the same texels in the same proportion as before.
void clipCopyAxis(float limit, bool flip, float& at, float& size, int& from, int& count) {
    const float start = std::trunc(at);
    const int pixels = int(size);
    if (pixels <= 0) return;
    const float perTexel = float(pixels) / float(count);
    const float first = std::max(start, 0.0f), last = std::min(start + float(pixels), limit);
    // The shown pixels as texels counted from the start of the placing; the picture's own
    // texels run the other way when it is mirrored.
    const float t0 = (first - start) / perTexel, t1 = (last - start) / perTexel;
    int a = std::max(0, int(std::floor(t0)) - 1);
    int b = std::min(count, int(std::ceil(t1)) + 1);
    const int grid = count / greatestCommonDivisor(count, pixels);  // texels
    if (float(grid) * perTexel <= limit) {
        a = a / grid * grid;
        b = std::min(count, (b + grid - 1) / grid * grid);
    }
    at = start + std::round(float(a) * perTexel);
    size = std::round(float(b) * perTexel) - std::round(float(a) * perTexel);
    from += flip ? count - b : a;
    count = b - a;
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
const SdlRenderBackend::Uploaded& SdlRenderBackend::upload(const engine::Texture& texture) {
    auto it = textures_.find(texture.id());
    if (it != textures_.end()) {
        it->second.drawnInFrame = frame_;
        return it->second;
    }
    Uploaded up{nullptr, frame_, false};
    const int w = texture.width(), h = texture.height();
    const engine::PixelBuffer& px = texture.pixels();
    if (w > 0 && h > 0 && px.size() >= std::size_t(w) * h * 4) {
        up.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (up.texture) {
            SDL_UpdateTexture(up.texture, nullptr, px.data(), w * 4);
            SDL_SetTextureScaleMode(up.texture, SDL_ScaleModeLinear);
        }
        up.opaque = engine::pictureIsOpaque(texture);
    }
    // A picture that cannot be uploaded is remembered as such and drawn as nothing.
    return textures_[texture.id()] = up;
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
    outW_ = float(outW);
    outH_ = float(outH);
    designSize_ = designSize;
    for (const engine::Quad& quad : queue.quads()) drawQuad(quad, kx, ky, designSize.height);
}

void SdlRenderBackend::drawQuad(const engine::Quad& quad, float kx, float ky, float designHeight) {
    if (quad.color.a == 0) return;
    SDL_Texture* tex = nullptr;
    bool hides = false;  // an opaque picture over the whole output hides everything beneath it
    if (quad.texture) {
        const Uploaded& up = upload(*quad.texture);
        tex = up.texture;
        if (!tex) return;
        hides = engine::hidesTheWholeArea(quad, up.opaque, designSize_);
    }
    SDL_BlendMode blend = blendOf(quad.blend);
    const engine::Color4B c = quad.color;

    // Corners in output pixels, origin top left: lower left, lower right, upper right, upper left.
    SDL_FPoint p[4];
    for (int i = 0; i < 4; ++i) p[i] = {quad.v[i].x * kx, (designHeight - quad.v[i].y) * ky};
    const engine::QuadVertex* v = quad.v;

    // No quad reaches SDL far past the output: SDL's software renderer scales a copy that reaches
    // past it through a surface as large as the copy's whole destination, and reads out of
    // bounds past 32768 pixels.
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const SDL_FPoint& c : p) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (maxX <= 0 || maxY <= 0 || minX >= outW_ || minY >= outH_) return;  // nothing shows
    const bool inside = minX >= 0 && minY >= 0 && maxX <= outW_ && maxY <= outH_;
    const bool rectangle =
        near(p[0].y, p[1].y, kPixelTolerance) && near(p[3].y, p[2].y, kPixelTolerance) &&
        near(p[0].x, p[3].x, kPixelTolerance) && near(p[1].x, p[2].x, kPixelTolerance);
    // Triangles shaped as a rectangle SDL may draw as a copy, with the same limits.
    const bool bounded =
        rectangle ? copyFits(minX, minY, maxX, maxY) : withinBounds(minX, minY, maxX, maxY);

    if (rectangle) {
        SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y),
                      std::fabs(p[1].x - p[0].x), std::fabs(p[3].y - p[0].y)};
        if (dst.w <= 0 || dst.h <= 0) return;
        if (!tex) {
            // A plain colour: the visible part of the whole pixels SDL would fill (the start
            // and the size cut to whole numbers, at least one pixel).
            const float x = std::trunc(dst.x), y = std::trunc(dst.y);
            const float x0 = std::max(x, 0.0f), y0 = std::max(y, 0.0f);
            const float x1 = std::min(x + std::max(std::trunc(dst.w), 1.0f), outW_);
            const float y1 = std::min(y + std::max(std::trunc(dst.h), 1.0f), outH_);
            const SDL_FRect cut{x0, y0, x1 - x0, y1 - y0};
            SDL_SetRenderDrawBlendMode(renderer_, blend);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &cut);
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
            SDL_Rect src{int(std::round(std::min(ua, ub))), int(std::round(std::min(vt, vb))),
                         int(std::round(std::fabs(ub - ua))), int(std::round(std::fabs(vb - vt)))};
            if (src.w <= 0 || src.h <= 0) return;
            const bool flipH = (p[1].x > p[0].x) != (ub > ua);
            const bool flipV = (p[3].y < p[0].y) != (vt < vb);
            if (!inside) {
                clipCopyAxis(outW_, flipH, dst.x, dst.w, src.x, src.w);
                clipCopyAxis(outH_, flipV, dst.y, dst.h, src.y, src.h);
            }
            // Texels so large that the cut still reaches far out are worked out here instead.
            if (!copyFits(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) {
                drawSampled(quad, p, blend, true);
                return;
            }
            if (hides) {
                blend = SDL_BLENDMODE_NONE;
                ++stats_.unblended;
            }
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

    drawTriangles(quad, p, tex, blend, bounded);
}

// How far beyond the output triangles may reach SDL uncut: its triangles count in fixed point,
// and fail between 10^6 and 10^7 pixels; this is far below, and beyond any quad a screen makes.
constexpr float kTriangleReach = 16384.0f;

// How far a copy may reach beyond the output: SDL scales it through a surface that large (at
// most 58 MB for a 2048 x 1536 output). A cut copy reaches out a texel or two, which is far less
// for every picture a screen shows (particles: at most 128 pixels a texel).
constexpr float kCopyReach = 1024.0f;

bool SdlRenderBackend::copyFits(float x0, float y0, float x1, float y1) const {
    return x0 >= -kCopyReach && y0 >= -kCopyReach && x1 <= outW_ + kCopyReach &&
           y1 <= outH_ + kCopyReach;
}

bool SdlRenderBackend::withinBounds(float x0, float y0, float x1, float y1) const {
    return x0 >= -kTriangleReach && y0 >= -kTriangleReach && x1 <= outW_ + kTriangleReach &&
           y1 <= outH_ + kTriangleReach;
}

// Any other shape: two triangles with the colour on every corner. SDL's triangles walk only the
// output's pixels, but place their corners and texture coordinates on whole pixels and texels:
// cut at the output's edge, the picture would shift. So a quad within bounds goes to SDL as it is
// (and looks as it always did); one beyond them, far larger than any screen, is drawn sampled.
void SdlRenderBackend::drawTriangles(const engine::Quad& quad, const SDL_FPoint p[4],
                                     SDL_Texture* tex, SDL_BlendMode blend, bool bounded) {
    if (!bounded) {
        drawSampled(quad, p, blend, false);
        return;
    }
    const engine::Color4B c = quad.color;
    if (tex) {
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    const SDL_Color colour{c.r, c.g, c.b, c.a};
    SDL_Vertex verts[5];
    for (int i = 0; i < 4; ++i) verts[i] = {p[i], colour, SDL_FPoint{quad.v[i].u, quad.v[i].v}};
    // A quad turned by a quarter (or three) lines up with the pixel grid like a rectangle, and
    // SDL's software renderer copies such a pair of triangles as a plain unturned rectangle.
    // Four triangles round the middle (the picture's middle there too: the mapping is affine)
    // never pair up into a rectangle, and draw the same pixels.
    const bool quarterTurned =
        near(p[0].x, p[1].x, kPixelTolerance) && near(p[3].x, p[2].x, kPixelTolerance) &&
        near(p[0].y, p[3].y, kPixelTolerance) && near(p[1].y, p[2].y, kPixelTolerance);
    if (quarterTurned) {
        verts[4] = {SDL_FPoint{(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2}, colour,
                    SDL_FPoint{(quad.v[0].u + quad.v[2].u) / 2, (quad.v[0].v + quad.v[2].v) / 2}};
        static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_RenderGeometry(renderer_, tex, verts, 5, kFan, 12);
    } else {
        static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, tex, verts, 4, kIndices, 6);
    }
    ++stats_.geometry;
}

// A quad SDL cannot take whole, its texels far larger than the output: the part of it that shows
// is worked out here, pixel by pixel, as SDL would (smoothly scaled for a copy, the nearest texel
// for triangles), and drawn as a picture of the output's size at most.
void SdlRenderBackend::drawSampled(const engine::Quad& quad, const SDL_FPoint p[4],
                                   SDL_BlendMode blend, bool smooth) {
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
    }
    const int x0 = std::max(0, int(std::floor(minX))), y0 = std::max(0, int(std::floor(minY)));
    const int x1 = std::min(int(outW_), int(std::ceil(maxX)));
    const int y1 = std::min(int(outH_), int(std::ceil(maxY)));
    if (x1 <= x0 || y1 <= y0) return;
    // Texture coordinates are affine over the quad: from its lower-left corner, along the edges
    // to the lower-right and the upper-left corners.
    const double ex = double(p[1].x) - p[0].x, ey = double(p[1].y) - p[0].y;
    const double fx = double(p[3].x) - p[0].x, fy = double(p[3].y) - p[0].y;
    const double det = ex * fy - ey * fx;
    if (det == 0) return;
    const engine::Texture* t = quad.texture;
    const int tw = t ? t->width() : 1, th = t ? t->height() : 1;
    const engine::QuadVertex* v = quad.v;
    const int w = x1 - x0, h = y1 - y0;
    std::vector<uint8_t> rgba(std::size_t(w) * std::size_t(h) * 4, 0);
    auto texel = [&](int x, int y, int ch) -> double {
        if (!t) return 255.0;
        x = std::clamp(x, 0, tw - 1);
        y = std::clamp(y, 0, th - 1);
        return t->pixels()[(std::size_t(y) * std::size_t(tw) + std::size_t(x)) * 4 + ch];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double dx = x0 + x + 0.5 - p[0].x, dy = y0 + y + 0.5 - p[0].y;
            const double a = (dx * fy - dy * fx) / det, b = (ex * dy - ey * dx) / det;
            if (a < 0 || a >= 1 || b < 0 || b >= 1) continue;  // outside the quad
            const double u = v[0].u + a * (v[1].u - v[0].u) + b * (v[3].u - v[0].u);
            const double vv = v[0].v + a * (v[1].v - v[0].v) + b * (v[3].v - v[0].v);
            uint8_t* out = &rgba[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            for (int ch = 0; ch < 4; ++ch) {
                double value;
                if (smooth) {
                    const double sx = u * tw - 0.5, sy = vv * th - 0.5;
                    const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
                    const double wx = sx - ix, wy = sy - iy;
                    value =
                        (texel(ix, iy, ch) * (1 - wx) + texel(ix + 1, iy, ch) * wx) * (1 - wy) +
                        (texel(ix, iy + 1, ch) * (1 - wx) + texel(ix + 1, iy + 1, ch) * wx) * wy;
                } else {
                    value = texel(int(std::floor(u * tw)), int(std::floor(vv * th)), ch);
                }
                out[ch] = uint8_t(std::clamp(std::lround(value), 0L, 255L));
            }
        }
    }
    SDL_Texture* part =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!part) return;
    SDL_UpdateTexture(part, nullptr, rgba.data(), w * 4);
    SDL_SetTextureBlendMode(part, blend);
    SDL_SetTextureColorMod(part, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(part, quad.color.a);
    const SDL_Rect dst{x0, y0, w, h};
    SDL_RenderCopy(renderer_, part, nullptr, &dst);
    // Drawn before the texture goes: the renderer may keep the copy queued until then.
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(part);
    ++stats_.copies;
}

}  // namespace shell
