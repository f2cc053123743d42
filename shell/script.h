// clang-format off
// The headless runner's script language: one command a line, '#' starts a comment.
//
//   start NAME            only first: launch with the screen NAME instead of the normal first one
//   wait S                run frames of 1/60 s for S seconds (rounded to whole frames)
//   down X Y              one touch event of the current finger, then one frame
//   move X Y              (likewise)
//   up X Y                (likewise)
//   tap X Y               down, one frame, up, one frame
//   drag X1 Y1 X2 Y2 N    down at the first point, N evenly spaced moves ending at the second, up
//   rub X1 Y1 X2 Y2 N     down at the first point, N moves alternating second / first, up at the
//                         last point
//   finger K              later touch commands use finger K
//   key back              the back key is released, then one frame
//   background            the app loses the foreground: touches and keys sent until foreground
//                         are dropped, as a device sends none to an app it has put away
//   foreground            the app regains it
//   banner H              the ad service reports a banner of H device pixels from now on
//   shot FILE             writes the current frame as a PNG
//   expect LINE           the trace holds LINE after the line the previous expect matched (a LINE
//                         without a leading time matches at any time)
//   absent TEXT           no trace line since the previous expect's match contains TEXT
//   play FILE             plays another playthrough (FILE relative to this script's folder) as
//                         if its lines stood here, less its way in: its start line and every
//                         line up to and including its first expect of a scene; its expect lines
//                         lose their times (they count from its own start), and the game's random
//                         source is seeded anew as at its own start, so that it hears the praise
//                         its own run hears. A played script plays no other.
//
// Coordinates are design points, origin bottom left. Numbers are decimal (an optional sign,
// digits, a fraction, an exponent; whole numbers digits alone) and must fit the type that keeps
// them: a coordinate that is no finite float is refused. A line may hold at most kMaxLineLength
// characters, and no NUL byte.
// clang-format on
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/geometry.h"

namespace shell {

enum class CommandKind {
    Start,
    Wait,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    Rub,
    Finger,
    KeyBack,
    Background,
    Foreground,
    Banner,
    Shot,
    Expect,
    Absent,
    Play,  // a played file's commands follow (the reader brings them in after this one)
};

struct Command {
    CommandKind kind = CommandKind::Wait;
    int line = 0;            // 1-based line in the script
    engine::Vec2 from, to;   // touch points (from alone for down/move/up/tap)
    long frames = 0;         // wait: frames to run
    int count = 0;           // drag/rub moves, finger number, banner height
    std::string text;        // start: screen; shot: file; expect: line; absent: text
    std::string playedFrom;  // "FILE:LINE" of a command a play line brought in, else empty
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;
    bool ok() const { return errors.empty(); }
    // The screen named by a leading start command, or empty.
    std::string firstScreen() const;
};

// The longest line a script may hold, newline not counted: room for a shot's file path of the
// longest a Linux path can be (4096 bytes) with its command and a comment. Longer is not a
// script: reading stops there, so a stream without line ends costs no more than this.
constexpr std::size_t kMaxLineLength = 8192;

// Reads a script one command at a time, as it arrives (a pipe's commands can be played before
// the pipe closes). Keeps nothing of the lines it has read.
class ScriptReader {
  public:
    // folder: where the script lives, for the files its play lines name ("" : the current one).
    explicit ScriptReader(std::istream& in, std::string folder = "");
    ~ScriptReader();

    enum class Result {
        Command,  // cmd holds the next command
        Error,    // error holds a malformed line; reading may go on after it
        End,      // the end of the script
    };
    // A line too long or a read error is an Error that ends the reading: every later call
    // returns End.
    Result next(Command& cmd, ScriptError& error);
    // The number of the last line read.
    int line() const { return lineNo_; }

  private:
    // One line without its newline; false at the end, or when reading had to stop (error set).
    bool readLine(std::string& line, ScriptError& error);

    // Opens the file a play line names, its way in read past; false with error set when it
    // cannot be played.
    bool startPlaying(const Command& play, ScriptError& error);
    // The played file's next command (its expect times dropped); false at its end.
    Result nextPlayed(Command& cmd, ScriptError& error, int playLine);

    struct Played;
    std::istream& in_;
    std::string folder_;
    std::unique_ptr<Played> played_;  // the file a play line is playing
    bool inPlayedFile_ = false;       // this reader reads a played file: no play lines
    int lineNo_ = 0;
    bool anyCommand_ = false;
    bool stopped_ = false;
};

// Reads the whole script; every malformed line is reported, none is kept.
Script parseScript(std::istream& in, const std::string& folder = "");

// Plays a touch command (down, move, up, tap, drag, rub) as the touch events a finger makes,
// calling touch(phase, design point) for each; says whether the command was one of them.
template <typename Touch>
bool playTouches(const Command& cmd, Touch&& touch) {
    using engine::TouchPhase;
    switch (cmd.kind) {
        case CommandKind::Down:
            touch(TouchPhase::Began, cmd.from);
            return true;
        case CommandKind::Move:
            touch(TouchPhase::Moved, cmd.from);
            return true;
        case CommandKind::Up:
            touch(TouchPhase::Ended, cmd.from);
            return true;
        case CommandKind::Tap:
            touch(TouchPhase::Began, cmd.from);
            touch(TouchPhase::Ended, cmd.from);
            return true;
        case CommandKind::Drag:
            touch(TouchPhase::Began, cmd.from);
            for (int i = 1; i <= cmd.count; ++i)
                touch(TouchPhase::Moved, cmd.from + (cmd.to - cmd.from) * (float(i) / cmd.count));
            touch(TouchPhase::Ended, cmd.to);
            return true;
        case CommandKind::Rub: {
            touch(TouchPhase::Began, cmd.from);
            engine::Vec2 last = cmd.from;
            for (int i = 1; i <= cmd.count; ++i) {
                last = (i % 2 == 1) ? cmd.to : cmd.from;
                touch(TouchPhase::Moved, last);
            }
            touch(TouchPhase::Ended, last);
            return true;
        }
        default:
            return false;
    }
}

// Plays a command that moves the game along (a touch, a wait, a change of finger, the back key,
// a trip to the background and back, a banner) on any player that offers
//   touch(phase, design point)   one touch event of its current finger, then one frame
//   wait(frames), setFinger(k), backKey() (then one frame), background(), foreground(),
//   banner(height)
// as public members or to this function as a friend. Says whether the command was one of them:
// start, shot, expect, absent and play are left to the player.
template <typename Player>
bool playMotion(const Command& cmd, Player& player) {
    if (playTouches(
            cmd, [&player](engine::TouchPhase phase, engine::Vec2 at) { player.touch(phase, at); }))
        return true;
    switch (cmd.kind) {
        case CommandKind::Wait:
            player.wait(cmd.frames);
            return true;
        case CommandKind::Finger:
            player.setFinger(cmd.count);
            return true;
        case CommandKind::KeyBack:
            player.backKey();
            return true;
        case CommandKind::Background:
            player.background();
            return true;
        case CommandKind::Foreground:
            player.foreground();
            return true;
        case CommandKind::Banner:
            player.banner(cmd.count);
            return true;
        default:
            return false;
    }
}

// The longest wait a script may ask for, in seconds.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

}  // namespace shell
