// The bathtub: spraying counted in move events, foam counted at its exact full scale while the
// brush is held and, once it is let go, until no spot is still growing; the spray that stops with
// the finger; one brush in one hand, taken where it is seen and kept by the point the finger
// took; the hint hand only while the tap waits, and the flag the bathroom reads.
#include "minigames/bathroom/tub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/design.h"
#include "menus/exit_popup.h"
#include "minigames/bathroom/washbasin.h"
#include "support/device.h"

using engine::Vec2;

namespace {

constexpr Vec2 kSprayPlace{930, 435};
constexpr Vec2 kBrushPlace{930, 220};
constexpr Vec2 kTap{300, 508};
constexpr Vec2 kOverTub{600, 300};    // the nozzle (27 left, 67 up) is over the liquid
constexpr Vec2 kBesideTub{930, 600};  // the nozzle is right of the tub
constexpr Vec2 kBristles{-58, 63};

const Vec2 kFoamSpots[Tub_cleaning::kFoamCount] = {
    {204, 472}, {166, 401}, {169, 307}, {195, 242}, {266, 466}, {327, 462}, {245, 389}, {233, 330},
    {253, 242}, {329, 236}, {243, 222}, {307, 380}, {312, 312}, {368, 440}, {437, 444}, {493, 439},
    {393, 352}, {398, 257}, {471, 250}, {460, 323}, {455, 359}, {556, 446}, {621, 451}, {685, 463},
    {747, 476}, {783, 466}, {813, 400}, {811, 323}, {802, 269}, {732, 390}, {665, 388}, {579, 388},
    {724, 308}, {755, 234}, {699, 229}, {667, 301}, {596, 313}, {529, 296}, {540, 244}, {622, 238}};

struct Tub : testing_support::GameDevice {
    testing_support::RecordingAudio ids;
    Tub_cleaning* tub = nullptr;

    void SetUp() override {
        director.audio().setBackend(&ids);
        bath_cleaned = 0;
        start();
    }
    // A new tub, its panel slid in.
    void start() {
        auto scene = Tub_cleaning::createScene();
        ASSERT_NE(scene, nullptr);
        tub = static_cast<Tub_cleaning*>(scene->getChildren().front());
        show(std::move(scene));
        run(2.0);
    }
    void TearDown() override {
        director.audio().setBackend(&audio);
        bath_cleaned = 0;
    }

    int played(const std::string& call) const {
        return int(std::count(ids.calls.begin(), ids.calls.end(), call));
    }
    // The cleaner over the tub for as many moves as fill the liquid, then let go.
    void sprayFull() {
        down(kSprayPlace);
        for (int i = 0; i < 241; ++i) move(kOverTub);
        up(kOverTub);
    }
    // The finger place that puts the bristles on a spot.
    static Vec2 brushFor(Vec2 spot) { return spot - kBristles; }
    // One stroke of the brush over every spot, quicker than the foam grows, then let go.
    void raiseAllFoam() {
        down(kBrushPlace);
        for (Vec2 spot : kFoamSpots) move(brushFor(spot));
        up(brushFor(kFoamSpots[Tub_cleaning::kFoamCount - 1]));
    }
    // All the foam raised; it finishes growing, and is counted, after the finger has lifted.
    void finishBrushing() {
        sprayFull();
        raiseAllFoam();
        run(1.2);
    }
    // Where the brush in use is, as a design point (the device's design space is its own).
    Vec2 brushAt() const { return tub->brushInUse->getPosition(); }
};

TEST_F(Tub, SprayingCountsMoveEventsOverTheTubAnd241FillIt) {
    down(kSprayPlace);
    for (int i = 0; i < 5; ++i) move(kBesideTub);
    EXPECT_EQ(tub->tubLiquid->getOpacity(), 0);
    EXPECT_EQ(played("effect spray.mp3 loop"), 0);
    // Moves in one place count as much as long ones.
    for (int i = 0; i < 240; ++i) move(kOverTub);
    EXPECT_EQ(tub->tubLiquid->getOpacity(), 240);
    EXPECT_EQ(tub->sprayCleaner->getOpacity(), minigames::kHeld);
    EXPECT_EQ(played("effect spray.mp3 loop"), 1);
    EXPECT_EQ(played("effect Good.mp3"), 0);

    move(kOverTub);
    EXPECT_EQ(tub->tubLiquid->getOpacity(), 255);
    EXPECT_EQ(tub->sprayCleaner->getOpacity(), minigames::kDone);
    EXPECT_EQ(played("effect Good.mp3"), 1);
    EXPECT_EQ(tub->sprayMist->getPosition(), Vec2(10000, 100000));
    // Once full, it sprays no more: the cleaner flies home whatever the finger does.
    move(kBesideTub);
    up(kBesideTub);
    run(0.6);
    EXPECT_EQ(tub->sprayCleaner->getPosition(), app::designPoint(930, 435));
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 0);
}

