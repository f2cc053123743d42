// Touch storms: every registered screen is started as the game's first screen and gets a long
// seeded random run of touches, taps and drags on its own nodes, back keys, trips to the
// background, banners and clock ticks, following the game wherever it goes. The game must keep
// running, hold at most one exit popup with open_check telling the truth about it, and leave no
// node, picture or looping sound behind once its scene is replaced by an empty one.
//
// CI runs 3000 events a screen with fixed seeds. A longer run with a fresh seed (printed with
// every failure, and at the end of each screen's run):
//
//     STORM_EVENTS=200000 STORM_SEED=random build-rel/tests/reliability/reliability_tests
//         --gtest_filter='*TouchStorm*'       (one command line)
//
// and STORM_SEED=<printed seed> replays it.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "tests/reliability/device.h"
#include "tests/reliability/storm.h"

namespace reliability {
namespace {

constexpr uint64_t kFixedSeed = 20240611;
constexpr long kEventsInCi = 3000;

std::string loopsOf(const RecordingAudio& audio) {
    std::string out;
    for (const auto& [id, file] : audio.loops()) out += " " + file;
    return out;
}

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += " " + n;
    return out;
}

class TouchStorm : public ::testing::TestWithParam<std::string> {};

TEST_P(TouchStorm, GameSurvivesAndLeavesNothingBehind) {
    const std::string screen = GetParam();
    const uint64_t base = baseSeed(kFixedSeed);
    const uint64_t seed = screenSeed(base, screen);
    const long events = stormEvents(kEventsInCi);
    std::ostringstream replay;
    replay << "storm of " << screen << ": STORM_SEED=" << base << " STORM_EVENTS=" << events
           << " --gtest_filter='*TouchStorm*" << screen << "*'";
    SCOPED_TRACE(replay.str());

    const std::size_t nodesBefore = engine::Node::liveCount();
    const std::size_t picturesBefore = engine::Texture::liveCount();
    long sent = 0, frames = 0, endings = 0;
    std::set<std::string> visited;
    // When the game ends (the back key on the first loading screen), it is launched again.
    for (uint64_t life = 0; sent < events && life < 100; ++life) {
        open_check = 0;
        // The loading screen opens whatever the last next button chose (0 and 9: nothing).
        Which_view = int((seed + life) % 10);
        {
            DeviceOptions options;
            options.gameSeed = uint32_t(seed + life);
            Device device(screen, options);
            ASSERT_TRUE(device.started()) << screen << " could not be made";
            Storm storm(device, seed + life);
            std::string failure;
            storm.run(events - sent, 0, [&] { return popupsAgree(device, failure); });
            sent += storm.stats().events;
            frames += storm.stats().frames;
            visited.insert(device.visited().begin(), device.visited().end());
            ASSERT_FALSE(storm.stopped()) << failure << " after " << sent << " events";
            if (device.ended()) {
                ++endings;
                continue;
            }

            ASSERT_TRUE(device.clearToEmptyScene())
                << "the last screen (" << device.screen() << ") never let an empty scene in";
            EXPECT_EQ(engine::Node::liveCount(), nodesBefore + 1)
                << "nodes outlived their scene after " << sent << " events";
            device.director().textures().removeUnused();
            EXPECT_EQ(engine::Texture::liveCount(), picturesBefore)
                << "pictures outlived their scene";
            EXPECT_EQ(open_check, 0) << "open_check stayed set with no popup on screen";
            EXPECT_TRUE(device.audio().loops().empty())
                << "looping sounds outlived their scene:" << loopsOf(device.audio());
        }
        EXPECT_EQ(engine::Node::liveCount(), nodesBefore);
    }
    std::cout << "[ storm    ] " << screen << " seed " << base << ": " << sent << " events, "
              << frames << " frames, " << endings << " game ends; visited" << joined(visited)
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TouchStorm, ::testing::ValuesIn(app::ScreenRegistry::names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace reliability
