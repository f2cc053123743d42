#include "shell/desktop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "shell/banner_strip.h"
#include "shell/typed_text.h"

namespace shell {

namespace {
// A frame that took longer than this (a stall, a debugger) advances the game by this much only.
constexpr double kLongestStep = 0.25;

double now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}
}  // namespace

Desktop::SdlLibrary::SdlLibrary() {
    // Mouse clicks stay mouse clicks; touches come as fingers (and their mouse copies are skipped).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!started) error = std::string("cannot start SDL: ") + SDL_GetError();
}

Desktop::SdlLibrary::~SdlLibrary() {
    if (started) SDL_Quit();
}

Desktop::Desktop(const DesktopOptions& options)
    : options_(options), error_(sdl_.error), window_(options.window) {
    engine::Files files;
    files.setAssetRoot(options.assets);
    // No sound device means silence, not an error.
    audio_ = std::make_unique<SdlAudio>(files, options.mute);

    previousAds_ = app::AdService::provider();
    ads_.setBannerHeight(options.banner);
    app::AdService::setProvider(&ads_);

    director_ = std::make_unique<engine::Director>();
    director_->files().setAssetRoot(options.assets);
    director_->audio().setBackend(audio_.get());
    director_->setViewFactory([this](const std::string& name) {
        std::unique_ptr<engine::View> view = window_.open(name);
        if (view) director_->setRenderBackend(window_.backend());
        return view;
    });
    window_.setBackgroundHandler([this](bool toBackground) { goBackground(toBackground); });
    installBannerStrip(*director_, ads_);
}

Desktop::~Desktop() {
    app::AdService::setProvider(previousAds_);
    director_.reset();
    window_.setBackgroundHandler(nullptr);
    audio_.reset();
    // The window's renderer, then SDL itself, go with the members.
}

bool Desktop::start(const std::string& firstScreen) {
    if (!sdl_.started) return false;
    assetProblem_ = app::assetFolderProblem(options_.assets);
    if (!assetProblem_.empty()) {
        error_ = assetProblem_;
        return false;
    }
    app_.initSurfaceAttributes();
    const bool started = app_.applicationDidFinishLaunching(firstScreen);
    if (!window_.isOpen()) {
        error_ = window_.error().empty() ? "the window did not open" : window_.error();
        return false;
    }
    if (!started) {
        error_ = "the first screen '" +
                 (firstScreen.empty() ? std::string(app::kFirstScreen) : firstScreen) +
                 "' could not be made";
        return false;
    }
    return true;
}

// As a phone does: the frame loop stops, and the sound device is paused until the app is back.
void Desktop::goBackground(bool toBackground) {
    if (toBackground) {
        app_.applicationDidEnterBackground();
        audio_->pauseDevice();
        director_->events().cancelAllTouches();
    } else {
        audio_->resumeDevice();
        app_.applicationWillEnterForeground();
    }
}

bool Desktop::step(double dt) {
    if (!window_.handleEvents(*director_)) return false;
    const bool drawing = director_->isAnimating();
    if (!director_->mainLoop(dt)) return false;
    if (drawing) window_.present();
    return !director_->isEnded();
}

void Desktop::updateStats(double dt, double busySeconds) {
    if (!options_.showFps) return;
    ++statFrames_;
    statSeconds_ += dt;
    statBusy_ += busySeconds;
    if (statSeconds_ < 1.0) return;
    char text[128];
    const SdlRenderBackend* backend = window_.backend();
    std::snprintf(text, sizeof text, "%.1f fps  %.2f ms/frame  %zu quads (%d copies, %d meshes)",
                  statFrames_ / statSeconds_, 1000.0 * statBusy_ / statFrames_,
                  director_->lastFrame().quads().size(),
                  backend ? backend->lastFrameStats().copies : 0,
                  backend ? backend->lastFrameStats().geometry : 0);
    window_.setStatus(text);
    statFrames_ = 0;
    statSeconds_ = statBusy_ = 0;
}

void Desktop::run() {
    double last = now();
    double deadline = last;
    for (;;) {
        const double begin = now();
        const double dt = std::clamp(begin - last, 0.0, kLongestStep);
        last = begin;
        if (!step(dt)) break;
        updateStats(dt, now() - begin);

        if (!director_->isAnimating()) {
            // In the background: sleep until something happens.
            SDL_WaitEventTimeout(nullptr, 100);
            deadline = last = now();
            continue;
        }
        const double interval = director_->getAnimationInterval();
        deadline += interval;
        const double t = now();
        if (t < deadline) {
            SDL_Delay(Uint32((deadline - t) * 1000.0));
        } else if (t - deadline > interval) {
            deadline = t;  // fell behind: no burst of frames to catch up
        }
    }
}

int runDesktop(const DesktopOptions& options, std::ostream& errors) {
    Desktop desktop(options);
    if (!desktop.start()) {
        errors << "quillopa: " << printable(desktop.error()) << "\n";  // it may quote --assets
        // Where the game would be, a message a parent can read.
        if (!desktop.assetProblem().empty()) {
            const std::string text =
                "The game cannot find its pictures and sounds: " + desktop.assetProblem() +
                ".\n\nInstalling the game again should bring them back.";
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "quillopa", text.c_str(), nullptr);
        }
        return 1;
    }
    desktop.run();
    return 0;
}

}  // namespace shell
