/*
 * Runs the game on the browser's animation frames. The constructor ties a director to the canvas,
 * sound, ads and page input; start() launches the app, and the canvas opens when the director
 * needs a view; tick() then paces, sizes, runs and times one frame. A hidden page and a turned
 * tablet merge into one away state that holds both game and sound. Once ended_ is set, frames and
 * away changes are ignored.
 */
#include "web/game.h"

#include <emscripten.h>

#include <algorithm>

#include "app/screen_registry.h"

namespace web {

namespace {
// A frame that took longer than this (the tab was throttled) advances the game by this much only.
constexpr double kLongestStep = 0.25;
// Animation frames that come sooner than the frame interval less this wait for the next one.
constexpr double kPacingSlack = 0.002;
}  // namespace

// --- sound for the page and the trace ------------------------------------------------------

void WebGame::TeeAudio::playMusic(const std::string& f, bool loop) {
    a_.playMusic(f, loop);
    if (b_) b_->playMusic(f, loop);
}
void WebGame::TeeAudio::stopMusic() {
    a_.stopMusic();
    if (b_) b_->stopMusic();
}
void WebGame::TeeAudio::setMusicVolume(float v) {
    // Volume changes go to the page's sound only; b_, which is null without a trace, is not told.
    a_.setMusicVolume(v);
}
void WebGame::TeeAudio::setEffectsVolume(float v) {
    a_.setEffectsVolume(v);
}
unsigned WebGame::TeeAudio::playEffect(const std::string& f, bool loop, float pitch, float pan,
                                       float gain) {
    // The page's ids go to the game; the trace keeps its own.
    const unsigned id = a_.playEffect(f, loop, pitch, pan, gain);
    if (b_) b_->playEffect(f, loop, pitch, pan, gain);
    return id;
}
void WebGame::TeeAudio::pauseEffect(unsigned id) {
    a_.pauseEffect(id);
    if (b_) b_->pauseEffect(id);
}
void WebGame::TeeAudio::resumeEffect(unsigned id) {
    a_.resumeEffect(id);
    if (b_) b_->resumeEffect(id);
}
void WebGame::TeeAudio::stopEffect(unsigned id) {
    a_.stopEffect(id);
    if (b_) b_->stopEffect(id);
}
void WebGame::TeeAudio::stopAllEffects() {
    a_.stopAllEffects();
    if (b_) b_->stopAllEffects();
}
void WebGame::TeeAudio::pauseDevice() {
    a_.pauseDevice();
    if (b_) b_->pauseDevice();
}
void WebGame::TeeAudio::resumeDevice() {
    a_.resumeDevice();
    if (b_) b_->resumeDevice();
}

// --- the game ------------------------------------------------------------------------------

namespace {
// sound_ is built before the director exists, so it gets its own Files with the same root.
engine::Files assetFiles() {
    engine::Files files;
    files.setAssetRoot("/assets");
    return files;
}
}  // namespace

WebGame::WebGame(const GameOptions& options)
    : options_(options),
      sound_(assetFiles(), options.muted),
      audio_(sound_, options.trace ? &tracing_ : nullptr) {
    previousAds_ = app::AdService::provider();
    app::AdService::setProvider(options.trace ? &tracedAds_ : &quietAds_);
    director_ = std::make_unique<engine::Director>();
    director_->files().setAssetRoot("/assets");
    director_->audio().setBackend(&audio_);
    if (options.seeded) director_->random().seed(options.seed);
    director_->setViewFactory([this](const std::string& name) -> std::unique_ptr<engine::View> {
        // The context is made only when a view is asked for, because it needs the surface
        // attributes that start() has the app set first. A later view reuses the open canvas.
        if (!canvas_.open(director_->getSurfaceAttributes())) return nullptr;
        director_->setRenderBackend(canvas_.backend());
        return std::make_unique<engine::View>(name, canvas_.pixelSize());
    });
    if (options.trace) {
        director_->setSceneStartedListener(
            [this](engine::Scene* scene) { trace_.write("scene " + app::screenName(scene)); });
    }
    director_->setEndListener([this] {
        if (options_.trace) trace_.write("end");
        ended_ = true;
    });
    input_ = std::make_unique<PageInput>(*director_, canvas_);
    input_->setBackgroundHandler([this](bool hidden) {
        hidden_ = hidden;
        updateAway();
    });
}

WebGame::~WebGame() {
    // The input refers to the director, so it goes first. The old ad provider returns last, so
    // scenes being destroyed still reach this object's ads.
    input_.reset();
    director_.reset();
    app::AdService::setProvider(previousAds_);
}

bool WebGame::start() {
    app_.initSurfaceAttributes();
    const bool started = app_.applicationDidFinishLaunching(options_.firstScreen);
    // Checked before started, so that a missing context gets the more exact message.
    if (!canvas_.isOpen()) {
        showProblem("This browser cannot draw the game (WebGL is missing or switched off).");
        return false;
    }
    if (!started) {
        showProblem("The game could not start.");
        return false;
    }
    return true;
}

// As a phone does: the frame loop stops, and the sound is held until the page is back.
void WebGame::goBackground(bool toBackground) {
    if (toBackground) {
        app_.applicationDidEnterBackground();
        audio_.pauseDevice();
        // A finger lifted while the page is away may never be reported, so no touch is left held.
        director_->events().cancelAllTouches();
    } else {
        audio_.resumeDevice();
        app_.applicationWillEnterForeground();
        // Makes the next tick() restart its clock, so the time away is not played.
        last_ = -1;
    }
}

void WebGame::setTurnedAway(bool turned) {
    turned_ = turned;
    updateAway();
}

void WebGame::updateAway() {
    // Either reason is enough: if a hidden page is shown again while the tablet is still turned,
    // away stays true and goBackground() is not called.
    const bool away = hidden_ || turned_;
    if (away == away_ || ended_) return;
    away_ = away;
    goBackground(away);
}

void WebGame::resetStats() {
    // Kept because tick() records the first frame only once, while this is negative.
    const double first = stats_.firstFrameSeconds;
    stats_ = Stats();
    stats_.firstFrameSeconds = first;
}

void WebGame::tick() {
    if (ended_) return;
    const double now = pageSeconds();
    // The first tick passes the pacing test and advances the game by exactly one interval.
    if (last_ < 0) last_ = now - director_->getAnimationInterval();
    // With an interval of 1/60 s the limit is about 14.7 ms: on a 120 Hz display a tick after 8.3
    // ms returns, and the next, at 16.7 ms, runs. last_ stays put on a skipped tick, so its time
    // is not lost.
    if (now - last_ < director_->getAnimationInterval() - kPacingSlack) return;
    const double dt = std::clamp(now - last_, 0.0, kLongestStep);
    last_ = now;

    if (canvas_.followPageSize()) {
        if (engine::View* view = director_->getView()) view->setFrameSize(canvas_.pixelSize());
    }
    // Set anew for each frame, since backend() turns null when the context is lost and comes back
    // later.
    director_->setRenderBackend(canvas_.backend());
    // last_ has already moved on, so time spent not animating does not pile up into a long step.
    if (!director_->isAnimating()) return;
    if (options_.trace) trace_.setTime(director_->getTime() + dt);
    director_->mainLoop(dt);
    const double busy = pageSeconds() - now;
    ++stats_.frames;
    stats_.busySeconds += busy;
    stats_.busiest = std::max(stats_.busiest, busy);
    if (stats_.firstFrameSeconds < 0 && canvas_.backend()) {
        stats_.firstFrameSeconds = pageSeconds();
        firstFrameDrawn();
    }
    if (director_->isEnded()) {
        ended_ = true;
        // Goes to sound_ and not audio_, so the trace does not see this pause.
        sound_.pauseDevice();  // the game is over: its sound too
        EM_ASM({
            if (window.quillopaEnded) window.quillopaEnded();
        });
    }
}

}  // namespace web
