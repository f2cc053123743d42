// The bathroom: the dirt that the bathtub, basin and toilet games have cleaned stays away; a
// piece of litter in the bin stays there; a tool keeps being dragged in the 0.6 s of its way home;
// the spider brush is picked up again for the second spider and that spider ends the step; a
// mirror foam already wiped starts nothing again; the scrubbing brush is ready only once both wall
// spots are sprayed, and a finger that holds it keeps it.
#include "minigames/bathroom/bathroom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/design.h"
#include "support/device.h"

using engine::Vec2;

namespace {

constexpr Vec2 kBinMouth{567, 190};

struct Bathroom : testing_support::GameDevice {
    Bathroom_Cleaning_View* room = nullptr;

    void enter() {
        auto scene = Bathroom_Cleaning_View::createScene();
        ASSERT_NE(scene, nullptr);
        room = static_cast<Bathroom_Cleaning_View*>(scene.get());
        director.runWithScene(std::move(scene));
        frames(1);
    }
    void TearDown() override { bath_cleaned = basin_cleaned = toilet_cleaned = 0; }

    void rub(Vec2 at, int n) {
        for (int i = 0; i < n; ++i) move(at + Vec2{i % 2 ? 2.0f : -2.0f, 0});
    }
    // Straight to a tool's step: the tool waits ready at its place.
    void toStage(int stage, engine::Sprite* tool, Vec2 place) {
        room->stage = stage;
        app::placeAt(tool, place.x, place.y);
        tool->setOpacity(255);
    }
    std::vector<std::string> since(std::size_t mark) const {
        return {audio.calls.begin() + long(mark), audio.calls.end()};
    }
};

TEST_F(Bathroom, TheFixturesCleanedElsewhereShowNoDirt) {
    struct Case {
        int bath, basin, toilet;
        bool tubDirty, basinDirty, toiletDirty;
    };
    const Case cases[] = {
        {0, 0, 0, true, true, true},  {1, 0, 0, false, true, true},   {0, 1, 0, true, false, true},
        {0, 0, 1, true, true, false}, {1, 1, 1, false, false, false}, {2, -1, 7, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bath) + " " + std::to_string(c.basin) + " " +
                     std::to_string(c.toilet));
        bath_cleaned = c.bath;
        basin_cleaned = c.basin;
        toilet_cleaned = c.toilet;
        auto scene = Bathroom_Cleaning_View::createScene();
        ASSERT_NE(scene, nullptr);
        auto* b = static_cast<Bathroom_Cleaning_View*>(scene.get());
        EXPECT_EQ(b->tubDust->isVisible(), c.tubDirty);
        EXPECT_EQ(b->basinDust->isVisible(), c.basinDirty);
        EXPECT_EQ(b->toiletDust->isVisible(), c.toiletDirty);
        EXPECT_EQ(b->toiletDust2->isVisible(), c.toiletDirty);
        // The rest of the bathroom is dirty whatever the flags say.
        EXPECT_TRUE(b->floorDust->isVisible());
        EXPECT_TRUE(b->mirrorDust[0]->isVisible());
    }
}

TEST_F(Bathroom, APieceInTheBinIsNotTakenOutAndCountedAgain) {
    enter();
    run(1.1);
    tap(875, 548);
    run(2.6);
    down({911, 31});
    move({700, 120});
    move(kBinMouth);
    engine::Sprite* tissue = room->trashItem(1);
    ASSERT_EQ(tissue->getOpacity(), 253);
    ASSERT_EQ(room->trashBinned, 1);
    up(kBinMouth);
    // While it shrinks into the bin, a touch on it and a drag over the bin change nothing.
    down({557, 180});
    move({700, 300});
    move(kBinMouth);
    up(kBinMouth);
    EXPECT_EQ(tissue->getOpacity(), 253);
    EXPECT_EQ(room->trashBinned, 1);
}

TEST_F(Bathroom, AToolIsStillDraggedOnItsWayHomeAndReadyOnlyOnceHome) {
    enter();
    toStage(2, room->mop, {833, 204});
    down({833, 204});
    move({700, 300});
    up({700, 300});
    // A new touch within the 0.6 s: not a pick-up, but its moves still drag the mop and mop.
    run(0.2);
    const Vec2 overPuddle2{615, 377};  // the strands 210 below, on the puddle (615 167)
    down(overPuddle2);
    rub(overPuddle2, 4);
    EXPECT_EQ(room->puddle(2)->getOpacity(), 255 - 4 * 5);
    up(overPuddle2);
    // Once home it is ready again, and moves of a finger that did not pick it up leave it.
    run(0.7);
    EXPECT_EQ(room->mop->getOpacity(), 255);
    EXPECT_EQ(room->mop->getPosition(), app::designPoint(833, 204));
    down(overPuddle2);
    rub(overPuddle2, 4);
    up(overPuddle2);
    EXPECT_EQ(room->puddle(2)->getOpacity(), 255 - 4 * 5);
}

