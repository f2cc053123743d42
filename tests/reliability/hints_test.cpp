// A child plays alone: wherever a playthrough has got to in a game, six seconds of nothing show a
// hint hand (the frame's, or the game's own for its step) that shows the next touch.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "app/globals.h"
#include "minigames/scaffold.h"
#include "tests/reliability/device.h"
#include "tests/reliability/playthroughs.h"

namespace reliability {
namespace {

// The mini-game running, or null on any other screen.
minigames::MiniGameFrame* gameOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    if (auto* game = dynamic_cast<minigames::MiniGameFrame*>(scene)) return game;
    if (scene->getChildren().empty()) return nullptr;
    return dynamic_cast<minigames::MiniGameFrame*>(scene->getChildren().front());
}

// The moments after each gesture of the script with no finger left down.
std::vector<std::size_t> gestureEnds(const std::vector<shell::Command>& commands) {
    std::vector<std::size_t> ends;
    std::map<int, bool> down;
    int finger = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const shell::Command& c = commands[i];
        using K = shell::CommandKind;
        if (c.kind == K::Finger) finger = c.count;
        if (c.kind == K::Down) down[finger] = true;
        if (c.kind == K::Up) down[finger] = false;
        const bool gesture =
            c.kind == K::Tap || c.kind == K::Drag || c.kind == K::Rub || c.kind == K::Up;
        bool anyDown = false;
        for (const auto& [f, isDown] : down) anyDown = anyDown || isDown;
        if (gesture && !anyDown) ends.push_back(i + 1);
    }
    return ends;
}

class HintFromEveryStep : public ::testing::TestWithParam<std::string> {};

TEST_P(HintFromEveryStep, SixSecondsOfNothingShowAHintHand) {
    const Playthrough p = playthrough(GetParam());
    std::istringstream text(p.text);
    const shell::Script script = shell::parseScript(text, p.folder);
    ASSERT_TRUE(script.ok());
    std::vector<std::size_t> cuts = gestureEnds(script.commands);
    cuts.insert(cuts.begin(), 0);  // and before the first touch
    for (std::size_t cut : cuts) {
        const int line = cut == 0 ? 0 : script.commands[cut - 1].line;
        open_check = 0;
        Device device(script.firstScreen(), DeviceOptions{});
        ASSERT_TRUE(device.started());
        ScriptPlayer(device).play(script.commands, cut);
        // Six seconds of nothing on the screen the child is on; a screen that hands over by
        // itself meanwhile gets its own six seconds.
        for (int screens = 0; screens < 3; ++screens) {
            const engine::Scene* before = device.director().getRunningScene();
            device.frames(6 * 60);
            if (device.director().getRunningScene() != before) continue;
            minigames::MiniGameFrame* game = gameOf(device.director().getRunningScene());
            if (!game || open_check != 0) break;  // not a game, or the child is leaving it
            // While the game itself is busy (water running, flowers growing) there is nothing to
            // touch: the hint comes as soon as there is.
            bool waited = false;
            for (int more = 0;
                 more < 20 && !game->handInView() && device.director().getRunningScene() == before;
                 ++more) {
                const bool nothing = game->nextTouchNow().kind == minigames::NextTouch::Kind::None;
                if (!nothing && !waited) break;
                waited = waited || nothing;
                device.frames(30);  // (once there is a next touch, the hand comes within this)
            }
            if (device.director().getRunningScene() != before) continue;
            EXPECT_TRUE(game->handInView())
                << device.screen() << ": no hint after six seconds of nothing from line " << line
                << " of " << p.name;
            break;
        }
    }
}

std::vector<std::string> gamePlaythroughs() {
    std::vector<std::string> names;
    for (const std::string& name : playthroughNames())
        if (name.rfind("chain/", 0) != 0 && name.rfind("menus/", 0) != 0) names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, HintFromEveryStep, ::testing::ValuesIn(gamePlaythroughs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return testName(info.param);
                         });

}  // namespace
}  // namespace reliability
