// The SDL drawing backend: which call draws which quad, and that the pixels come out right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render.h"
#include "engine/texture.h"
#include "shell/offscreen.h"
#include "support/pictures.h"

using engine::Quad;

namespace {

using testing_support::testPicture;

// A quad over the design rectangle (x, y, w, h) showing the picture's part u0..u1, v0..v1.
Quad quad(const engine::Texture* tex, float x, float y, float w, float h, float u0 = 0,
          float u1 = 1, float v0 = 0, float v1 = 1) {
    Quad q;
    q.texture = tex;
    q.v[0] = {x, y, u0, v1};
    q.v[1] = {x + w, y, u1, v1};
    q.v[2] = {x + w, y + h, u1, v0};
    q.v[3] = {x, y + h, u0, v0};
    return q;
}

// Draws the quads 1:1 onto a black 200 x 100 picture.
struct Canvas {
    shell::Offscreen out{200, 100};
    std::vector<uint8_t> px;

    void draw(std::initializer_list<Quad> quads) {
        engine::RenderQueue queue;
        for (const Quad& q : quads) queue.push(q);
        out.backend().drawFrame(queue, engine::Size(200, 100));
        px = out.pixels();
    }
    // The pixel under a design point (origin bottom left).
    const uint8_t* at(int x, int y) const { return &px[(std::size_t(99 - y) * 200 + x) * 4]; }
    const shell::SdlRenderBackend::Stats& stats() { return out.backend().lastFrameStats(); }
};

#define EXPECT_RGB(p, r, g, b)    \
    do {                          \
        const uint8_t* q_ = (p);  \
        EXPECT_NEAR(q_[0], r, 3); \
        EXPECT_NEAR(q_[1], g, 3); \
        EXPECT_NEAR(q_[2], b, 3); \
    } while (0)

TEST(SdlRender, UnrotatedRectanglesAreCopiesAndTheRestTriangles) {
    auto bar = testPicture(120, 40, true);
    Canvas c;
    ASSERT_TRUE(c.out.ok());

    c.draw({quad(bar.get(), 40, 30, 120, 40)});
    EXPECT_EQ(c.stats().copies, 1);
    EXPECT_EQ(c.stats().geometry, 0);
    const std::vector<uint8_t> copied = c.px;
    EXPECT_RGB(c.at(41, 31), 255, 0, 0);
    EXPECT_RGB(c.at(158, 68), 0, 0, 255);
    EXPECT_RGB(c.at(39, 50), 0, 0, 0);

    // A corner moved by a hundredth of a pixel: no longer a rectangle, but (nearly) the same
    // pixels, so that the two ways of drawing agree.
    Quad skewed = quad(bar.get(), 40, 30, 120, 40);
    skewed.v[2].x += 0.01f;
    c.draw({skewed});
    EXPECT_EQ(c.stats().copies, 0);
    EXPECT_EQ(c.stats().geometry, 1);
    int differing = 0;
    for (std::size_t i = 0; i < copied.size(); ++i)
        if (std::abs(int(copied[i]) - int(c.px[i])) > 64) ++differing;
    EXPECT_LT(differing, 2 * (120 + 40)) << "only along the edges at most";

    // Mirrored, it is still a copy, flipped.
    Quad mirrored = quad(bar.get(), 160, 30, -120, 40);
    c.draw({mirrored});
    EXPECT_EQ(c.stats().copies, 1);
    EXPECT_RGB(c.at(45, 50), 0, 0, 255);
    EXPECT_RGB(c.at(155, 50), 255, 0, 0);

    // Upside down as well.
    Quad flipped = quad(bar.get(), 40, 70, 120, -40);
    flipped.v[0].u = 1, flipped.v[3].u = 1, flipped.v[1].u = 0, flipped.v[2].u = 0;
    c.draw({flipped});
    EXPECT_EQ(c.stats().copies, 1);
    EXPECT_RGB(c.at(45, 50), 0, 0, 255);
}

TEST(SdlRender, AQuarterTurnShowsThePictureTurned) {
    // A 60 x 20 bar (red left, blue right) turned a quarter clockwise stands 20 wide and 60
    // tall over x 90..110, y 20..80: its left (red) end on top, its right (blue) end below.
    // Its corners line up with the pixel grid like a plain rectangle's, but its picture runs
    // across them, so it must not be drawn as one.
    auto bar = testPicture(60, 20, true);
    Canvas c;
    ASSERT_TRUE(c.out.ok());
    Quad turned;
    turned.texture = bar.get();
    turned.v[0] = {90, 80, 0, 1};   // the bar's lower left ...
    turned.v[1] = {90, 20, 1, 1};   // ... lower right
    turned.v[2] = {110, 20, 1, 0};  // upper right
    turned.v[3] = {110, 80, 0, 0};  // upper left
    for (int quarter = 0; quarter < 2; ++quarter) {
        SCOPED_TRACE(quarter == 0 ? "clockwise" : "anticlockwise, the other way up");
        c.draw({turned});
        const bool redOnTop = quarter == 0;
        EXPECT_RGB(c.at(95, 75), redOnTop ? 255 : 0, 0, redOnTop ? 0 : 255);
        EXPECT_RGB(c.at(105, 25), redOnTop ? 0 : 255, 0, redOnTop ? 255 : 0);
        EXPECT_RGB(c.at(108, 70), redOnTop ? 255 : 0, 0, redOnTop ? 0 : 255);
        EXPECT_RGB(c.at(92, 30), redOnTop ? 0 : 255, 0, redOnTop ? 255 : 0);
        EXPECT_RGB(c.at(85, 50), 0, 0, 0);
        EXPECT_RGB(c.at(115, 50), 0, 0, 0);
        // The same quad a half turn further on.
        std::swap(turned.v[0], turned.v[2]);
        std::swap(turned.v[1], turned.v[3]);
        std::swap(turned.v[0].u, turned.v[2].u), std::swap(turned.v[0].v, turned.v[2].v);
        std::swap(turned.v[1].u, turned.v[3].u), std::swap(turned.v[1].v, turned.v[3].v);
    }
}

TEST(SdlRender, PartOfAPictureIsCopiedOnlyOnWholeTexels) {
    auto bar = testPicture(120, 40, true);
    Canvas c;
    // The left half: the red part only, stretched over the whole quad.
    c.draw({quad(bar.get(), 40, 30, 120, 40, 0, 0.5f)});
    EXPECT_EQ(c.stats().copies, 1);
    EXPECT_RGB(c.at(150, 50), 255, 0, 0);
    // 31 % of the picture does not end on a texel: drawn as triangles, still red.
    c.draw({quad(bar.get(), 40, 30, 120, 40, 0, 0.31f)});
    EXPECT_EQ(c.stats().geometry, 1);
    EXPECT_RGB(c.at(150, 50), 255, 0, 0);
}

TEST(SdlRender, ColourOpacityAndBlendingOnEveryPath) {
    auto white = testPicture(20, 20, false);
    Canvas c;
    Quad green = quad(white.get(), 10, 10, 20, 20);
    green.color = {0, 255, 0, 255};
    Quad halfGreen = quad(white.get(), 50, 10, 20, 20);
    halfGreen.color = {0, 255, 0, 128};
    Quad turned = quad(white.get(), 90, 10, 20, 20);  // a diamond: triangles
    turned.v[0] = {100, 5, 0, 1};
    turned.v[1] = {115, 20, 1, 1};
    turned.v[2] = {100, 35, 1, 0};
    turned.v[3] = {85, 20, 0, 0};
    turned.color = {0, 255, 0, 255};
    Quad yellow = quad(nullptr, 130, 10, 20, 20);
    yellow.color = {255, 255, 0, 255};
    Quad red = quad(nullptr, 160, 10, 30, 20);
    red.color = {255, 0, 0, 255};
    Quad plusBlue = quad(white.get(), 170, 10, 10, 20);
    plusBlue.color = {0, 0, 255, 255};
    plusBlue.blend = engine::BlendMode::Additive;
    Quad invisible = quad(nullptr, 10, 60, 20, 20);
    invisible.color = {255, 255, 255, 0};

    c.draw({green, halfGreen, turned, yellow, red, plusBlue, invisible});
    EXPECT_RGB(c.at(20, 20), 0, 255, 0);
    EXPECT_RGB(c.at(60, 20), 0, 128, 0);
    EXPECT_RGB(c.at(100, 20), 0, 255, 0);
    EXPECT_RGB(c.at(140, 20), 255, 255, 0);
    EXPECT_RGB(c.at(165, 20), 255, 0, 0);
    EXPECT_RGB(c.at(175, 20), 255, 0, 255);
    EXPECT_RGB(c.at(20, 70), 0, 0, 0);
    EXPECT_EQ(c.stats().geometry, 1);
}

TEST(SdlRender, APictureThatIsGoneIsForgotten) {
    Canvas c;
    auto pic = testPicture(8, 8, false);
    c.draw({quad(pic.get(), 0, 0, 8, 8)});
    EXPECT_EQ(c.out.backend().uploadedTextures(), 1u);
    c.out.backend().textureDestroyed(pic.get());
    EXPECT_EQ(c.out.backend().uploadedTextures(), 0u);
    c.draw({quad(pic.get(), 0, 0, 8, 8)});
    c.draw({});
    c.out.backend().releaseTexturesNotInLastFrame();
    EXPECT_EQ(c.out.backend().uploadedTextures(), 0u);
}

// A picture of soft colour steps, so that smooth scaling blends every pixel with its neighbours.
std::shared_ptr<engine::Texture> stepsPicture(int w, int h) {
    std::vector<uint8_t> px(std::size_t(w) * std::size_t(h) * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &px[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4];
            q[0] = uint8_t(x * 255 / (w - 1));
            q[1] = uint8_t(y * 255 / (h - 1));
            q[2] = uint8_t((x + y) % 2 ? 200 : 40);
        }
    return std::make_shared<engine::Texture>(w, h, std::move(px));
}

Quad moved(Quad q, float dx, float dy) {
    for (engine::QuadVertex& c : q.v) c.x += dx, c.y += dy;
    return q;
}

Quad turned(Quad q, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const float cx = (q.v[0].x + q.v[2].x) / 2, cy = (q.v[0].y + q.v[2].y) / 2;
    for (engine::QuadVertex& c : q.v) {
        const float x = c.x - cx, y = c.y - cy;
        c.x = cx + x * cs - y * sn;
        c.y = cy + x * sn + y * cs;
    }
    return q;
}

// The reference drawing: the quad handed to SDL uncut, as the backend did before it cut quads
// to the output (which SDL can still draw for quads of these sizes).
struct UncutDrawing {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::vector<SDL_Texture*> textures;
    ~UncutDrawing() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    std::vector<uint8_t> draw(const Quad& q, bool copy) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) p[i] = {q.v[i].x, 100 - q.v[i].y};
        const engine::Color4B c = q.color;
        SDL_Texture* tex = nullptr;
        if (q.texture) {
            const engine::Texture& t = *q.texture;
            tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    t.width(), t.height());
            SDL_UpdateTexture(tex, nullptr, t.pixels().data(), t.width() * 4);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            textures.push_back(tex);
        }
        const SDL_FRect dst{std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y),
                            std::fabs(p[1].x - p[0].x), std::fabs(p[3].y - p[0].y)};
        if (!tex && copy) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
        } else if (copy) {
            const int tw = q.texture->width(), th = q.texture->height();
            const float ua = q.v[0].u * tw, ub = q.v[1].u * tw, vt = q.v[3].v * th,
                        vb = q.v[0].v * th;
            const SDL_Rect src{int(std::round(std::min(ua, ub))), int(std::round(std::min(vt, vb))),
                               int(std::round(std::fabs(ub - ua))),
                               int(std::round(std::fabs(vb - vt)))};
            const int flip = ((p[1].x > p[0].x) != (ub > ua) ? SDL_FLIP_HORIZONTAL : 0) |
                             ((p[3].y < p[0].y) != (vt < vb) ? SDL_FLIP_VERTICAL : 0);
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            if (flip == 0)
                SDL_RenderCopyF(renderer, tex, &src, &dst);
            else
                SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        } else {
            SDL_Vertex verts[4];
            for (int i = 0; i < 4; ++i)
                verts[i] = {p[i], SDL_Color{c.r, c.g, c.b, c.a}, SDL_FPoint{q.v[i].u, q.v[i].v}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer, tex, verts, 4, indices, 6);
        }
        SDL_RenderFlush(renderer);
        std::vector<uint8_t> rgba(200 * 100 * 4);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), 200 * 4);
        return rgba;
    }
};

