// The headless runner played in-process on a small screen of the test's own.
#include "shell/runner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ad_service.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "shell/script_player.h"
#include "shell/typed_text.h"
#include "tests/shell/pieces.h"

namespace {

// What the test screen felt, in design points.
std::vector<std::string>& touchLog() {
    // One log serves every instance of the screen and lives until the process ends, so a test that
    // compares it has to clear it before it plays.
    static std::vector<std::string> log;
    return log;
}

// %g prints six significant digits without trailing zeros: 12.5 stays 12.5, 25 has no decimals,
// and a tiny rounding error from turning design points into pixels and back does not reach the
// text that is compared.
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
    // Sets up the listeners once the base class has succeeded. Each touch handler writes to
    // touchLog, so the tests can read the order of events, while sounds and ads are seen through
    // the runner's trace.
    bool init() override {
        if (!engine::Scene::init()) return false;
        engine::TouchListener touch;
        touch.onBegan = [](engine::Touch& t) {
            touchLog().push_back(describe("began", t));
            engine::director().audio().playEffect("tap.mp3");
            return true;
        };
        touch.onMoved = [](engine::Touch& t) { touchLog().push_back(describe("moved", t)); };
        // The half second counts from the lift, not from the press. In a tap the press is frame 1
        // and the lift frame 2, so later() runs at 2/60 + 0.5 = 0.533.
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
            // Keys other than back are ignored. The loop is stopped before the game ends, and the
            // trace test expects the two lines in that order.
            if (code != engine::KeyCode::Back) return;
            engine::director().audio().stopEffect(loop_);
            engine::director().end();
        };
        addKeyListener(key);
        return true;
    }

    // Keeps the looping sound's handle in loop_, because the back key needs it to stop that very
    // sound.
    void later(float) {
        loop_ = engine::director().audio().playEffect("tick.mp3", true);
        app::AdService::showRectangleBanner(4);
    }

  private:
    unsigned loop_ = 0;
};

