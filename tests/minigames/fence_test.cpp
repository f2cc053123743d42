// Fence repair: the strict fit windows, a piece caught while it flies back, a closed panel that
// answers nothing, and the celebration that happens once however often the child taps on after
// the end.
#include "minigames/house/fence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/particles.h"
#include "support/device.h"

using engine::Vec2;

namespace {

struct Window {
    Vec2 panelPlace;
    float left, right, bottom, top;
    Vec2 snap;
};
const Window kWindows[] = {
    {{779, 390}, 270, 320, 339, 369, {308, 365}},
    {{718, 311}, 449, 489, 345, 385, {469, 365}},
    {{726, 503}, 367, 407, 412, 452, {387, 432}},
    {{778, 200}, 366, 406, 232, 272, {386, 252}},
};
constexpr Vec2 kOutside{600, 650};  // no window, no piece, no button

struct Fence : testing_support::GameDevice {
    FenceView* fence = nullptr;

    void SetUp() override {
        auto scene = FenceView::createScene();
        ASSERT_NE(scene, nullptr);
        fence = static_cast<FenceView*>(scene.get());
        director.runWithScene(std::move(scene));
        frames(1);
        // A tap on the broken fence opens the panel with the loose pieces.
        tap(480, 440);
        run(1.0);
        takeSounds();
    }

    // Picks piece n up at its panel place, carries it into its window and lets go.
    void fitPiece(int n) {
        const Window& w = kWindows[n - 1];
        down(w.panelPlace);
        move(w.snap);
        up(w.snap);
    }
    int particleSystems() const {
        const auto& children = fence->getChildren();
        return int(std::count_if(children.begin(), children.end(), [](engine::Node* child) {
            return dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
        }));
    }
    int timesPlayed(const std::string& sound) const {
        return int(std::count(audio.calls.begin(), audio.calls.end(), "effect " + sound));
    }
};

TEST_F(Fence, APieceFitsOnlyWithItsCentreStrictlyInsideItsWindow) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("piece " + std::to_string(n));
        const Window& w = kWindows[n - 1];
        const float midX = (w.left + w.right) / 2, midY = (w.bottom + w.top) / 2;
        down(w.panelPlace);
        ASSERT_EQ(fence->selectedPiece, n);
        for (Vec2 onBound :
             {Vec2{w.left, midY}, Vec2{w.right, midY}, Vec2{midX, w.bottom}, Vec2{midX, w.top}}) {
            move(onBound);
            EXPECT_EQ(fence->fencePiece(n)->getPosition(), onBound);
            EXPECT_EQ(fence->panelPiece(n)->getOpacity(), 254);
        }
        move({w.left + 1, w.top - 1});
        EXPECT_EQ(fence->panelPiece(n)->getOpacity(), 253);
        EXPECT_EQ(fence->fencePiece(n)->getPosition(), w.snap);
        EXPECT_EQ(fence->selectedPiece, 0);
        // The fitted piece stays put while the finger goes on.
        move(kOutside);
        EXPECT_EQ(fence->fencePiece(n)->getPosition(), w.snap);
        up(kOutside);
    }
    EXPECT_EQ(timesPlayed("magical_stars.mp3"), 4);
}

TEST_F(Fence, APieceCaughtWhileFlyingBackStaysInTheHand) {
    const Window& w = kWindows[0];
    down(w.panelPlace);
    move(kOutside);
    up(kOutside);  // outside the window: the piece flies home
    run(0.2);
    const Vec2 onItsWay = fence->fencePiece(1)->getPosition();
    EXPECT_NE(onItsWay, kOutside);
    EXPECT_NE(onItsWay, w.panelPlace);
    // Its tray place is empty while it flies: the piece is caught where it is seen.
    down(w.panelPlace);
    EXPECT_EQ(fence->selectedPiece, 0);
    up(w.panelPlace);
    const Vec2 seen = fence->fencePiece(1)->getPosition();
    down(seen + Vec2{4, 60});  // on the post, above the rail that still lies in the tray
    EXPECT_EQ(fence->selectedPiece, 1);
    run(1.0);  // longer than the fly-back and the reappearing would have taken
    EXPECT_EQ(fence->fencePiece(1)->getPosition(), seen);
    EXPECT_TRUE(fence->fencePiece(1)->isVisible());
    EXPECT_FALSE(fence->panelPiece(1)->isVisible());
    EXPECT_EQ(fence->panelPiece(1)->getOpacity(), 254);
    // The point of the piece the finger took stays under it.
    move(w.snap + Vec2{4, 60});
    EXPECT_EQ(fence->panelPiece(1)->getOpacity(), 253);
}

