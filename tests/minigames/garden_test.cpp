// The garden's planting half: the spade digs only the hole whose turn it is (also while it rocks),
// any bean touched lifts the bean whose turn it is, a water spot starts filling once, the
// flowers grow through their four frames and the fence moves in five seconds later, also with the
// exit popup open, which is then closed on the way.
#include "minigames/house/garden.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "menus/exit_popup.h"
#include "support/device.h"

using engine::Vec2;

namespace {

const Vec2 kHoles[] = {{809, 293}, {525, 288}, {246, 290}};
const Vec2 kBeanHomes[] = {{125, 84}, {97, 79}, {75, 92}};
const Vec2 kBeanTargets[] = {{245, 283}, {533, 271}, {811, 288}};
constexpr Vec2 kSpadeIn{953, 464};
constexpr Vec2 kCanIn{929, 144};
constexpr Vec2 kOverHole{40, 60};  // the finger this far right of and above a hole digs it
constexpr Vec2 kWaterLands{-112, -123};

struct Garden : testing_support::GameDevice {
    Garden_View* garden = nullptr;

    void SetUp() override {
        auto scene = Garden_View::createScene();
        ASSERT_NE(scene, nullptr);
        garden = static_cast<Garden_View*>(scene.get());
        director.runWithScene(std::move(scene));
        frames(1);
    }

    // The popup closed and the clearing done at once: the spade comes in.
    void toTheDigging() {
        run(1.1);
        tap(875, 548);
        garden->stage = 4;  // as if the leaves, the piles and the top soil were done
        run(2.6);
        ASSERT_EQ(garden->spade->getPosition(), kSpadeIn);
    }
    void digAll() {
        down(kSpadeIn);
        for (int k = 1; k <= 3; ++k) {
            move(kHoles[k - 1] + kOverHole);
            ASSERT_EQ(garden->hole(k)->getOpacity(), 253);
        }
        up(kHoles[2] + kOverHole);
        run(1.6);  // the bowl slides in
        ASSERT_EQ(garden->stage, 5);
    }
    void sowAll() {
        for (int n = 1; n <= 3; ++n) {
            down(kBeanHomes[0]);
            move(kBeanTargets[n - 1] + Vec2{10, 10});
            up(kBeanTargets[n - 1] + Vec2{10, 10});
        }
        run(1.6);  // the can comes in
        ASSERT_EQ(garden->stage, 6);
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
    EXPECT_EQ(garden->vacuum->getOpacity(), minigames::kReady);
}

TEST_F(Garden, TheSpadeDigsOnlyTheHoleWhoseTurnItIs) {
    toTheDigging();
    down(kSpadeIn);
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE("hole " + std::to_string(turn));
        for (int k = 1; k <= 3; ++k) {
            if (k == turn) continue;
            move(kHoles[k - 1] + kOverHole);
            EXPECT_EQ(garden->holeIndex, turn);
            if (k > turn) {
                EXPECT_EQ(garden->hole(k)->getOpacity(), 255);
            }
        }
        // Still rocking from the last hole, the spade follows and digs this one at once.
        move(kHoles[turn - 1] + kOverHole);
        EXPECT_EQ(garden->hole(turn)->getOpacity(), 253);
        EXPECT_FALSE(garden->holeMarker(turn)->isVisible());
    }
    EXPECT_EQ(garden->stage, 5);
}

TEST_F(Garden, AnyBeanTouchedLiftsTheBeanWhoseTurnItIs) {
    toTheDigging();
    digAll();
    for (int turn = 1; turn <= 3; ++turn) {
        for (int touched = 1; touched <= 3; ++touched) {
            SCOPED_TRACE("turn " + std::to_string(turn) + ", bean " + std::to_string(touched));
            down(kBeanHomes[touched - 1]);
            for (int n = 1; n <= 3; ++n)
                EXPECT_EQ(garden->bean(n)->getOpacity(), n == turn ? 254 : (n < turn ? 253 : 255));
            up(kBeanHomes[touched - 1]);
        }
        // Carried on by a touch starting anywhere, it is sown at its own place.
        down({600, 650});
        move(kBeanTargets[turn - 1] + Vec2{10, 10});
        up(kBeanTargets[turn - 1] + Vec2{10, 10});
        EXPECT_EQ(garden->bean(turn)->getPosition(), kBeanTargets[turn - 1]);
        EXPECT_EQ(garden->beanIndex, turn + 1);
    }
    EXPECT_EQ(garden->stage, 6);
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
    EXPECT_EQ(garden->wateringCan->getOpacity(), 254);
    run(0.6);
    move(garden->waterSpot(3)->getPosition() - kWaterLands);
    EXPECT_EQ(garden->wateringCan->getOpacity(), 253);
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

TEST_F(Garden, TheExitPopupOpenAtTheHandOverIsClosedOnTheWay) {
    // The level button lays it over the hole markers; the back key, under them.
    tap(62, 660);
    ASSERT_EQ(open_check, 1);
    const auto popupZ = [this] {
        for (engine::Node* child : garden->getChildren())
            if (dynamic_cast<Exit_PopUp_Ad_View*>(child)) return child->getLocalZOrder();
        return -1;
    };
    EXPECT_EQ(popupZ(), 5000);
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

TEST_F(Garden, TheBackKeyLaysTheExitPopupUnderTheHoleMarkers) {
    director.events().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
    ASSERT_EQ(open_check, 1);
    for (engine::Node* child : garden->getChildren())
        if (dynamic_cast<Exit_PopUp_Ad_View*>(child)) {
            EXPECT_EQ(child->getLocalZOrder(), 100);
        }
}

}  // namespace