namespace {

// Initializing this constant is what registers the screen, before any test runs, so that a
// script's start line can find it by name. The value true carries no news; the first test reads
// it.
const bool registered = [] {
    app::ScreenRegistry::add("ShellTestScreen", [] { return engine::make<ShellTestScreen>(); });
    return true;
}();

// The code starts at -1, which is none of the exit codes these tests expect (0, 1 and 2).
struct Outcome {
    int code = -1;
    std::string trace, errors;
};

// A fixed seed makes runs repeatable, and scriptName is the prefix the tests look for in messages,
// as in "test.script:3:". The window size is left to the caller because touches pass through its
// pixels.
shell::RunnerOptions testOptions(int width = 1024, int height = 768) {
    shell::RunnerOptions options;
    options.assets = ASSET_DIR;
    options.width = width;
    options.height = height;
    options.seeded = true;
    options.seed = 1;
    options.scriptName = "test.script";
    return options;
}

// The trace stream belongs to the caller, so that playPieces can read it while the run is still
// going on; the errors are needed only afterwards and stay local.
Outcome playFrom(std::istream& in, const shell::RunnerOptions& options, std::ostringstream& trace) {
    std::ostringstream errors;
    Outcome run;
    run.code = shell::runHeadless(options, in, trace, errors);
    run.trace = trace.str();
    run.errors = errors.str();
    return run;
}

Outcome play(const std::string& script, int width = 1024, int height = 768) {
    std::istringstream in(script);
    std::ostringstream trace;
    return playFrom(in, testOptions(width, height), trace);
}

// Played from a stream that arrives in pieces and cannot go back, as a pipe does; trace shows
// what the runner had written by the time each later piece was asked for.
Outcome playPieces(std::vector<std::string> text, bool failAtEnd,
                   std::vector<std::string>* traceBeforePiece = nullptr) {
    shell_test::Pieces pieces(std::move(text), failAtEnd);
    std::ostringstream trace;
    // The callback has to be in place before the run starts reading. It fires before a piece is
    // handed out, so entry k holds what had been written when piece k was asked for; the end of
    // the input adds no entry.
    pieces.onPiece = [&](std::size_t) {
        if (traceBeforePiece) traceBeforePiece->push_back(trace.str());
    };
    std::istream in(&pieces);
    return playFrom(in, testOptions(), trace);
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
    // At 60 frames a second the tap takes frames 1 and 2 and the wait frames 3 to 32, which is
    // 0.533, where the loop starts. The back key takes frame 33, 0.550. The wait and tap after it
    // add no time, so done carries the same time as end.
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
    // The drag's four moves split the way evenly, in steps of 25 and 12.5. The rub's three moves
    // alternate between its far and near points, so it lifts at the far one. The down, move and up
    // that follow still use finger 3.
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
    // The tap gives two entries, then come the second press and its cancellation. Without that
    // last one the finger would still count as down.
    ASSERT_EQ(touchLog().size(), 4u);
    EXPECT_EQ(touchLog()[3], "cancelled 0 20 20") << "going to the background ends the touch";
    // The tap is 2 frames, the press 1, the waits 120 and 36: 159 / 60 = 2.650. The two seconds in
    // the background count in the trace's time, yet the half second timer did not run out in them;
    // it does so in the 0.6 seconds after the return.
    EXPECT_NE(run.trace.find("2.650 done"), std::string::npos) << run.trace;
}

TEST(Runner, InputSentInTheBackgroundNeverArrives) {
    touchLog().clear();
    Outcome run = play(
        "start ShellTestScreen\n"
        "down 20 20\n"
        "background\n"
        "move 30 30\n"
        "up 30 30\n"
        "tap 40 40\n"
        "key back    # would end the game\n"
        "wait 1\n"
        "foreground\n"
        "wait 1\n"
        "absent end\n"
        "tap 50 50\n");
    EXPECT_EQ(run.code, 0) << run.errors << run.trace;
    // Nothing sent between background and foreground shows up, not even late: the second wait
    // gives a queued event time to arrive. The tap at the end proves that input works again.
    const std::vector<std::string> want = {"began 0 20 20", "cancelled 0 20 20", "began 0 50 50",
                                           "ended 0 50 50"};
    EXPECT_EQ(touchLog(), want);
    // The leading space and the line end make this match a whole "end" event and not a part of
    // some other line.
    EXPECT_EQ(run.trace.find(" end\n"), std::string::npos) << run.trace;
}

// An output that takes so many bytes and then refuses, as a full disk does; counts the writes
// it was asked for after that.
class FillingUp : public std::streambuf {
  public:
    explicit FillingUp(std::size_t room) : room_(room) {}
    std::string taken;
    int refused = 0;

  protected:
    // No buffer is ever set up, so the characters come through here one at a time and the limit
    // holds to the byte. Returning eof makes the ostream set its badbit, after which it passes on
    // no more output until it is cleared; that is why one refusal is all a well-behaved writer
    // causes. A call with eof stores nothing and reports success.
    int_type overflow(int_type c) override {
        if (taken.size() >= room_) {
            ++refused;
            return traits_type::eof();
        }
        if (c != traits_type::eof()) taken.push_back(char(c));
        return traits_type::not_eof(c);
    }