TEST_F(Bathroom, TheBrushIsPickedUpAgainForTheSecondSpiderWhichEndsTheStep) {
    enter();
    toStage(3, room->spiderBrush, {107, 328});
    const Vec2 spider1{142, 416}, spider2{782, 523};
    down({107, 328});
    rub(spider1, 124);
    EXPECT_EQ(room->spider(1)->getOpacity(), 0);
    EXPECT_EQ(room->spiderBrush->getOpacity(), 253);
    // Retired and flying home, it no longer follows this finger.
    rub(spider2, 3);
    EXPECT_EQ(room->spider(2)->getOpacity(), 255);
    up(spider2);
    EXPECT_EQ(room->stage, 3);

    // Caught on its way home it is taken up again.
    run(0.2);
    const Vec2 onTheWay = room->spiderBrush->getPosition();
    down(onTheWay);
    EXPECT_EQ(room->spiderBrush->getOpacity(), 254);
    rub(spider2, 123);
    EXPECT_EQ(room->stage, 3);
    const std::size_t mark = audio.calls.size();
    rub(spider2, 1);
    // The move that brushes the last spider away also ends the step, although the spider has
    // just retired the brush.
    EXPECT_EQ(room->spider(2)->getOpacity(), 0);
    EXPECT_EQ(room->stage, 4);
    const auto calls = since(mark);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "effect fix_success.mp3"), calls.end());
    EXPECT_TRUE(room->isScheduled(&Bathroom_Cleaning_View::ToolCome));
    up(spider2);
}

TEST_F(Bathroom, AMirrorFoamAlreadyWipedStartsNothingAgain) {
    enter();
    toStage(6, room->cloth, {112, 181});
    const float m = app::meanScale();
    for (engine::Sprite* foam : room->mirrorFoam) foam->setScale(m);
    room->mirrorFoam[0]->setOpacity(0);  // wiped
    room->mirrorFoam[1]->setOpacity(200);
    down({112, 181});
    const std::size_t mark = audio.calls.size();
    rub({571, 466}, 3);  // the cloth over both foams
    const auto calls = since(mark);
    EXPECT_EQ(room->mirrorFoam[1]->getOpacity(), 197);
    EXPECT_EQ(room->mirrorFoam[0]->getOpacity(), 0);
    // One towel loop for the foam still there; no praise, nothing stopped.
    EXPECT_EQ(calls, std::vector<std::string>{"effect towel.mp3 loop"});
    up({571, 466});
}

TEST_F(Bathroom, TheScrubbingBrushIsReadyOnlyOnceBothSpotsAreSprayedAndStaysInTheHand) {
    enter();
    // The mirror is clean: the cloth has just wiped the last foam.
    toStage(6, room->cloth, {112, 181});
    for (engine::Sprite* foam : room->mirrorFoam) {
        foam->setScale(app::meanScale());
        foam->setOpacity(10);  // the next stroke wipes it
    }
    down({112, 181});
    rub({571, 466}, 1);
    up({571, 466});
    ASSERT_EQ(room->stage, 7);
    // It comes in half see-through, not to be picked up.
    run(1.6);
    EXPECT_EQ(room->wallCleaner->getOpacity(), 150);
    down({112, 181});
    EXPECT_NE(room->wallCleaner->getOpacity(), 254);
    up({112, 181});

    // Both spots sprayed: the brush gets ready 1.5 s later.
    down({112, 421});
    move({300, 350});
    move({440, 300});
    up({440, 300});
    run(1.7);
    down({105, 439});
    move({700, 340});
    move({905, 340});
    up({905, 340});
    ASSERT_EQ(room->stage, 8);
    down({112, 181});
    EXPECT_EQ(room->wallCleaner->getOpacity(), 150);
    up({112, 181});
    run(1.7);
    EXPECT_EQ(room->wallCleaner->getOpacity(), 255);
    // Picked up, it stays picked up and follows the finger.
    down({112, 181});
    run(2.0);
    move({385, 188});
    EXPECT_EQ(room->wallCleaner->getOpacity(), 254);
    EXPECT_EQ(room->wallCleaner->getPosition(), app::designPoint(385, 188));
    up({385, 188});
}

}  // namespace
