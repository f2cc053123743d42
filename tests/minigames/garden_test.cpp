// The garden: a tool on its way home follows no finger; a tool keeps where the finger took it and
// follows that finger only; the spade digs only the hole whose turn it is, rests by each dug hole
// and lets its finger go; any bean in the bowl lifts the bean whose turn it is, with one button
// sound, and none answers before the bowl has come in; a water spot starts filling once; the
// flowers grow through their four frames and the fence moves in five seconds later; either way
// in, the exit popup lies over everything of the garden and is closed on the way to the fence.
#include "minigames/house/garden.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "menus/exit_popup.h"
#include "support/device.h"

using engine::Vec2;

namespace {

using minigames::kDone;
using minigames::kHeld;
using minigames::kReady;

const Vec2 kHoles[] = {{809, 293}, {525, 288}, {246, 290}};
const Vec2 kSpadeRests[] = {{910, 359}, {603, 360}, {328, 354}};
const Vec2 kBeanHomes[] = {{125, 84}, {97, 79}, {75, 92}};
const Vec2 kBeanTargets[] = {{245, 283}, {533, 271}, {811, 288}};
constexpr Vec2 kSpadeIn{953, 464};
constexpr Vec2 kCanIn{929, 144};
constexpr Vec2 kOverHole{40, 60};  // the spade this far right of and above a hole digs it
constexpr Vec2 kWaterLands{-112, -123};
constexpr Vec2 kLawn{600, 650};  // nothing to touch there

struct Garden : testing_support::GameDevice {
    Garden_View* garden = nullptr;

    void SetUp() override {
        auto scene = Garden_View::createScene();
        ASSERT_NE(scene, nullptr);
        garden = static_cast<Garden_View*>(scene.get());
        director.runWithScene(std::move(scene));
        frames(1);
    }

    int presses() const {
        auto it = audio.heard().find("button_press.mp3");
        return it == audio.heard().end() ? 0 : int(it->second);
    }