TEST_F(Fence, NothingAnswersBeforeThePanelOpensAndAFittedPieceStaysIn) {
    // A fence of its own, its panel still closed: the tray places answer nothing.
    auto scene = FenceView::createScene();
    auto* closed = static_cast<FenceView*>(scene.get());
    show(std::move(scene));
    takeSounds();
    down(kWindows[3].panelPlace);
    move(kWindows[3].snap);
    up(kWindows[3].snap);
    EXPECT_EQ(closed->selectedPiece, 0);
    EXPECT_EQ(closed->panelPiece(4)->getOpacity(), 255);
    EXPECT_TRUE(takeSounds().empty());
    fence = closed;
    tap(480, 440);
    run(1.0);
    fitPiece(4);
    EXPECT_EQ(fence->panelPiece(4)->getOpacity(), 253);
    // Its empty tray place does not give it back.
    down(kWindows[3].panelPlace);
    move(kOutside);
    up(kOutside);
    EXPECT_EQ(fence->fencePiece(4)->getPosition(), kWindows[3].snap);
    EXPECT_EQ(fence->panelPiece(4)->getOpacity(), 253);
}

TEST_F(Fence, OneTouchOverTwoTrayPiecesCarriesOnlyTheLastAndLeavesTheOtherInTheTray) {
    // The tray pictures overlap (post 1 under rail 3, post 2 under rail 4); here the later
    // piece's tray place is laid right over the earlier one's, so one touch is over both.
    struct Pair {
        int under, over;
    };
    for (const Pair p : {Pair{1, 3}, Pair{2, 4}}) {
        SCOPED_TRACE(std::to_string(p.under) + " under " + std::to_string(p.over));
        const Vec2 place = kWindows[p.under - 1].panelPlace;
        fence->panelPiece(p.over)->setPosition(fence->panelPiece(p.under)->getPosition());
        down(place);
        EXPECT_EQ(fence->selectedPiece, p.over);
        EXPECT_EQ(fence->panelPiece(p.under)->getOpacity(), 255);
        EXPECT_TRUE(fence->panelPiece(p.under)->isVisible());
        move(kOutside);
        up(kOutside);
        run(1.5);
        // The one left in the tray is picked up where it lies and fits.
        fence->panelPiece(p.over)->setPosition(1000, 1000);
        fitPiece(p.under);
        EXPECT_EQ(fence->panelPiece(p.under)->getOpacity(), 253);
    }
}

TEST_F(Fence, NoPickUpStartsWhileAPieceIsHeld) {
    down(kWindows[0].panelPlace);
    ASSERT_EQ(fence->selectedPiece, 1);
    const int pressesBefore = timesPlayed("button_press.mp3");
    for (int finger : {1, 2}) {
        const Vec2 other = kWindows[finger].panelPlace;  // posts 2 and rail 3
        down(other, finger);
        EXPECT_EQ(fence->selectedPiece, 1);
        EXPECT_EQ(fence->panelPiece(finger + 1)->getOpacity(), 255);
        EXPECT_TRUE(fence->panelPiece(finger + 1)->isVisible());
    }
    EXPECT_EQ(timesPlayed("button_press.mp3"), pressesBefore);
    // The first finger still carries its piece into its window.
    move(kWindows[0].snap);
    EXPECT_EQ(fence->panelPiece(1)->getOpacity(), 253);
}

TEST_F(Fence, TheRepairIsCelebratedOnceOnTheFirstTouchEndWithAllFourIn) {
    for (int n = 1; n <= 3; ++n) fitPiece(n);
    const Window& last = kWindows[3];
    down(last.panelPlace);
    move(last.snap);  // fitted, but the finger is still down
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 0);
    EXPECT_EQ(fence->nextButton->getScaleX(), 0.0f);
    const int sparkles = particleSystems();
    up(last.snap);

    EXPECT_EQ(fence->fenceSprite->getFile(), "Repaired-Frenx.png");
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 1);
    EXPECT_EQ(particleSystems(), sparkles + 1);
    EXPECT_EQ(fence->nextButton->getNumberOfRunningActions(), 1u);
    // The panel closes.
    run(1.0);
    EXPECT_EQ(fence->piecePanel->getScale(), 0.0f);
    EXPECT_GT(fence->nextButton->getScaleX(), 0.0f);

    // Tapping on after the end adds no shower, no tune and no second pulse.
    for (int i = 0; i < 3; ++i) {
        down(kOutside);
        up(kOutside);
    }
    EXPECT_EQ(timesPlayed("win_contest_music.mp3"), 1);
    EXPECT_EQ(particleSystems(), sparkles + 1);
    EXPECT_EQ(fence->nextButton->getNumberOfRunningActions(), 1u);

    // The next button hands over to the loading screen, which will open the hidden objects.
    tap(940, 660);
    EXPECT_EQ(Which_view, 8);
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

}  // namespace
