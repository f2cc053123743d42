// The intermediate loading screen, frame by frame: the counter and the bar, the ad calls in
// their order, the hand-over that Which_view names, and the values that name nothing.
#include "menus/loading_ad_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "app/flow.h"
#include "support/device.h"

using testing_support::GameDevice;
using Calls = std::vector<std::string>;

namespace {

struct LoadingScreen : GameDevice {
    Loading_Ad_Screen* screen = nullptr;

    void open(int whichView) {
        Which_view = whichView;
        auto scene = Loading_Ad_Screen::scene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        screen = dynamic_cast<Loading_Ad_Screen*>(scene->getChildren().front());
        ASSERT_NE(screen, nullptr);
        if (director.getRunningScene()) {
            director.replaceScene(std::move(scene));
            frames(1);
        } else {
            director.runWithScene(std::move(scene));
        }
    }
    // Frames until the screen's tick number `tick` has run (ten ticks a second, six frames each).
    void runToTick(int tick) {
        while (director.getFrameCount() < uint64_t(tick) * 6) frames(1);
    }
};

TEST_F(LoadingScreen, CountsTwoToOneHundredFillsTheBarAndFinishesOnTick101) {
    ASSERT_NO_FATAL_FAILURE(
        open(0));  // names nothing: the screen stays, so every tick can be watched
    EXPECT_EQ(takeAds(), (Calls{"hideBannerAds", "showRectangleBanner 4"}));
    // The label waits, invisible, with a text that is never seen.
    EXPECT_EQ(screen->countLabel->getString(), "100");
    EXPECT_EQ(screen->countLabel->getScale(), 0.0f);
    EXPECT_EQ(screen->progressBar->getPercentage(), 0.0f);

    for (int tick = 1; tick <= 100; ++tick) {
        SCOPED_TRACE(tick);
        frames(5);  // one frame short of the tick: nothing has moved
        EXPECT_EQ(screen->progressBar->getPercentage(), float(tick - 1));
        frames(1);
        EXPECT_NEAR(director.getTime(), tick * 0.1, 1e-9);
        EXPECT_EQ(screen->progressBar->getPercentage(), float(tick));
        EXPECT_EQ(screen->countLabel->getString(), std::to_string(std::min(tick + 1, 100)));
        EXPECT_EQ(screen->countLabel->getScale(), 1.0f);
        EXPECT_TRUE(screen->progressBar->isVisible());
    }
    // The bar has been full since 10.0 s; the ads stayed as they were until now.
    EXPECT_TRUE(takeAds().empty());

    runToTick(101);
    EXPECT_NEAR(director.getTime(), 10.1, 1e-9);
    EXPECT_EQ(takeAds(), (Calls{"hideRectangleBanner", "showBannerAdsTop", "showInterstitialAds"}));
    EXPECT_EQ(screen->countLabel->getString(), "100");

    // The tick has stopped; the number shrinks away in 0.5 s; nothing else happens.
    run(3.0);
    EXPECT_EQ(screen->countLabel->getScale(), 0.0f);
    EXPECT_EQ(screen->progressBar->getPercentage(), 100.0f);
    EXPECT_TRUE(takeAds().empty());
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

TEST_F(LoadingScreen, OpensTheGameWhichViewNamesOrStaysWhenItNamesNone) {
    for (int value = -1; value <= 9; ++value) {
        SCOPED_TRACE(value);
        ASSERT_NO_FATAL_FAILURE(open(value));
        takeAds();
        run(10.2);
        // The game the flow table names for the value; none: the screen stays up, bar full.
        const app::Screen game = app::gameForWhichView(value);
        EXPECT_EQ(game == app::Screen::None, value < 1 || value > 8);
        const std::string expected =
            game != app::Screen::None ? app::nameOf(game) : "Loading_Ad_Screen";
        EXPECT_EQ(running(), expected);
        const Calls ads = takeAds();
        ASSERT_GE(ads.size(), 3u);
        EXPECT_EQ(Calls(ads.begin(), ads.begin() + 3),
                  (Calls{"hideRectangleBanner", "showBannerAdsTop", "showInterstitialAds"}));
    }
}

TEST_F(LoadingScreen, TheMoreButtonSlidesInAndAsksForTheMoreGamesPageWithoutASound) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    takeAds();
    tap(870, 500);  // still off screen
    EXPECT_TRUE(takeAds().empty());
    run(1.0);
    EXPECT_EQ(screen->moreButton->getPosition(), engine::Vec2(870, 500));
    tap(870, 500);
    tap(870, 500);
    EXPECT_EQ(takeAds(), (Calls{"showMoreApps", "showMoreApps"}));
    EXPECT_TRUE(takeSounds().empty());
}

TEST_F(LoadingScreen, TheBackKeyDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(open(0));
    takeAds();
    director.events().queueKeyReleased(engine::KeyCode::Back);
    run(1.0);
    EXPECT_EQ(running(), "Loading_Ad_Screen");
    EXPECT_TRUE(takeAds().empty());
    EXPECT_FALSE(director.isEnded());
}

}  // namespace
