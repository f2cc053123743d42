// The runner's script language and the expect / absent checks on a trace.
#include "shell/script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/expectations.h"
#include "shell/trace.h"
#include "shell/typed_text.h"
#include "tests/shell/pieces.h"

using namespace shell;

namespace {

// Parses without a folder of scripts; the play command is tested through ScriptFolder::parseHere,
// which gives one.
Script parse(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

TEST(Script, ReadsEveryCommandWithItsArguments) {
    Script s = parse(
        "# a comment line\n"
        "start Living_Room_View\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "down 10 20\n"
        "move 11.5 -3\n"
        "up 12 22\n"
        "tap 512 384\n"
        "drag 1 2 3 4 5\n"
        "rub 10 20 30 40 7\n"
        "finger 2\n"
        "key back\n"
        "background\n"
        "foreground\n"
        "banner 90\n"
        "shot /tmp/out dir/a.png\n"
        "expect 0.500 effect Lets dry the floor.mp3\n"
        "absent scene Level_Screen\n");
    ASSERT_TRUE(s.ok()) << s.errors[0].line << ": " << s.errors[0].message;
    // Comment and blank lines make no command, but start does: it is command 0, which is why the
    // wait below is command 1.
    ASSERT_EQ(s.commands.size(), 16u);
    EXPECT_EQ(s.firstScreen(), "Living_Room_View");
    const Command& wait = s.commands[1];
    EXPECT_EQ(wait.kind, CommandKind::Wait);
    // Line numbers count every line of the text, comments and blank ones included, so they fit
    // what an editor shows.
    EXPECT_EQ(wait.line, 4);
    // Waits are kept in frames, 60 to the second: 1.5 * 60 = 90.
    EXPECT_EQ(wait.frames, 90);
    EXPECT_EQ(s.commands[3].from, engine::Vec2(11.5f, -3.0f));
    const Command& drag = s.commands[6];
    EXPECT_EQ(drag.kind, CommandKind::Drag);
    EXPECT_EQ(drag.from, engine::Vec2(1, 2));
    EXPECT_EQ(drag.to, engine::Vec2(3, 4));
    // The field count serves several commands: the moves of a drag or rub here, the finger's
    // number and the banner's value further down.
    EXPECT_EQ(drag.count, 5);
    EXPECT_EQ(s.commands[7].kind, CommandKind::Rub);
    EXPECT_EQ(s.commands[8].count, 2);
    EXPECT_EQ(s.commands[9].kind, CommandKind::KeyBack);
    EXPECT_EQ(s.commands[12].count, 90);
    // The text of shot, expect and absent runs to the end of the line, so names with spaces need
    // no quotes.
    EXPECT_EQ(s.commands[13].text, "/tmp/out dir/a.png");
    EXPECT_EQ(s.commands[14].text, "0.500 effect Lets dry the floor.mp3");
    EXPECT_EQ(s.commands[15].kind, CommandKind::Absent);
    EXPECT_EQ(s.commands[15].text, "scene Level_Screen");
}

TEST(Script, WaitRoundsToWholeFramesAndNoStartMeansTheNormalLaunch) {
    Script s = parse("wait 0.01\nwait 0\nwait 2\n");
    ASSERT_TRUE(s.ok());
    // 0.01 * 60 = 0.6, which rounds up to one frame; cutting it off would have given none. A wait
    // of 0 is allowed and takes no frame.
    EXPECT_EQ(s.commands[0].frames, 1);
    EXPECT_EQ(s.commands[1].frames, 0);
    EXPECT_EQ(s.commands[2].frames, 120);
    EXPECT_EQ(s.firstScreen(), "");
}

TEST(Script, EveryMalformedLineIsReportedWithItsLineNumber) {
    struct Case {
        // The line is a std::string, not a C string, because two rows hold a NUL byte and give
        // their length explicitly; a C string would end at that byte.
        std::string line;
        const char* message;  // a part of the message
    } cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"wait", "wait takes 1 argument"},
        {"wait 1 2", "wait takes 1 argument"},
        {"wait soon", "number of seconds"},
        {"wait -1", "between 0 and"},
        {"wait nan", "number of seconds"},
        {"wait 1e9", "between 0 and"},
        {"tap 1", "tap takes 2 arguments"},
        {"tap 1 y", "'y' is not a coordinate"},
        {"down 1 2 3", "down takes 2 arguments"},
        {"drag 1 2 3 4", "drag takes 5 arguments"},
        {"drag 1 2 3 4 0", "number of moves"},
        {"rub 1 2 3 4 2.5", "number of moves"},
        {"finger -1", "finger needs a whole number"},
        {"finger one", "finger needs a whole number"},
        {"key home", "unknown key 'home'"},
        {"key", "key takes 1 argument"},
        {"background now", "background takes 0 arguments"},
        {"banner -5", "banner needs a whole number"},
        {"shot", "shot needs a file"},
        {"expect   # nothing", "expect needs a text"},
        {"absent", "absent needs a text"},
        {"start", "start takes 1 argument"},
        {"start Two Words", "start takes 1 argument"},
        // Numbers are decimal, and finite in the type that keeps them.
        {"wait 0x10", "number of seconds"},
        {"wait 1e400", "number of seconds"},
        {"wait inf", "number of seconds"},
        {"tap 1e39 0", "'1e39' is not a coordinate"},
        {"tap 0 -3.5e38", "'-3.5e38' is not a coordinate"},
        {"tap 0x1p3 0", "'0x1p3' is not a coordinate"},
        {"tap infinity 0", "'infinity' is not a coordinate"},
        {"tap 1e 0", "'1e' is not a coordinate"},
        {"tap . 0", "'.' is not a coordinate"},
        {"drag 1 2 3 4 0x5", "number of moves"},
        {"rub 1 2 3 4 +3", "number of moves"},
        {"finger 0x1", "finger needs a whole number"},
        {"banner 1e2", "banner needs a whole number"},
        {"banner 99999999999999999999999", "banner needs a whole number"},
        // A NUL byte anywhere in a line: what follows it would be lost.
        {std::string("wait 1\0junk", 11), "holds a NUL byte"},
        {std::string("tap 1 2 # a \0 in a comment", 26), "holds a NUL byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.line));
        // The bad line is put third, after a good and a blank line and before another good one.
        // That checks the line number, and that neither good line is left among the commands.
        Script s = parse(std::string("wait 1\n\n") + c.line + "\nwait 1\n");
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].line, 3) << c.line;
        EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos)
            << c.line << " -> " << s.errors[0].message;
        EXPECT_TRUE(s.commands.empty()) << "nothing may run from a malformed script";
    }
}

