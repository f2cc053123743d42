// The toilet: the plunger's way home and its pumps, the full bag that is picked up only until it
// is dropped, the toilet's own praise voices, the brush that stops a spot's pulse, the level
// button tested after every tool, and the celebration that marks the toilet clean.
#include "minigames/bathroom/toilet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/design.h"
#include "support/device.h"

using engine::Vec2;

namespace {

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
    void comeTo(int stage) {
        toilet->stage = stage;
        toilet->ToolCome(0);
        run(1.1);
        audio.calls.clear();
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
    comeTo(4);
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
    comeTo(4);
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
    comeTo(4);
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

TEST_F(Toilet, ThePraiseComesFromTheToiletsOwnSet) {
    const std::set<std::string> own = {"effect amazing_02.mp3", "effect good_01.mp3",
                                       "effect well_done_02.mp3", "effect great_job_02.mp3",
                                       "effect youve_got_skills.mp3"};
    audio.calls.clear();
    for (int i = 0; i < 60; ++i) toilet->Appreciation(0);
    ASSERT_EQ(audio.calls.size(), 60u);
    std::set<std::string> heard;
    for (const std::string& call : audio.calls) {
        EXPECT_EQ(own.count(call), 1u) << call;
        heard.insert(call);
    }
    EXPECT_EQ(heard, own);
}

TEST_F(Toilet, TheBrushStopsASpotsPulseAndItsSoundPlaysOnceWhileTheSpongeLeavesThePulse) {
    comeTo(1);
    EXPECT_EQ(toilet->toiletDirt[0]->getNumberOfRunningActions(), 1u);
    down(980, 170);
    moves({980, 170}, {800, 330}, 6);
    for (int i = 0; i < 30; ++i) move({i % 2 ? 792.0f : 808.0f, 330});
    EXPECT_EQ(toilet->toiletDirt[0]->getOpacity(), 0);
    EXPECT_EQ(toilet->toiletDirt[0]->getNumberOfRunningActions(), 0u);
    moves({800, 330}, {810, 560}, 6);  // on to spot 3: the sound does not play again
    for (int i = 0; i < 3; ++i) move({i % 2 ? 805.0f : 815.0f, 560});
    up(810, 560);
    EXPECT_EQ(timesPlayed("sponge.mp3"), 1);
    EXPECT_EQ(toilet->toiletDirt[2]->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(toilet->toiletDirt[1]->getNumberOfRunningActions(), 1u);  // not touched yet

    comeTo(3);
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
    comeTo(5);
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