TEST_F(Tub, LettingTheSprayGoEarlyStopsItsSoundAndMistAndTheNextSprayingStartsThemAgain) {
    down(kSprayPlace);
    for (int i = 0; i < 10; ++i) move(kOverTub);
    const unsigned first = tub->spraySoundId;
    ASSERT_NE(first, 0u);
    EXPECT_NE(tub->sprayMist->getPosition(), Vec2(10000, 100000));
    up(kOverTub);
    EXPECT_EQ(ids.stopped, std::vector<unsigned>{first});
    EXPECT_FALSE(tub->spraySoundOn);
    EXPECT_EQ(tub->sprayMist->getPosition(), Vec2(10000, 100000));
    EXPECT_EQ(tub->tubLiquid->getOpacity(), 10);  // what was sprayed stays
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 1);

    run(0.6);
    down(kSprayPlace);
    EXPECT_EQ(played("effect spray.mp3 loop"), 1);  // not before it sprays
    move(kOverTub);
    EXPECT_EQ(played("effect spray.mp3 loop"), 2);
    EXPECT_NE(tub->spraySoundId, first);
    EXPECT_EQ(tub->tubLiquid->getOpacity(), 11);
}

TEST_F(Tub, FoamIsCountedOnceAtExactlyFullAndTheCountStopsWhenNothingIsLeftGrowing) {
    sprayFull();
    engine::Sprite* spot = tub->foam(1);
    down(kBrushPlace);
    move(brushFor(kFoamSpots[0]));
    up(brushFor(kFoamSpots[0]));
    run(0.5);
    // Let go, the count runs on while the spot grows; it is not full yet.
    EXPECT_TRUE(tub->isScheduled(&Tub_cleaning::Update));
    EXPECT_LT(spot->getScale(), 1.0f);
    EXPECT_EQ(tub->cleanCount, 0);
    run(0.7);
    // The scale-to ends on exactly 1.0: counted once, the dirt and the liquid fade by 5, and with
    // nothing left growing the count stops.
    EXPECT_EQ(spot->getScale(), 1.0f);
    EXPECT_EQ(spot->getOpacity(), 254);
    EXPECT_EQ(tub->cleanCount, 1);
    EXPECT_EQ(tub->tubDirt->getOpacity(), 250);
    EXPECT_EQ(tub->tubLiquid->getOpacity(), 250);
    EXPECT_FALSE(tub->isScheduled(&Tub_cleaning::Update));
    down(kBrushPlace);
    run(0.5);
    up(kBrushPlace);
    EXPECT_EQ(tub->cleanCount, 1);
}