TEST(Script, DecimalNumbersInEveryWritingAreRead) {
    // Digits may be missing on one side of the point, an exponent may have either case and a sign,
    // and leading zeros are accepted.
    Script s = parse("wait .5\nwait 2.\ntap -1.5e2 +2E1\ntap 3.4e38 -0.25\nfinger 007\n");
    ASSERT_TRUE(s.ok()) << s.errors[0].message;
    EXPECT_EQ(s.commands[0].frames, 30);
    EXPECT_EQ(s.commands[1].frames, 120);
    EXPECT_EQ(s.commands[2].from, engine::Vec2(-150.0f, 20.0f));
    // The largest float is a little over 3.4e38, so this value fits while the 3.5e38 in the table
    // of malformed lines is refused.
    EXPECT_EQ(s.commands[3].from, engine::Vec2(3.4e38f, -0.25f)) << "the largest floats fit";
    EXPECT_EQ(s.commands[4].count, 7);
}

TEST(Script, StartOnlyAsTheFirstCommand) {
    // A comment does not take the first place, but a wait does, and so does an earlier start, as
    // the next script shows.
    Script late = parse("# intro\nwait 1\nstart Level_Screen\n");
    ASSERT_EQ(late.errors.size(), 1u);
    EXPECT_EQ(late.errors[0].line, 3);
    EXPECT_NE(late.errors[0].message.find("first command"), std::string::npos);

    Script twice = parse("start Level_Screen\nstart Level_Screen\n");
    ASSERT_EQ(twice.errors.size(), 1u);
    EXPECT_EQ(twice.errors[0].line, 2);

    // The malformed line still counts as the first command, so the start after it is a second
    // error and not a valid beginning.
    Script afterBadLine = parse("bogus\nstart Level_Screen\n");
    EXPECT_EQ(afterBadLine.errors.size(), 2u);

    Script first = parse("\n# comment\nstart Level_Screen\nwait 1\n");
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.firstScreen(), "Level_Screen");
}

