/*
 * Plays a script against the game one simulated frame at a time and turns the outcome into an exit
 * code. runHeadless lets checkAhead read a seekable script through, then reads the first command
 * itself, because a start names the screen the launch needs. Runner wires the director to the
 * tracing audio, the recording ads and a fixed window size; its play launches the game and hands
 * the commands to run. Touches, waits and the back key advance the clock through frame, and expect
 * and absent look at the trace filled on the way.
 */
#include "shell/runner.h"

#include <SDL.h>

#include <memory>

#include "app/ad_service.h"
#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "shell/banner_strip.h"
#include "shell/expectations.h"
#include "shell/offscreen.h"
#include "shell/recording_ads.h"
#include "shell/script.h"
#include "shell/trace.h"
#include "shell/tracing_audio.h"

namespace shell {

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Runner {
  public:
    Runner(const RunnerOptions& options, std::ostream& traceOut, std::ostream& errors);
    ~Runner() { app::AdService::setProvider(previousAds_); }
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Plays the script from the reader, after its first command (null when it has none).
    int play(const std::string& firstScreen, const Command* first, ScriptReader& reader);

  private:
    void frame();
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    void run(const Command& cmd);
    void shot(const Command& cmd);
    void fail(const Command& cmd, const std::string& message);

    // Held by reference, so the options must outlive the runner.
    const RunnerOptions& options_;
    std::ostream& errors_;
    Trace trace_;
    TracingAudio audio_{trace_};
    RecordingAds ads_{trace_};
    // The provider found at the start; the destructor puts it back, as the global setting would
    // otherwise point at a destroyed ads_.
    app::AdProvider* previousAds_ = nullptr;
    // Made after the audio and the ads, so that the scenes it destroys can still call them.
    engine::Director director_;
    app::AppDelegate app_;
    // Made by the first shot, so a script without shots never sets up offscreen drawing.
    std::unique_ptr<Offscreen> offscreen_;
    Expectations expectations_;
    unsigned long long frames_ = 0;
    // Once set, frames, touches, the back key and trips to the background do nothing, while shot,
    // expect and absent still run.
    bool ended_ = false;
    // A failed command does not stop the script; it turns the final result into 1.
    bool failed_ = false;
    int finger_ = 0;
};

Runner::Runner(const RunnerOptions& options, std::ostream& traceOut, std::ostream& errors)
    : options_(options), errors_(errors), trace_(traceOut) {
    app::resetGlobals();  // a run is a launch of its own
    previousAds_ = app::AdService::provider();
    app::AdService::setProvider(&ads_);
    ads_.setBannerHeight(options.banner);

    director_.files().setAssetRoot(options.assets);
    director_.audio().setBackend(&audio_);
    if (options.seeded) director_.random().seed(options.seed);
    const engine::Size window(float(options.width), float(options.height));
    // The window size is a local, so the factory holds a copy and can be called after the
    // constructor returns.
    director_.setViewFactory(
        [window](const std::string& name) { return std::make_unique<engine::View>(name, window); });
    director_.setSceneStartedListener(
        [this](engine::Scene* scene) { trace_.write("scene " + app::screenName(scene)); });
    director_.setEndListener([this] {
        trace_.write("end");
        ended_ = true;
    });
    installBannerStrip(director_, ads_);
}

// A command from a played file is reported with both places, as in "main.txt:7 (intro.txt:12):
// ...".
void Runner::fail(const Command& cmd, const std::string& message) {
    errors_ << options_.scriptName << ":" << cmd.line;
    if (!cmd.playedFrom.empty()) errors_ << " (" << cmd.playedFrom << ")";
    errors_ << ": " << message << "\n";
    errors_.flush();
    failed_ = true;
}

// One frame of 1/60 s. No drawing: a shot draws when asked.
void Runner::frame() {
    if (ended_) return;
    ++frames_;
    // Set before the loop runs, so that what this frame traces bears its time: 1/60 s for the
    // first, 1.5 s for the 90th. Dividing the count avoids the rounding error that adding up 1/60
    // would gather.
    trace_.setTime(double(frames_) / 60.0);
    if (!director_.mainLoop(kFrame)) ended_ = true;
}

// The script's design point becomes a point of the window, as a real touch would arrive.
void Runner::touch(engine::TouchPhase phase, engine::Vec2 design) {
    if (ended_) return;
    const engine::View* view = director_.getView();
    const engine::Vec2 pixels = view ? view->designToView(design) : design;
    // The event waits in the queue for the frame that follows, so each touch costs a frame: a drag
    // of 10 moves takes 12.
    director_.events().queueTouch(phase, finger_, pixels);
    frame();
}

void Runner::shot(const Command& cmd) {
    if (!offscreen_) offscreen_ = std::make_unique<Offscreen>(options_.width, options_.height);
    if (!offscreen_->ok()) {
        fail(cmd, std::string("cannot draw offscreen: ") + SDL_GetError());
        return;
    }
    offscreen_->drawScene(director_);
    std::string error;
    if (!writePng(cmd.text, offscreen_->width(), offscreen_->height(), offscreen_->pixels(), error))
        fail(cmd, error);
}

void Runner::run(const Command& cmd) {
    std::string why;
    if (shell::playTouches(cmd,
                           [this](engine::TouchPhase phase, engine::Vec2 at) { touch(phase, at); }))
        return;
    switch (cmd.kind) {
        case CommandKind::Start:
            break;  // done by the start-up
        case CommandKind::Wait:
            // Testing ended_ here cuts a long wait short when the game ends during it.
            for (long i = 0; i < cmd.frames && !ended_; ++i) frame();
            break;
        case CommandKind::Finger:
            finger_ = cmd.count;
            break;
        case CommandKind::KeyBack:
            if (ended_) break;
            director_.events().queueKeyReleased(engine::KeyCode::Back);
            frame();
            break;
        case CommandKind::Background:
            if (ended_) break;
            // The app is told before the device pauses, and on the way back the device resumes
            // before the app is told, so both callbacks run with the device on. No frame passes in
            // either case.
            app_.applicationDidEnterBackground();
            audio_.pauseDevice();
            director_.events().cancelAllTouches();
            break;
        case CommandKind::Foreground:
            if (ended_) break;
            audio_.resumeDevice();
            app_.applicationWillEnterForeground();
            break;
        case CommandKind::Banner:
            ads_.setBannerHeight(cmd.count);
            break;
        case CommandKind::Shot:
            shot(cmd);
            break;
        case CommandKind::Expect:
            if (!expectations_.expect(trace_, cmd.text, why)) fail(cmd, why);
            break;
        case CommandKind::Absent:
            if (!expectations_.absent(trace_, cmd.text, why)) fail(cmd, why);
            break;
        case CommandKind::Down:
        case CommandKind::Move:
        case CommandKind::Up:
        case CommandKind::Tap:
        case CommandKind::Drag:
        case CommandKind::Rub:
            break;  // played above
        case CommandKind::Play:
            // The played file's commands follow; its praise is drawn as in its own run.
            if (options_.seeded) director_.random().seed(options_.seed);
            break;
    }
}

int Runner::play(const std::string& firstScreen, const Command* first, ScriptReader& reader) {
    if (const std::string problem = app::assetFolderProblem(options_.assets); !problem.empty()) {
        errors_ << "quillopa: " << problem << "\n";
        return 1;
    }
    app_.initSurfaceAttributes();
    if (!app_.applicationDidFinishLaunching(firstScreen)) {
        errors_ << options_.scriptName << ": the first screen '"
                << (firstScreen.empty() ? app::kFirstScreen : firstScreen)
                << "' could not be made\n";
        return 1;
    }
    // This command was read before the launch to see whether it was a start; it runs here to keep
    // its place.
    if (first) run(*first);
    Command cmd;
    ScriptError error;
    for (ScriptReader::Result r; (r = reader.next(cmd, error)) != ScriptReader::Result::End;) {
        if (r == ScriptReader::Result::Error) {
            // What came before has played; the rest is not read.
            errors_ << options_.scriptName << ":" << error.line << ": " << error.message << "\n";
            // A malformed line outweighs expectations that failed before it: the result is 2, not
            // 1.
            return 2;
        }
        run(cmd);
    }
    // Written once the script has been read to its end, even if expectations failed; a failed
    // launch or a malformed line returns before it.
    trace_.write("done");
    return failed_ ? 1 : 0;
}

// A script that can be read again (a file) is checked whole before anything runs, so that a
// malformed one runs nothing and every fault in it is reported; true when it holds none. A
// stream that cannot go back (a pipe, a terminal) is not checked ahead: it plays as it arrives.
bool checkAhead(const RunnerOptions& options, std::istream& in, std::ostream& errors) {
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1)) {
        // Error flags are dropped, since the reader that comes next would get nothing from a
        // failed stream.
        in.clear();
        return true;
    }
    ScriptReader reader(in, options.scriptFolder);
    Command cmd;
    ScriptError error;
    bool ok = true;
    for (ScriptReader::Result r; (r = reader.next(cmd, error)) != ScriptReader::Result::End;) {
        // Goes on past an error to find the later ones; when reading cannot continue, next returns
        // End and the loop stops.
        if (r != ScriptReader::Result::Error) continue;
        errors << options.scriptName << ":" << error.line << ": " << error.message << "\n";
        ok = false;
    }
    if (!ok) return false;
    // Reading to the end also set the fail flag, with which seekg would do nothing, so the state
    // is cleared first. Files named by play lines need no rewinding: the next reader opens them
    // anew.
    in.clear();
    in.seekg(start);
    if (!in) {
        errors << options.scriptName << ": the script could not be read again\n";
        return false;
    }
    return true;
}

}  // namespace

int runHeadless(const RunnerOptions& options, std::istream& in, std::ostream& trace,
                std::ostream& errors) {
    if (!checkAhead(options, in, errors)) return 2;
    ScriptReader reader(in, options.scriptFolder);
    Command first;
    ScriptError error;
    const ScriptReader::Result r = reader.next(first, error);
    if (r == ScriptReader::Result::Error) {
        errors << options.scriptName << ":" << error.line << ": " << error.message << "\n";
        return 2;
    }
    // An empty script is allowed: the game launches on its normal first screen and no command
    // runs.
    const bool hasFirst = r == ScriptReader::Result::Command;
    const bool starts = hasFirst && first.kind == CommandKind::Start;
    const std::string screen = starts ? first.text : "";
    // Parsing does not look screen names up, so an unknown one is caught here, before a Runner
    // exists and the globals are reset.
    if (starts && !app::ScreenRegistry::has(screen)) {
        errors << options.scriptName << ":" << first.line << ": no screen named '" << screen
               << "'\n";
        return 2;
    }
    Runner runner(options, trace, errors);
    return runner.play(screen, hasFirst && !starts ? &first : nullptr, reader);
}

}  // namespace shell
