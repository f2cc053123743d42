// The game's program run from outside, as a person or another program would: a script through a
// pipe that stays open, scripts that are no scripts, and asset folders that are not the game's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace reliability {
namespace {

namespace fs = std::filesystem;

// Only so that a runner that never answers fails the test instead of hanging it: far longer
// than the slowest machine takes to start.
constexpr int kGiveUpMs = 120000;

// The program running with pipes to its standard input, output and error (or its output going
// to the file outputTo names).
class Program {
  public:
    explicit Program(const std::vector<std::string>& args, const char* outputTo = nullptr) {
        signal(SIGPIPE, SIG_IGN);  // a program that has ended fails a write, not the test
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            if (outputTo) {
                const int file = open(outputTo, O_WRONLY);
                if (file < 0) _exit(126);
                dup2(file, 1);
                close(file);
            } else {
                dup2(out[1], 1);
            }
            dup2(err[1], 2);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            std::vector<char*> argv;
            static std::string bin = QUILLOPA_BIN;
            argv.push_back(bin.data());
            std::vector<std::string> copy = args;
            for (std::string& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(bin.c_str(), argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
        if (outputTo) {
            close(out_);
            out_ = -1;
        }
    }
    ~Program() {
        closeInput();
        if (pid_ > 0 && code_ < 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
        if (err_ >= 0) close(err_);
    }
    bool started() const { return pid_ > 0; }

    void write(const std::string& text) {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
            ASSERT_GT(n, 0) << "the program stopped reading";
            done += std::size_t(n);
        }
    }
    void closeInput() {
        if (in_ >= 0) close(in_);
        in_ = -1;
    }
    // Reads the output until a line holds `text` (true), or the output ends (false).
    bool readUntil(const std::string& text) {
        for (;;) {
            if (output_.find(text) != std::string::npos) return true;
            if (!readSome(out_, output_)) return false;
        }
    }
    // Reads everything to the end and waits for the exit code.
    int finish() {
        closeInput();
        while (out_ >= 0 && readSome(out_, output_)) {
        }
        while (readSome(err_, errors_)) {
        }
        int status = 0;
        rusage usage{};
        wait4(pid_, &status, 0, &usage);
        peakKiB_ = usage.ru_maxrss;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
    }
    const std::string& output() const { return output_; }
    const std::string& errors() const { return errors_; }
    // The most memory it held at once, once finished.
    long peakKiB() const { return peakKiB_; }

  private:
    static bool readSome(int fd, std::string& into) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, kGiveUpMs) <= 0) return false;
        char buf[4096];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) return false;
        into.append(buf, std::size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int code_ = -1;
    long peakKiB_ = 0;
    std::string output_, errors_;
};

TEST(OutsideRuns, AScriptThroughAnOpenPipeIsAnsweredBeforeThePipeCloses) {
    Program game({"--headless", "--seed", "1", "--script", "-"});
    ASSERT_TRUE(game.started());
    game.write("start Level_Screen\nwait 1\n");
    // The pipe is still open: the runner must have played what came.
    ASSERT_TRUE(game.readUntil("1.000 effect pop_up_open.mp3\n")) << game.output();
    game.write("expect scene Level_Screen\nwait 0.5\n");
    EXPECT_EQ(game.finish(), 0) << game.errors();
    EXPECT_NE(game.output().find("1.500 done\n"), std::string::npos) << game.output();
}

TEST(OutsideRuns, WhatCannotBeReadOrPlayedIsRefusedWithAMessage) {
    const fs::path top =
        fs::temp_directory_path() / ("quillopa-outside-" + std::to_string(getpid()));
    fs::remove_all(top);
    fs::create_directories(top / "empty");
    std::ofstream(top / "a_file") << "not a folder";
    std::ofstream(top / "fine.script") << "wait 1\n";
    const std::string fine = (top / "fine.script").string();
    const struct {
        std::vector<std::string> args;
        int code;
        std::string error;
    } cases[] = {
        {{"--script", top.string()}, 2, "the script " + top.string() + " is a folder"},
        {{"--script", "/dev/zero"}, 2, "/dev/zero:1: the line is longer than 8192 characters"},
        {{"--script", (top / "missing").string()}, 2, "No such file or directory"},
        {{"--assets", (top / "missing").string(), "--script", fine}, 1, "does not exist"},
        {{"--assets", (top / "a_file").string(), "--script", fine}, 1, "is not a folder"},
        {{"--assets", (top / "empty").string(), "--script", fine}, 1, "holds none of the game's"},
        {{"--seed", "-1", "--script", fine}, 2, "the seed must be a whole number from 0 to"},
        {{"--seed", "4294967296", "--script", fine}, 2, "got '4294967296'"},
        {{"--window", "16384x16384", "--script", fine}, 2, "from 1x1 to 8192x8192"},
        // Typed escapes are shown, not obeyed.
        {{"--seed", "\x1b]0;owned\x07", "--script", fine}, 2, "got '\\x1b]0;owned\\x07'"},
        {{"--script", (top / "\x1b[2J").string()}, 2, "\\x1b[2J: No such file"},
        {{"--assets", (top / "\x1b]0;x\x07").string(), "--script", fine},
         1,
         "\\x1b]0;x\\x07 does not exist"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        Program game(args);
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.finish(), c.code);
        EXPECT_NE(game.errors().find(c.error), std::string::npos) << game.errors();
        EXPECT_EQ(game.errors().find('\x1b'), std::string::npos)
            << "an escape reached the terminal";
        EXPECT_EQ(game.output().find("done"), std::string::npos) << game.output();
    }
    fs::remove_all(top);
}

TEST(OutsideRuns, ATraceToAFullDiskIsAFailureWithAMessage) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    Program game({"--headless", "--seed", "1", "--script", "-"}, "/dev/full");
    ASSERT_TRUE(game.started());
    game.write("start Level_Screen\nwait 1\nexpect scene Level_Screen\n");
    EXPECT_EQ(game.finish(), 1);
    EXPECT_NE(game.errors().find("quillopa: the trace could not be written: No space left on "
                                 "device"),
              std::string::npos)
        << game.errors();
}

#if defined(__SANITIZE_ADDRESS__)
#define OUTSIDE_RUNS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OUTSIDE_RUNS_SANITIZED 1
#endif
#endif

// A streamed script of a million taps on the first loading screen's more button (each asks for
// the more-games page: a trace line a tap) and no check at all: what the runner keeps for
// checks that might still come stays bounded, so memory stays flat however long it plays.
TEST(OutsideRuns, AMillionStreamedTapsStayUnderFortyMegabytes) {
#ifdef OUTSIDE_RUNS_SANITIZED
    GTEST_SKIP() << "the sanitizer's own memory would be measured";
#endif
    constexpr long kTaps = 1000000;
    constexpr long kMostKiB = 40 * 1024;
    Program game({"--headless", "--script", "-"}, "/dev/null");
    ASSERT_TRUE(game.started());
    game.write("start Loading_Ad_Screen\n");
    std::string block;
    for (int i = 0; i < 10000; ++i) block += "tap 870 500\n";
    for (long i = 0; i < kTaps / 10000; ++i) game.write(block);
    EXPECT_EQ(game.finish(), 0) << game.errors();
    EXPECT_LT(game.peakKiB(), kMostKiB);
    RecordProperty("peak_kib", std::to_string(game.peakKiB()));
}

}  // namespace
}  // namespace reliability
