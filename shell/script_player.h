// The game played by a script on a simulated clock, one command at a time, writing a trace of
// what the game did: the headless runner's core, shared by the desktop runner and the web page.
// It knows no window: a shot is drawn by the shooter its shell gives.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "app/ad_service.h"
#include "app/app_delegate.h"
#include "engine/director.h"
#include "shell/expectations.h"
#include "shell/recording_ads.h"
#include "shell/runner.h"
#include "shell/script.h"
#include "shell/trace.h"
#include "shell/tracing_audio.h"

namespace shell {

class ScriptPlayer {
  public:
    // Draws the director's current frame and writes it as a picture to file; false with a
    // message when it cannot.
    using Shooter = std::function<bool(engine::Director& director, const std::string& file,
                                       std::string& error)>;

    ScriptPlayer(const RunnerOptions& options, std::ostream& trace, std::ostream& errors,
                 Shooter shooter);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // The game's start-up with firstScreen (empty: the normal first screen); false, with the
    // message written, when that screen could not be made.
    bool start(const std::string& firstScreen);
    // Plays one command (a start command is done by start()).
    void run(const Command& cmd);
    // Writes the trace's last line, "done"; 0 when every expectation held, else 1.
    int finish();

    bool ended() const { return ended_; }
    bool failed() const { return failed_; }
    // False once a trace line could not be written, with what the system said.
    bool traceOk() const { return trace_.ok(); }
    const std::string& traceProblem() const { return trace_.why(); }
    engine::Director& director() { return director_; }

  private:
    template <typename Player>
    friend bool playMotion(const Command& cmd, Player& player);
    void frame();
    // What playMotion plays.
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    void wait(long frames);
    void setFinger(int finger) { finger_ = finger; }
    void backKey();
    void background();
    void foreground();
    void banner(int height) { ads_.setBannerHeight(height); }
    void fail(const Command& cmd, const std::string& message);

    const RunnerOptions& options_;
    std::ostream& errors_;
    Shooter shooter_;
    Trace trace_;
    TracingAudio audio_{trace_};
    RecordingAds ads_{trace_};
    app::AdProvider* previousAds_ = nullptr;
    // Made after the audio and the ads, so that the scenes it destroys can still call them.
    engine::Director director_;
    app::AppDelegate app_;
    Expectations expectations_;
    unsigned long long frames_ = 0;
    bool ended_ = false;
    bool failed_ = false;
    int finger_ = 0;
};

// A whole script played from a stream as the headless runner plays it, one command a step, so
// that a shell can spread the steps out (the web page plays a slice in each animation frame).
// A script that can be read again (a file, a string) is checked whole before anything runs, so
// that a malformed one runs nothing and every fault in it is reported; a stream that cannot go
// back (a pipe) plays as it arrives and stops at its first malformed or unreadable line.
class ScriptSession {
  public:
    ScriptSession(const RunnerOptions& options, std::istream& script, std::ostream& trace,
                  std::ostream& errors, ScriptPlayer::Shooter shooter);
    ~ScriptSession();
    ScriptSession(const ScriptSession&) = delete;
    ScriptSession& operator=(const ScriptSession&) = delete;

    // Plays the next command (the first step checks the script and starts the game); false once
    // the script is over.
    bool step();
    // runHeadless's exit code, once over.
    int exitCode() const { return exit_; }
    // Null before the game has started and when it could not.
    ScriptPlayer* player() { return player_.get(); }

  private:
    bool begin();
    bool traceWritten();
    void stop(int code);

    const RunnerOptions& options_;
    std::istream& in_;
    std::ostream& trace_;
    std::ostream& errors_;
    ScriptPlayer::Shooter shooter_;
    std::unique_ptr<ScriptReader> reader_;
    std::unique_ptr<ScriptPlayer> player_;
    bool begun_ = false;
    bool over_ = false;
    int exit_ = 0;
};

}  // namespace shell
