// The game as the headless runner sets it up (asset root, ad service, seeded random source,
// 1024 x 768 window), with no sound and no trace, for the benchmarks to drive frame by frame.
#pragma once

#include <string>

#include "app/ad_service.h"
#include "app/app_delegate.h"
#include "engine/director.h"
#include "shell/script.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1024, kHeight = 768;

// Where the game's pictures and the playthrough scripts are (set by the build).
std::string assetDir();
std::string playthroughPath(const std::string& relative);

class GameWorld {
  public:
    // An empty firstScreen makes no screen: the caller runs its own scene.
    explicit GameWorld(const std::string& firstScreen);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    bool ok() const { return ok_; }
    engine::Director& director() { return director_; }

    // One frame of 1/60 s (no drawing unless a backend is attached).
    void frame();
    // Plays the script's touches, waits, keys and banner changes the way the runner does: one
    // frame for every touch event. Shots, expectations and the start command are skipped.
    void play(const shell::Script& script);
    void run(const shell::Command& command);
    double gameTime() const { return double(frames_) * kFrame; }

  private:
    void touch(engine::TouchPhase phase, engine::Vec2 design);

    app::DesktopAds ads_;
    app::AdProvider* previousAds_ = nullptr;
    engine::Director director_;
    app::AppDelegate app_;
    unsigned long long frames_ = 0;
    int finger_ = 0;
    bool ok_ = false;
};

// The script's lines up to and including the first one that starts with `until` (all of it
// when `until` is empty), parsed. Empty commands when the file or the line is missing.
shell::Script loadScriptPrefix(const std::string& path, const std::string& until);

}  // namespace bench
