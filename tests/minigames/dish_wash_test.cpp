// Dish washing: only the top dish answers, a held thing waits where the finger left it, the brush
// scrubs a dish wherever it is but only while one waits to be washed, a clean dish stops only the
// scrubbing, every glass has its outline, a racked dish stays on the rack.
#include "minigames/kitchen/dish_wash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "support/device.h"

using engine::Vec2;

namespace {

const Vec2 kStack[] = {{122, 80}, {170, 90}, {127, 114}, {178, 125}, {129, 145}};
constexpr Vec2 kWater{330, 130};  // past the water's edge square (300..320, 118..138)
constexpr Vec2 kBrush{150, 232}, kScrubTo{180, 200};
constexpr Vec2 kTap{542, 284};
constexpr Vec2 kComeBack{122, 100};  // on a dish or glass waiting at (122, 80)

struct DishWash : testing_support::GameDevice {
    Dish_Wash_view* game = nullptr;
    testing_support::RecordingAudio named;

    void SetUp() override {
        director.audio().setBackend(&named);
        auto scene = Dish_Wash_view::createScene();
        ASSERT_NE(scene, nullptr);
        game = static_cast<Dish_Wash_view*>(scene->getChildren().front());
        director.runWithScene(std::move(scene));
        frames(1);
    }
    void TearDown() override { director.audio().setBackend(nullptr); }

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
    std::vector<std::string> sounds() const { return named.calls; }
    bool played(const std::string& call) const {
        return std::count(named.calls.begin(), named.calls.end(), call) > 0;
    }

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
        ASSERT_EQ(game->stage, 4);
    }
    // On to dish 1 waiting at the washing place.
    void toTheWashingPlace() {
        toTheStack();
        for (int n = 5; n >= 1; --n) drag(kStack[n - 1] + Vec2{0, 5}, kWater);
        run(1.6);
        ASSERT_EQ(game->stage, 5);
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
        ASSERT_EQ(game->stage, 7);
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
    ASSERT_EQ(game->stage, 3);
    for (double wait : {0.0, 3.0, 2.8}) {
        run(wait);
        tap(kTap.x, kTap.y);
        EXPECT_EQ(game->stage, 3) << "after " << wait;
    }
    run(0.3);
    tap(kTap.x, kTap.y);
    EXPECT_EQ(game->stage, 4);
    EXPECT_TRUE(played("effect water_running.mp3 loop"));
}

TEST_F(DishWash, ALiftedFingerLeavesTheDishWhereItIsAndTheNextDragCarriesItOn) {
    toTheStack();
    const Vec2 halfway{230, 300};
    drag(kStack[4] + Vec2{0, 5}, halfway, 6);
    run(1.0);
    EXPECT_EQ(game->dish(5)->getPosition(), halfway);  // no flight home
    EXPECT_EQ(game->dish(5)->getOpacity(), 254);
    drag({700, 600}, kWater);  // starting far from it
    EXPECT_EQ(game->dishCounter, 4);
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
    named.calls.clear();
    scrub(25);
    EXPECT_TRUE(played("effect sponge.mp3 loop"));
    EXPECT_TRUE(played("effect magical_stars.mp3"));
    EXPECT_TRUE(played("effect-stop sponge.mp3"));
    EXPECT_FALSE(played("effect-stop water_running.mp3"));
    EXPECT_FALSE(played("effects-stop"));
    EXPECT_FALSE(game->scrubSoundOn);
    // The next dish starts the scrubbing sound again.
    run(1.6);
    named.calls.clear();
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

TEST_F(DishWash, TheBrushIsTakenAndScrubsOnlyWhileADishWaitsToBeWashed) {
    toTheWashingPlace();
    for (int n = 1; n <= 5; ++n) {
        scrub(25);
        if (n < 5) run(1.6);
    }
    // The fifth is clean and the brush flies away: within that second it is not taken.
    ASSERT_EQ(game->dishCounter, 6);
    ASSERT_EQ(game->stage, 5);
    down(game->brush->getPosition());
    EXPECT_EQ(game->brush->getOpacity(), 253);
    up(game->brush->getPosition());
    // A brush still held then scrubs nothing, before the tap is closed and after.
    game->brush->setOpacity(254);
    for (const Vec2 p : {kScrubTo, kStack[0], Vec2{444, 152}}) move(p);
    run(1.0);
    tap(kTap.x, kTap.y);
    ASSERT_EQ(game->dishCounter, 0);
    game->brush->setOpacity(254);
    for (const Vec2 p : {kScrubTo, kStack[0], Vec2{444, 152}}) move(p);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(game->dirt(n)->getOpacity(), 0);
}

TEST_F(DishWash, ARackedDishStaysOnTheRack) {
    toTheRack();
    drag({300, 100}, {138, 400});  // dish 1 follows any drag
    ASSERT_EQ(game->dish(1)->getOpacity(), 252);
    named.calls.clear();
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
    ASSERT_EQ(game->stage, 8);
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