  private:
    std::size_t room_;
};

TEST(Runner, ATraceThatCannotBeWrittenEndsTheRunAsAFailure) {
    const std::string script = "start ShellTestScreen\ntap 1 1\nwait 1\nexpect effect tap.mp3\n";
    const std::string whole = play(script).trace;
    ASSERT_NE(whole.find("done"), std::string::npos) << whole;
    // The three limits fail at different places: the first byte, ten bytes into the second line
    // (the first is 30 bytes long), and just before the closing line. The last one is the case
    // where the whole script has played and only done is lost. Its time is 2 frames of tap and 60
    // of wait, 62 / 60 = 1.033.
    const std::size_t room[] = {0, 40, whole.size() - std::string("1.033 done\n").size()};
    for (std::size_t bytes : room) {
        SCOPED_TRACE(bytes);
        FillingUp out(bytes);
        std::ostream trace(&out);
        std::istringstream in(script);
        std::ostringstream errors;
        EXPECT_EQ(shell::runHeadless(testOptions(), in, trace, errors), 1);
        EXPECT_EQ(errors.str().find("quillopa: the trace could not be written"), 0u)
            << errors.str();
        // What got through must be the exact beginning of the full trace, which holds because both
        // runs use the same seed and script.
        EXPECT_EQ(out.taken, whole.substr(0, bytes));
        EXPECT_EQ(out.refused, 1) << "nothing more is tried once a line has failed";
    }

    // A line that fails in the middle of a long wait ends the wait too: no day of frames is
    // played for nobody.
    FillingUp out(whole.find("0.533 effect tick.mp3"));
    std::ostream trace(&out);
    std::istringstream in("start ShellTestScreen\ntap 1 1\nwait 86400\n");
    std::ostringstream errors;
    const shell::RunnerOptions options = testOptions();
    // A session is stepped here instead of calling runHeadless, because its player has to be asked
    // for the frame count after the run.
    shell::ScriptSession session(options, in, trace, errors, nullptr);
    while (session.step()) {
    }
    EXPECT_EQ(session.exitCode(), 1);
    ASSERT_NE(session.player(), nullptr);
    // The loop's line is due at 0.533, frame 32, and the run stops there. Played out, the wait
    // alone would be 86400 * 60 = 5,184,000 frames.
    EXPECT_EQ(session.player()->director().getFrameCount(), 32u) << "the frame of its line";
}

TEST(Runner, MessagesShowTheScriptsControlCharactersEscaped) {
    // The escape byte is joined on from its own string because a hex escape takes in every hex
    // digit that follows: written in one literal, "\x1bc" would be read as a single, longer
    // number.
    const std::string esc = "\x1b";
    // Each script brings the escape byte into another message: an unknown command, a screen's
    // name, a failed expectation, a bad number and a file that cannot be written.
    const std::string cases[] = {
        "start ShellTestScreen\nflap" + esc + "]0;owned\a\n",
        "start No" + esc + "[31mSuch\n",
        "start ShellTestScreen\nexpect effect " + esc + "[2J\n",
        "start ShellTestScreen\nwait 1" + esc + "[2J\n",
        "start ShellTestScreen\nshot /no/such/folder/" + esc + "c.png\n",
    };
    for (const std::string& script : cases) {
        SCOPED_TRACE(shell::printable(script));
        Outcome run = play(script);
        // The exact code is left open, since malformed scripts and failed expectations end with
        // different ones.
        EXPECT_NE(run.code, 0);
        EXPECT_EQ(run.errors.find('\x1b'), std::string::npos)
            << "an escape byte reached the terminal";
        EXPECT_NE(run.errors.find("\\x1b"), std::string::npos) << run.errors;
    }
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
    // Two taps of 2 frames each: 4 / 60 = 0.067, so a failed check costs no frames and stops
    // nothing.
    EXPECT_NE(run.trace.find("0.067 done"), std::string::npos) << "the script runs to its end";
}

TEST(Runner, AMalformedScriptRunsNothingAndExitsTwo) {
    Outcome bad = play("start ShellTestScreen\ntap 1\nwait 1\nflap\n");
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.trace, "");
    EXPECT_NE(bad.errors.find("test.script:2: tap takes 2 arguments"), std::string::npos)
        << bad.errors;
    EXPECT_NE(bad.errors.find("test.script:4: unknown command 'flap'"), std::string::npos);

    // An unknown screen counts as a fault of the script, with the same exit code, and is reported
    // at the start line; the comment above it is counted.
    Outcome unknown = play("# no such screen\nstart No_Such_Screen\n");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.trace, "");
    EXPECT_NE(unknown.errors.find("test.script:2: no screen named 'No_Such_Screen'"),
              std::string::npos)
        << unknown.errors;
}