TEST(Script, ALineLongerThanTheLimitEndsTheReadingAtItsNumber) {
    // The longest line allowed: a shot of a very long file name.
    const std::string longest = "shot /" + std::string(kMaxLineLength - 6, 'a');
    // "shot /" is 6 characters, so the line is exactly at the limit; the line end is not counted.
    ASSERT_EQ(longest.size(), kMaxLineLength);
    Script fits = parse("wait 1\n" + longest + "\n");
    ASSERT_TRUE(fits.ok()) << fits.errors[0].message;
    // The command's text leaves out "shot ", 5 characters.
    EXPECT_EQ(fits.commands[1].text.size(), kMaxLineLength - 5);

    // One more, and reading stops there: the malformed line after it is never reached.
    Script tooLong = parse("wait 1\n" + longest + "a\nflap\n");
    // A single error shows that the reading stopped: had it gone on, the flap on the next line
    // would have added a second.
    ASSERT_EQ(tooLong.errors.size(), 1u);
    EXPECT_EQ(tooLong.errors[0].line, 2);
    EXPECT_NE(tooLong.errors[0].message.find("longer than 8192 characters"), std::string::npos)
        << tooLong.errors[0].message;
    EXPECT_TRUE(tooLong.commands.empty());

    // A stream without a line end at all (as /dev/zero is) is refused at its first line.
    Script endless = parse(std::string(3 * kMaxLineLength, '\0'));
    ASSERT_EQ(endless.errors.size(), 1u);
    EXPECT_EQ(endless.errors[0].line, 1);
}

TEST(Script, AReadErrorHalfWayIsAFaultNotTheEnd) {
    shell_test::Pieces pieces({"wait 1\nwa", "it 2\n"}, /*failAtEnd=*/true);
    std::istream in(&pieces);
    Script s = parseScript(in);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 3);
    EXPECT_NE(s.errors[0].message.find("could not be read after line 2"), std::string::npos)
        << s.errors[0].message;
    // Both complete lines were valid, yet neither is kept, so half a script cannot be mistaken for
    // a whole one.
    EXPECT_TRUE(s.commands.empty());
}

// A trace of a few lines, written at the given times.
struct TraceFixture : ::testing::Test {
    // Declared before trace, which is built on it: members are initialized in the order of their
    // declaration.
    std::ostringstream out;
    Trace trace{out};
    Expectations checks;
    std::string why;

    // The time is set first because write stamps the line with the time set last.
    void at(double t, const std::string& text) {
        trace.setTime(t);
        trace.write(text);
    }
};

TEST_F(TraceFixture, LinesCarryTheTimeWithThreeDecimals) {
    at(0, "music bg_music.mp3 loop");
    at(1.0 / 60.0, "scene Living_Room_View");
    at(12.5, "done");
    EXPECT_EQ(out.str(),
              "0.000 music bg_music.mp3 loop\n0.017 scene Living_Room_View\n12.500 done\n");
}

