// The bathroom: the dirt that the bathtub, basin and toilet games have cleaned stays away; one
// piece of litter is carried at a time, a piece in the bin stays there and lets its finger go, and
// the bin's lid shuts however quick the drop; a tool let go flies home held, and only a finger
// that takes it again cleans with it; the spider brush is picked up again for the second spider
// and that spider ends the step; a mirror foam already wiped starts nothing again; the wall's
// spray squeezes and turns round at spot B, and on its way back to ready it never passes the held
// marker; the scrubbing brush is ready only once both wall spots are sprayed, and a finger that
// holds it keeps it.
#include "minigames/bathroom/bathroom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/design.h"
#include "support/device.h"

using engine::Vec2;

namespace {

using Stage = Bathroom_Cleaning_View::Stage;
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
    void toStage(Stage stage, engine::Sprite* tool, Vec2 place) {
        room->stage = int(stage);
        app::placeAt(tool, place.x, place.y);
        tool->setOpacity(255);
    }
    // Past the instruction popup, with the bin in its place.
    void toLitter() {
        enter();
        run(1.1);
        tap(875, 548);
        run(2.6);
    }
    int timesPlayed(const std::string& sound) const {
        return int(std::count(audio.calls.begin(), audio.calls.end(), "effect " + sound));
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
    toLitter();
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

TEST_F(Bathroom, OnePieceAtATimeAndAPieceInTheBinLetsItsFingerGo) {
    toLitter();
    // Finger 0 takes the tissue; while it is carried a second finger takes nothing.
    down({911, 31});
    down({56, 40}, 1);
    move({150, 120}, 1);
    up({150, 120}, 1);
    EXPECT_EQ(room->trashItem(2)->getOpacity(), 255);
    EXPECT_EQ(room->trashItem(2)->getPosition(), app::designPoint(56, 40));
    // The tissue goes into the bin and finger 0 rests there: the next finger takes the next
    // piece and bins it.
    move({700, 120});
    move(kBinMouth);
    ASSERT_EQ(room->trashBinned, 1);
    down({56, 40}, 1);
    move({300, 120}, 1);
    move(kBinMouth, 1);
    EXPECT_EQ(room->trashBinned, 2);
    up(kBinMouth, 1);
    // The resting finger's moves and lift carry nothing.
    move({736, 38});
    up({736, 38});
    EXPECT_EQ(room->trashItem(3)->getPosition(), app::designPoint(736, 38));
    EXPECT_EQ(room->trashBinned, 2);
}

TEST_F(Bathroom, TheBinLidShutsAfterAQuickDropAndAQuickLetGo) {
    toLitter();
    const float sx = app::designScaleX(), sy = app::designScaleY();
    struct Case {
        const char* what;
        Vec2 piece, to;
    };
    // The lid takes 0.9 s to open; each of these is over in a few frames.
    const Case cases[] = {
        {"the tissue dropped into the bin", {911, 31}, kBinMouth},
        {"the toilet roll let go on the way", {56, 40}, {120, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        down(c.piece);
        move((c.piece + c.to) * 0.5f);
        move(c.to);
        up(c.to);
        run(1.0);
        EXPECT_EQ(room->binLid->getRotation(), 0.0f);
        EXPECT_EQ(room->binLid->getScaleX(), sx);
        EXPECT_EQ(room->binLid->getScaleY(), sy);
    }
    EXPECT_EQ(room->trashBinned, 1);
}

TEST_F(Bathroom, ALetGoToolFliesHomeHeldAndOnlyTheFingerThatTakesItAgainCleans) {
    enter();
    toStage(Stage::Mop, room->mop, {833, 240});
    down({833, 240});
    move({700, 300});
    up({700, 300});
    // A new touch on it within the 0.6 s finds it held on its way: it is not taken, and that
    // finger's strokes over the puddle leave the puddle as it is.
    run(0.2);
    EXPECT_EQ(room->mop->getOpacity(), 254);
    const Vec2 overPuddle2{615, 377};  // the strands 210 below, on the puddle (615 167)
    down(room->mop->getPosition());
    rub(overPuddle2, 4);
    up(overPuddle2);
    EXPECT_EQ(room->puddle(2)->getOpacity(), 255);
    // Home, it is ready again; taken there, it mops.
    run(0.5);
    EXPECT_EQ(room->mop->getOpacity(), 255);
    EXPECT_EQ(room->mop->getPosition(), app::designPoint(833, 240));
    down({833, 240});
    rub(overPuddle2, 4);
    up(overPuddle2);
    EXPECT_EQ(room->puddle(2)->getOpacity(), 255 - 4 * 5);
}

TEST_F(Bathroom, TheBrushIsPickedUpAgainForTheSecondSpiderWhichEndsTheStep) {
    enter();
    toStage(Stage::SpiderBrush, room->spiderBrush, {107, 328});
    const Vec2 spider1{142, 416}, spider2{782, 523};
    down({107, 328});
    rub(spider1, 124);
    EXPECT_EQ(room->spider(1)->getOpacity(), 0);
    EXPECT_EQ(room->spiderBrush->getOpacity(), 253);
    // Retired and flying home, it no longer follows this finger.
    rub(spider2, 3);
    EXPECT_EQ(room->spider(2)->getOpacity(), 255);
    up(spider2);
    EXPECT_TRUE(room->at(Stage::SpiderBrush));

    // Caught on its way home it is taken up again.
    run(0.2);
    const Vec2 onTheWay = room->spiderBrush->getPosition();
    down(onTheWay);
    EXPECT_EQ(room->spiderBrush->getOpacity(), 254);
    rub(spider2, 123);
    EXPECT_TRUE(room->at(Stage::SpiderBrush));
    const std::size_t mark = audio.calls.size();
    rub(spider2, 1);
    // The move that brushes the last spider away also ends the step, although the spider has
    // just retired the brush.
    EXPECT_EQ(room->spider(2)->getOpacity(), 0);
    EXPECT_TRUE(room->at(Stage::Vacuum));
    const auto calls = since(mark);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "effect fix_success.mp3"), calls.end());
    EXPECT_TRUE(room->isScheduled(&Bathroom_Cleaning_View::ToolCome));
    up(spider2);
}

TEST_F(Bathroom, AMirrorFoamAlreadyWipedStartsNothingAgain) {
    enter();
    toStage(Stage::Cloth, room->cloth, {112, 181});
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
    toStage(Stage::Cloth, room->cloth, {112, 181});
    for (engine::Sprite* foam : room->mirrorFoam) {
        foam->setScale(app::meanScale());
        foam->setOpacity(10);  // the next stroke wipes it
    }
    down({112, 181});
    rub({571, 466}, 1);
    up({571, 466});
    ASSERT_TRUE(room->at(Stage::WallSpray));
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
    ASSERT_TRUE(room->at(Stage::WallCleaner));
    down({112, 181});
    EXPECT_EQ(room->wallCleaner->getOpacity(), 150);
    up({112, 181});
    // On its way from see-through to ready it never shows a drag marker.
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        seen.insert(room->wallCleaner->getOpacity());
    }
    EXPECT_EQ(room->wallCleaner->getOpacity(), 255);
    for (int marker : {252, 253, 254}) EXPECT_EQ(seen.count(marker), 0u) << marker;
    // Picked up, it stays picked up and follows the finger.
    down({112, 181});
    run(2.0);
    move({385, 188});
    EXPECT_EQ(room->wallCleaner->getOpacity(), 254);
    EXPECT_EQ(room->wallCleaner->getPosition(), app::designPoint(385, 188));
    up({385, 188});
}

}  // namespace

