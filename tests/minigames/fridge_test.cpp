// The fridge: the door waits for the popup to be gone, a spoiled thing in the can stays there and
// one let go elsewhere flies back, one thing is carried at a time and a thing used up lets its
// finger go, spraying and wiping count move events, the praise of a finished spot comes after the
// tool sound has stopped (so that it is heard), the bottle and a fresh thing stay in hand across
// touches, and one tap presses one top button.
#include "minigames/kitchen/fridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/device.h"

using engine::Vec2;
using Stage = Fridge_View::Stage;

namespace {

constexpr Vec2 kDoor{700, 300};
constexpr Vec2 kCanMouth{286, 269};
constexpr Vec2 kAway{420, 420};  // no spoiled thing, no can
constexpr Vec2 kBottleIn{229, 138}, kSpongeIn{197, 125}, kFreshOffered{237, 115};
// With the bottle taken at its middle, the finger here puts the nozzle on spot 1 (520 210) alone.
constexpr Vec2 kUnderSpot1{447, 95};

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
        ASSERT_EQ(fridge->stage, int(Stage::Spoiled));
    }
    // Straight on to the spraying, the bottle at its place.
    void toTheSpraying() {
        openFridge();
        fridge->stage = int(Stage::Spray);
        fridge->sprayBottle->setPosition(kBottleIn);
    }
    // Straight on to the last fresh thing, on offer at its place.
    void toTheLastFreshThing() {
        openFridge();
        fridge->stage = int(Stage::Fresh);
        fridge->nextFresh = Fridge_View::kFreshCount;
        fridge->freshItem(Fridge_View::kFreshCount)->setPosition(kFreshOffered);
    }
    // `n` moves to and fro around a point, one frame each.
    void rub(Vec2 at, int n) {
        for (int i = 0; i < n; ++i) move(at + Vec2{i % 2 ? 2.0f : -2.0f, 0});
    }
    std::vector<std::string> since(std::size_t mark) const {
        return {audio.calls.begin() + long(mark), audio.calls.end()};
    }
    long count(std::size_t mark, const std::string& call) const {
        const auto calls = since(mark);
        return long(std::count(calls.begin(), calls.end(), call));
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
    EXPECT_EQ(fridge->stage, int(Stage::Door));
    EXPECT_TRUE(fridge->fridgeDoor->isVisible());
    // The popup never grew, so the next tap on the door opens it.
    tap(kDoor);
    EXPECT_EQ(fridge->stage, int(Stage::Spoiled));
    EXPECT_FALSE(fridge->fridgeDoor->isVisible());
    EXPECT_TRUE(fridge->fridgeInside->isVisible());
}