TEST_F(TraceFixture, ExpectSearchesForwardFromThePreviousMatch) {
    at(0, "effect a.mp3");
    at(0.5, "effect b.mp3");
    at(1, "effect a.mp3");
    EXPECT_TRUE(checks.expect(trace, "effect b.mp3", why));
    EXPECT_TRUE(checks.expect(trace, "effect a.mp3", why)) << "the later a.mp3";
    EXPECT_FALSE(checks.expect(trace, "effect b.mp3", why)) << "b.mp3 lies behind";
    EXPECT_NE(why.find("after '1.000 effect a.mp3'"), std::string::npos) << why;
    // An expectation has to equal the whole event, unlike absent, which accepts a part of it.
    EXPECT_FALSE(checks.expect(trace, "effect", why)) << "whole lines only";
}

TEST_F(TraceFixture, ExpectWithATimeComparesTheWholeLine) {
    at(0.5, "effect pop_up_open.mp3");
    // 0.517 is one frame later than the line's 0.500. The failed check leaves the search where it
    // was, so the next one can still match.
    EXPECT_FALSE(checks.expect(trace, "0.517 effect pop_up_open.mp3", why));
    EXPECT_TRUE(checks.expect(trace, "0.500 effect pop_up_open.mp3", why));
    // The first checks object has already moved past the only line; a new one begins at the start
    // of the trace.
    Expectations fresh;
    EXPECT_TRUE(fresh.expect(trace, "0.5 effect pop_up_open.mp3", why)) << "time written short";
}

TEST_F(TraceFixture, KeepsOnlyTheLastLinesWhatEverComesBetweenTwoChecks) {
    const std::size_t extra = 10;
    for (std::size_t i = 0; i < Trace::kMaxKept + extra; ++i)
        at(double(i) / 60.0, i == 3 ? "effect early.mp3" : "ad showMoreApps");
    // Lines keep their number from the start of the run: size counts those let go as well, and
    // firstKept is the number of the oldest one that can still be read.
    EXPECT_EQ(trace.size(), Trace::kMaxKept + extra);
    EXPECT_EQ(trace.firstKept(), extra) << "the oldest are let go";
    EXPECT_EQ(trace.line(extra).time, Trace::formatTime(double(extra) / 60.0));
    EXPECT_NE(out.str().find("0.050 effect early.mp3\n"), std::string::npos)
        << "every line is written all the same";

    // A check that would have needed a line let go says so.
    EXPECT_FALSE(checks.expect(trace, "effect early.mp3", why));
    EXPECT_NE(why.find("from the start of the trace (of which the oldest 10 lines were no longer "
                       "kept)"),
              std::string::npos)
        << why;
    // The search covers the lines that are kept, and the early effect is no longer one of them.
    EXPECT_TRUE(checks.absent(trace, "early", why));
    ASSERT_TRUE(checks.expect(trace, "ad showMoreApps", why));
    EXPECT_EQ(checks.firstNeeded(), extra + 1);

    // Lines before the last match are let go; a failing check still quotes the match.
    trace.forgetBefore(checks.firstNeeded());
    // Now the matched line itself is gone, so the quote below cannot be read back from the trace.
    EXPECT_EQ(trace.firstKept(), extra + 1);
    at(9999, "scene Level_Screen");
    EXPECT_FALSE(checks.expect(trace, "scene Fridge_View", why));
    EXPECT_NE(why.find("after '0.167 ad showMoreApps', not found by 9999.000"), std::string::npos)
        << why;
    // The failed expect before this did not move the search, so the scene line written at 9999 is
    // still ahead and is found.
    EXPECT_FALSE(checks.absent(trace, "Level_Screen", why));
}

