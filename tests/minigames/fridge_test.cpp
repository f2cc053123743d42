// The fridge: the door waits for the popup to be gone, a spoiled thing in the can stays there and
// one let go elsewhere flies back, spraying and wiping count move events, and the praise of a
// finished spot comes after the tool sound has stopped, so that it is heard.
#include "minigames/kitchen/fridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/device.h"

using engine::Vec2;

namespace {

constexpr Vec2 kDoor{700, 300};
constexpr Vec2 kCanMouth{286, 269};
constexpr Vec2 kAway{420, 420};  // no spoiled thing, no can

struct Fridge : testing_support::GameDevice {
    Fridge_View* fridge = nullptr;

    void SetUp() override {
        auto scene = Fridge_View::createScene();
        ASSERT_NE(scene, nullptr);
        fridge = static_cast<Fridge_View*>(scene->getChildren().front());
        director.runWithScene(std::move(scene));
        frames(1);
    }
    // The popup opens, is closed, and 1.6 s later the door is opened; the spoiled things and the
    // dirt show half a second after that.
    void openFridge() {
        run(1.1);
        tap({875, 548});
        run(1.6);
        tap(kDoor);
        run(0.6);
        ASSERT_EQ(fridge->stage, 2);
    }
    // `n` moves to and fro around a point, one frame each.
    void rub(Vec2 at, int n) {
        for (int i = 0; i < n; ++i) move(at + Vec2{i % 2 ? 2.0f : -2.0f, 0});
    }
    std::vector<std::string> since(std::size_t mark) const {
        return {audio.calls.begin() + long(mark), audio.calls.end()};
    }
    static bool isPraise(const std::string& call) {
        for (const char* p : {"amazing", "telented", "awesome", "perfect", "fantastic"})
            if (call.find(p) != std::string::npos) return true;
        return false;
    }
    // The calls of a finished spot: the tool sound stops first, then the praise and the tinkle.
    static void expectStopThenPraise(const std::vector<std::string>& calls) {
        const auto stop = std::find(calls.begin(), calls.end(), "effects-stop");
        const auto praise = std::find_if(calls.begin(), calls.end(), isPraise);
        ASSERT_NE(stop, calls.end());
        ASSERT_NE(praise, calls.end());
        EXPECT_LT(stop, praise);
        EXPECT_NE(std::find(praise, calls.end(), "effect magical_stars.mp3"), calls.end());
    }
};

TEST_F(Fridge, TheDoorOpensOnlyOnceThePopupHasShrunkAway) {
    // A closing tap in the first second, before the popup shows, leaves the door shut: the
    // door's picture stops short of the close button.
    run(0.5);
    tap({875, 548});
    EXPECT_EQ(fridge->stage, 1);
    EXPECT_TRUE(fridge->fridgeDoor->isVisible());
    // The popup never grew, so the next tap on the door opens it.
    tap(kDoor);
    EXPECT_EQ(fridge->stage, 2);
    EXPECT_FALSE(fridge->fridgeDoor->isVisible());
    EXPECT_TRUE(fridge->fridgeInside->isVisible());
}

TEST_F(Fridge, TheDoorStaysShutWhileThePopupShrinks) {
    run(1.6);
    tap({875, 548});
    run(1.0);  // the popup waits a second, then shrinks for half a second
    tap(kDoor);
    EXPECT_EQ(fridge->stage, 1);
    run(0.6);
    tap(kDoor);
    EXPECT_EQ(fridge->stage, 2);
}

TEST_F(Fridge, AThingInTheCanIsNotTakenOutAndCountedAgain) {
    openFridge();
    const Vec2 home = fridge->itemHome[0];
    down(home);
    move(kCanMouth);
    engine::Sprite* cheese = fridge->spoiledItem(1);
    ASSERT_EQ(cheese->getOpacity(), 253);
    ASSERT_EQ(fridge->itemsBinned, 1);
    up(kCanMouth);
    // While it shrinks into the can, a touch there and a drag over the can change nothing.
    down(kCanMouth);
    move(kAway);
    move(kCanMouth);
    up(kCanMouth);
    EXPECT_EQ(cheese->getOpacity(), 253);
    EXPECT_EQ(fridge->itemsBinned, 1);
    run(0.6);
    EXPECT_EQ(cheese->getScaleX(), 0.0f);
}

TEST_F(Fridge, AThingLetGoAwayFromTheCanFliesBackAndTheLidCloses) {
    openFridge();
    const Vec2 home = fridge->itemHome[2];  // the loaf
    engine::Sprite* loaf = fridge->spoiledItem(3);
    down(home);
    move(kAway);
    run(0.3);
    EXPECT_NE(fridge->trashCanLid->getRotation(), 0.0f);  // the lid has opened
    const std::size_t mark = audio.calls.size();
    up(kAway);
    EXPECT_EQ(since(mark).front(), "effect tool_fly_back.mp3");
    EXPECT_EQ(loaf->getOpacity(), 255);
    run(0.6);
    EXPECT_EQ(loaf->getPosition(), home);
    EXPECT_EQ(fridge->trashCanLid->getRotation(), 0.0f);

    // Caught on its way back, it stays in the finger.
    down(home);
    move(kAway);
    up(kAway);
    run(0.2);
    const Vec2 caught = loaf->getPosition();
    down(caught);
    run(1.0);
    EXPECT_EQ(loaf->getPosition(), caught);
    EXPECT_EQ(loaf->getOpacity(), 254);
}

TEST_F(Fridge, ASpotIsSprayedIn26MovesAndWipedIn25WithThePraiseAfterTheToolSound) {
    openFridge();
    // Straight to the spraying, the bottle at its place.
    fridge->stage = 3;
    fridge->sprayBottle->setPosition({229, 138});
    down({229, 138});
    ASSERT_EQ(fridge->sprayBottle->getOpacity(), 254);
    // With the finger at (447 95) the nozzle is on spot 1 (520 210) alone.
    const Vec2 underSpot1{447, 95};
    rub(underSpot1, 25);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 250);
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(fridge->foam(i)->getOpacity(), 0) << "spot " << i;
    std::size_t mark = audio.calls.size();
    rub(underSpot1, 1);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 255);
    expectStopThenPraise(since(mark));
    // A covered spot is passed over: no second tinkle.
    mark = audio.calls.size();
    rub(underSpot1, 5);
    const auto calls = since(mark);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "effect magical_stars.mp3"), 0);
    up(underSpot1);

    // The wiping, the sponge on spot 1, which is covered, and all the others too.
    for (int i = 1; i <= 8; ++i) fridge->foam(i)->setOpacity(255);
    fridge->stage = 4;
    fridge->sponge->setPosition({197, 125});
    down({197, 125});
    const Vec2 onSpot1{520, 210};
    rub(onSpot1, 24);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 15);
    EXPECT_EQ(fridge->dirtSpot(1)->getOpacity(), 15);
    mark = audio.calls.size();
    rub(onSpot1, 1);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 0);
    EXPECT_EQ(fridge->dirtSpot(1)->getOpacity(), 0);
    expectStopThenPraise(since(mark));
    EXPECT_EQ(fridge->stage, 4);
}

TEST_F(Fridge, TheLevelButtonClicksAndLetsTheSprayingSoundPlayOn) {
    openFridge();
    fridge->stage = 3;
    fridge->sprayBottle->setPosition({229, 138});
    down({229, 138});
    move({447, 95});
    ASSERT_TRUE(fridge->spraySoundOn);
    // A second finger on the level button.
    const std::size_t mark = audio.calls.size();
    down({62, 660}, 1);
    const auto calls = since(mark);
    EXPECT_EQ(calls, std::vector<std::string>{"effect Button_Click.mp3"});
    EXPECT_EQ(open_check, 1);
}

}  // namespace
