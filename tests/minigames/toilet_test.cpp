// The toilet: a tall tool stays where the finger took it and cleans with its working end; the
// plunger's way home and its pumps; the full bag that is picked up only until it is dropped, and
// the hint hand that stays away while it is carried; germs tapped early that stay gone; the
// toilet's own praise voices; the brush that stops a spot's pulse; the level button tested after
// every tool; and the celebration that marks the toilet clean.
#include "minigames/bathroom/toilet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/design.h"
#include "support/device.h"

using engine::Vec2;

namespace {

using Stage = Toilet_View::Stage;
// Where the brush's head and the broom's bristles are, waiting at their places.
constexpr Vec2 kBrushHead{717, 54};
constexpr Vec2 kBroomBristles{815, 34};

struct Toilet : testing_support::GameDevice {
    Toilet_View* toilet = nullptr;

    void SetUp() override {
        toilet_cleaned = 0;
        auto scene = Toilet_View::createScene();
        ASSERT_NE(scene, nullptr);
        toilet = static_cast<Toilet_View*>(scene->getChildren().front());
        director.runWithScene(std::move(scene));
        frames(1);
    }
    void TearDown() override { toilet_cleaned = 0; }

    void moves(Vec2 from, Vec2 to, int n) {
        for (int i = 1; i <= n; ++i) move(from + (to - from) * (float(i) / n));
    }
    // Brings the stage's tool in, as the game does, and waits for it.
    void comeTo(Stage stage) {
        toilet->stage = int(stage);
        toilet->ToolCome(0);
        run(1.1);
        audio.calls.clear();
    }
    // Strokes to and fro over a point, the finger down.
    void rub(Vec2 at, int n) {
        for (int i = 0; i < n; ++i) move(at + Vec2{i % 2 ? 4.0f : -4.0f, 0});
    }
    int timesPlayed(const std::string& sound) const {
        return int(std::count(audio.calls.begin(), audio.calls.end(), "effect " + sound));
    }
    // Takes the plunger where it arrived and puts it into the toilet.
    void plungeIn() {
        down(940, 330);
        moves({940, 330}, {475, 720}, 12);
        up(475, 720);
        run(0.6);
    }
    void pumpThreeTimes() {
        for (int i = 0; i < 3; ++i) {
            tap(520, 500);
            run(0.5);
        }
    }
};

TEST_F(Toilet, APlungerLetGoBeforeTheClogFliesToItsHomeNotWhereItArrived) {
    comeTo(Stage::Plunger);
    EXPECT_EQ(toilet->plunger->getPosition(), app::designPoint(917, 351));
    down(940, 330);
    moves({940, 330}, {800, 500}, 6);
    up(800, 500);
    run(0.4);
    EXPECT_EQ(toilet->plunger->getPosition(), app::designPoint(855, 351));
    EXPECT_EQ(toilet->plunger->getOpacity(), 255);
    // From there it goes into the toilet all the same.
    down(880, 300);
    moves({880, 300}, {475, 720}, 12);
    EXPECT_EQ(toilet->plunger->getOpacity(), 253);
    EXPECT_EQ(toilet->plunger->getPosition(), app::designPoint(500, 678));
}

TEST_F(Toilet, PumpsCountOnlyOnThePlungerWaitingInTheToilet) {
    comeTo(Stage::Plunger);
    tap(940, 330);  // the plunger where it arrived: picked up and let go, no pump
    run(0.5);
    EXPECT_EQ(toilet->pumpCount, 0);
    plungeIn();
    EXPECT_EQ(toilet->pumpCount, 0);  // putting it in is no pump either
    tap(700, 600);                    // beside it
    EXPECT_EQ(toilet->pumpCount, 0);
    pumpThreeTimes();
    EXPECT_EQ(toilet->pumpCount, 3);
    EXPECT_EQ(toilet->plunger->getOpacity(), 252);
    tap(520, 500);  // done: it ignores touches (and is on its way out)
    run(1.0);
    tap(toilet->plunger->getPositionX() + 30, toilet->plunger->getPositionY() - 100);
    EXPECT_EQ(toilet->pumpCount, 3);
    EXPECT_EQ(timesPlayed("plunger.mp3"), 3);
    EXPECT_EQ(timesPlayed("drain_water.mp3"), 1);
    EXPECT_EQ(toilet->toiletClog->getScale(), 0.0f);
}

TEST_F(Toilet, TheFullBagIsPickedUpOnlyUntilItIsDropped) {
    comeTo(Stage::Plunger);
    plungeIn();
    pumpThreeTimes();
    run(1.0);
    EXPECT_EQ(toilet->fullBag->getScale(), 1.0f);
    down(884, 369);
    moves({884, 369}, {283, 258}, 16);
    EXPECT_EQ(toilet->fullBag->getOpacity(), 253);
    EXPECT_EQ(toilet->stage, 5);
    up(283, 258);
    audio.calls.clear();
    // Touching it again while it sits on the can and as it goes: nothing.
    for (double wait : {0.1, 0.3, 0.4}) {
        run(wait);
        const Vec2 at = toilet->fullBag->getPosition();
        down(at.x, at.y);
        moves(at, {217, 181}, 4);
        up(217, 181);
    }
    EXPECT_EQ(timesPlayed("button_press.mp3"), 0);
    EXPECT_EQ(timesPlayed("magical_stars.mp3"), 0);
    EXPECT_EQ(toilet->fullBag->getOpacity(), 253);
    run(3.0);
    EXPECT_EQ(timesPlayed("tool_come.mp3"), 1);  // the broom comes once
}

TEST_F(Toilet, TheHandThatShowsTheBagsWayStaysAwayWhileTheBagIsCarried) {
    comeTo(Stage::Plunger);
    plungeIn();
    pumpThreeTimes();
    // 1.2 s after the third pump the bag is growing out of the bin; the hand is to show the way
    // from 1.5 s on. The child has the bag already.
    run(0.7);
    const Vec2 bag = toilet->fullBag->getPosition();
    down(bag.x, bag.y);
    ASSERT_EQ(toilet->fullBag->getOpacity(), 254);
    bool handShown = false;
    for (int i = 1; i <= 60; ++i) {
        move(bag + Vec2{-2.0f * i, 0});
        handShown = handShown || toilet->handPointer->isVisible();
    }
    EXPECT_FALSE(handShown);
    up(bag + Vec2{-120, 0});
}

TEST_F(Toilet, GermsTappedBeforeTheirCallStayGoneAndOnlyTheWaitingOnesPulse) {
    comeTo(Stage::Brush);
    // The brush taken by its corner: its probe is 265 left of and 116 below the finger.
    down(996, 184);
    for (Vec2 spot : {Vec2{524, 206}, Vec2{447, 555}, Vec2{529, 431}})
        rub(spot + Vec2{265, 116}, 26);
    up(794, 547);
    ASSERT_TRUE(toilet->at(Stage::Germs));
    // Two germs tapped at once, before the germs' call 2 s after the brush.
    tap(638, 333);
    tap(415, 312);
    EXPECT_EQ(toilet->germsKilled, 2);
    run(2.2);
    ASSERT_EQ(timesPlayed("ohhhh !you  little monsters.mp3"), 1);
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(toilet->germs[i]->getScale(), 0.0f);
        EXPECT_EQ(toilet->germs[i]->getNumberOfRunningActions(), 0u);
    }
    for (int i : {2, 3}) EXPECT_EQ(toilet->germs[i]->getNumberOfRunningActions(), 1u);
    // The two still waiting end the step.
    tap(596, 206);
    tap(430, 425);
    EXPECT_TRUE(toilet->at(Stage::Sponge));
}