// The largest difference of a colour channel between the backend's drawing of the quad and the
// reference drawing of it uncut.
int largestDifference(const Quad& q) {
    Canvas cut;
    cut.draw({q});
    // Drawn uncut as the backend chose before: an unrotated rectangle of whole texels as a copy.
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    auto whole = [&](float t, int n) { return same(t * float(n), std::round(t * float(n))); };
    const engine::QuadVertex* v = q.v;
    bool copy = same(v[0].y, v[1].y) && same(v[3].y, v[2].y) && same(v[0].x, v[3].x) &&
                same(v[1].x, v[2].x);
    if (q.texture)
        for (const engine::QuadVertex& c : q.v)
            copy = copy && whole(c.u, q.texture->width()) && whole(c.v, q.texture->height());
    UncutDrawing reference;
    const std::vector<uint8_t> want = reference.draw(q, copy);
    int most = 0;
    for (std::size_t i = 0; i < want.size(); ++i)
        most = std::max(most, std::abs(int(want[i]) - int(cut.px[i])));
    return most;
}

TEST(SdlRender, WhatLiesOutsideTheOutputIsCutAndWhatShowsStaysTheSame) {
    auto steps = stepsPicture(16, 8);
    auto bar = testPicture(120, 40, true);
    auto two = stepsPicture(2, 2);
    Quad mirrored = quad(steps.get(), 0, 0, 160, 80);
    std::swap(mirrored.v[0].u, mirrored.v[1].u);
    std::swap(mirrored.v[3].u, mirrored.v[2].u);
    Quad upsideDown = quad(steps.get(), 0, 0, 160, 80);
    std::swap(upsideDown.v[0].v, upsideDown.v[3].v);
    std::swap(upsideDown.v[1].v, upsideDown.v[2].v);
    Quad colour = quad(nullptr, 0, 0, 160, 80);
    colour.color = {40, 200, 90, 160};
    Quad tinted = quad(steps.get(), 0, 0, 160, 80);
    tinted.color = {255, 128, 64, 200};
    const struct {
        const char* what;
        Quad q;
        int tolerance;
    } cases[] = {
        {"unscaled picture over the lower left corner", quad(bar.get(), -60, -20, 120, 40), 0},
        {"unscaled picture over the upper right corner", quad(bar.get(), 140, 70, 120, 40), 0},
        {"scaled ten times, on whole pixels", quad(steps.get(), -60, -30, 160, 80), 1},
        {"scaled ten times, between pixels", quad(steps.get(), -60.5f, 50.25f, 160, 80), 1},
        {"scaled by an odd factor", quad(steps.get(), 130.3f, -40.6f, 143, 71), 1},
        {"mirrored", moved(mirrored, -70, 40), 1},
        {"upside down", moved(upsideDown, 120, -50), 1},
        {"tinted and see-through", moved(tinted, -90, -10), 1},
        {"a plain colour", moved(colour, 110, 60), 0},
        {"a plain colour, between pixels", moved(colour, -70.6f, -30.3f), 0},
        {"turned", turned(quad(steps.get(), -50, -20, 160, 80), 30), 1},
        {"turned, over three edges", turned(quad(bar.get(), -40, -60, 280, 200), 10), 1},
        {"part of a picture between texels", quad(bar.get(), -40, -20, 120, 40, 0, 0.31f), 1},
        // SDL's scaler counts in 16.16 fixed point, and a cut picture's start drifts from the
        // whole one's by a few of its smallest steps.
        {"scaled a hundred times", quad(steps.get(), -700, -350, 1600, 800), 3},
        {"scaled a hundred times, between pixels", quad(steps.get(), -700.6f, -350.3f, 1600, 800),
         3},
        {"scaled large by an odd factor", quad(steps.get(), -613.7f, -287.2f, 1430, 713), 3},
        {"mirrored, scaled large", moved(quad(steps.get(), 0, 0, -1500, 700), 800, -300), 3},
        {"turned, far past the output", turned(quad(steps.get(), -400, -200, 1000, 500), 20), 1},
        {"turned, picture of hard edges far past the output",
         turned(quad(bar.get(), -600, -300, 1400, 700), 5), 1},
        // Worked out pixel by pixel, smoothly scaled as SDL does (to a few levels).
        {"texels larger than the reach of a cut", quad(two.get(), -1500, -1700, 2600, 2600), 6},
    };
    for (const auto& c : cases) EXPECT_LE(largestDifference(c.q), c.tolerance) << c.what;
}

