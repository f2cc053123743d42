// The SDL drawing backend: which call draws which quad, and that the pixels come out right.
#include <gtest/gtest.h>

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

}  // namespace