    // The popup closed and the clearing done at once: the spade comes in.
    void toTheDigging() {
        run(1.1);
        tap(875, 548);
        garden->stage = int(Garden_View::Stage::Digging);  // leaves, piles and top soil done
        run(2.6);
        ASSERT_EQ(garden->spade->getPosition(), kSpadeIn);
    }
    // Hole k dug by a finger that takes the spade where it waits and stays down after it.
    void digHole(int k, int finger = 0) {
        down(k == 1 ? kSpadeIn : kSpadeRests[k - 2], finger);
        move(kHoles[k - 1] + kOverHole, finger);
        ASSERT_EQ(garden->hole(k)->getOpacity(), kDone);
    }
    void digAll() {
        for (int k = 1; k <= 3; ++k) {
            digHole(k);
            up(kHoles[k - 1] + kOverHole);
            run(1.2);  // it has rocked and is ready again
        }
        run(0.4);  // the bowl has slid in, 1.5 s after the third hole
        ASSERT_EQ(garden->stage, int(Garden_View::Stage::Sowing));
    }
    void sowAll() {
        for (int n = 1; n <= 3; ++n) {
            down(kBeanHomes[n - 1]);
            move(kBeanTargets[n - 1] + Vec2{10, 10});
            up(kBeanTargets[n - 1] + Vec2{10, 10});
        }
        run(1.6);  // the can comes in
        ASSERT_EQ(garden->stage, int(Garden_View::Stage::Watering));
    }
};

TEST_F(Garden, AToolOnItsWayHomeFollowsNoFingerAndIsNotSentBackAgain) {
    const Vec2 vacuumIn{931, 487};
    run(1.1);
    tap(875, 548);
    run(3.2);  // the vacuum has come in
    down(vacuumIn);
    move({600, 600});
    up({600, 600});
    // On its way home a new finger's strokes neither pull it about nor restart its flight.
    run(0.3);
    down({700, 560});
    for (int i = 0; i < 5; ++i) {
        const Vec2 before = garden->vacuum->getPosition();
        move({300.0f + 40 * i, 600});
        EXPECT_NE(garden->vacuum->getPosition(), Vec2(300.0f + 40 * i, 600));
        EXPECT_GT(garden->vacuum->getPosition().x, before.x) << "still on its way";
    }
    up({460, 600});
    run(0.6);  // 0.91 s after the first release, and the fade
    EXPECT_EQ(garden->vacuum->getPosition(), vacuumIn);
    EXPECT_EQ(garden->vacuum->getOpacity(), kReady);
}

TEST_F(Garden, AToolKeepsWhereTheFingerTookItAndFollowsThatFingerOnly) {
    const Vec2 vacuumIn{931, 487}, took{30, -20};  // from its middle
    const Vec2 nozzle{-91, -68};
    run(1.1);
    tap(875, 548);
    run(3.2);
    down(vacuumIn + took);
    move({600, 600});
    EXPECT_EQ(garden->vacuum->getPosition(), Vec2(600, 600) - took);
    EXPECT_EQ(garden->scrubProbe->getPosition(), Vec2(600, 600) - took + nozzle);
    // A second finger takes nothing and moves nothing; its lift does not send the vacuum home.
    down({300, 650}, 1);
    move({350, 650}, 1);
    up({350, 650}, 1);
    EXPECT_EQ(garden->vacuum->getPosition(), Vec2(600, 600) - took);
    EXPECT_EQ(garden->vacuum->getOpacity(), kHeld);
    move({650, 600});
    EXPECT_EQ(garden->vacuum->getPosition(), Vec2(650, 600) - took);
}

TEST_F(Garden, TheSpadeDigsOnlyTheHoleWhoseTurnItIsAndRestsByEachDugHole) {
    toTheDigging();
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE("hole " + std::to_string(turn));
        down(turn == 1 ? kSpadeIn : kSpadeRests[turn - 2]);
        EXPECT_TRUE(garden->holeMarker(turn)->isVisible());
        for (int k = 1; k <= 3; ++k) {
            if (k == turn) continue;
            move(kHoles[k - 1] + kOverHole);
            EXPECT_EQ(garden->holeIndex, turn);
            if (k > turn) {
                EXPECT_EQ(garden->hole(k)->getOpacity(), kReady);
            }
        }
        move(kHoles[turn - 1] + kOverHole);
        EXPECT_EQ(garden->hole(turn)->getOpacity(), kDone);
        EXPECT_FALSE(garden->holeMarker(turn)->isVisible());
        // It rests by the hole and rocks there, held: the finger going on takes it nowhere,
        // and a new touch does not take it up while it rocks.
        move(kLawn);
        EXPECT_EQ(garden->spade->getPosition(), kSpadeRests[turn - 1]);
        EXPECT_EQ(garden->spade->getOpacity(), kHeld);
        up(kLawn);
        run(0.5);
        tap(kSpadeRests[turn - 1]);
        EXPECT_EQ(garden->spade->getOpacity(), kHeld);
        EXPECT_EQ(garden->spade->getPosition(), kSpadeRests[turn - 1]);
        run(0.6);
        if (turn < 3) {
            EXPECT_EQ(garden->spade->getOpacity(), kReady);
        }
    }
    EXPECT_EQ(garden->stage, int(Garden_View::Stage::Sowing));
}

TEST_F(Garden, ASpadeLetGoShortOfItsHoleIsCarriedOnByTheNextFinger) {
    toTheDigging();
    down(kSpadeIn);
    move({700, 500});
    up({700, 500});
    EXPECT_EQ(garden->spade->getPosition(), Vec2(700, 500));
    EXPECT_EQ(garden->spade->getOpacity(), kHeld);
    down(kLawn);  // wherever it starts
    move(kHoles[0] + kOverHole);
    EXPECT_EQ(garden->hole(1)->getOpacity(), kDone);
    EXPECT_EQ(presses(), 1);  // carried on, not picked up again
}