TEST(SdlRender, QuadsFarLargerThanTheOutputAreDrawnWithoutFault) {
    auto steps = stepsPicture(16, 8);
    auto two = testPicture(2, 2, true);
    Canvas c;
    // Each would make SDL's software renderer read or allocate out of all bounds.
    const Quad huge[] = {
        quad(steps.get(), -500000, -500000, 1000000, 1000000),
        quad(two.get(), -30000, -30000, 60000, 60000),
        turned(quad(steps.get(), -500000, -500000, 1000000, 1000000), 0.001f),
        turned(quad(two.get(), -20000, -20000, 40000, 40000), 45),
    };
    for (const Quad& q : huge) {
        c.draw({q});
        EXPECT_GT(int(c.at(100, 50)[3]), 0) << "it covers the whole output";
    }
    // The 2 x 2 picture, four texels each far larger than the output; the output lies in the
    // red one, and in the blue one once the quad is moved right by half its size.
    c.draw({quad(two.get(), -20000, -30000, 60000, 60000)});
    EXPECT_GT(int(c.at(10, 50)[0]), 200);
    EXPECT_LT(int(c.at(10, 50)[2]), 55);
    c.draw({turned(quad(two.get(), -20000, -30000, 60000, 60000), 2)});
    EXPECT_GT(int(c.at(10, 50)[0]), 200) << "turned, beyond the reach of SDL's triangles";
    EXPECT_LT(int(c.at(10, 50)[2]), 55);
    c.draw({quad(two.get(), -50000, -30000, 60000, 60000)});
    EXPECT_LT(int(c.at(10, 50)[0]), 55);
    EXPECT_GT(int(c.at(10, 50)[2]), 200);
    // Nothing of a quad wholly outside reaches SDL.
    c.draw({quad(steps.get(), 300, 0, 1000000, 50)});
    EXPECT_EQ(c.stats().copies + c.stats().geometry, 0);
}

}  // namespace