// The last spots finish growing after the stroke: the brushing ends when they do, whether the
// finger has lifted, stays down on the brush, or taps the brush again while they grow.
TEST_F(Tub, TheLastFoamEndsTheBrushingWhenItFinishesGrowingWithOrWithoutAFingerOnTheBrush) {
    enum class After { Lift, Hold, QuickTap };
    for (After after : {After::Lift, After::Hold, After::QuickTap}) {
        SCOPED_TRACE(int(after));
        start();
        ids.calls.clear();
        sprayFull();
        down(kBrushPlace);
        for (Vec2 spot : kFoamSpots) move(brushFor(spot));
        if (after != After::Hold) up(brushFor(kFoamSpots[Tub_cleaning::kFoamCount - 1]));
        if (after == After::QuickTap) {
            run(0.55);  // the brush is back on its place; the last spots still grow
            tap(kBrushPlace.x, kBrushPlace.y);
            EXPECT_EQ(played("effect towel.mp3 loop"), 2);
            EXPECT_LT(tub->cleanCount, 40);
        }
        EXPECT_EQ(played("effect Excellent.mp3"), 0);
        run(1.2);
        EXPECT_EQ(tub->cleanCount, 40);
        EXPECT_EQ(played("effect Excellent.mp3"), 1);
        EXPECT_EQ(tub->brushIcon->getOpacity(), minigames::kDone);
        EXPECT_EQ(tub->sprayCleaner->getOpacity(), minigames::kRetired);
        EXPECT_EQ(tub->tubDirt->getOpacity(), 0);
        EXPECT_EQ(tub->tubLiquid->getOpacity(), 0);
        EXPECT_FALSE(tub->isScheduled(&Tub_cleaning::Update));
        // The finger left on the brush carries nothing more: its moves and its lift do nothing.
        if (after == After::Hold) {
            move(kOverTub);
            up(kOverTub);
            EXPECT_EQ(played("effect tool_back_to_place.mp3"), 0);
        }
        run(0.6);
        EXPECT_FALSE(tub->brushInUse->isVisible());
        EXPECT_TRUE(tub->brushIcon->isVisible());
        EXPECT_EQ(tub->brushIcon->getPosition(), app::designPoint(930, 220));
    }
}

TEST_F(Tub, TheBrushingEndsTheStepAndTheTapFillsTheTubThenTheNextButtonLeadsOn) {
    finishBrushing();
    EXPECT_EQ(played("effect Excellent.mp3"), 1);
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 1);  // from the one stroke
    // The brush's place takes no finger any more.
    tap(kBrushPlace.x, kBrushPlace.y);
    EXPECT_EQ(played("effect towel.mp3 loop"), 1);

    // The panel slides out and the hand points at the tap; the tap fills the tub, and the
    // celebration sets the flag the bathroom reads.
    run(1.0);
    // ("you_did_it" is asked for as the panel goes, while "Excellent" still speaks: one voice at
    // a time.)
    EXPECT_EQ(played("effect you_did_it.mp3"), 0);
    EXPECT_TRUE(tub->handPointer->isVisible());
    tap(kTap.x, kTap.y);
    EXPECT_FALSE(tub->handPointer->isVisible());
    run(7.8);  // the water drains from 4 s after the tap, the stars fall at 8 s
    EXPECT_EQ(bath_cleaned, 0);
    run(0.4);
    EXPECT_EQ(played("effect win_contest_music.mp3"), 1);
    EXPECT_EQ(bath_cleaned, 1);
    run(0.6);
    EXPECT_EQ(tub->nextButton->getScaleX(), app::meanScale());
    tap(804, 660);
    EXPECT_EQ(Which_view, 4);
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

TEST_F(Tub, TheTapUsedBeforeThePanelSlidesOutKeepsTheHandAway) {
    finishBrushing();
    tap(kTap.x, kTap.y);  // just after the foam is complete, before the slide-out
    EXPECT_EQ(played("effect you_did_it.mp3"), 0);
    run(1.2);
    EXPECT_FALSE(tub->handPointer->isVisible());
    // The tap answers once.
    tap(kTap.x, kTap.y);
    EXPECT_EQ(played("effect water pouring sound.mp3 loop"), 1);
}

TEST_F(Tub, ASecondFingerOnTheBrushPlaceWhileTheBrushIsHeldIsIgnored) {
    sprayFull();
    down(kBrushPlace, 0);
    move(brushFor(kFoamSpots[0]), 0);
    const unsigned towel = tub->towelSoundId;
    down(kBrushPlace, 1);
    EXPECT_EQ(played("effect towel.mp3 loop"), 1);
    EXPECT_EQ(tub->towelSoundId, towel);
    // The second finger neither moves nor drops the brush.
    move(brushFor(kFoamSpots[20]), 1);
    up(brushFor(kFoamSpots[20]), 1);
    EXPECT_EQ(tub->brushIcon->getOpacity(), minigames::kHeld);
    EXPECT_EQ(tub->foam(21)->getScale(), 0.0f);
    // The finger that holds it lets go: its one loop stops.
    ids.stopped.clear();
    up(brushFor(kFoamSpots[0]), 0);
    EXPECT_EQ(ids.stopped, std::vector<unsigned>{towel});
    EXPECT_EQ(tub->brushIcon->getOpacity(), minigames::kReady);
}

