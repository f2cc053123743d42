// The frame every mini-game shares, on a small mini-game with an instruction popup.
#include "minigames/scaffold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "menus/menu_device.h"

using menus_test::MenuDevice;
using Calls = std::vector<std::string>;

namespace {

class ScaffoldTestGame : public minigames::MiniGame<ScaffoldTestGame, engine::Layer> {
  public:
    static constexpr minigames::MiniGameSettings kSettings = [] {
        minigames::MiniGameSettings s;
        s.nextButtonX = 917;
        s.whichView = 1;
        s.introPicture = "popup_bg_1.png";
        s.swallowTouches = true;
        return s;
    }();
    int toolComes = 0;
    int touchesAfterTopButtons = 0;

    void buildLayout() { addTopButtons(); }
    void ToolCome(float) {
        ++toolComes;
        if (stage == 0) openIntroPopup();
    }
    bool touchBegan(engine::Touch& touch) {
        const engine::Vec2 p = touchPoint(touch);
        testTopButtons(p);
        if (testIntroClose(p)) return true;
        ++touchesAfterTopButtons;
        return true;
    }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

    using MiniGameFrame::playLoop;
    using MiniGameFrame::playSound;
    using MiniGameFrame::praise;
    using MiniGameFrame::pulseForever;
};

constexpr engine::Vec2 kClose{875, 548}, kLevel{62, 660}, kMore{155, 660}, kNext{917, 660};

struct Scaffold : MenuDevice {
    ScaffoldTestGame* game = nullptr;

    void SetUp() override {
        auto scene = ScaffoldTestGame::createScene();
        ASSERT_TRUE(scene);
        game = static_cast<ScaffoldTestGame*>(scene->getChildren().front());
        director.runWithScene(std::move(scene));
    }
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }
};

TEST_F(Scaffold, TheInstructionPopupOpensAfterASecondAndClosesOnItsButton) {
    EXPECT_EQ(game->introPopup->getScaleX(), 0.0f);
    run(1.0);
    EXPECT_EQ(game->toolComes, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect popup_open.mp3"}));
    run(0.5);
    EXPECT_EQ(game->introPopup->getScaleX(), 1.0f);
    tapAt(kClose);
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect popup_close.mp3"}));
    run(1.9);
    EXPECT_EQ(game->toolComes, 1);
    run(0.1);
    EXPECT_EQ(game->toolComes, 2);                   // 2.0 s after the close
    EXPECT_EQ(game->introPopup->getScaleX(), 0.0f);  // waited 1.0 s, then shrank in 0.5 s
    tapAt(kClose);
    EXPECT_TRUE(takeSounds().empty());  // the close button answers only while stage is 0
}

TEST_F(Scaffold, ACloseTapBeforeThePopupHasGrownAlreadyCloses) {
    // The close button is tested in the popup's own coordinates, which its scale of 0 does not
    // change. The pending first ToolCome is only restated, so it still runs once, at 1.0 s.
    run(0.5);
    tapAt(kClose);
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect popup_close.mp3"}));
    run(3.0);
    EXPECT_EQ(game->toolComes, 1);
}

TEST_F(Scaffold, TheNextButtonAnswersOnlyOnceItHasGrown) {
    tapAt(kNext);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_NE(running(), "Loading_Ad_Screen");

    ScaffoldTestGame::pulseForever(game->nextButton);
    run(0.3);
    tapAt(kNext);
    EXPECT_EQ(Which_view, 1);
    EXPECT_EQ(takeSounds(), (Calls{"effect button_press.mp3"}));
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

TEST_F(Scaffold, TopButtonsStopTheEffectsAndTheLevelButtonOpensOnePopup) {
    tapAt(kMore);
    EXPECT_EQ(takeSounds(), (Calls{"effects-stop", "effect button_press.mp3"}));
    EXPECT_EQ(takeAds(), (Calls{"showMoreApps"}));

    tapAt(kLevel);
    EXPECT_EQ(takeSounds(), (Calls{"effects-stop", "effect button_press.mp3"}));
    EXPECT_EQ(open_check, 1);
    ASSERT_EQ(game->getChildren().back()->getLocalZOrder(), 100);
    const std::size_t children = game->getChildrenCount();
    // The popup takes the next touch; the back key opens no second popup either.
    tapAt(kLevel);
    director.events().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(game->getChildrenCount(), children);
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(Scaffold, ALoopingToolSoundStopsWithItsMiniGameAndOneShotsPlayOut) {
    game->playLoop("mop.mp3");
    game->playSound("win_contest_music.mp3");
    takeSounds();
    director.replaceScene(engine::make<engine::Scene>());
    frames(1);
    EXPECT_EQ(takeSounds(), (Calls{"effect-stop"}));  // the loop, not the tune
}

TEST_F(Scaffold, PraiseDrawsFromTheStandardSet) {
    const Calls standard{"effect amazing.mp3", "effect you are very telented.mp3",
                         "effect awesome.mp3", "effect perfect.mp3", "effect fantastic.mp3"};
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        game->praise();
        for (const std::string& call : takeSounds()) {
            EXPECT_NE(std::find(standard.begin(), standard.end(), call), standard.end()) << call;
            heard.insert(call);
        }
    }
    EXPECT_EQ(heard.size(), standard.size());
}

}  // namespace