TEST_F(Fridge, TheDoorStaysShutWhileThePopupShrinks) {
    run(1.6);
    tap({875, 548});
    run(1.0);  // the popup waits a second, then shrinks for half a second
    tap(kDoor);
    EXPECT_EQ(fridge->stage, int(Stage::Door));
    run(0.6);
    tap(kDoor);
    EXPECT_EQ(fridge->stage, int(Stage::Spoiled));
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

TEST_F(Fridge, OneThingIsCarriedAtATimeAndEachHasItsWayHome) {
    openFridge();
    engine::Sprite* cheese = fridge->spoiledItem(1);
    engine::Sprite* loaf = fridge->spoiledItem(3);
    const Vec2 loafHome = fridge->itemHome[2];
    down(fridge->itemHome[0]);
    move(kAway);
    // A second finger on the loaf takes nothing and moves nothing.
    const std::size_t mark = audio.calls.size();
    down(loafHome, 1);
    move({500, 250}, 1);
    EXPECT_EQ(loaf->getOpacity(), 255);
    EXPECT_EQ(loaf->getPosition(), loafHome);
    EXPECT_EQ(fridge->selectedItem, 1);
    EXPECT_EQ(count(mark, "effect Dustbin_jump.mp3"), 0);
    up({500, 250}, 1);
    EXPECT_EQ(count(mark, "effect tool_fly_back.mp3"), 0);
    // The cheese's finger still carries it, and its lift sends it home.
    move(kAway + Vec2(10, 10));
    EXPECT_EQ(cheese->getPosition(), kAway + Vec2(10, 10));
    up(kAway);
    EXPECT_EQ(count(mark, "effect tool_fly_back.mp3"), 1);
    run(0.6);
    EXPECT_EQ(cheese->getPosition(), fridge->itemHome[0]);
    EXPECT_EQ(cheese->getOpacity(), 255);
}

TEST_F(Fridge, AThingUsedUpLetsItsFingerGo) {
    // A spoiled thing in the can: a second finger takes the next at once.
    openFridge();
    down(fridge->itemHome[0]);
    move(kCanMouth);
    ASSERT_EQ(fridge->itemsBinned, 1);
    down(fridge->itemHome[2], 1);
    EXPECT_EQ(fridge->spoiledItem(3)->getOpacity(), 254);
    move(kCanMouth, 1);
    EXPECT_EQ(fridge->itemsBinned, 2);
    // Neither lift sends anything back.
    const std::size_t mark = audio.calls.size();
    up(kCanMouth);
    up(kCanMouth, 1);
    EXPECT_EQ(count(mark, "effect tool_fly_back.mp3"), 0);

    // The bottle put away after the last spot: the finger still down carries nothing, and a
    // second finger takes the sponge as it comes.
    fridge->stage = int(Stage::Spray);
    fridge->sprayBottle->setPosition(kBottleIn);
    for (int i = 2; i <= 8; ++i) fridge->foam(i)->setOpacity(255);
    fridge->foam(1)->setOpacity(250);
    down(kBottleIn);
    move(kUnderSpot1);
    ASSERT_EQ(fridge->sprayBottle->getOpacity(), 253);
    run(1.1);
    down(kSpongeIn, 1);
    EXPECT_EQ(fridge->sponge->getOpacity(), 254);
    const Vec2 bottleGoing = fridge->sprayBottle->getPosition();
    move(kAway, 0);
    EXPECT_EQ(fridge->sprayBottle->getPosition(), bottleGoing);
    move(kAway, 1);
    EXPECT_EQ(fridge->sponge->getPosition(), kAway);
}

TEST_F(Fridge, ASpotIsSprayedIn26MovesAndWipedIn25WithThePraiseAfterTheToolSound) {
    toTheSpraying();
    down(kBottleIn);
    ASSERT_EQ(fridge->sprayBottle->getOpacity(), 254);
    rub(kUnderSpot1, 25);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 250);
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(fridge->foam(i)->getOpacity(), 0) << "spot " << i;
    std::size_t mark = audio.calls.size();
    rub(kUnderSpot1, 1);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 255);
    expectStopThenPraise(since(mark));
    // A covered spot is passed over: no second tinkle.
    mark = audio.calls.size();
    rub(kUnderSpot1, 5);
    EXPECT_EQ(count(mark, "effect magical_stars.mp3"), 0);

    // The other spots covered too, the next move puts the bottle away and the sponge comes.
    for (int i = 2; i <= 8; ++i) fridge->foam(i)->setOpacity(255);
    rub(kUnderSpot1, 1);
    EXPECT_EQ(fridge->sprayBottle->getOpacity(), 253);
    EXPECT_EQ(fridge->stage, int(Stage::Wipe));
    up(kUnderSpot1);
    run(1.1);

    // The sponge wipes under itself: taken at its middle, on spot 1.
    down(kSpongeIn);
    ASSERT_EQ(fridge->sponge->getOpacity(), 254);
    const Vec2 onSpot1{520, 210};
    rub(onSpot1, 24);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 15);
    EXPECT_EQ(fridge->dirtSpot(1)->getOpacity(), 15);
    mark = audio.calls.size();
    rub(onSpot1, 1);
    EXPECT_EQ(fridge->foam(1)->getOpacity(), 0);
    EXPECT_EQ(fridge->dirtSpot(1)->getOpacity(), 0);
    expectStopThenPraise(since(mark));
    EXPECT_EQ(fridge->stage, int(Stage::Wipe));
}

