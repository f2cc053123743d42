// Dish washing: only the top dish answers, a held thing waits where the finger left it and a thing
// used up lets its finger go, the brush scrubs a dish wherever it is but only once one has come
// out of the water to be washed, a clean dish stops only the scrubbing, the tap closes once, a
// dish follows only a finger that takes it, every glass has its outline, a racked dish stays on
// the rack.
#include "minigames/kitchen/dish_wash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "support/device.h"

using engine::Vec2;
using Stage = Dish_Wash_view::Stage;

namespace {

const Vec2 kStack[] = {{122, 80}, {170, 90}, {127, 114}, {178, 125}, {129, 145}};
constexpr Vec2 kWater{330, 130};  // past the water's edge square (300..320, 118..138)
constexpr Vec2 kBrush{150, 232}, kScrubTo{180, 200};
constexpr Vec2 kTap{542, 284};
constexpr Vec2 kComeBack{122, 100};  // on a dish or glass waiting at (122, 80)

struct DishWash : testing_support::GameDevice {
    Dish_Wash_view* game = nullptr;

    void SetUp() override {
        auto scene = Dish_Wash_view::createScene();
        ASSERT_NE(scene, nullptr);
        game = static_cast<Dish_Wash_view*>(scene->getChildren().front());
        director.runWithScene(std::move(scene));
        frames(1);
    }
    void drag(Vec2 from, Vec2 to, int moves = 12) {
        down(from);
        for (int i = 1; i <= moves; ++i) move(from + (to - from) * (float(i) / moves));
        up(to);
    }
    // Back and forth over the dish at the washing place.
    void scrub(int moves) {
        down(kBrush);
        for (int i = 1; i <= moves; ++i) move(i % 2 ? kScrubTo : kBrush);
        up(kBrush);
    }
    long count(const std::string& call) const {
        return long(std::count(audio.calls.begin(), audio.calls.end(), call));
    }
    bool played(const std::string& call) const { return count(call) > 0; }

