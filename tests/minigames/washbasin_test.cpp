// The washbasin: pipe pieces that answer only once the popup has grown, fit only close to their
// own target and fly back otherwise, each fit praised; one piece in one hand, caught where it is
// seen; the crack that opens the popup once; the two cleaner areas filling by themselves; foam
// counted raised at exactly full and rinsed at exactly nothing, while the tool is held and, once
// it is let go, until no spot is still on its way; and the flag the bathroom reads.
#include "minigames/bathroom/washbasin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/design.h"
#include "support/device.h"

using engine::Vec2;
using Stage = Washbasin_Cleaning::Stage;

namespace {

constexpr Vec2 kCrack{463, 102};
const Vec2 kPanelPlaces[4] = {{713, 518}, {713, 414}, {711, 316}, {710, 179}};
const Vec2 kTargets[4] = {{394, 389}, {545, 420}, {441, 290}, {543, 296}};
constexpr Vec2 kSprayPlace{930, 470};
constexpr Vec2 kSpongePlace{930, 320};
constexpr Vec2 kShowerPlace{930, 180};
constexpr Vec2 kShowerHead{20, 123};
// Finger places whose nozzle (27 left, 67 up) sprays only the rim, or only the bowl.
constexpr Vec2 kOverRimOnly{500, 420};
constexpr Vec2 kOverBowlOnly{500, 300};

const Vec2 kFoamSpots[Washbasin_Cleaning::kFoamCount] = {
    {274, 498}, {346, 504}, {423, 503}, {578, 503}, {651, 508}, {727, 510}, {736, 461},
    {664, 445}, {589, 438}, {527, 427}, {489, 458}, {424, 436}, {355, 436}, {292, 428},
    {335, 359}, {409, 359}, {487, 372}, {574, 365}, {650, 368}, {698, 368}, {628, 324},
    {572, 310}, {505, 304}, {456, 304}, {400, 306}};

struct Washbasin : testing_support::GameDevice {
    Washbasin_Cleaning* basin = nullptr;

    void SetUp() override {
        basin_cleaned = 0;
        auto scene = Washbasin_Cleaning::createScene();
        ASSERT_NE(scene, nullptr);
        basin = static_cast<Washbasin_Cleaning*>(scene->getChildren().front());
        director.runWithScene(std::move(scene));
        frames(1);
    }
    void TearDown() override { basin_cleaned = 0; }

    int played(const std::string& call) const {
        return int(std::count(audio.calls.begin(), audio.calls.end(), call));
    }
    int praises() const {
        int n = 0;
        for (const char* phrase : {"amazing.mp3", "you are very telented.mp3", "awesome.mp3",
                                   "perfect.mp3", "fantastic.mp3"})
            n += played(std::string("effect ") + phrase);
        return n;
    }
    // The crack tapped and the repair popup grown.
    void openPopup() {
        tap(kCrack.x, kCrack.y);
        run(0.6);
    }
    // Carries piece n from its panel place (by its middle) and lets go at a point.
    void carry(int n, Vec2 to) {
        down(kPanelPlaces[n - 1]);
        move(to);
        up(to);
    }
    void fitAllPieces() {
        openPopup();
        for (int n = 1; n <= 4; ++n) carry(n, kTargets[n - 1]);
    }
    // The pipe mended, the panel in and both cleaner areas full: the sponge's turn.
    void toSponge() {
        fitAllPieces();
        run(3.0);
        down(kSprayPlace);
        for (int i = 0; i < 121; ++i) {
            move(kOverRimOnly);
            move(kOverBowlOnly);
        }
        up(kOverBowlOnly);
        run(0.7);
    }
    // One stroke of the tool over every spot (the finger at spot - offset), then let go, or not.
    void stroke(Vec2 toolPlace, Vec2 offset, bool lift = true) {
        down(toolPlace);
        for (Vec2 spot : kFoamSpots) move(spot - offset);
        if (lift) up(kFoamSpots[0] - offset);
    }
};

TEST_F(Washbasin, APipePieceFitsOnlyWithinTenPointsOfItsTargetAndOtherwiseFliesBack) {
    // Piece 1 is 56 points wide: let go 39 points right of its target, its box is 11 points
    // away; 37 points right, 9 points.
    openPopup();
    const Vec2 target = kTargets[0];
    carry(1, target + Vec2{39, 0});
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 1);
    EXPECT_EQ(basin->pipesPlaced, 0);
    EXPECT_EQ(basin->selectedPipe, 0);
    run(0.6);
    EXPECT_EQ(basin->pipePiece(1)->getPosition(), app::designPoint(713, 518));
    EXPECT_FALSE(basin->pipePiece(1)->isVisible());
    EXPECT_TRUE(basin->pipePanelPiece(1)->isVisible());

