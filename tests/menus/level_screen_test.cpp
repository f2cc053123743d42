// The room menu: icons that cannot be hit before they have a size, and rooms that open only when
// they exist (with the interstitial ad only then, and never for the bathroom menu).
#include "menus/level_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/flow.h"
#include "support/device.h"

using testing_support::GameDevice;
using Calls = std::vector<std::string>;

namespace {

constexpr engine::Vec2 kIcons[6] = {{216, 486}, {552, 493}, {872, 494},
                                    {215, 173}, {551, 179}, {863, 178}};

struct LevelScreen : GameDevice {
    Level_Screen* screen = nullptr;

    void open() {
        auto scene = Level_Screen::createScene();
        ASSERT_NE(scene, nullptr);
        screen = static_cast<Level_Screen*>(scene.get());
        if (director.getRunningScene()) {
            director.replaceScene(std::move(scene));
            frames(1);
        } else {
            director.runWithScene(std::move(scene));
        }
    }
    int sparkles() {
        const Calls sounds = takeSounds();
        return int(std::count(sounds.begin(), sounds.end(), "effect sparkle.mp3"));
    }
};

TEST_F(LevelScreen, AnIconAtScaleZeroCannotBeHitAndAGrowingOneCan) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The touch arrives before the first frame's actions: every icon still has no size.
    tap(kIcons[0].x, kIcons[0].y);
    EXPECT_EQ(sparkles(), 0);
    EXPECT_EQ(screen->selectedLevel, 0);

    run(0.2);  // icon 6 grows for 3.0 s: now at about a fifteenth of its size
    ASSERT_GT(screen->levelIcons[5]->getScale(), 0.0f);
    ASSERT_LT(screen->levelIcons[5]->getScale(), 0.2f);
    tap(kIcons[5].x, kIcons[5].y);
    EXPECT_EQ(sparkles(), 1);
    EXPECT_EQ(screen->selectedLevel, 6);
}

TEST_F(LevelScreen, ARoomOpensOnlyWhenItExistsWithTheAdOnlyThenAndNeverForTheBathroom) {
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(app::nameOf(app::kRoomMenu[i]));
        ASSERT_NO_FATAL_FAILURE(open());
        run(3.5);
        takeAds();
        tap(kIcons[i].x, kIcons[i].y);
        EXPECT_EQ(sparkles(), 1);
        run(1.1);
        const bool built = app::ScreenRegistry::has(app::nameOf(app::kRoomMenu[i]));
        EXPECT_EQ(running(), built ? app::nameOf(app::kRoomMenu[i]) : "Level_Screen");
        const Calls ads = takeAds();
        const bool interstitial =
            std::find(ads.begin(), ads.end(), "showInterstitialAds") != ads.end();
        EXPECT_EQ(interstitial, built && i != 2);
    }
}

TEST_F(LevelScreen, OpenLevelWithNoRoomChosenDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    for (int value : {0, 7, -1}) {
        screen->selectedLevel = value;
        screen->Open_Level(0.0f);
        frames(1);
        EXPECT_EQ(running(), "Level_Screen");
    }
    EXPECT_TRUE(takeAds().empty());
}

}  // namespace