TEST(Runner, AScriptFromAPipePlaysAsItArrives) {
    std::vector<std::string> traceBefore;
    Outcome run = playPieces({"start ShellTestScreen\ntap 100 200\n", "wait 0.5\n", "key back\n"},
                             false, &traceBefore);
    EXPECT_EQ(run.code, 0) << run.errors;
    // One entry for each piece, taken before that piece was handed out. Entry 1 must therefore
    // already hold the tap's sound, and entry 2 the loop that starts at the end of the wait.
    ASSERT_EQ(traceBefore.size(), 3u);
    EXPECT_EQ(traceBefore[0], "") << "nothing runs before the first command has come";
    EXPECT_NE(traceBefore[1].find("0.017 effect tap.mp3"), std::string::npos)
        << "the tap played before the wait arrived:\n"
        << traceBefore[1];
    EXPECT_NE(traceBefore[2].find("0.533 effect tick.mp3 loop"), std::string::npos)
        << traceBefore[2];
    EXPECT_NE(run.trace.find("0.550 end\n0.550 done\n"), std::string::npos) << run.trace;
}

TEST(Runner, APipeStopsAtItsFirstFaultAfterPlayingWhatCameBefore) {
    const struct {
        std::vector<std::string> pieces;
        bool failAtEnd;
        const char* error;
    } cases[] = {
        {{"start ShellTestScreen\ntap 1 1\n", "flap\nwait 1\n"},
         false,
         "test.script:3: unknown command 'flap'"},
        {{"start ShellTestScreen\ntap 1 1\n", "wait 1\n" + std::string(9000, 'w') + "\n"},
         false,
         "test.script:4: the line is longer than 8192 characters"},
        {{"start ShellTestScreen\ntap 1 1\n"},
         true,
         "test.script:3: the script could not be read after line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Outcome run = playPieces(c.pieces, c.failAtEnd);
        // The exit code is the one for a malformed script, even though a part of it has played.
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
        EXPECT_NE(run.trace.find("effect tap.mp3"), std::string::npos) << run.trace;
        EXPECT_EQ(run.trace.find("done"), std::string::npos) << "a faulty script never ends well";
    }
}

TEST(Runner, AnAssetFolderWithoutTheGamesFilesIsSaidAndNothingPlays) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders;
    // the removal below clears what an earlier run with the same id may have left.
    const fs::path top =
        fs::path(::testing::TempDir()) / ("runner_assets_" + std::to_string(getpid()));
    fs::remove_all(top);
    fs::create_directories(top / "empty");
    fs::create_directories(top / "one_file");
    fs::copy_file(fs::path(ASSET_DIR) / "more_btn.png", top / "one_file" / "more_btn.png");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // any run looks at it.
    std::ofstream(top / "a_file") << "not a folder";
    const struct {
        fs::path assets;
        int code;
        const char* error;
    } cases[] = {
        {top / "missing", 1, "does not exist"},
        {top / "a_file", 1, "is not a folder"},
        {top / "empty", 1, "holds none of the game's files"},
        {top / "one_file", 0, ""},  // the rest missing: play goes on without them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assets.string());
        shell::RunnerOptions options = testOptions();
        options.assets = c.assets.string();
        std::istringstream in("start ShellTestScreen\ntap 1 1\n");
        std::ostringstream trace;
        Outcome run = playFrom(in, options, trace);
        EXPECT_EQ(run.code, c.code) << run.errors;
        // A run that succeeds must also be silent: the files missing from the folder bring no
        // message.
        if (c.code == 0) {
            EXPECT_EQ(run.errors, "");
            continue;
        }
        EXPECT_NE(
            run.errors.find("quillopa: the asset folder " + c.assets.string() + " " + c.error),
            std::string::npos)
            << run.errors;
        EXPECT_EQ(run.trace, "");
    }
    // The loop uses EXPECT, which does not return from the test, so a failed row still leads to
    // this cleanup.
    fs::remove_all(top);
}

}  // namespace