    // Let go again, it is caught on its way home where it is seen, and stays in the hand there.
    carry(1, target + Vec2{39, 0});
    frames(3);
    const Vec2 seen = basin->pipePiece(1)->getPosition();
    down(seen);
    run(0.6);
    EXPECT_EQ(basin->selectedPipe, 1);
    EXPECT_TRUE(basin->pipePiece(1)->isVisible());
    EXPECT_EQ(basin->pipePiece(1)->getPosition(), seen);
    move(target + Vec2{37, 0});
    up(target + Vec2{37, 0});
    EXPECT_EQ(played("effect task complete.mp3"), 1);
    EXPECT_EQ(basin->pipesPlaced, 1);
    run(0.3);
    EXPECT_EQ(basin->pipePiece(1)->getPosition(), app::designPoint(target.x, target.y));
    EXPECT_EQ(basin->pipePanelPiece(1)->getPosition(), app::designPoint(2000, 20000));
    // A fitted piece stays in: its panel place takes no finger.
    tap(kPanelPlaces[0].x, kPanelPlaces[0].y);
    EXPECT_EQ(basin->selectedPipe, 0);

    // Only its own target counts: piece 2 laid on piece 3's place flies back.
    carry(2, kTargets[2]);
    EXPECT_EQ(basin->pipesPlaced, 1);
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 3);
}

TEST_F(Washbasin, ThePiecesAnswerOnlyOnceThePopupHasFullyGrownAndThenComeUnderTheFinger) {
    // Closed, and at each tenth of a second while it grows (it first turns inside out, then
    // grows for 0.5 s), the pieces take no finger.
    tap(kPanelPlaces[0].x, kPanelPlaces[0].y);
    tap(kCrack.x, kCrack.y);
    for (int tenth = 1; tenth <= 4; ++tenth) {
        SCOPED_TRACE(tenth);
        frames(4);
        tap(kPanelPlaces[0].x, kPanelPlaces[0].y);
        EXPECT_EQ(basin->selectedPipe, 0);
    }
    EXPECT_EQ(played("effect button_press.mp3"), 0);
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 0);

    run(0.2);
    ASSERT_EQ(basin->pipePopup->getScale(), app::meanScale());
    // Grown: taken 10 right of and 20 above its middle, the piece takes its panel place and keeps
    // that point under the finger, in the screen's space.
    const Vec2 took{10, 20};
    down(kPanelPlaces[0] + took);
    EXPECT_EQ(basin->selectedPipe, 1);
    EXPECT_EQ(played("effect button_press.mp3"), 1);
    const Vec2 finger{300, 600};
    move(finger);
    const Vec2 onScreen = basin->pipePopup->convertToWorldSpace(basin->pipePiece(1)->getPosition());
    EXPECT_EQ(onScreen, basin->convertToWorldSpace(app::designPoint(finger - took)));
    up(finger);
}

TEST_F(Washbasin, EachFitAsksForItsOwnPraiseAndOneVoiceSpeaksAtATime) {
    openPopup();
    carry(1, kTargets[0]);
    carry(2, kTargets[1]);  // three frames later
    EXPECT_EQ(played("effect task complete.mp3"), 2);
    EXPECT_EQ(praises(), 0);
    run(0.15);
    EXPECT_EQ(praises(), 1);  // 0.2 s after the first fit
    frames(3);
    EXPECT_EQ(praises(), 1) << "the second fit's praise would speak over the first";
    // A fit once the praise has been spoken is praised again.
    run(2.5);
    carry(3, kTargets[2]);
    run(0.3);
    EXPECT_EQ(praises(), 2);
}

TEST_F(Washbasin, OneFingerCarriesOnePieceAndOtherFingersLeaveItAlone) {
    openPopup();
    down(kPanelPlaces[0], 0);
    down(kPanelPlaces[1], 1);
    EXPECT_EQ(basin->selectedPipe, 1);
    EXPECT_TRUE(basin->pipePanelPiece(2)->isVisible());
    move({300, 600}, 1);
    up({300, 600}, 1);
    EXPECT_EQ(basin->selectedPipe, 1);
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 0);
    move(kTargets[0], 0);
    up(kTargets[0], 0);
    EXPECT_EQ(basin->pipesPlaced, 1);
}

TEST_F(Washbasin, TheCrackOpensThePopupOnceAndGoesWhenThePipeIsWhole) {
    run(1.2);  // the hint hand points at the crack
    ASSERT_EQ(basin->handPointer->getPosition(), app::designPoint(525, 72));
    fitAllPieces();
    EXPECT_EQ(played("effect popup_open.mp3"), 1);
    // The hand went with the first tap.
    EXPECT_FALSE(basin->handPointer->getBoundingBox().intersectsRect(basin->getBoundingBox()));
    EXPECT_TRUE(basin->at(Stage::Spray));
    EXPECT_FALSE(basin->pipeCrack->isVisible());
    tap(kCrack.x, kCrack.y);
    run(1.6);
    EXPECT_EQ(played("effect popup_open.mp3"), 1);
    EXPECT_EQ(basin->pipePopup->getScale(), 0.0f);  // closed a second after the last fit
    run(0.5);
    EXPECT_EQ(played("effect tool_come.mp3"), 1);  // and the panel comes
}

