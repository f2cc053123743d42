// The first loading screen: the counting that never shows 0, the play button that cannot be hit
// before it rises, and any key ending the game whatever the screen is doing.
#include "menus/zorvath_loading_landscape.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/device.h"

using testing_support::GameDevice;

namespace {

struct FirstLoading : GameDevice {
    ZorvathLoadingLandscape* screen = nullptr;

    void open() {
        auto scene = ZorvathLoadingLandscape::createScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        screen = static_cast<ZorvathLoadingLandscape*>(scene->getChildren().front());
        show(std::move(scene));
    }
    // What the counter shows now: nothing while it has no size or is hidden.
    std::string counter() const {
        const engine::Label* label = screen->percentLabel;
        if (!label->isVisible() || label->getScale() == 0.0f) return "";
        return label->getString();
    }
};

TEST_F(FirstLoading, TheCounterCountsInTwosFromTheFirstTickAndNeverShowsZero) {
    ASSERT_NO_FATAL_FAILURE(open());
    // Frame by frame through the logo, the 50 counting ticks and beyond: each change of the
    // counter is the next even number, the first one 2.6 s after creation.
    std::vector<std::string> shown;
    double firstAt = -1;
    for (int frame = 1; frame <= 10 * 60; ++frame) {
        frames(1);
        const std::string now = counter();
        ASSERT_NE(now, "0") << "at frame " << frame;
        if (!now.empty() && (shown.empty() || shown.back() != now)) {
            if (shown.empty()) firstAt = frame / 60.0;
            shown.push_back(now);
        }
    }
    ASSERT_EQ(shown.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(shown[i], std::to_string(2 * (i + 1)));
    EXPECT_NEAR(firstAt, 2.6, 0.01);
    EXPECT_FLOAT_EQ(screen->progressBar->getPercentage(), 100.0f);
    EXPECT_EQ(counter(), "") << "hidden once the loading is complete";
}

TEST_F(FirstLoading, PlayCountsOnlyOnceTheRisingButtonCoversTheFinger) {
    ASSERT_NO_FATAL_FAILURE(open());
    run(7.5);  // the loading is not complete: the button waits 2000 points below the screen
    tap(512, 115);
    EXPECT_TRUE(takeSounds().empty());
    run(0.15);  // tick 51 has started the rise, which takes a second
    const float y = screen->playButton->getPositionY();
    ASSERT_LT(y, 115.0f);
    ASSERT_GT(y, -2000.0f);
    ASSERT_FALSE(screen->playButton->getBoundingBox().containsPoint({512, 115}));
    tap(512, 115);
    EXPECT_TRUE(takeSounds().empty());
    // Still rising, a finger on its box counts.
    tap(512, screen->playButton->getPositionY());
    // The title is made at once: its spoken title follows the button's sound.
    EXPECT_EQ(takeSounds(),
              (std::vector<std::string>{"effect button_sound.mp3", "effect tittle.mp3"}));
    frames(1);
    EXPECT_EQ(running(), "HelloWorld");
}

TEST_F(FirstLoading, PlayIsPlayWhileTheMoreButtonSwingsAcrossIt) {
    ASSERT_NO_FATAL_FAILURE(open());
    // The more-games button eases in from far right with an overshoot that takes it across the
    // play button for a moment.
    engine::Rect both;
    while (both.size.width <= 0 && director.getTime() < 10.0) {
        frames(1);
        const engine::Rect more = screen->moreButton->getBoundingBox();
        const engine::Rect play = screen->playButton->getBoundingBox();
        if (!more.intersectsRect(play)) continue;
        const float left = std::max(more.minX(), play.minX());
        const float right = std::min(more.maxX(), play.maxX());
        const float bottom = std::max(more.minY(), play.minY());
        const float top = std::min(more.maxY(), play.maxY());
        both = engine::Rect(left, bottom, right - left, top - bottom);
    }
    ASSERT_GT(both.size.width, 0.0f) << "the buttons never crossed";
    tap(both.midX(), both.midY());  // a finger on the play button, the other over it
    const std::vector<std::string> ads = takeAds();
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "showMoreApps"), 0) << "no more-games page";
    frames(1);
    EXPECT_EQ(running(), "HelloWorld");
}

TEST_F(FirstLoading, MoreAsksForTheMoreGamesPageWithItsSound) {
    ASSERT_NO_FATAL_FAILURE(open());
    run(9.0);
    takeAds();
    takeSounds();
    tap(885, 115);
    EXPECT_EQ(takeAds(), (std::vector<std::string>{"showMoreApps"}));
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"effect button_sound.mp3"}));
    EXPECT_EQ(running(), "ZorvathLoadingLandscape");
}

TEST_F(FirstLoading, AnyKeyEndsTheGameAtAnyMoment) {
    const struct {
        double after;
        engine::KeyCode key;
    } cases[] = {{0.0, engine::KeyCode::Back},  {0.3, engine::KeyCode::Back},
                 {2.0, engine::KeyCode::Menu},  {5.0, engine::KeyCode::Back},
                 {9.0, engine::KeyCode::Other}, {12.0, engine::KeyCode::Back}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        engine::Director device;
        device.files().setAssetRoot(ASSET_DIR);
        device.setView(std::make_unique<engine::View>("quillopa", engine::Size(1024, 768)));
        device.runWithScene(ZorvathLoadingLandscape::createScene());
        for (int i = 0; i < int(c.after * 60); ++i) device.mainLoop(testing_support::kFrame);
        ASSERT_FALSE(device.isEnded());
        device.events().queueKeyReleased(c.key);
        device.mainLoop(testing_support::kFrame);
        EXPECT_TRUE(device.isEnded());
    }
}

}  // namespace