TEST_F(Toilet, ThePraiseComesFromTheToiletsOwnSet) {
    const std::set<std::string> own = {"effect amazing_02.mp3", "effect good_01.mp3",
                                       "effect well_done_02.mp3", "effect great_job_02.mp3",
                                       "effect youve_got_skills.mp3"};
    run(3.0);  // past the first words of the room
    audio.calls.clear();
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        toilet->Appreciation(0);
        ASSERT_FALSE(audio.calls.empty());
        EXPECT_EQ(own.count(audio.calls.back()), 1u) << audio.calls.back();
        heard.insert(audio.calls.back());
        audio.calls.clear();
        run(2.5);  // each phrase has been spoken before the next
        audio.calls.clear();
    }
    EXPECT_EQ(heard, own);
}

TEST_F(Toilet, ATallToolStaysWhereTheFingerTookItAndCleansWithItsWorkingEnd) {
    struct Case {
        const char* what;
        Stage stage;
        engine::Sprite* Toilet_View::*tool;
        Vec2 home, workingEnd;
        engine::Sprite* (*spot)(Toilet_View&);
    };
    const Case cases[] = {
        {"the brush by its head",
         Stage::Brush,
         &Toilet_View::toiletBrush,
         {998, 186},
         kBrushHead,
         [](Toilet_View& t) { return t.toiletDirt[0]; }},
        {"the broom by its bristles",
         Stage::Floor,
         &Toilet_View::broom,
         {998, 334},
         kBroomBristles,
         [](Toilet_View& t) { return t.floorDirt[1]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        comeTo(c.stage);
        engine::Sprite* tool = toilet->*c.tool;
        down(c.workingEnd);
        move(c.workingEnd + Vec2{5, 5});
        // The point the finger took stays under it: nothing jumps off the screen.
        EXPECT_EQ(tool->getPosition(), app::designPoint(c.home + Vec2{5, 5}));
        // Rubbed over a spot, the working end wears it away.
        engine::Sprite* spot = c.spot(*toilet);
        rub(spot->getPosition(), 26);
        EXPECT_EQ(spot->getOpacity(), 0);
        up(spot->getPosition());
    }
}

TEST_F(Toilet, TheBrushStopsASpotsPulseAndItsSoundPlaysOnceWhileTheSpongeLeavesThePulse) {
    comeTo(Stage::Brush);
    EXPECT_EQ(toilet->toiletDirt[0]->getNumberOfRunningActions(), 1u);
    // The brush taken by its head: its probe is at the finger.
    down(kBrushHead);
    rub({524, 206}, 26);
    EXPECT_EQ(toilet->toiletDirt[0]->getOpacity(), 0);
    EXPECT_EQ(toilet->toiletDirt[0]->getNumberOfRunningActions(), 0u);
    rub({529, 431}, 3);  // on to spot 3: the sound does not play again
    up(529, 431);
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1);
    EXPECT_EQ(toilet->toiletDirt[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(toilet->toiletDirt[1]->getNumberOfRunningActions(), 1u);  // not touched yet

    comeTo(Stage::Sponge);
    down(855, 144);
    moves({855, 144}, {447, 95}, 8);
    for (int i = 0; i < 30; ++i) move({i % 2 ? 441.0f : 453.0f, 95});
    up(447, 95);
    EXPECT_EQ(toilet->brushDirt[2]->getOpacity(), 0);
    EXPECT_EQ(toilet->brushDirt[2]->getNumberOfRunningActions(), 1u);
}

TEST_F(Toilet, TheLevelButtonIsTestedAfterEveryToolAndTheBackKeyOpensThePopupToo) {
    // The empty roll laid over the level button: one touch picks it up, then opens the popup.
    app::placeAt(toilet->emptyRoll, 62, 660);
    audio.calls.clear();
    down(62, 660);
    const std::vector<std::string> expected = {"effect Button_Click.mp3", "effects-stop",
                                               "effect button_press.mp3"};
    EXPECT_EQ(audio.calls, expected);
    EXPECT_EQ(toilet->emptyRoll->getOpacity(), 254);
    EXPECT_EQ(open_check, 1);
    up(62, 660);
    // The popup's no button closes it; the back key opens it again, silently.
    tap(900, 450);
    ASSERT_EQ(open_check, 0);
    audio.calls.clear();
    director.events().queueKeyReleased(engine::KeyCode::Back);
    frames(1);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(timesPlayed("button_press.mp3"), 0);
}

TEST_F(Toilet, TheSprayEndsTheGameMarksTheToiletCleanAndGrowsTheNextButton) {
    comeTo(Stage::Floor);
    app::placeAt(toilet->freshener, 893, 114);  // as after the clean bag
    down(893, 114);
    EXPECT_TRUE(toilet->sprayCloud->isVisible());
    moves({893, 114}, {600, 200}, 6);
    up(600, 200);  // let go away from its place: the faint can still shows where to go
    EXPECT_TRUE(toilet->sprayCloud->isVisible());
    EXPECT_EQ(toilet->sprayCloud->getOpacity(), 50);
    run(0.6);
    EXPECT_EQ(toilet_cleaned, 0);
    down(893, 114);
    moves({893, 114}, {429, 262}, 12);
    EXPECT_EQ(toilet_cleaned, 1);
    EXPECT_EQ(timesPlayed("win.mp3"), 1);
    EXPECT_EQ(toilet->sprayCloud->getOpacity(), 0);
    up(429, 262);
    run(0.6);
    EXPECT_EQ(toilet->nextButton->getScaleX(), 1.0f);
    tap(260, 660);
    EXPECT_EQ(Which_view, 6);
    EXPECT_EQ(running(), "Loading_Ad_Screen");
}

}  // namespace
