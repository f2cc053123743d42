// The headless runner played in-process on a small screen of the test's own.
#include "shell/runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/ad_service.h"
#include "app/screen_registry.h"
#include "engine/director.h"

namespace {

// What the test screen felt, in design points.
std::vector<std::string>& touchLog() {
    static std::vector<std::string> log;
    return log;
}

std::string describe(const char* phase, const engine::Touch& t) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s %d %g %g", phase, t.getId(), t.getLocation().x,
                  t.getLocation().y);
    return buf;
}

}  // namespace

// A tap plays a sound, and half a second after the finger lifts a looping sound starts and an ad
// is requested; the back key stops the loop and ends the game.
class ShellTestScreen : public engine::Scene {
  public:
    bool init() override {
        if (!engine::Scene::init()) return false;
        engine::TouchListener touch;
        touch.onBegan = [](engine::Touch& t) {
            touchLog().push_back(describe("began", t));
            engine::director().audio().playEffect("tap.mp3");
            return true;
        };
        touch.onMoved = [](engine::Touch& t) { touchLog().push_back(describe("moved", t)); };
        touch.onEnded = [this](engine::Touch& t) {
            touchLog().push_back(describe("ended", t));
            scheduleOnce(&ShellTestScreen::later, 0.5f);
        };
        touch.onCancelled = [](engine::Touch& t) {
            touchLog().push_back(describe("cancelled", t));
        };
        addTouchListener(touch);
        engine::KeyListener key;
        key.onReleased = [this](engine::KeyCode code) {
            if (code != engine::KeyCode::Back) return;
            engine::director().audio().stopEffect(loop_);
            engine::director().end();
        };
        addKeyListener(key);
        return true;
    }

    void later(float) {
        loop_ = engine::director().audio().playEffect("tick.mp3", true);
        app::AdService::showRectangleBanner(4);
    }

  private:
    unsigned loop_ = 0;
};

namespace {

const bool registered = [] {
    app::ScreenRegistry::add("ShellTestScreen", [] { return engine::make<ShellTestScreen>(); });
    return true;
}();

struct Outcome {
    int code = -1;
    std::string trace, errors;
};

Outcome play(const std::string& script, int width = 1024, int height = 768) {
    shell::RunnerOptions options;
    options.assets = ASSET_DIR;
    options.width = width;
    options.height = height;
    options.seeded = true;
    options.seed = 1;
    options.scriptName = "test.script";
    std::istringstream in(script);
    std::ostringstream trace, errors;
    Outcome run;
    run.code = shell::runHeadless(options, in, trace, errors);
    run.trace = trace.str();
    run.errors = errors.str();
    return run;
}

TEST(Runner, TraceOfTapTimerAdAndBackKey) {
    ASSERT_TRUE(registered);
    Outcome run = play(
        "start ShellTestScreen\n"
        "tap 100 200\n"
        "wait 0.5\n"
        "key back\n"
        "wait 1      # the game has ended: no more frames\n"
        "tap 1 1\n");
    EXPECT_EQ(run.code, 0) << run.errors;
    EXPECT_EQ(run.trace,
              "0.000 music bg_music.mp3 loop\n"
              "0.000 scene ShellTestScreen\n"
              "0.017 effect tap.mp3\n"
              "0.533 effect tick.mp3 loop\n"
              "0.533 ad showRectangleBanner 4\n"
              "0.550 effect-stop tick.mp3\n"
              "0.550 end\n"
              "0.550 done\n");
}

TEST(Runner, TouchesArriveAtTheirDesignPointsThroughTheWindowsPixels) {
    touchLog().clear();
    // A window that stretches x and y differently.
    Outcome run = play(
        "start ShellTestScreen\n"
        "drag 0 0 100 50 4\n"
        "finger 3\n"
        "rub 10 10 20 20 3\n"
        "down 512 384\n"
        "move 600 300\n"
        "up 1024 768\n",
        640, 600);
    EXPECT_EQ(run.code, 0) << run.errors;
    const std::vector<std::string> want = {
        "began 0 0 0",     "moved 0 25 12.5",  "moved 0 50 25", "moved 0 75 37.5",
        "moved 0 100 50",  "ended 0 100 50",   "began 3 10 10", "moved 3 20 20",
        "moved 3 10 10",   "moved 3 20 20",    "ended 3 20 20", "began 3 512 384",
        "moved 3 600 300", "ended 3 1024 768",
    };
    EXPECT_EQ(touchLog(), want);
    // One frame per touch event: 6 + 5 + 3.
    EXPECT_NE(run.trace.find("0.233 done"), std::string::npos) << run.trace;
}

TEST(Runner, InTheBackgroundTimeRunsButTheGameDoesNot) {
    touchLog().clear();
    Outcome run = play(
        "start ShellTestScreen\n"
        "tap 10 10\n"
        "down 20 20\n"
        "background\n"
        "wait 2\n"
        "expect effect tap.mp3\n"
        "absent tick.mp3\n"
        "foreground\n"
        "wait 0.6\n"
        "expect effect tick.mp3 loop\n");
    EXPECT_EQ(run.code, 0) << run.errors << run.trace;
    ASSERT_EQ(touchLog().size(), 4u);
    EXPECT_EQ(touchLog()[3], "cancelled 0 20 20") << "going to the background ends the touch";
    EXPECT_NE(run.trace.find("2.650 done"), std::string::npos) << run.trace;
}

TEST(Runner, FailedExpectationsAreReportedWithTheirLinesAndExitOne) {
    Outcome run = play(
        "start ShellTestScreen\n"
        "tap 10 10\n"
        "expect 0.017 effect tap.mp3\n"
        "expect scene Level_Screen\n"
        "absent tap.mp3\n"
        "tap 10 10\n"
        "absent tap.mp3\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.errors.find("test.script:3:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("test.script:4: expected 'scene Level_Screen'"), std::string::npos)
        << run.errors;
    EXPECT_EQ(run.errors.find("test.script:5:"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("test.script:7: 'tap.mp3' should be absent"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.trace.find("0.067 done"), std::string::npos) << "the script runs to its end";
}

TEST(Runner, AMalformedScriptRunsNothingAndExitsTwo) {
    Outcome bad = play("start ShellTestScreen\ntap 1\nwait 1\nflap\n");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.trace, "");
    EXPECT_NE(bad.errors.find("test.script:2: tap takes 2 arguments"), std::string::npos)
        << bad.errors;
    EXPECT_NE(bad.errors.find("test.script:4: unknown command 'flap'"), std::string::npos);

    Outcome unknown = play("# no such screen\nstart No_Such_Screen\n");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.trace, "");
    EXPECT_NE(unknown.errors.find("test.script:2: no screen named 'No_Such_Screen'"),
              std::string::npos)
        << unknown.errors;
}

}  // namespace