    // The chore up to the five dishes waiting in the stack by the running water.
    void toTheStack() {
        run(1.1);
        tap(875, 548);  // the popup closes; the hand shows 2.5 s later
        run(2.6);
        drag({220, 142}, {510, 125});  // the plug into the drain
        run(1.7);
        drag({196, 174}, {450, 160});  // the cleaner
        run(6.2);
        tap(kTap.x, kTap.y);  // the water runs
        run(3.6);
        ASSERT_EQ(game->stage, int(Stage::Soak));
    }
    // On to dish 1 waiting at the washing place.
    void toTheWashingPlace() {
        toTheStack();
        for (int n = 5; n >= 1; --n) drag(kStack[n - 1] + Vec2{0, 5}, kWater);
        run(1.6);
        ASSERT_EQ(game->stage, int(Stage::Scrub));
    }
    // All five washed, the tap closed, on to the first dish back for the rack.
    void toTheRack() {
        toTheWashingPlace();
        for (int n = 1; n <= 5; ++n) {
            scrub(25);
            run(1.6);
        }
        tap(kTap.x, kTap.y);
        run(1.6);
        ASSERT_EQ(game->stage, int(Stage::Rack));
    }
};

TEST_F(DishWash, OnlyTheTopDishOfTheStackAnswers) {
    toTheStack();
    for (int top = 5; top >= 1; --top) {
        SCOPED_TRACE("top dish " + std::to_string(top));
        for (int n = 1; n < top; ++n) {
            down(kStack[n - 1]);
            EXPECT_NE(game->dish(n)->getOpacity(), 254);
            up(kStack[n - 1]);
        }
        ASSERT_EQ(game->dishCounter, top);
        drag(kStack[top - 1] + Vec2{0, 5}, kWater);
        EXPECT_EQ(game->dishCounter, top == 1 ? 1 : top - 1);
    }
    EXPECT_EQ(game->dirt(1)->getOpacity(), 254);  // the soaking is over
}

TEST_F(DishWash, TheTapOpensOnlyOnceTheHandHasShownIt6SecondsAfterPouring) {
    run(1.1);
    tap(875, 548);
    run(2.6);
    drag({220, 142}, {510, 125});
    // The cleaner is caught before it has quite arrived, before the hand shows beside it...
    while (game->cleanerBottle->getPositionX() < 120) frames(1);
    const Vec2 caught = game->cleanerBottle->getPosition();
    down(caught);
    ASSERT_EQ(game->cleanerBottle->getOpacity(), 254);
    ASSERT_FALSE(game->handPointer->isVisible());
    run(0.3);  // ... and the hand's show comes while it is carried
    ASSERT_TRUE(game->handPointer->isVisible());
    for (int i = 1; i <= 10; ++i) move(caught + (Vec2{450, 160} - caught) * (i / 10.0f));
    up({450, 160});
    ASSERT_EQ(game->stage, int(Stage::Tap));
    for (double wait : {0.0, 3.0, 2.8}) {
        run(wait);
        tap(kTap.x, kTap.y);
        EXPECT_EQ(game->stage, int(Stage::Tap)) << "after " << wait;
    }
    run(0.3);
    tap(kTap.x, kTap.y);
    EXPECT_EQ(game->stage, int(Stage::Soak));
    EXPECT_TRUE(played("effect water_running.mp3 loop"));
}

TEST_F(DishWash, ALiftedFingerLeavesTheDishWhereItIsAndTheNextDragCarriesItOn) {
    toTheStack();
    // Taken 5 above its middle, the dish stays 5 below the finger.
    const Vec2 halfway{230, 300};
    drag(kStack[4] + Vec2{0, 5}, halfway, 6);
    run(1.0);
    EXPECT_EQ(game->dish(5)->getPosition(), halfway - Vec2(0, 5));  // no flight home
    EXPECT_EQ(game->dish(5)->getOpacity(), 254);
    audio.calls.clear();
    drag({700, 600}, kWater);  // starting far from it, with no second press
    EXPECT_EQ(game->dishCounter, 4);
    EXPECT_FALSE(played("effect button_press.mp3"));
}

TEST_F(DishWash, AThingUsedUpLetsItsFingerGo) {
    toTheStack();
    // Dish 5 into the water, its finger staying down: a second finger takes dish 4 at once.
    down(kStack[4]);
    move(kWater);
    ASSERT_EQ(game->dishCounter, 4);
    down(kStack[3], 1);
    EXPECT_EQ(game->dish(4)->getOpacity(), 254);
    move(kWater, 1);
    EXPECT_EQ(game->dishCounter, 3);
    // The first finger carries nothing: dish 5 stays in the water.
    run(0.6);
    const Vec2 inWater = game->dish(5)->getPosition();
    move({700, 600});
    EXPECT_EQ(game->dish(5)->getPosition(), inWater);
    up({700, 600});
    up(kWater, 1);

    // A dish scrubbed clean, the finger staying down: once the next dish is out of the water a
    // second finger takes the brush.
    for (int n = 3; n >= 1; --n) drag(kStack[n - 1] + Vec2{0, 5}, kWater);
    run(1.6);
    down(kBrush);
    for (int i = 1; i <= 25; ++i) move(i % 2 ? kScrubTo : kBrush);
    ASSERT_EQ(game->dishCounter, 2);
    run(1.6);
    down(kBrush, 1);
    EXPECT_EQ(game->brush->getOpacity(), 254);
    move(kScrubTo, 1);
    EXPECT_EQ(game->dirt(2)->getOpacity(), 245);
}

TEST_F(DishWash, TheBrushScrubsTheDishWhereverTheDishIs) {
    toTheWashingPlace();
    engine::Sprite* dish = game->dish(1);
    EXPECT_EQ(game->dirtBoxInLayer(1).origin, dish->getBoundingBox().origin);
    // Moved far from its washing place, the dish is still scrubbed where it is.
    const Vec2 elsewhere{640, 470};
    dish->stopAllActions();
    dish->setPosition(elsewhere);
    const int before = game->dirt(1)->getOpacity();
    down(kBrush);
    move(elsewhere);
    EXPECT_EQ(game->dirt(1)->getOpacity(), before - 10);
    move({900, 120});  // away from it: nothing
    EXPECT_EQ(game->dirt(1)->getOpacity(), before - 10);
}

TEST_F(DishWash, CleaningADishStopsOnlyTheScrubbingWhileTheWaterRuns) {
    toTheWashingPlace();
    audio.calls.clear();
    scrub(25);
    EXPECT_TRUE(played("effect sponge.mp3 loop"));
    EXPECT_TRUE(played("effect magical_stars.mp3"));
    EXPECT_TRUE(played("effect-stop sponge.mp3"));
    EXPECT_FALSE(played("effect-stop water_running.mp3"));
    EXPECT_FALSE(played("effects-stop"));
    EXPECT_FALSE(game->scrubSoundOn);
    // The next dish starts the scrubbing sound again.
    run(1.6);
    audio.calls.clear();
    scrub(2);
    EXPECT_TRUE(played("effect sponge.mp3 loop"));
    // Closing the tap stops the water.
    for (int n = 2; n <= 5; ++n) {
        scrub(25);
        run(1.6);
    }
    EXPECT_FALSE(played("effects-stop"));
    tap(kTap.x, kTap.y);
    EXPECT_TRUE(played("effects-stop"));
}

TEST_F(DishWash, TheBrushAnswersOnlyOnceTheNextDishHasComeOutOfTheWater) {
    toTheWashingPlace();
    scrub(25);
    ASSERT_EQ(game->dishCounter, 2);
    const Vec2 dish2InWater{567, 153};
    // While the brush flies home (0.2 to 0.4 s after), and while dish 2 jumps out to the
    // washing place (1.1 to 1.3 s after), a touch on the brush takes nothing and scrubbing dish 2
    // where it lies does nothing.
    for (double wait : {0.2, 0.7}) {
        SCOPED_TRACE("after " + std::to_string(wait) + " s more");
        run(wait);
        audio.calls.clear();
        const Vec2 at = game->brush->getPosition();
        down(at);
        for (int i = 1; i <= 10; ++i) move(i % 2 ? dish2InWater : at);
        up(at);
        EXPECT_EQ(game->brush->getOpacity(), 253);
        EXPECT_FALSE(played("effect button_press.mp3"));
        EXPECT_EQ(game->dirt(2)->getOpacity(), 255);
    }
    // Out of the water, it is scrubbed.
    run(0.4);
    scrub(2);
    EXPECT_EQ(game->dirt(2)->getOpacity(), 235);

    // All five clean, the brush flies away: within that second it is not taken.
    scrub(23);
    for (int n = 3; n <= 5; ++n) {
        run(1.6);
        scrub(25);
    }
    ASSERT_EQ(game->dishCounter, 6);
    ASSERT_EQ(game->stage, int(Stage::Scrub));
    down(game->brush->getPosition());
    EXPECT_EQ(game->brush->getOpacity(), 253);
    up(game->brush->getPosition());
}

TEST_F(DishWash, TheTapClosesOnce) {
    toTheWashingPlace();
    for (int n = 1; n <= 5; ++n) {
        scrub(25);
        run(n < 5 ? 1.6 : 1.1);
    }
    ASSERT_EQ(game->stage, int(Stage::CloseTap));
    // Three taps in the second before the first dish comes back: one closing.
    audio.calls.clear();
    for (int i = 0; i < 3; ++i) {
        tap(kTap.x, kTap.y);
        run(0.2);
    }
    EXPECT_EQ(count("effects-stop"), 1);
    EXPECT_EQ(count("effect button_press.mp3"), 1);
    run(0.5);
    EXPECT_EQ(game->stage, int(Stage::Rack));
    EXPECT_EQ(game->dishCounter, 1);
}

TEST_F(DishWash, ADishFollowsOnlyAFingerThatTakesItAndARackedDishStaysOnTheRack) {
    toTheRack();
    // Dish 1 has worn the carried marker since it went into the water; a drag away from it
    // leaves it where it waits.
    engine::Sprite* dish1 = game->dish(1);
    const Vec2 waiting = dish1->getPosition();
    ASSERT_EQ(dish1->getOpacity(), 253);
    drag({300, 100}, {138, 400});
    EXPECT_EQ(dish1->getPosition(), waiting);
    EXPECT_EQ(dish1->getOpacity(), 253);
    audio.calls.clear();
    drag(kComeBack, {138, 420});
    EXPECT_TRUE(played("effect button_press.mp3"));
    ASSERT_EQ(dish1->getOpacity(), 252);
    audio.calls.clear();
    // Within the second before the next dish comes, touching the racked dish does nothing.
    drag(game->dish(1)->getPosition(), {138, 470}, 4);
    EXPECT_EQ(game->dish(1)->getOpacity(), 252);
    EXPECT_FALSE(played("effect magical_stars.mp3"));
    EXPECT_FALSE(played("effect button_press.mp3"));
}

TEST_F(DishWash, EveryGlassHasItsOutlineWhenItComesIn) {
    toTheRack();
    const Vec2 racks[] = {{138, 400}, {178, 400}, {218, 400}, {250, 400}, {286, 400}};
    for (const Vec2 to : racks) {
        drag(kComeBack, to);
        run(1.6);
    }
    ASSERT_EQ(game->stage, int(Stage::Glasses));
    const Vec2 shelf[] = {{390, 400}, {464, 400}, {543, 400}, {427, 460}, {508, 460}};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("glass " + std::to_string(n));
        EXPECT_TRUE(game->glassShadow(n)->isVisible());
        for (int other = 1; other <= 5; ++other)
            if (other != n) {
                EXPECT_FALSE(game->glassShadow(other)->isVisible());
            }
        drag(kComeBack, shelf[n - 1]);
        EXPECT_EQ(game->glass(n)->getOpacity(), 253);
        run(1.1);
    }
    EXPECT_EQ(game->glassIndex, 6);
    EXPECT_GT(game->nextButton->getScaleX(), 0.0f);
}

}  // namespace