TEST_F(Garden, AFingerRestingAfterTheThirdHoleLeavesTheBeansToAnother) {
    toTheDigging();
    for (int k = 1; k <= 2; ++k) {
        digHole(k);
        up(kHoles[k - 1] + kOverHole);
        run(1.2);
    }
    digHole(3, 0);  // the finger stays down on the garden
    run(1.6);
    down(kBeanHomes[0], 1);
    EXPECT_EQ(garden->bean(1)->getOpacity(), kHeld);
    move(kBeanTargets[0] + Vec2{10, 10}, 1);
    EXPECT_EQ(garden->bean(1)->getOpacity(), kDone);
    EXPECT_EQ(garden->beanIndex, 2);
    // The resting finger's strokes move nothing.
    move(kLawn, 0);
    EXPECT_EQ(garden->bean(1)->getPosition(), kBeanTargets[0]);
}

TEST_F(Garden, NoBeanAnswersBeforeTheBowlHasComeIn) {
    toTheDigging();
    for (int k = 1; k <= 3; ++k) {
        if (k > 1) run(1.2);  // the spade has rocked
        digHole(k);
        up(kHoles[k - 1] + kOverHole);
    }
    // The bowl waits 1.0 s off screen and slides in over 0.5 s. A touch where bean 3 will lie
    // (on all three beans once they are in) lifts none while they are off screen (0.2 to 1.3 s)
    // nor while they are seen sliding in (1.45 s); at 1.55 s the bowl rests and bean 1 comes
    // up, with one button sound.
    int frame = 1;  // since the third hole: the lift
    const int before = presses();
    for (int at : {12, 54, 78, 87, 93}) {
        frames(at - frame);
        const bool in = at > 90;
        SCOPED_TRACE("frame " + std::to_string(at));
        EXPECT_EQ(garden->bowlLayer->getPositionX() == 0, in);
        down(kBeanHomes[2]);
        EXPECT_EQ(garden->bean(1)->getOpacity(), in ? kHeld : kReady);
        for (int n = 2; n <= 3; ++n) EXPECT_EQ(garden->bean(n)->getOpacity(), kReady);
        EXPECT_EQ(presses(), before + (in ? 1 : 0));
        up(kBeanHomes[2]);
        frame = at + 2;
    }
}

TEST_F(Garden, AnyBeanInTheBowlLiftsTheBeanWhoseTurnItIsWithOneSound) {
    toTheDigging();
    digAll();
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        // A bean already sown lifts nothing.
        if (turn > 1) {
            tap(kBeanTargets[0] + Vec2{5, 5});
            EXPECT_EQ(garden->bean(turn)->getOpacity(), kReady);
        }
        const int before = presses();
        // The last bean in the bowl is touched where it lies over the others.
        const Vec2 touched = kBeanHomes[2];
        down(touched);
        EXPECT_EQ(presses(), before + 1);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(garden->bean(n)->getOpacity(),
                      n == turn ? kHeld : (n < turn ? kDone : kReady));
        // It keeps its distance from the finger.
        const Vec2 distance = kBeanHomes[turn - 1] - touched;
        move(touched + Vec2{0, 60});
        EXPECT_EQ(garden->bean(turn)->getPosition(), (touched + Vec2{0, 60} + distance));
        // Let go, it stays there, held; a touch starting anywhere carries it on to its place.
        up(touched + Vec2{0, 60});
        EXPECT_EQ(garden->bean(turn)->getOpacity(), kHeld);
        down(kLawn);
        move(kBeanTargets[turn - 1] + Vec2{10, 10});
        up(kBeanTargets[turn - 1] + Vec2{10, 10});
        EXPECT_EQ(garden->bean(turn)->getPosition(), kBeanTargets[turn - 1]);
        EXPECT_EQ(garden->bean(turn)->getOpacity(), kDone);
        EXPECT_EQ(garden->beanIndex, turn + 1);
        EXPECT_EQ(presses(), before + 1);
    }
    EXPECT_EQ(garden->stage, int(Garden_View::Stage::Watering));
}