TEST_F(Tub, TheBrushKeepsThePointTheFingerTookAndIsCaughtWhereItIsSeen) {
    sprayFull();
    // Taken 40 right of and 30 above the icon's middle, the brush in use takes the icon's place
    // and keeps that point under the finger; the bristles work from the brush.
    const Vec2 took{40, 30};
    down(kBrushPlace + took);
    EXPECT_EQ(brushAt(), app::designPoint(930, 220));
    const Vec2 over = brushFor(kFoamSpots[20]) + took;
    move(over);
    EXPECT_EQ(brushAt(), over - took);
    EXPECT_EQ(tub->scrubProbe->getPosition(), over - took + kBristles);
    EXPECT_GT(tub->foam(21)->getNumberOfRunningActions(), 0u);
    up(over);

    // On its way home it is caught where it is seen, not at the icon's empty place.
    frames(2);
    tap(kBrushPlace.x, kBrushPlace.y);
    EXPECT_EQ(played("effect towel.mp3 loop"), 1);
    const Vec2 seen = brushAt();
    down(seen);
    EXPECT_EQ(played("effect towel.mp3 loop"), 2);
    run(0.6);
    EXPECT_EQ(brushAt(), seen);  // its flight is called off
    EXPECT_EQ(tub->brushIcon->getOpacity(), minigames::kHeld);
    up(seen);
}

TEST_F(Tub, TheCleanerUsedUpLetsItsFingerGoAndAnotherFingerTakesTheBrush) {
    down(kSprayPlace, 0);
    for (int i = 0; i < 241; ++i) move(kOverTub, 0);
    ASSERT_EQ(tub->sprayCleaner->getOpacity(), minigames::kDone);
    // Finger 0 stays down; finger 1 takes the brush and brushes.
    down(kBrushPlace, 1);
    EXPECT_EQ(tub->brushIcon->getOpacity(), minigames::kHeld);
    move(brushFor(kFoamSpots[0]), 1);
    EXPECT_GT(tub->foam(1)->getNumberOfRunningActions(), 0u);
    // Finger 0's moves and lift reach nothing.
    move(brushFor(kFoamSpots[20]), 0);
    up(brushFor(kFoamSpots[20]), 0);
    EXPECT_EQ(tub->foam(21)->getScale(), 0.0f);
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 0);
    EXPECT_EQ(tub->brushIcon->getOpacity(), minigames::kHeld);
}

// Both bathroom fixtures answer the back key as the other mini-games do: the exit popup at
// z-order 100, without a sound, and only one.
TEST(BathroomFixtures, TheBackKeyOpensOneExitPopupWithoutASound) {
    using Factory = std::unique_ptr<engine::Scene> (*)();
    for (Factory factory : {&Tub_cleaning::createScene, &Washbasin_Cleaning::createScene}) {
        struct Device : testing_support::GameDevice {
            void TestBody() override {}
        } device;
        auto scene = factory();
        ASSERT_NE(scene, nullptr);
        engine::Node* screen = scene->getChildren().front();
        device.director.runWithScene(std::move(scene));
        device.run(0.5);
        device.takeSounds();
        for (int i = 0; i < 2; ++i) {
            device.director.events().queueKeyReleased(engine::KeyCode::Back);
            device.frames(1);
        }
        int popups = 0;
        for (engine::Node* child : screen->getChildren())
            if (dynamic_cast<Exit_PopUp_Ad_View*>(child)) {
                ++popups;
                EXPECT_EQ(child->getLocalZOrder(), 100);
            }
        EXPECT_EQ(popups, 1);
        EXPECT_EQ(open_check, 1);
        for (const std::string& call : device.takeSounds())
            EXPECT_EQ(call.rfind("effect", 0), std::string::npos) << call;
    }
}

}  // namespace
