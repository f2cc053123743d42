// Touch storms: every registered screen is started as the game's first screen and gets a long
// seeded random run of touches, taps and drags on its own nodes, back keys, trips to the
// background, banners and clock ticks, following the game wherever it goes. So that the late
// steps of a mini-game get their storm too, every playthrough script is also played up to a
// quarter, a half, three quarters and its end, and the storm starts from there.
//
// The game must keep running, hold at most one exit popup with open_check telling the truth
// about it, and leave no node, picture or looping sound behind once its scene is replaced by an
// empty one.
//
// CI runs 5000 events a screen (2000 from each point of a playthrough) with fixed seeds. A
// longer run with a fresh seed (printed with every failure, and at the end of each run):
//
//     STORM_EVENTS=200000 STORM_SEED=random build-rel/tests/reliability/reliability_tests
//         --gtest_filter='*TouchStorm*:*StormFromPlaythrough*'      (one command line)
//
// and STORM_SEED=<printed seed> replays it; STORM_SOUNDS=1 lists the sounds each storm heard (how
// deep it got into the screens).
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/node.h"
#include "engine/texture.h"
#include "shell/script.h"
#include "tests/reliability/device.h"
#include "tests/reliability/playthroughs.h"
#include "tests/reliability/storm.h"

namespace reliability {
namespace {

constexpr uint64_t kFixedSeed = 20240611;
constexpr long kEventsInCi = 5000;
constexpr long kEventsFromPlaythroughInCi = 2000;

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

// How the game is brought to the point where the storm begins.
struct Launch {
    std::string screen;                     // the first screen ("" for the normal one)
    const shell::Script* script = nullptr;  // then these commands of a playthrough
    std::size_t commands = 0;
};

struct Totals {
    long events = 0, frames = 0, endings = 0;
    StormStats kinds;
    std::set<std::string> visited;
    std::map<std::string, long> heard;
};

// Storms the launched game until `events` are sent; when the game ends (the back key on the
// first loading screen) it is launched again. After each life the scene is replaced by an
// empty one and nothing may be left of what ran.
void stormLives(const Launch& launch, uint64_t seed, long events, Totals& totals) {
    const std::size_t nodesBefore = engine::Node::liveCount();
    const std::size_t picturesBefore = engine::Texture::liveCount();
    for (uint64_t life = 0; totals.events < events && life < 100; ++life) {
        open_check = 0;
        // The loading screen opens whatever the last next button chose (0 and 9: nothing).
        Which_view = launch.script ? 0 : int((seed + life) % 10);
        {
            DeviceOptions options;
            options.gameSeed = launch.script ? 1 : uint32_t(seed + life);
            Device device(launch.screen, options);
            ASSERT_TRUE(device.started()) << "the first screen could not be made";
            if (launch.script) ScriptPlayer(device).play(launch.script->commands, launch.commands);
            std::string failure;
            ASSERT_TRUE(popupsAgree(device, failure)) << failure << " before the storm";

            Storm storm(device, seed + life);
            storm.run(events - totals.events, 0, [&] { return popupsAgree(device, failure); });
            totals.events += storm.stats().events;
            totals.frames += storm.stats().frames;
            const StormStats& k = storm.stats();
            totals.kinds.touches += k.touches;
            totals.kinds.aimedTaps += k.aimedTaps;
            totals.kinds.drags += k.drags;
            totals.kinds.backKeys += k.backKeys;
            totals.kinds.backgrounds += k.backgrounds;
            totals.kinds.banners += k.banners;
            totals.visited.insert(device.visited().begin(), device.visited().end());
            for (const auto& [file, n] : device.audio().heard()) totals.heard[file] += n;
            ASSERT_FALSE(storm.stopped()) << failure << " after " << totals.events << " events";
            if (device.ended()) {
                ++totals.endings;
                continue;
            }

            ASSERT_TRUE(device.clearToEmptyScene())
                << "the last screen (" << device.screen() << ") never let an empty scene in";
            EXPECT_EQ(engine::Node::liveCount(), nodesBefore + 1)
                << "nodes outlived their scene after " << totals.events << " events";
            device.director().textures().removeUnused();
            EXPECT_EQ(engine::Texture::liveCount(), picturesBefore)
                << "pictures outlived their scene";
            EXPECT_EQ(open_check, 0) << "open_check stayed set with no popup on screen";
            EXPECT_TRUE(device.audio().loops().empty())
                << "looping sounds outlived their scene:" << loopsOf(device.audio());
        }
        ASSERT_EQ(engine::Node::liveCount(), nodesBefore);
        ASSERT_EQ(engine::Texture::liveCount(), picturesBefore);
    }
}

void report(const std::string& what, uint64_t base, const Totals& t) {
    std::cout << "[ storm    ] " << what << " seed " << base << ": " << t.events << " events, "
              << t.frames << " frames (" << t.kinds.touches << " loose touches, "
              << t.kinds.aimedTaps << " taps on nodes, " << t.kinds.drags << " drags, "
              << t.kinds.backKeys << " back keys, " << t.kinds.backgrounds << " backgrounds, "
              << t.kinds.banners << " banners), " << t.endings << " game ends, " << t.heard.size()
              << " different sounds; visited" << joined(t.visited) << "\n";
    if (std::getenv("STORM_SOUNDS")) {
        for (const auto& [file, n] : t.heard) std::cout << "    " << n << " x " << file << "\n";
    }
}

class TouchStorm : public ::testing::TestWithParam<std::string> {};

TEST_P(TouchStorm, GameSurvivesAndLeavesNothingBehind) {
    const std::string screen = GetParam();
    const uint64_t base = baseSeed(kFixedSeed);
    const long events = stormEvents(kEventsInCi);
    std::ostringstream replay;
    replay << "storm of " << screen << ": STORM_SEED=" << base << " STORM_EVENTS=" << events
           << " --gtest_filter='*TouchStorm*/" << screen << "'";
    SCOPED_TRACE(replay.str());
    Totals totals;
    stormLives({screen}, screenSeed(base, screen), events, totals);
    report(screen, base, totals);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, TouchStorm, ::testing::ValuesIn(app::ScreenRegistry::names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// A screen built and thrown away without ever running (a replacement asked for after another in
// the same frame), and one replaced in the very frame it started, leave nothing behind.
class DroppedScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(DroppedScreen, LeavesNothingBehind) {
    const std::string screen = GetParam();
    const std::size_t nodesBefore = engine::Node::liveCount();
    open_check = 0;
    {
        Device device("", DeviceOptions{});
        ASSERT_TRUE(device.started());
        ASSERT_TRUE(device.clearToEmptyScene());
        const std::size_t idle = engine::Node::liveCount();
        {
            std::unique_ptr<engine::Scene> never = app::ScreenRegistry::create(screen);
            ASSERT_NE(never, nullptr);
        }
        device.frame();
        EXPECT_EQ(engine::Node::liveCount(), idle) << "a screen that never ran left nodes";

        device.director().replaceScene(engine::make<engine::Scene>());
        device.director().replaceScene(app::ScreenRegistry::create(screen));
        device.frame();
        EXPECT_EQ(device.visited().count(screen), screen == app::kFirstScreen ? 1u : 0u);
        device.director().replaceScene(app::ScreenRegistry::create(screen));
        device.frame();  // it starts
        ASSERT_TRUE(device.clearToEmptyScene());
        EXPECT_EQ(engine::Node::liveCount(), idle);
        EXPECT_EQ(open_check, 0);
        EXPECT_TRUE(device.audio().loops().empty()) << loopsOf(device.audio());
    }
    EXPECT_EQ(engine::Node::liveCount(), nodesBefore);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, DroppedScreen,
                         ::testing::ValuesIn(app::ScreenRegistry::names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// The playthrough's name and how many quarters of it are played first.
using Cut = std::tuple<std::string, int>;

class StormFromPlaythrough : public ::testing::TestWithParam<Cut> {};

TEST_P(StormFromPlaythrough, GameSurvivesAndLeavesNothingBehind) {
    const auto& [name, quarters] = GetParam();
    const Playthrough p = playthrough(name);
    std::istringstream text(p.text);
    const shell::Script script = shell::parseScript(text, p.folder);
    ASSERT_TRUE(script.ok()) << name << " does not parse";
    const uint64_t base = baseSeed(kFixedSeed);
    const long events = stormEvents(kEventsFromPlaythroughInCi);
    std::ostringstream replay;
    replay << "storm after " << quarters << "/4 of " << name << ": STORM_SEED=" << base
           << " STORM_EVENTS=" << events;
    SCOPED_TRACE(replay.str());
    Totals totals;
    const Launch launch{script.firstScreen(), &script, script.commands.size() * quarters / 4};
    stormLives(launch, screenSeed(base, name) + quarters, events, totals);
    report(std::to_string(quarters) + "/4 of " + name, base, totals);
}

INSTANTIATE_TEST_SUITE_P(EveryPlaythrough, StormFromPlaythrough,
                         ::testing::Combine(::testing::ValuesIn(playthroughNames()),
                                            ::testing::Values(1, 2, 3, 4)),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                             return testName(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "q";
                         });

}  // namespace
}  // namespace reliability
