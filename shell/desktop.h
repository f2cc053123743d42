// The game in a window: SDL, the window, the mixer, the desktop's ads and the director, put
// together and run at the director's frame interval.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "app/ad_service.h"
#include "app/app_delegate.h"
#include "engine/director.h"
#include "shell/sdl_audio.h"
#include "shell/window.h"

namespace shell {

struct DesktopOptions {
    WindowOptions window;
    bool mute = false;
    bool showFps = false;
    int banner = 0;  // banner height in device pixels
    std::string assets;
};

class Desktop {
  public:
    explicit Desktop(const DesktopOptions& options);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // SDL's video could be started (else error()).
    bool ok() const { return sdl_.started; }
    const std::string& error() const { return error_; }

    // The game's start-up, which opens the window; false when the asset folder is not the
    // game's, or the window or the first screen could not be made. firstScreen empty: the normal
    // first screen.
    bool start(const std::string& firstScreen = "");
    // Set when start() found the asset folder unusable: what is wrong with it.
    const std::string& assetProblem() const { return assetProblem_; }
    // One pass of the loop: the window's events, one frame of dt seconds, the picture shown.
    // False once the window is closed or the game has ended.
    bool step(double dt);
    // Runs steps at the director's frame interval until the game ends or the window closes.
    void run();

    engine::Director& director() { return *director_; }
    GameWindow& window() { return window_; }
    SdlAudio& audio() { return *audio_; }
    app::DesktopAds& ads() { return ads_; }

  private:
    void goBackground(bool toBackground);
    void updateStats(double dt, double busySeconds);

    // SDL's video and events, started first and shut down last.
    struct SdlLibrary {
        SdlLibrary();
        ~SdlLibrary();
        bool started = false;
        std::string error;
    };

    SdlLibrary sdl_;
    DesktopOptions options_;
    std::string error_;
    std::string assetProblem_;
    // Destroyed in reverse: the director (and the scenes it destroys) first, SDL last.
    std::unique_ptr<SdlAudio> audio_;
    app::DesktopAds ads_;
    app::AdProvider* previousAds_ = nullptr;
    GameWindow window_;
    std::unique_ptr<engine::Director> director_;
    app::AppDelegate app_;
    // Frame statistics for --fps.
    int statFrames_ = 0;
    double statSeconds_ = 0, statBusy_ = 0;
};

// Opens the window and plays until it is closed or the game ends; returns the exit code.
int runDesktop(const DesktopOptions& options, std::ostream& errors);

}  // namespace shell