TEST_F(Washbasin, TheHintHandStaysAwayWhenTheCrackIsTappedBeforeItComes) {
    tap(kCrack.x, kCrack.y);
    EXPECT_EQ(played("effect popup_open.mp3"), 1);
    run(1.5);
    EXPECT_FALSE(basin->handPointer->getBoundingBox().intersectsRect(basin->getBoundingBox()));
    EXPECT_EQ(basin->handPointer->getNumberOfRunningActions(), 0u);
}

TEST_F(Washbasin, EachCleanerAreaFillsByItselfIn121SpraysAndTheCleanerLetsItsFingerGo) {
    fitAllPieces();
    run(3.0);
    takeSounds();  // the praise for the pieces may have been "fantastic" too
    down(kSprayPlace);
    for (int i = 0; i < 120; ++i) move(kOverRimOnly);
    EXPECT_EQ(basin->liquidTop->getOpacity(), 240);
    EXPECT_EQ(basin->liquidBottom->getOpacity(), 0);
    move(kOverRimOnly);
    EXPECT_EQ(basin->liquidTop->getOpacity(), 255);
    for (int i = 0; i < 3; ++i) move(kOverRimOnly);
    EXPECT_TRUE(basin->at(Stage::Spray));
    for (int i = 0; i < 120; ++i) move(kOverBowlOnly);
    EXPECT_EQ(basin->liquidBottom->getOpacity(), 240);
    EXPECT_EQ(played("effect fantastic.mp3"), 0);
    move(kOverBowlOnly);
    EXPECT_EQ(basin->liquidBottom->getOpacity(), 255);
    EXPECT_TRUE(basin->at(Stage::Sponge));
    EXPECT_EQ(played("effect fantastic.mp3"), 1);
    EXPECT_EQ(played("effect spray.mp3 loop"), 1);
    EXPECT_EQ(basin->sprayCleaner->getOpacity(), minigames::kDone);

    // The spraying finger stays down, carrying nothing: a second finger takes the sponge.
    down(kSpongePlace, 1);
    EXPECT_EQ(basin->spongeIcon->getOpacity(), minigames::kHeld);
    up(kOverBowlOnly, 0);
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 0);
    EXPECT_EQ(basin->spongeIcon->getOpacity(), minigames::kHeld);
}

// The last spots finish growing, and then shrinking, after the strokes: each tool's work ends
// when they do, with the finger lifted (the sponge) or left down on the tool (the shower). The
// shower is taken 30 left of its middle, which stays under the finger: its head rinses from the
// shower, not from the finger.
TEST_F(Washbasin, TheLastFoamEndsEachToolsWorkWhenItFinishesWithOrWithoutAFingerOnTheTool) {
    toSponge();
    ASSERT_TRUE(basin->at(Stage::Sponge));
    stroke(kSpongePlace, {0, 0});
    EXPECT_EQ(basin->cleanCount, 0);
    run(1.2);
    for (engine::Sprite* spot : basin->basinFoams) EXPECT_EQ(spot->getScale(), 1.0f);
    EXPECT_EQ(basin->cleanCount, 26);
    EXPECT_TRUE(basin->at(Stage::Shower));
    EXPECT_EQ(played("effect Great_Job.mp3"), 1);
    for (engine::Sprite* cleaned : {basin->basinDust, basin->liquidTop, basin->liquidBottom})
        EXPECT_EQ(cleaned->getOpacity(), 0);
    EXPECT_EQ(basin->spongeIcon->getOpacity(), minigames::kDone);
    run(0.6);

    const Vec2 took{-30, 0};
    stroke(kShowerPlace + took, kShowerHead - took, false);
    EXPECT_EQ(basin->cleanCount, 26);
    run(1.2);
    for (engine::Sprite* spot : basin->basinFoams) EXPECT_EQ(spot->getScale(), 0.0f);
    EXPECT_EQ(basin->cleanCount, 51);
    EXPECT_TRUE(basin->at(Stage::Finished));
    EXPECT_EQ(played("effect Excellent.mp3"), 1);
    EXPECT_FALSE(basin->isScheduled(&Washbasin_Cleaning::Update));
    EXPECT_TRUE(audio.loops().empty());
    // The finger left down carries nothing more.
    up(kFoamSpots[0] - kShowerHead);
    EXPECT_EQ(played("effect tool_back_to_place.mp3"), 1);  // the sponge's, from its stroke

    // The panel slides out a second later and the stars fall two seconds after that: the
    // bathroom will show the basin clean.
    run(2.6);
    EXPECT_EQ(basin_cleaned, 0);
    run(0.4);
    EXPECT_EQ(played("effect win_contest_music.mp3"), 1);
    EXPECT_EQ(basin_cleaned, 1);
    run(0.6);
    tap(804, 660);
    EXPECT_EQ(Which_view, 5);
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

}  // namespace
