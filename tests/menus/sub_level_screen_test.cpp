// The bathroom menu: icons that grow in, the job tapped last opening after the interstitial ad,
// and the back button winning over a job still waiting to open.
#include "menus/sub_level_screen.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/device.h"

using testing_support::GameDevice;
using Calls = std::vector<std::string>;

namespace {

constexpr engine::Vec2 kIcons[4] = {{302, 488}, {690, 492}, {314, 174}, {699, 171}};
const char* const kJobs[4] = {"Bathroom_Cleaning_View", "Washbasin_Cleaning", "Tub_cleaning",
                              "Toilet_View"};

struct BathroomMenu : GameDevice {
    SubLevel_Screen* screen = nullptr;

    void open() {
        auto scene = SubLevel_Screen::createScene();
        ASSERT_NE(scene, nullptr);
        screen = static_cast<SubLevel_Screen*>(scene.get());
        show(std::move(scene));
    }
    int count(const Calls& calls, const std::string& what) {
        return int(std::count(calls.begin(), calls.end(), what));
    }
};

TEST_F(BathroomMenu, FourPopsAsTheIconsArriveAndAGrowingIconCanBeHit) {
    ASSERT_NO_FATAL_FAILURE(open());
    tap(kIcons[3].x, kIcons[3].y);  // before the first frame's actions: no size yet
    EXPECT_EQ(screen->selectedSubLevel, 0);
    run(0.3);
    tap(kIcons[3].x, kIcons[3].y);  // icon 4 grows for 2.0 s: now small, but its middle counts
    EXPECT_EQ(screen->selectedSubLevel, 4);
    // (That tap opens the toilet a second later; the pops are heard on a menu left alone.)
    ASSERT_NO_FATAL_FAILURE(open());
    takeSounds();
    keyBack();
    run(3.0);
    EXPECT_FALSE(director.isEnded()) << "the back key does nothing here";
    EXPECT_EQ(count(takeSounds(), "effect pop_up_open.mp3"), 4);
}

TEST_F(BathroomMenu, EachIconOpensItsJobAfterTheInterstitialAd) {
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(kJobs[k]);
        ASSERT_NO_FATAL_FAILURE(open());
        run(2.5);
        takeAds();
        takeSounds();
        tap(kIcons[k].x, kIcons[k].y);
        EXPECT_EQ(count(takeSounds(), "effect sparkle.mp3"), 1);
        run(0.9);
        EXPECT_TRUE(takeAds().empty());
        run(0.2);
        EXPECT_EQ(takeAds(), (Calls{"showInterstitialAds"}));
        // A game that cannot be made (not built here) leaves the menu as it is.
        EXPECT_EQ(running(), app::ScreenRegistry::has(kJobs[k]) ? kJobs[k] : "SubLevel_Screen");
    }
}

TEST_F(BathroomMenu, TheJobTappedLastOpensOneSecondAfterTheFirstTap) {
    ASSERT_NO_FATAL_FAILURE(open());
    run(2.5);
    tap(kIcons[0].x, kIcons[0].y);
    run(0.5);
    tap(kIcons[2].x, kIcons[2].y);
    EXPECT_EQ(screen->selectedSubLevel, 3);
    takeAds();
    run(0.45);
    EXPECT_EQ(takeAds(), (Calls{"showInterstitialAds"}));
    EXPECT_EQ(running(), app::ScreenRegistry::has(kJobs[2]) ? kJobs[2] : "SubLevel_Screen");
}

TEST_F(BathroomMenu, BackWithinTheSecondGoesToTheRoomMenuAndTheChosenJobNeverOpens) {
    ASSERT_NO_FATAL_FAILURE(open());
    run(2.5);
    tap(kIcons[1].x, kIcons[1].y);
    takeSounds();
    takeAds();
    tap(56, 685);
    EXPECT_EQ(takeSounds(), (Calls{"effect button_press.mp3"}));
    frames(1);
    EXPECT_EQ(running(), "Level_Screen");
    run(1.5);
    EXPECT_EQ(count(takeAds(), "showInterstitialAds"), 0);
    EXPECT_EQ(running(), "Level_Screen");
}

TEST_F(BathroomMenu, OpenLevelAsksForTheAdEvenWithNoJobChosenAndReplacesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    for (int value : {0, 5, -1}) {
        screen->selectedSubLevel = value;
        screen->Open_Level(0.0f);
        frames(1);
        EXPECT_EQ(takeAds(), (Calls{"showInterstitialAds"}));
        EXPECT_EQ(running(), "SubLevel_Screen");
    }
}

TEST_F(BathroomMenu, MoreAsksForTheMoreGamesPageSilently) {
    ASSERT_NO_FATAL_FAILURE(open());
    run(1.0);
    takeSounds();
    takeAds();
    tap(160, 685);
    EXPECT_EQ(takeAds(), (Calls{"showMoreApps"}));
    EXPECT_TRUE(takeSounds().empty());
}

}  // namespace
