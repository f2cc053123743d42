// Drawings that once brought the game down, drawn again by the software renderer that shots and
// desktops without a graphics card use.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/director.h"
#include "engine/particles.h"
#include "shell/offscreen.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// Particles 20,000 to 35,000 points across (the file asks for them; they are held to twice the
// screen's width), standing still and unturned, at a 2048 x 1536 window: once a read out of
// bounds in SDL's software renderer.
TEST(DrawingFaults, HugeParticlesAtALargeWindow) {
    std::string top = (fs::temp_directory_path() / "quillopa-draw-XXXXXX").string();
    ASSERT_NE(mkdtemp(top.data()), nullptr);
    fs::copy_file(TEST_DATA_DIR "/particles/huge.plist", fs::path(top) / "huge.plist");
    fs::copy_file(fs::path(ASSET_DIR) / "particle_star.png", fs::path(top) / "dot.png");
    {
        engine::Director director;
        director.files().setAssetRoot(top);
        director.setView(std::make_unique<engine::View>("quillopa", engine::Size(2048, 1536)));
        director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
        auto scene = engine::make<engine::Scene>();
        engine::Node* burst = scene->addChild(engine::ParticleSystem::create("huge.plist"));
        burst->setPosition(300, 200);
        director.runWithScene(std::move(scene));
        shell::Offscreen window(2048, 1536);
        ASSERT_TRUE(window.ok());
        // Drawn as the first particles come, and again once all twenty live.
        for (int frame = 1; frame <= 60; ++frame) {
            director.mainLoop(1.0 / 60);
            if (frame == 1 || frame == 60) window.drawScene(director);
        }
        // Where the burst is, the middle of the star covers everything.
        const std::vector<uint8_t> px = window.pixels();
        const uint8_t* at = &px[(std::size_t(1536 - 400) * 2048 + 600) * 4];
        EXPECT_GT(at[0] + at[1] + at[2], 3 * 128) << "the burst shows";
    }
    fs::remove_all(top);
}

}  // namespace
}  // namespace reliability
