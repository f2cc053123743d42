// A damaged install must still give a playable game: every screen is started on an asset folder
// that is missing, whose pictures are cut in half, whose particle files are garbage, whose
// sounds are empty, or that lacks one of the two fonts. Each screen must build and take ten
// seconds of game time under a storm (drawn by the software renderer now and then, with the
// sound through the mixer on its dummy driver), and leave nothing behind.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <tuple>

#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/node.h"
#include "shell/offscreen.h"
#include "shell/sdl_audio.h"
#include "tests/reliability/damaged_assets.h"
#include "tests/reliability/device.h"
#include "tests/reliability/storm.h"

namespace reliability {
namespace {

constexpr uint64_t kFixedSeed = 7151;
constexpr long kTenSeconds = 600;  // frames
constexpr int kDrawEvery = 30;     // frames

const Damage kDamages[] = {Damage::MissingFolder,  Damage::HalfPictures,  Damage::GarbageParticles,
                           Damage::EmptySounds,    Damage::NoArialFont,   Damage::NoMarkerFeltFont,
                           Damage::SoundsNotFiles, Damage::OversizedFiles};

class BadAssets : public ::testing::TestWithParam<std::tuple<Damage, std::string>> {
  protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_P(BadAssets, ScreenBuildsAndPlaysOn) {
    const auto& [kind, screen] = GetParam();
    const uint64_t seed = screenSeed(baseSeed(kFixedSeed), screen) + uint64_t(kind);
    SCOPED_TRACE(std::string(damageName(kind)) + " on " + screen + ", seed " +
                 std::to_string(baseSeed(kFixedSeed)));
    const std::size_t nodesBefore = engine::Node::liveCount();
    open_check = 0;
    Which_view = 0;
    {
        DamagedAssets assets(kind);
        ASSERT_GT(assets.damagedFiles(), 0) << "nothing of that kind in the assets to damage";
        engine::Files files;
        files.setAssetRoot(assets.root());
        shell::SdlAudio sound(files, /*muted=*/true);
        shell::Offscreen picture(kWindowWidth, kWindowHeight);

        DeviceOptions options;
        options.assets = assets.root();
        options.audio = &sound;
        Device device(screen, options);
        ASSERT_TRUE(device.started()) << screen << " could not be made";

        Storm storm(device, seed);
        std::string failure;
        long frames = 0;
        storm.run(LONG_MAX, kTenSeconds, [&] {
            if (++frames % kDrawEvery == 0) picture.drawScene(device.director());
            return popupsAgree(device, failure);
        });
        ASSERT_FALSE(storm.stopped()) << failure;
        if (!device.ended()) {
            ASSERT_TRUE(device.clearToEmptyScene());
            EXPECT_EQ(engine::Node::liveCount(), nodesBefore + 1);
            EXPECT_EQ(open_check, 0);
        }
    }
    EXPECT_EQ(engine::Node::liveCount(), nodesBefore);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, BadAssets,
                         ::testing::Combine(::testing::ValuesIn(kDamages),
                                            ::testing::ValuesIn(app::ScreenRegistry::names())),
                         [](const ::testing::TestParamInfo<std::tuple<Damage, std::string>>& info) {
                             return std::string(damageName(std::get<0>(info.param))) + "_" +
                                    std::get<1>(info.param);
                         });

}  // namespace
}  // namespace reliability
