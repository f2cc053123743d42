/*
 * Reads a script one command at a time: readLine cuts the input into lines, next looks the first
 * word up in kSyntax, and parseArguments checks the rest and fills the Command. A play line opens
 * a second reader, and until that one ends next hands out its commands in place of the script's
 * own. Reading can go on after a malformed line, but a read failure or an overlong line ends the
 * script. parseScript drives the same reader to the end and keeps the commands only if nothing was
 * wrong.
 */
#include "shell/script.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/typed_text.h"

namespace shell {

namespace {

struct Syntax {
    const char* word;
    CommandKind kind;
    enum Args { None, Word, Text, Seconds, Point, TwoPointsAndCount, Count } args;
};

// Rows that share an argument shape may still be told apart by kind in parseArguments: a new Count
// command, say, gets the banner's limit and usage unless a case is added there.
const Syntax kSyntax[] = {
    {"start", CommandKind::Start, Syntax::Word},
    {"wait", CommandKind::Wait, Syntax::Seconds},
    {"down", CommandKind::Down, Syntax::Point},
    {"move", CommandKind::Move, Syntax::Point},
    {"up", CommandKind::Up, Syntax::Point},
    {"tap", CommandKind::Tap, Syntax::Point},
    {"drag", CommandKind::Drag, Syntax::TwoPointsAndCount},
    {"rub", CommandKind::Rub, Syntax::TwoPointsAndCount},
    {"finger", CommandKind::Finger, Syntax::Count},
    {"key", CommandKind::KeyBack, Syntax::Word},
    {"background", CommandKind::Background, Syntax::None},
    {"foreground", CommandKind::Foreground, Syntax::None},
    {"banner", CommandKind::Banner, Syntax::Count},
    {"shot", CommandKind::Shot, Syntax::Text},
    {"expect", CommandKind::Expect, Syntax::Text},
    {"absent", CommandKind::Absent, Syntax::Text},
    {"play", CommandKind::Play, Syntax::Text},
};

// Limits that keep a typo from running for hours or allocating without bound.
constexpr int kMaxMoves = 100000;
constexpr int kMaxFinger = 99;
constexpr int kMaxBanner = 10000;

std::string trim(const std::string& s) {
    const char* space = " \t\r\n";
    std::size_t b = s.find_first_not_of(space);
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(space);
    return s.substr(b, e - b + 1);
}

// Fills cmd from the words after the command word; returns an error message or "".
std::string parseArguments(const Syntax& syntax, const std::vector<std::string>& args,
                           const std::string& rest, Command& cmd) {
    const std::string name = syntax.word;
    auto wantCount = [&](std::size_t n, const char* usage) -> std::string {
        if (args.size() == n) return "";
        return name + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s") + " (" +
               usage + "), got " + std::to_string(args.size());
    };
    switch (syntax.args) {
        case Syntax::None:
            return wantCount(0, "none");
        case Syntax::Word: {
            const char* usage = cmd.kind == CommandKind::Start ? "NAME" : "back";
            if (auto e = wantCount(1, usage); !e.empty()) return e;
            if (cmd.kind == CommandKind::KeyBack && args[0] != "back")
                return "unknown key '" + args[0] + "' (only 'key back')";
            cmd.text = args[0];
            return "";
        }
        case Syntax::Text:
            if (rest.empty())
                return name + " needs " +
                       (cmd.kind == CommandKind::Shot || cmd.kind == CommandKind::Play ? "a file"
                                                                                       : "a text");
            cmd.text = rest;
            return "";
        case Syntax::Seconds: {
            if (auto e = wantCount(1, "S"); !e.empty()) return e;
            double s = 0;
            if (!parseDecimal(args[0], s))
                return "wait needs a number of seconds, got '" + args[0] + "'";
            if (s < 0 || s > kMaxWaitSeconds)
                return "wait needs seconds between 0 and " + std::to_string(long(kMaxWaitSeconds));
            // The wait becomes whole frames at 60 a second, rounded to the nearest: 0.5 gives 30,
            // 0.01 (0.6 of a frame) gives 1 and 0.005 gives 0.
            cmd.frames = std::lround(s * 60.0);
            return "";
        }
        case Syntax::Point:
        case Syntax::TwoPointsAndCount: {
            const bool two = syntax.args == Syntax::TwoPointsAndCount;
            if (auto e = wantCount(two ? 5 : 2, two ? "X1 Y1 X2 Y2 N" : "X Y"); !e.empty())
                return e;
            double v[4] = {0, 0, 0, 0};
            for (int i = 0; i < (two ? 4 : 2); ++i)
                if (!parseDecimal(args[i], v[i]))
                    return name + ": '" + args[i] + "' is not a coordinate";
            cmd.from = {float(v[0]), float(v[1])};
            cmd.to = {float(v[2]), float(v[3])};
            if (!two) return "";
            long n = 0;
            if (!parseWhole(args[4], 1, kMaxMoves, n))
                return name + ": the number of moves must be a whole number from 1 to " +
                       std::to_string(kMaxMoves) + ", got '" + args[4] + "'";
            cmd.count = int(n);
            return "";
        }
        case Syntax::Count: {
            const bool finger = cmd.kind == CommandKind::Finger;
            if (auto e = wantCount(1, finger ? "K" : "H"); !e.empty()) return e;
            const long limit = finger ? kMaxFinger : kMaxBanner;
            long n = 0;
            if (!parseWhole(args[0], 0, limit, n))
                return name + " needs a whole number from 0 to " + std::to_string(limit) +
                       ", got '" + args[0] + "'";
            cmd.count = int(n);
            return "";
        }
    }
    return "";
}

// An expected trace line without its leading time, if it has one.
std::string withoutTime(const std::string& text) {
    const std::size_t space = text.find(' ');
    double t = 0;
    // A number standing alone has no space after it and is returned as it is.
    if (space != std::string::npos && parseDecimal(text.substr(0, space), t))
        return trim(text.substr(space + 1));
    return text;
}

// The blank after the word is part of the test, so scenery or a bare scene does not count, while
// 0.5 scene menu does.
bool expectsAScene(const Command& cmd) {
    return cmd.kind == CommandKind::Expect && withoutTime(cmd.text).compare(0, 6, "scene ") == 0;
}

}  // namespace

// The reader refers to the stream beside it, so file is declared first and destroyed last.
struct ScriptReader::Played {
    std::string name;  // as the play line names it
    std::ifstream file;
    std::unique_ptr<ScriptReader> reader;
};

ScriptReader::ScriptReader(std::istream& in, std::string folder)
    : in_(in), folder_(std::move(folder)) {}

// Defined here, after Played is complete, because deleting one needs the whole type.
ScriptReader::~ScriptReader() = default;

// Opens the named file and reads past its way in, dropping those commands and the expected scene
// itself, so that later calls to next carry on just after it. A start line in the file is dropped
// too, since start can only come first.
bool ScriptReader::startPlaying(const Command& play, ScriptError& error) {
    namespace fs = std::filesystem;
    // One level only, which also keeps a file that plays itself from going on without end.
    if (inPlayedFile_) {
        error = {play.line, "a played script plays no other"};
        return false;
    }
    // The name is looked up from folder_; an absolute path replaces that folder, and an empty
    // folder leaves the name as typed.
    const fs::path path = fs::path(folder_) / play.text;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = {play.line, "play: no script file " + path.string()};
        return false;
    }
    auto played = std::make_unique<Played>();
    played->name = play.text;
    played->file.open(path);
    if (!played->file) {
        error = {play.line, "play: cannot read " + path.string()};
        return false;
    }
    played->reader = std::make_unique<ScriptReader>(played->file, path.parent_path().string());
    played->reader->inPlayedFile_ = true;
    played_ = std::move(played);
    // Its way in: everything up to and including its first expect of a scene.
    Command cmd;
    for (;;) {
        const Result r = nextPlayed(cmd, error, play.line);
        if (r == Result::Error) return false;
        if (r == Result::End) {
            error = {play.line, "play: " + play.text + " expects no scene to play from"};
            played_.reset();
            return false;
        }
        if (expectsAScene(cmd)) return true;
    }
}

// Takes one command from the played file and relabels it for the script: line becomes that of the
// play line, while playedFrom keeps the place in the file, such as a.txt:7. At an error or the end
// it drops played_, so the script's own lines follow.
ScriptReader::Result ScriptReader::nextPlayed(Command& cmd, ScriptError& error, int playLine) {
    ScriptError inner;
    const Result r = played_->reader->next(cmd, inner);
    if (r == Result::Error) {
        error = {playLine, played_->name + ":" + std::to_string(inner.line) + ": " + inner.message};
        played_.reset();
        return Result::Error;
    }
    if (r == Result::End) {
        played_.reset();
        return Result::End;
    }
    // The way in was skipped, so times written in the file need not fit this run; the expect is
    // matched by its text alone.
    if (cmd.kind == CommandKind::Expect) cmd.text = withoutTime(cmd.text);
    cmd.playedFrom = played_->name + ":" + std::to_string(cmd.line);
    cmd.line = playLine;
    return Result::Command;
}

// Looking at the front is enough, as next refuses a start anywhere else.
std::string Script::firstScreen() const {
    if (!commands.empty() && commands.front().kind == CommandKind::Start)
        return commands.front().text;
    return "";
}

// False means two things, told apart by stopped_: set for an overlong line or a failed read, with
// error filled, and clear at the plain end of input. lineNo_ moves only once a line is complete,
// hence the + 1 in both messages.
bool ScriptReader::readLine(std::string& line, ScriptError& error) {
    line.clear();
    bool any = false;
    for (std::istream::int_type c; (c = in_.get()) != std::istream::traits_type::eof();) {
        any = true;
        if (c == '\n') break;
        // Checked before the character is added, so memory stays bounded even if no line end ever
        // comes; a line of exactly kMaxLineLength still passes.
        if (line.size() >= kMaxLineLength) {
            error = {lineNo_ + 1, "the line is longer than " + std::to_string(kMaxLineLength) +
                                      " characters; the script stops here"};
            stopped_ = true;
            return false;
        }
        line.push_back(char(c));
    }
    if (in_.bad()) {
        error = {lineNo_ + 1, "the script could not be read after line " + std::to_string(lineNo_)};
        stopped_ = true;
        return false;
    }
    // This tells an empty line, which had its line end, from the end of input; a last line without
    // a line end still counts.
    if (!any) return false;
    ++lineNo_;
    return true;
}

ScriptReader::Result ScriptReader::next(Command& cmd, ScriptError& error) {
    // No line has been read since the play line, so lineNo_ is still its number. At the played
    // file's end control falls through to the script's next line.
    if (played_) {
        const int playLine = lineNo_;
        const Result r = nextPlayed(cmd, error, playLine);
        if (r != Result::End) return r;
    }
    std::string raw;
    while (!stopped_) {
        if (!readLine(raw, error)) return stopped_ ? Result::Error : Result::End;
        if (raw.find('\0') != std::string::npos) {
            // What follows it would be lost to every reader of the line.
            anyCommand_ = true;
            error = {lineNo_, "the line holds a NUL byte"};
            return Result::Error;
        }
        // A # starts a comment anywhere in the line, so no argument or expected text can hold one.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;  // blank or comment only

        std::vector<std::string> args;
        for (std::string a; words >> a;) args.push_back(a);
        std::string rest = trim(line.substr(line.find(word) + word.size()));

        const Syntax* syntax = nullptr;
        for (const Syntax& s : kSyntax)
            if (word == s.word) syntax = &s;
        if (!syntax) {
            anyCommand_ = true;
            error = {lineNo_, "unknown command '" + word + "'"};
            return Result::Error;
        }
        cmd = Command();
        cmd.kind = syntax->kind;
        cmd.line = lineNo_;
        std::string message = parseArguments(*syntax, args, rest, cmd);
        // anyCommand_ is set for malformed commands as well, so a start that follows a bad command
        // is refused too.
        if (message.empty() && cmd.kind == CommandKind::Start && anyCommand_)
            message = "start must be the first command";
        anyCommand_ = true;
        if (!message.empty()) {
            error = {lineNo_, message};
            return Result::Error;
        }
        if (cmd.kind == CommandKind::Play && !startPlaying(cmd, error)) return Result::Error;
        return Result::Command;
    }
    return Result::End;
}

Script parseScript(std::istream& in, const std::string& folder) {
    Script script;
    ScriptReader reader(in, folder);
    Command cmd;
    ScriptError error;
    // Goes on after an error to gather them all; a stopped reader gives its error once and then
    // End, so the loop finishes.
    for (ScriptReader::Result r; (r = reader.next(cmd, error)) != ScriptReader::Result::End;) {
        if (r == ScriptReader::Result::Error)
            script.errors.push_back(error);
        else
            script.commands.push_back(std::move(cmd));
    }
    if (!script.ok()) script.commands.clear();
    return script;
}

}  // namespace shell