TEST(SdlRender, AnOpaquePictureOverTheWholeOutputIsCopiedWithoutBlending) {
    // A background half the output's size, stretched over all of it, and the same picture with
    // one pixel of its corner see-through.
    auto background = testPicture(100, 50, true);
    engine::PixelBuffer holed = background->pixels();
    holed[3] = 254;
    auto seeThrough = std::make_shared<engine::Texture>(100, 50, holed);

    Quad under = quad(nullptr, 0, 0, 200, 100);
    under.color = {0, 255, 0, 255};
    Quad faint = quad(background.get(), 0, 0, 200, 100);
    faint.color.a = 254;
    Quad added = quad(background.get(), 0, 0, 200, 100);
    added.blend = engine::BlendMode::Additive;
    const struct {
        const char* what;
        Quad over;
        int unblended;
    } cases[] = {
        {"opaque, over it all", quad(background.get(), 0, 0, 200, 100), 1},
        {"opaque, reaching past every edge", quad(background.get(), -20, -10, 240, 120), 1},
        {"a pixel see-through", quad(seeThrough.get(), 0, 0, 200, 100), 0},
        {"not quite at full opacity", faint, 0},
        {"added", added, 0},
        {"not over all of it", quad(background.get(), 1, 0, 199, 100), 0},
    };
    Canvas c;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        c.draw({under, k.over});
        EXPECT_EQ(c.stats().unblended, k.unblended);
        EXPECT_EQ(c.stats().copies, 2);
    }

    // Either way the same pixels: the opaque picture hides the green beneath it entirely.
    c.draw({under, quad(background.get(), 0, 0, 200, 100)});
    const std::vector<uint8_t> unblended = c.px;
    c.draw({under, quad(seeThrough.get(), 0, 0, 200, 100)});
    // Only round the see-through corner (the picture's top left texel, stretched and smoothed
    // over the output's top left pixels), and there by a shade.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            for (int ch = 0; ch < 4; ++ch) {
                const std::size_t i = (std::size_t(y) * 200 + std::size_t(x)) * 4 + ch;
                if (x < 3 && y < 3) {
                    EXPECT_NEAR(unblended[i], c.px[i], 2) << x << ", " << y;
                } else {
                    EXPECT_EQ(unblended[i], c.px[i]) << x << ", " << y;
                }
            }
        }
    }
    EXPECT_RGB(c.at(10, 10), 255, 0, 0);
    EXPECT_RGB(c.at(190, 90), 0, 0, 255);
}
