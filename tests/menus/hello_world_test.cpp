// The title screen: the top banner first asked for, the rolling play button that counts as soon
// as it covers the finger, and several taps opening the room menu once.
#include "menus/hello_world.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/device.h"

using testing_support::GameDevice;
using Calls = std::vector<std::string>;

namespace {

struct Title : GameDevice {
    HelloWorld* screen = nullptr;

    void open() {
        auto scene = HelloWorld::createScene();
        ASSERT_NE(scene, nullptr);
        screen = static_cast<HelloWorld*>(scene.get());
        show(std::move(scene));
    }
};

TEST_F(Title, CreationSpeaksTheTitleAndAsksForTheTopBanner) {
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(takeSounds(), (Calls{"effect tittle.mp3"}));
    EXPECT_EQ(takeAds(), (Calls{"showBannerAdsTop"}));
}

TEST_F(Title, ARollingPlayButtonCountsAndManyTapsOpenTheRoomMenuOnce) {
    ASSERT_NO_FATAL_FAILURE(open());
    takeSounds();
    run(0.25);  // half-way in: the button is near x 1363
    ASSERT_GT(screen->playButton->getPositionX(), 1300.0f);
    tap(1000, 133);
    EXPECT_TRUE(takeSounds().empty()) << "the button has not reached the finger yet";
    run(0.1);  // near x 1100: still rolling, its box now covers a finger at x 1040
    ASSERT_GT(screen->playButton->getPositionX(), 1040.0f);
    ASSERT_TRUE(screen->playButton->getBoundingBox().containsPoint({1040, 133}));
    // Three taps 0.2 s apart, the first while it rolls: a click and a pulse each, and one room
    // menu 1.0 s after the first.
    tap(1040, 133);
    run(0.2);
    for (int i = 0; i < 2; ++i) {
        tap(863, 133);
        run(0.2);
    }
    const Calls sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "effect Button_Click.mp3"), 3);
    EXPECT_EQ(running(), "HelloWorld");
    run(0.35);
    EXPECT_EQ(running(), "Level_Screen");
}

TEST_F(Title, MoreClicksAndAsksForTheMoreGamesPageAndTheBackKeyDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(open());
    run(1.0);
    takeSounds();
    takeAds();
    tap(873, 300);
    EXPECT_EQ(takeSounds(), (Calls{"effect Button_Click.mp3"}));
    EXPECT_EQ(takeAds(), (Calls{"showMoreApps"}));
    keyBack();
    run(2.0);
    EXPECT_FALSE(director.isEnded());
    EXPECT_EQ(running(), "HelloWorld");
}

}  // namespace
