#include "shell/script_player.h"

#include <memory>

#include "app/app_delegate.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "shell/banner_strip.h"
#include "shell/typed_text.h"

namespace shell {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// One line of a message. What a script or its reader typed may be quoted in it, so its control
// characters are shown escaped rather than sent to the terminal.
void say(std::ostream& errors, const std::string& line) {
    errors << printable(line) << '\n';
    errors.flush();
}

// A malformed or unreadable line of the script, as "NAME:LINE: message".
void sayError(std::ostream& errors, const RunnerOptions& options, const ScriptError& error) {
    say(errors, options.scriptName + ":" + std::to_string(error.line) + ": " + error.message);
}

}  // namespace

// Keeps references to the options and the error stream, so both must outlive the player. The
// listeners set here capture this, which is one reason the player cannot be copied.
ScriptPlayer::ScriptPlayer(const RunnerOptions& options, std::ostream& traceOut,
                           std::ostream& errors, Shooter shooter)
    : options_(options), errors_(errors), shooter_(std::move(shooter)), trace_(traceOut) {
    app::resetGlobals();  // a run is a launch of its own
    // Saved before the recording provider takes its place, because the provider is shared by the
    // whole process and the destructor has to put the old one back.
    previousAds_ = app::AdService::provider();
    app::AdService::setProvider(&ads_);
    ads_.setBannerHeight(options.banner);

    director_.files().setAssetRoot(options.assets);
    director_.audio().setBackend(&audio_);
    if (options.seeded) director_.random().seed(options.seed);
    const engine::Size window(float(options.width), float(options.height));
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

// The body runs before the members are destroyed, so the provider no longer points at ads_ by the
// time ads_ goes.
ScriptPlayer::~ScriptPlayer() {
    app::AdService::setProvider(previousAds_);
}

void ScriptPlayer::fail(const Command& cmd, const std::string& message) {
    std::string where = options_.scriptName + ":" + std::to_string(cmd.line);
    if (!cmd.playedFrom.empty()) where += " (" + cmd.playedFrom + ")";
    say(errors_, where + ": " + message);
    failed_ = true;
}

bool ScriptPlayer::start(const std::string& firstScreen) {
    app_.initSurfaceAttributes();
    if (app_.applicationDidFinishLaunching(firstScreen)) return true;
    say(errors_, options_.scriptName + ": the first screen '" +
                     (firstScreen.empty() ? std::string(app::kFirstScreen) : firstScreen) +
                     "' could not be made");
    return false;
}

int ScriptPlayer::finish() {
    trace_.write("done");
    return failed_ ? 1 : 0;
}

// One frame of 1/60 s. No drawing: a shot draws when asked.
void ScriptPlayer::frame() {
    if (ended_ || !trace_.ok()) return;  // nothing more to play, or nobody to see it
    ++frames_;
    trace_.setTime(double(frames_) / 60.0);
    if (!director_.mainLoop(kFrame)) ended_ = true;
}

// The script's design point becomes a point of the window, as a real touch would arrive.
void ScriptPlayer::touch(engine::TouchPhase phase, engine::Vec2 design) {
    if (ended_) return;
    const engine::View* view = director_.getView();
    // With no view yet, the point is queued unconverted.
    const engine::Vec2 pixels = view ? view->designToView(design) : design;
    director_.events().queueTouch(phase, finger_, pixels);
    // Each touch takes one frame of its own, so a press and a release never fall into the same
    // frame.
    frame();
}

void ScriptPlayer::wait(long frames) {
    for (long i = 0; i < frames && !ended_ && trace_.ok(); ++i) frame();
}

void ScriptPlayer::backKey() {
    if (ended_) return;
    director_.events().queueKeyReleased(engine::KeyCode::Back);
    frame();
}

// Runs no frame, so the clock stands still. foreground() undoes the steps in the opposite order:
// the device resumes before the app is told.
void ScriptPlayer::background() {
    if (ended_) return;
    app_.applicationDidEnterBackground();
    audio_.pauseDevice();
    director_.events().cancelAllTouches();
}

void ScriptPlayer::foreground() {
    if (ended_) return;
    audio_.resumeDevice();
    app_.applicationWillEnterForeground();
}

void ScriptPlayer::run(const Command& cmd) {
    std::string why;
    if (playMotion(cmd, *this)) return;
    switch (cmd.kind) {
        case CommandKind::Start:
            break;  // done by start()
        case CommandKind::Shot:
            if (!shooter_ || !shooter_(director_, cmd.text, why)) fail(cmd, why);
            break;
        case CommandKind::Expect:
            if (!expectations_.expect(trace_, cmd.text, why)) fail(cmd, why);
            // No later check looks before the match.
            trace_.forgetBefore(expectations_.firstNeeded());
            break;
        case CommandKind::Absent:
            if (!expectations_.absent(trace_, cmd.text, why)) fail(cmd, why);
            break;
        case CommandKind::Play:
            // The played file's commands follow; its praise is drawn as in its own run.
            if (options_.seeded) director_.random().seed(options_.seed);
            break;
        default:
            break;  // played above
    }
}

// --- a whole script ---------------------------------------------------------------------------

namespace {

// Checks a script that can be read again whole; true when it holds no fault (or cannot go back).
bool checkAhead(const RunnerOptions& options, std::istream& in, std::ostream& errors) {
    const std::istream::pos_type start = in.tellg();
    if (start == std::istream::pos_type(-1)) {
        in.clear();
        return true;
    }
    ScriptReader reader(in, options.scriptFolder);
    Command cmd;
    ScriptError error;
    bool ok = true;
    for (ScriptReader::Result r; (r = reader.next(cmd, error)) != ScriptReader::Result::End;) {
        if (r != ScriptReader::Result::Error) continue;
        sayError(errors, options, error);
        ok = false;
    }
    if (!ok) return false;
    in.clear();
    in.seekg(start);
    if (!in) {
        say(errors, options.scriptName + ": the script could not be read again");
        return false;
    }
    return true;
}

}  // namespace

ScriptSession::ScriptSession(const RunnerOptions& options, std::istream& script,
                             std::ostream& trace, std::ostream& errors,
                             ScriptPlayer::Shooter shooter)
    : options_(options),
      in_(script),
      trace_(trace),
      errors_(errors),
      shooter_(std::move(shooter)) {}

ScriptSession::~ScriptSession() = default;

// Codes used here: 2 for a script that cannot be read or names an unknown screen, 1 for a game
// that cannot start; otherwise the code comes from finish().
void ScriptSession::stop(int code) {
    over_ = true;
    exit_ = code;
}

// Checks the script, reads its first command and starts the game on its screen.
bool ScriptSession::begin() {
    if (!checkAhead(options_, in_, errors_)) {
        stop(2);
        return false;
    }
    reader_ = std::make_unique<ScriptReader>(in_, options_.scriptFolder);
    Command first;
    ScriptError error;
    const ScriptReader::Result r = reader_->next(first, error);
    if (r == ScriptReader::Result::Error) {
        sayError(errors_, options_, error);
        stop(2);
        return false;
    }
    const bool hasFirst = r == ScriptReader::Result::Command;
    const bool starts = hasFirst && first.kind == CommandKind::Start;
    const std::string screen = starts ? first.text : "";
    if (starts && !app::ScreenRegistry::has(screen)) {
        say(errors_, options_.scriptName + ":" + std::to_string(first.line) +
                         ": no screen named '" + screen + "'");
        stop(2);
        return false;
    }
    if (const std::string problem = app::assetFolderProblem(options_.assets); !problem.empty()) {
        say(errors_, "quillopa: " + problem);
        stop(1);
        return false;
    }
    player_ = std::make_unique<ScriptPlayer>(options_, trace_, errors_, shooter_);
    if (!player_->start(screen)) {
        stop(1);
        return false;
    }
    if (hasFirst && !starts) player_->run(first);
    return traceWritten();
}

// A trace that cannot be written ends the run as a failure: nobody would see what it shows.
bool ScriptSession::traceWritten() {
    if (player_->traceOk()) return true;
    say(errors_, "quillopa: the trace could not be written: " + player_->traceProblem());
    stop(1);
    return false;
}

bool ScriptSession::step() {
    if (over_) return false;
    if (!begun_) {
        begun_ = true;
        return begin();
    }
    Command cmd;
    ScriptError error;
    const ScriptReader::Result r = reader_->next(cmd, error);
    if (r == ScriptReader::Result::Error) {
        // What came before has played; the rest is not read.
        sayError(errors_, options_, error);
        stop(2);
        return false;
    }
    if (r == ScriptReader::Result::End) {
        const int code = player_->finish();
        if (traceWritten()) stop(code);
        return false;
    }
    player_->run(cmd);
    return traceWritten();
}

}  // namespace shell
