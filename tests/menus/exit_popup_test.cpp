// The exit popup over a small mini-game: what it blocks, its three buttons, and that however it
// leaves the screen the next popup can open and the top banner comes back, exactly once.
#include "menus/exit_popup.h"

#include <gtest/gtest.h>

#include "minigames/scaffold.h"
#include "support/device.h"

using testing_support::GameDevice;
using Calls = std::vector<std::string>;

namespace {

// A mini-game with only the top buttons, counting the touches that reach it.
class PopupTestGame : public minigames::MiniGame<PopupTestGame, engine::Scene> {
  public:
    static constexpr minigames::MiniGameSettings kSettings{};
    int touches = 0;

    void buildLayout() { addTopButtons(); }
    bool touchBegan(engine::Touch& touch) {
        ++touches;
        testTopButtons(touchPoint(touch));
        return true;
    }
    void touchMoved(engine::Touch&) {}
    void touchEnded(engine::Touch&) {}

    Exit_PopUp_Ad_View* popup() const {
        for (engine::Node* child : getChildren())
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(child)) return p;
        return nullptr;
    }
    int popups() const {
        int n = 0;
        for (engine::Node* child : getChildren())
            if (dynamic_cast<Exit_PopUp_Ad_View*>(child)) ++n;
        return n;
    }
};

const Calls kOpened{"hideBannerAds", "showRectangleBanner 5"};
const Calls kClosed{"hideRectangleBanner", "showBannerAdsTop"};

constexpr engine::Vec2 kLevel{62, 660}, kYes{900, 600}, kNo{900, 450}, kMore{900, 300};
constexpr engine::Vec2 kEmpty{400, 400};  // nothing of the game lies here

struct ExitPopup : GameDevice {
    PopupTestGame* game = nullptr;

    void SetUp() override {
        auto scene = engine::make<PopupTestGame>();
        game = scene.get();
        director.runWithScene(std::move(scene));
        frames(1);
    }
    void tapAt(engine::Vec2 p) { tap(p.x, p.y); }
    void openByLevelButton() {
        tapAt(kLevel);
        ASSERT_NE(game->popup(), nullptr);
    }
};

TEST_F(ExitPopup, OpensAtZ100AndItsBlockerTakesEveryTouch) {
    ASSERT_NO_FATAL_FAILURE(openByLevelButton());
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(takeAds(), kOpened);
    EXPECT_EQ(game->popup()->getLocalZOrder(), 100);
    const int before = game->touches;

    // Neither an empty spot nor the level button below reaches the game.
    tapAt(kEmpty);
    tapAt(kLevel);
    director.events().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(game->touches, before);
    EXPECT_EQ(game->popups(), 1);
    EXPECT_TRUE(takeAds().empty());
}

TEST_F(ExitPopup, NoClosesItAndALevelButtonTapThenOpensAFreshOne) {
    ASSERT_NO_FATAL_FAILURE(openByLevelButton());
    takeAds();
    takeSounds();
    tapAt(kNo);
    EXPECT_EQ(open_check, 0);
    EXPECT_EQ(takeAds(), kClosed);
    EXPECT_TRUE(takeSounds().empty());  // no popup button makes a sound
    EXPECT_EQ(game->popups(), 0);       // it leaves nothing behind

    const int before = game->touches;
    tapAt(kEmpty);
    EXPECT_EQ(game->touches, before + 1);  // play goes on

    tapAt(kLevel);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(game->popups(), 1);
    EXPECT_EQ(takeAds(), kOpened);
}

TEST_F(ExitPopup, MoreAsksForTheMoreGamesPageOnEveryPressAndStaysOpen) {
    ASSERT_NO_FATAL_FAILURE(openByLevelButton());
    takeAds();
    takeSounds();
    for (int i = 0; i < 3; ++i) tapAt(kMore);
    EXPECT_EQ(takeAds(), (Calls{"showMoreApps", "showMoreApps", "showMoreApps"}));
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(game->popup()->getChildrenCount(), 5u);
}

TEST_F(ExitPopup, ButtonsActOnThePressOnly) {
    ASSERT_NO_FATAL_FAILURE(openByLevelButton());
    takeAds();
    // A finger that goes down on the background and lifts on yes, then one that goes down on no
    // and is dragged off it before lifting.
    down(kEmpty.x, kEmpty.y);
    up(kYes.x, kYes.y);
    EXPECT_TRUE(takeAds().empty());
    EXPECT_EQ(director.getRunningScene(), game);

    down(kNo.x, kNo.y);
    EXPECT_EQ(takeAds(), kClosed);  // already on the press
    move(kEmpty);
    up(kEmpty.x, kEmpty.y);
    EXPECT_TRUE(takeAds().empty());
    EXPECT_EQ(open_check, 0);
}

// Every way out of the screen: the no button, the yes button, and the game replacing itself
// under the open popup (the garden and the hidden-objects game do, on their own timers).
enum class Leave { No, Yes, SceneReplaced };

TEST_F(ExitPopup, HoweverItLeavesOpenCheckAndTheBannerComeBackExactlyOnce) {
    for (Leave way : {Leave::No, Leave::Yes, Leave::SceneReplaced}) {
        SCOPED_TRACE(int(way));
        // A fresh game for every way out.
        auto scene = engine::make<PopupTestGame>();
        game = scene.get();
        director.replaceScene(std::move(scene));
        frames(2);
        ASSERT_NO_FATAL_FAILURE(openByLevelButton());
        takeAds();

        switch (way) {
            case Leave::No:
                tapAt(kNo);
                break;
            case Leave::Yes:
                tapAt(kYes);
                break;
            case Leave::SceneReplaced:
                director.replaceScene(engine::make<engine::Scene>());
                frames(1);
                break;
        }
        EXPECT_EQ(open_check, 0);
        EXPECT_EQ(takeAds(), kClosed);

        // Whatever comes next (play going on, the room menu, a new scene), the old popup says
        // nothing more, even when its scene goes too.
        director.replaceScene(engine::make<engine::Scene>());
        frames(2);
        EXPECT_TRUE(takeAds().empty());
        EXPECT_EQ(open_check, 0);
    }
}

TEST_F(ExitPopup, YesGoesToTheRoomMenuAtOnce) {
    ASSERT_NO_FATAL_FAILURE(openByLevelButton());
    down(kYes.x, kYes.y);
    EXPECT_EQ(running(), "Level_Screen");
    EXPECT_EQ(open_check, 0);
}

TEST_F(ExitPopup, AfterItsSceneWasReplacedUnderItTheNextGameCanOpenAPopup) {
    ASSERT_NO_FATAL_FAILURE(openByLevelButton());
    auto scene = engine::make<PopupTestGame>();
    PopupTestGame* next = scene.get();
    director.replaceScene(std::move(scene));
    frames(1);
    game = next;
    takeAds();
    ASSERT_NO_FATAL_FAILURE(openByLevelButton());
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(takeAds(), kOpened);
}

}  // namespace