TEST_F(Fridge, TheBottleLetGoStaysInHandAndTheNextTouchCarriesItOn) {
    toTheSpraying();
    down(kBottleIn);
    move(kUnderSpot1);
    ASSERT_TRUE(fridge->spraySoundOn);
    std::size_t mark = audio.calls.size();
    up(kUnderSpot1);
    // Lifting stops the spraying; the bottle stays where it is, still held.
    EXPECT_EQ(since(mark), std::vector<std::string>{"effects-stop"});
    EXPECT_FALSE(fridge->spraySoundOn);
    run(1.0);
    EXPECT_EQ(fridge->sprayBottle->getPosition(), kUnderSpot1);
    EXPECT_EQ(fridge->sprayBottle->getOpacity(), 254);
    // A touch 10 left of its middle carries it on with no second press, the bottle 10 right of
    // the finger; the nozzle goes with the bottle and sprays again.
    mark = audio.calls.size();
    down(kUnderSpot1 - Vec2{10, 0});
    move(kUnderSpot1 - Vec2{12, 0});
    EXPECT_EQ(fridge->sprayBottle->getPosition(), kUnderSpot1 - Vec2(2, 0));
    EXPECT_EQ(fridge->scrubProbe->getPosition(), kUnderSpot1 + Vec2(71, 115));
    EXPECT_EQ(count(mark, "effect button_press.mp3"), 0);
    EXPECT_EQ(count(mark, "effect spray.mp3 loop"), 1);
}

TEST_F(Fridge, TheLevelButtonClicksAndLetsTheSprayingSoundPlayOn) {
    toTheSpraying();
    down(kBottleIn);
    move(kUnderSpot1);
    ASSERT_TRUE(fridge->spraySoundOn);
    // A second finger on the level button.
    const std::size_t mark = audio.calls.size();
    down({62, 660}, 1);
    EXPECT_EQ(since(mark), std::vector<std::string>{"effect Button_Click.mp3"});
    EXPECT_EQ(open_check, 1);
}

TEST_F(Fridge, AFreshThingIsCarriedAcrossTouchesAndWearsTheHeldMarkerOnceInItsPlace) {
    toTheLastFreshThing();
    engine::Sprite* juice = fridge->freshItem(6);
    down(kFreshOffered);
    move({500, 300});
    EXPECT_EQ(fridge->selectedFresh, 6);
    EXPECT_EQ(juice->getOpacity(), 255);  // carried, it keeps its marker
    up({500, 300});
    // The next touch, away from it, carries it on to its outline (797 165).
    down({700, 600});
    move({797, 165});
    EXPECT_EQ(juice->getOpacity(), 254);
    EXPECT_EQ(juice->getPosition(), Vec2(802, 162));
    EXPECT_EQ(fridge->selectedFresh, 0);
    EXPECT_EQ(fridge->nextFresh, 7);
    // In its place it follows no finger.
    move({600, 400});
    EXPECT_EQ(juice->getPosition(), Vec2(802, 162));
}

TEST_F(Fridge, AfterTheCelebrationOneTapPressesOnlyTheNearestTopButton) {
    toTheLastFreshThing();
    down(kFreshOffered);
    move({797, 165});
    up({797, 165});
    run(0.6);  // the next button has grown
    ASSERT_GT(fridge->nextButton->getScaleX(), 0.0f);
    // At (192 660) the next button (250 660) and the more-games button (155 660) overlap: the
    // nearer centre, more games, is pressed alone.
    takeAds();
    tap(192, 660);
    run(0.1);
    EXPECT_EQ(takeAds(), std::vector<std::string>{"showMoreApps"});
    EXPECT_EQ(running(), "Fridge_View");
    // Nearer the next button's centre, the next button alone.
    tap(230, 660);
    run(0.1);
    const auto ads = takeAds();
    EXPECT_EQ(std::count(ads.begin(), ads.end(), "showMoreApps"), 0);
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

}  // namespace