namespace {

// The wall's spray, ready at its place, offered for the two wall spots.
struct WallSpray : Bathroom {
    void SetUp() override {
        enter();
        toStage(Stage::WallSpray, room->wallSpray, {112, 421});
    }
};

TEST_F(WallSpray, AtSpotBItSqueezesAndTurnsRoundWithItsNozzleOnTheSpot) {
    const float sx = app::designScaleX(), sy = app::designScaleY();
    down({112, 421});
    move({700, 340});
    move({905, 340});
    up({905, 340});
    ASSERT_EQ(room->wallFoam[0]->getOpacity(), 254);  // spot B is sprayed
    // It flattens as it squeezes, while it turns round.
    float lowest = sy;
    for (int i = 0; i < 54; ++i) {
        frames(1);
        lowest = std::min(lowest, room->wallSpray->getScaleY());
    }
    EXPECT_LT(lowest, 0.85f * sy);
    EXPECT_EQ(room->wallSpray->getScaleX(), -sx);
    EXPECT_EQ(room->wallSpray->getScaleY(), sy);
    // Turned round, its nozzle (drawn 55 left of and 74 above its middle) is on the foam that
    // grows on wall spot 2.
    const Vec2 nozzle = room->wallSpray->getPosition() + app::designOffset({55, 74});
    EXPECT_TRUE(room->wallFoam[1]->getBoundingBox().containsPoint(nozzle));
    // It comes back turned round; sprayed at spot A it faces as it came in.
    run(0.8);
    EXPECT_EQ(room->wallSpray->getScaleX(), -sx);
    down({105, 439});
    move({300, 350});
    move({440, 300});
    up({440, 300});
    run(0.6);
    EXPECT_EQ(room->wallSpray->getScaleX(), sx);
    EXPECT_TRUE(room->at(Stage::WallCleaner));
}

TEST_F(WallSpray, AFingerLeftDownOverSpotBAfterSprayingSpotASpraysNothing) {
    down({112, 421});
    move({300, 350});
    move({440, 300});
    ASSERT_EQ(room->wallFoam[1]->getOpacity(), 254);  // spot A is sprayed
    // The finger goes on to spot B and rests there while the spray goes back and gets ready:
    // the spray no longer follows it, and on its way from done to ready it is never held.
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
        move({i % 2 ? 905.0f : 907.0f, 340});
        seen.insert(room->wallSpray->getOpacity());
    }
    up({905, 340});
    EXPECT_EQ(timesPlayed("spray.mp3"), 1);
    EXPECT_EQ(room->wallFoam[1]->getScaleX(), 0.0f);
    EXPECT_NE(room->wallFoam[0]->getOpacity(), 254);
    EXPECT_TRUE(room->at(Stage::WallSpray));
    EXPECT_EQ(room->wallSpray->getOpacity(), 255);
    EXPECT_EQ(room->wallSpray->getPosition(), app::designPoint(105, 439));
    EXPECT_EQ(seen.count(254), 0u);
}

}  // namespace