TEST_F(Garden, AWaterSpotStartsFillingOnce) {
    toTheDigging();
    digAll();
    sowAll();
    engine::Sprite* spot = garden->waterSpot(1);
    const Vec2 over = spot->getPosition() - kWaterLands;
    down(kCanIn);
    for (int i = 0; i < 6; ++i) {
        move(over + Vec2{float(i % 2) * 8, 0});
        EXPECT_EQ(spot->getNumberOfRunningActions(), 1u);
    }
    up(over);  // let go early: the can flies home, the spot fills on
    run(1.2);
    EXPECT_EQ(spot->getOpacity(), 255);
    down(kCanIn);
    move(over);
    EXPECT_EQ(spot->getNumberOfRunningActions(), 0u);
    // The other two, then a move once they are full ends the watering.
    move(garden->waterSpot(2)->getPosition() - kWaterLands);
    move(garden->waterSpot(3)->getPosition() - kWaterLands);
    EXPECT_EQ(garden->wateringCan->getOpacity(), kHeld);
    run(0.6);
    move(garden->waterSpot(3)->getPosition() - kWaterLands);
    EXPECT_EQ(garden->wateringCan->getOpacity(), kDone);
    EXPECT_TRUE(garden->isScheduled(&Garden_View::Flower_Growing));
}

TEST_F(Garden, TheFlowersGrowThroughFourFramesAndTheFenceMovesInFiveSecondsLater) {
    garden->Flower_Growing(0);
    const char* frames[] = {"flower_1.png", "flower_2.png", "flower_3.png", "flower_4.png"};
    for (int second = 0; second < 4; ++second) {
        run(second == 0 ? 0.5 : 1.0);
        const auto frame = director.textures().get(frames[second]);
        ASSERT_NE(frame, nullptr);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(garden->flower(i)->getTexture(), frame);
    }
    run(1.6);  // 5.1 s: the fence is moving in from the top
    EXPECT_TRUE(director.isInTransition());
    run(2.1);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(running(), "FenceView");
}

// The exit popup opened last (one closed by no stays behind, empty).
engine::Node* exitPopupIn(engine::Node* screen) {
    engine::Node* popup = nullptr;
    for (engine::Node* child : screen->getChildren())
        if (dynamic_cast<Exit_PopUp_Ad_View*>(child)) popup = child;
    return popup;
}

TEST_F(Garden, EitherWayInTheExitPopupLiesOverEverythingOfTheGarden) {
    // The instruction popup up and the hole markers shown: the level button's popup and the
    // back key's, each closed again by no.
    run(1.6);
    for (int k = 1; k <= 3; ++k) garden->holeMarker(k)->setVisible(true);
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "level button");
        if (byBackKey)
            keyBack();
        else
            tap(62, 660);
        engine::Node* popup = exitPopupIn(garden);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 5000);
        for (engine::Node* child : garden->getChildren())
            if (child != popup) {
                EXPECT_LT(child->getLocalZOrder(), popup->getLocalZOrder());
            }
        tap(900, 450);  // no
        ASSERT_EQ(open_check, 0);
    }
}

TEST_F(Garden, TheExitPopupOpenAtTheHandOverIsClosedOnTheWay) {
    tap(62, 660);
    ASSERT_EQ(open_check, 1);
    takeAds();
    garden->Open_Level(0);
    EXPECT_EQ(open_check, 0);
    const auto ads = takeAds();
    ASSERT_GE(ads.size(), 2u);
    EXPECT_EQ(ads[0], "hideRectangleBanner");
    EXPECT_EQ(ads[1], "showBannerAdsTop");
    run(2.2);
    EXPECT_EQ(running(), "FenceView");
    EXPECT_EQ(open_check, 0);
}

}  // namespace