TEST_F(TraceFixture, AbsentLooksOnlyAfterThePreviousMatch) {
    at(0, "effect pop.mp3");
    at(1, "scene Level_Screen");
    // With no match yet, absent looks from the start of the trace, finds the effect by a part of
    // its text and quotes the whole line.
    EXPECT_FALSE(checks.absent(trace, "pop.mp3", why));
    EXPECT_NE(why.find("0.000 effect pop.mp3"), std::string::npos) << why;
    ASSERT_TRUE(checks.expect(trace, "effect pop.mp3", why));
    EXPECT_TRUE(checks.absent(trace, "pop.mp3", why)) << "the matched line itself does not count";
    at(2, "effect pop.mp3 loop");
    // The effect came again after the match, so the same kind of check that held a moment ago now
    // fails.
    EXPECT_FALSE(checks.absent(trace, "pop", why));
}

}  // namespace

// A folder of its own holding a few scripts, removed afterwards.
struct ScriptFolder : ::testing::Test {
    // Named after the process and the running test, so tests that run side by side do not write
    // into each other's scripts.
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("quillopa-play-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir / "games");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // script is parsed. The folder in the name must exist already, since a stream does not create
    // it; SetUp makes "games".
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
    }
    // Hands over the test's folder, against which the file names of play are looked up.
    Script parseHere(const std::string& text) {
        std::istringstream in(text);
        return parseScript(in, dir.string());
    }
};

TEST_F(ScriptFolder, PlayBringsInAnotherScriptLessItsWayIn) {
    write("games/room.script",
          "start Level_Screen\n"
          "wait 3.2\n"
          "tap 216 486\n"
          "expect 4.217 scene Living_Room_View\n"
          "wait 1.0\n"
          "expect 5.217 effect popup_open.mp3\n"
          "absent button_press\n");
    const Script s = parseHere("wait 0.5\nplay games/room.script\ntap 1 2\n");
    ASSERT_TRUE(s.ok()) << s.errors.front().message;
    // Six are left: the wait, the Play mark, three from the room and the tap. The room's start,
    // wait, tap and first expected scene are its way in and are dropped, so the commands begin
    // where that scene is on screen.
    ASSERT_EQ(s.commands.size(), 6u);
    EXPECT_EQ(s.commands[0].frames, 30);
    EXPECT_EQ(s.commands[1].kind, CommandKind::Play) << "where its own run would begin";
    EXPECT_EQ(s.commands[2].kind, CommandKind::Wait);
    EXPECT_EQ(s.commands[2].frames, 60);
    // The room's own 5.217 is taken off, because it counts from a launch that does not happen
    // here; the event's text alone has to match.
    EXPECT_EQ(s.commands[3].text, "effect popup_open.mp3") << "times count from its own start";
    EXPECT_EQ(s.commands[4].text, "button_press");
    // Commands brought in carry the line of the play that brought them, and playedFrom adds the
    // file and line they were written on.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(s.commands[std::size_t(i)].line, 2);
    EXPECT_EQ(s.commands[3].playedFrom, "games/room.script:6");
    EXPECT_EQ(s.commands[5].kind, CommandKind::Tap);
    EXPECT_TRUE(s.commands[5].playedFrom.empty());
}

TEST_F(ScriptFolder, APlayThatCannotBePlayedIsAnErrorOfItsLine) {
    // Has the scene it needs to play from, so that the play on its second line is the one thing
    // wrong with it.
    write("games/loops.script", "expect scene X\nplay loops.script\n");
    write("games/no_scene.script", "wait 1\ntap 1 1\n");
    write("games/broken.script", "expect scene X\nwait soon\n");
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"play games/missing.script", "no script file"},
        {"play games", "no script file"},
        {"play games/loops.script", "games/loops.script:2: a played script plays no other"},
        {"play games/no_scene.script", "expects no scene to play from"},
        {"play games/broken.script", "games/broken.script:2: wait needs a number"},
        {"play", "play needs a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const Script s = parseHere(std::string("wait 1\n") + c.script + "\n");
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_EQ(s.errors[0].line, 2);
        EXPECT_NE(s.errors[0].message.find(c.says), std::string::npos) << s.errors[0].message;
    }
}
