// The lists of each screen's pictures (the assets' screen_pictures.txt), from which the pictures
// of the next screen are decoded ahead: every playthrough is played on a device that notes each
// picture asked for and the screen on stage at the end of that frame (a screen built in a frame
// is on stage at its end). The lists must be exactly what the playthroughs show, and with them no
// picture may be decoded when asked for, after the launch: each such picture is a hitch.
//
// SCREEN_PICTURES_OUT=FILE writes the lists the playthroughs show into FILE instead of checking
// them (scripts/screen-pictures does it for the assets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/pictures_ahead.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "tests/reliability/playthroughs.h"

namespace reliability {
namespace {

shell::Script parsed(const Playthrough& p) {
    std::istringstream text(p.text);
    return shell::parseScript(text, p.folder);
}

// The screen on stage at the end of `frame`: the last one started in it or before.
std::string screenAt(const Device& device, uint64_t frame) {
    std::string screen;
    for (const auto& [startFrame, name] : device.starts())
        if (startFrame <= frame) screen = name;
    return screen;
}

// Adds what the playthrough shows to `lists`, each picture once, in the order first asked for.
void record(const Playthrough& p, app::ScreenPictures& lists) {
    const shell::Script script = parsed(p);
    ASSERT_TRUE(script.ok()) << p.name;
    std::vector<std::pair<uint64_t, std::string>> asked;
    DeviceOptions options;
    options.beforeLaunch = [&asked](engine::Director& director) {
        director.textures().setRequestListener([&asked, &director](const std::string& name) {
            asked.emplace_back(director.getFrameCount(), name);
        });
    };
    app::resetGlobals();
    Device device(script.firstScreen(), options);
    ASSERT_TRUE(device.started()) << p.name;
    ScriptPlayer(device).play(script.commands, script.commands.size());
    for (const auto& [frame, name] : asked) {
        std::vector<std::string>& list = lists[screenAt(device, frame)];
        if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    }
}

void write(const app::ScreenPictures& lists, const std::string& path) {
    std::ofstream out(path);
    out << "# The pictures each screen shows, its popups' and animations' too, as the "
           "playthroughs\n"
           "# show them (written by scripts/screen-pictures; the reliability tests check it).\n"
           "# While a screen runs, the pictures of the screens that may follow it are decoded\n"
           "# ahead.\n";
    for (const auto& [screen, pictures] : lists) {
        out << screen << "\n";
        for (const std::string& picture : pictures) out << "    " << picture << "\n";
    }
}

TEST(ScreenPictures, ListsAreWhatThePlaythroughsShow) {
    const std::vector<Playthrough> scripts = playthroughs();
    ASSERT_FALSE(scripts.empty());
    app::ScreenPictures shown;
    for (const Playthrough& p : scripts) record(p, shown);
    if (const char* out = std::getenv("SCREEN_PICTURES_OUT")) {
        write(shown, out);
        GTEST_SKIP() << "lists written to " << out;
    }
    engine::Files files;
    files.setAssetRoot(ASSET_DIR);
    const app::ScreenPictures listed = app::readScreenPictures(files);
    std::set<std::string> screens;
    for (const auto& entry : shown) screens.insert(entry.first);
    for (const auto& entry : listed) screens.insert(entry.first);
    for (const std::string& screen : screens) {
        auto setOf = [&screen](const app::ScreenPictures& lists) {
            auto found = lists.find(screen);
            return found == lists.end()
                       ? std::set<std::string>{}
                       : std::set<std::string>(found->second.begin(), found->second.end());
        };
        const std::set<std::string> want = setOf(shown), have = setOf(listed);
        for (const std::string& name : want)
            EXPECT_TRUE(have.count(name))
                << screen << " shows " << name
                << ", which its list misses (run scripts/screen-pictures)";
        for (const std::string& name : have)
            EXPECT_TRUE(want.count(name))
                << screen << "'s list names " << name << ", which no playthrough shows on it";
    }
}

class DecodedAhead : public ::testing::TestWithParam<std::string> {};

TEST_P(DecodedAhead, NoPictureIsDecodedWhenAskedForAfterTheLaunch) {
    const Playthrough p = playthrough(GetParam());
    const shell::Script script = parsed(p);
    ASSERT_TRUE(script.ok());
    std::vector<std::string> late;
    DeviceOptions options;
    options.beforeLaunch = [&late](engine::Director& director) {
        director.textures().setRequestListener([&late, &director](const std::string& name) {
            if (director.getFrameCount() > 0 && !director.textures().has(name))
                late.push_back(app::screenName(director.getRunningScene()) + " asked for " + name +
                               " in frame " + std::to_string(director.getFrameCount()));
        });
    };
    app::resetGlobals();
    Device device(script.firstScreen(), options);
    ASSERT_TRUE(device.started());
    const uint64_t atLaunch = device.director().textures().decodedOnDemand();
    ScriptPlayer(device).play(script.commands, script.commands.size());
    EXPECT_EQ(device.director().textures().decodedOnDemand(), atLaunch);
    for (const std::string& what : late) ADD_FAILURE() << what << ", not decoded ahead";
}

// Notes the most the decoded pictures took at the end of any frame.
struct PeakOfPictures : engine::RenderBackend {
    engine::Director* director = nullptr;
    uint64_t peak = 0;
    std::string where;
    void drawFrame(const engine::RenderQueue&, engine::Size) override {
        const uint64_t now = director->textures().decodedBytes();
        if (now <= peak) return;
        peak = now;
        where = app::screenName(director->getRunningScene());
    }
};

// The pictures of a scene that has gone are given back, and those decoded ahead are only what
// may follow: over the whole game the decoded pictures never take more than the largest screen
// and what follows it (19 MB, on the garden with the fence decoded ahead; 92 MB when nothing was
// given back).
TEST(ScreenPictures, TheWholeGameNeverHoldsMoreThanAScreenAndItsNext) {
    const Playthrough p = playthrough("chain/whole_game.script");
    const shell::Script script = parsed(p);
    ASSERT_TRUE(script.ok());
    PeakOfPictures pictures;
    DeviceOptions options;
    options.beforeLaunch = [&pictures](engine::Director& director) {
        pictures.director = &director;
        director.setRenderBackend(&pictures);
    };
    app::resetGlobals();
    Device device(script.firstScreen(), options);
    ASSERT_TRUE(device.started());
    ScriptPlayer(device).play(script.commands, script.commands.size());
    EXPECT_EQ(device.screen(), "Level_Screen");  // the game went all the way round
    EXPECT_LE(pictures.peak, uint64_t(22) * 1000 * 1000) << "on " << pictures.where;
    std::printf("[ pictures ] at most %.1f MB decoded, on %s\n", double(pictures.peak) / 1e6,
                pictures.where.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryPlaythrough, DecodedAhead, ::testing::ValuesIn(playthroughNames()),
                         [](const auto& info) { return testName(info.param); });

}  // namespace
}  // namespace reliability
