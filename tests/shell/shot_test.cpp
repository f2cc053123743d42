// Shots taken headless: what the window would show, drawn into the offscreen renderer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/screen_registry.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "shell/runner.h"
#include "support/pictures.h"

// The bar turned 30 degrees at (300, 500), and mirrored at (700, 200), on black.
class ShellShotScreen : public engine::Scene {
  public:
    // One 120 x 40 picture, red left half and blue right half, is shared by both sprites, so
    // differences in the shot can only come from each node's position, rotation and scale.
    bool init() override {
        if (!engine::Scene::init()) return false;
        auto picture = testing_support::testPicture(120, 40, true);
        auto turned = engine::Sprite::create();
        turned->setTexture(picture);
        turned->setPosition(300, 500);
        turned->setRotation(30);
        addChild(std::move(turned));
        auto mirrored = engine::Sprite::create();
        mirrored->setTexture(picture);
        mirrored->setPosition(700, 200);
        mirrored->setScaleX(-1);
        addChild(std::move(mirrored));
        return true;
    }
};

namespace {

// Runs while the program's globals are set up, before any test, so the script's "start
// ShellShotScreen" can find the scene by name.
const bool registered = [] {
    app::ScreenRegistry::add("ShellShotScreen", [] { return engine::make<ShellShotScreen>(); });
    return true;
}();

struct Picture {
    std::shared_ptr<engine::Texture> png;
    int w = 0, h = 0;
    // The pixel under a design point.
    const uint8_t* at(float x, float y) const {
        // Design points count up from the bottom, picture rows down from the top, hence 768 - y.
        // In a 640 x 600 shot (300, 500) gives px = 187 and py = 268 * 600 / 768 = 209. Needs 0 <=
        // x < 1024 and 0 < y <= 768: y = 0 would land on row h, one past the last.
        int px = int(std::floor(x * w / 1024.0f)), py = int(std::floor((768.0f - y) * h / 768.0f));
        return &png->pixels()[(std::size_t(py) * w + px) * 4];
    }
    bool isRed(float x, float y) const {
        const uint8_t* p = at(x, y);
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    }
    bool isBlue(float x, float y) const {
        const uint8_t* p = at(x, y);
        return p[2] > 200 && p[0] < 50 && p[1] < 50;
    }
    bool isBlack(float x, float y) const {
        const uint8_t* p = at(x, y);
        return p[0] < 20 && p[1] < 20 && p[2] < 20;
    }
};

Picture shoot(int width, int height, const std::string& extra = "",
              const std::string& screen = "ShellShotScreen") {
    const std::string file = ::testing::TempDir() + "shell_shot_" + std::to_string(getpid()) + "_" +
                             std::to_string(width) + "x" + std::to_string(height) + ".png";
    std::remove(file.c_str());
    shell::RunnerOptions options;
    options.assets = ASSET_DIR;
    options.width = width;
    options.height = height;
    std::istringstream script("start " + screen + "\nwait 0.1\n" + extra + "shot " + file + "\n");
    std::ostringstream trace, errors;
    EXPECT_EQ(shell::runHeadless(options, script, trace, errors), 0) << errors.str();
    Picture pic;
    pic.png = engine::decodePng(file);
    if (pic.png) {
        pic.w = pic.png->width();
        pic.h = pic.png->height();
    }
    std::remove(file.c_str());
    return pic;
}

TEST(Shot, SpritesAppearWhereTheirNodesAreAtEveryWindowSize) {
    ASSERT_TRUE(registered);
    // A point 30 along the bar from its centre sits at (30c, -30s) = (26, -15) after a clockwise
    // turn, so blue is looked for near (326, 485) and red near (274, 515).
    const float c = std::cos(30 * 3.14159265f / 180), s = std::sin(30 * 3.14159265f / 180);
    // 1024 x 768, a stretch that keeps the shape, and one that stretches x and y differently.
    for (auto size : {std::pair{1024, 768}, {800, 600}, {640, 600}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        Picture pic = shoot(size.first, size.second);
        ASSERT_TRUE(pic.png) << "the shot is a PNG";
        EXPECT_EQ(pic.w, size.first);
        EXPECT_EQ(pic.h, size.second);

        // Turned clockwise: the red half lies left and up of the node, the blue right and down.
        EXPECT_TRUE(pic.isRed(300 - 30 * c, 500 + 30 * s));
        EXPECT_TRUE(pic.isBlue(300 + 30 * c, 500 - 30 * s));
        // Inside the unturned box but outside the turned bar.
        EXPECT_TRUE(pic.isBlack(355, 515));
        // Both points are 55 and 15 from the centre, within the unturned half size of 60 x 20, yet
        // about 40 across the turned bar, twice its half height.
        EXPECT_TRUE(pic.isBlack(245, 485));
        // Mirrored: blue on the left.
        EXPECT_TRUE(pic.isBlue(670, 200));
        EXPECT_TRUE(pic.isRed(730, 200));
        EXPECT_TRUE(pic.isBlack(700, 230));
        // Nothing anywhere else.
        EXPECT_TRUE(pic.isBlack(512, 384));
        EXPECT_TRUE(pic.isBlack(10, 758));
    }
}

TEST(Shot, TheBannerPlaceholderCoversTheTopByItsHeightInPixelsOnceAScreenAsksForIt) {
    // The title asks for the top banner as it is made; the test screen never does.
    Picture pic = shoot(1024, 600, "banner 90\nwait 0.1\n", "HelloWorld");
    ASSERT_TRUE(pic.png);
    auto pixel = [&](const Picture& p, int x, int y) {
        return &p.png->pixels()[(std::size_t(y) * p.w + x) * 4];
    };
    const uint8_t* top = pixel(pic, 1000, 88);
    const uint8_t* below = pixel(pic, 1000, 92);
    EXPECT_NE(std::vector<uint8_t>(top, top + 3), std::vector<uint8_t>(below, below + 3))
        << "90 pixels, not 90 design points";
    EXPECT_EQ(std::vector<uint8_t>(top, top + 3),
              std::vector<uint8_t>(pixel(pic, 10, 5), pixel(pic, 10, 5) + 3));
    Picture never = shoot(1024, 600, "banner 90\n");
    ASSERT_TRUE(never.png);
    EXPECT_LT(pixel(never, 10, 5)[0], 20) << "no banner before a screen asks for it";
}

}  // namespace
