// The game's program run from outside, as a person or another program would: a script through a
// pipe that stays open, scripts that are no scripts, and asset folders that are not the game's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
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

// The program running with pipes to its standard input, output and error.
class Program {
  public:
    explicit Program(const std::vector<std::string>& args) {
        signal(SIGPIPE, SIG_IGN);  // a program that has ended fails a write, not the test
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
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
        ASSERT_EQ(::write(in_, text.data(), text.size()), ssize_t(text.size()));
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
        while (readSome(out_, output_)) {
        }
        while (readSome(err_, errors_)) {
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return code_;
    }
    const std::string& output() const { return output_; }
    const std::string& errors() const { return errors_; }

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
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(args.back());
        Program game(args);
        ASSERT_TRUE(game.started());
        EXPECT_EQ(game.finish(), c.code);
        EXPECT_NE(game.errors().find(c.error), std::string::npos) << game.errors();
        EXPECT_EQ(game.output().find("done"), std::string::npos) << game.output();
    }
    fs::remove_all(top);
}

}  // namespace
}  // namespace reliability
