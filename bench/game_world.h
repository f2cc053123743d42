// The game as the headless runner sets it up (asset root, ad service, seeded random source,
// 1024 x 768 window), with no sound and no trace, for the benchmarks to drive frame by frame.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <unordered_set>

#include "app/ad_service.h"
#include "app/app_delegate.h"
#include "bench/allocations.h"
#include "engine/director.h"
#include "engine/render.h"
#include "shell/script.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1024, kHeight = 768;

// Where the game's pictures and the playthrough scripts are (set by the build).
std::string assetDir();
std::string playthroughPath(const std::string& relative);

class SoftwareTarget;

// The director's drawing while a game is timed frame by frame: each frame is handed to a
// software target (and its pixels written before the clock stops) or, without one, thrown
// away; the time the drawing took is noted.
class DrawClock : public engine::RenderBackend {
  public:
    explicit DrawClock(SoftwareTarget* target) : target_(target) {}
    void drawFrame(const engine::RenderQueue& queue, engine::Size designSize) override;
    void textureDestroyed(const engine::Texture* texture) override;
    // The drawing of the frame since the last reset (0 when none was drawn).
    double seconds() const { return seconds_; }
    // Whether a picture was drawn for the first time since the last reset.
    bool drewNewPicture() const { return newPicture_; }
    void reset() {
        seconds_ = 0;
        newPicture_ = false;
    }

  private:
    SoftwareTarget* target_;
    double seconds_ = 0;
    bool newPicture_ = false;
    std::unordered_set<uint64_t> drawn_;  // the pictures drawn so far
};

// What the frame probe hears of each frame.
struct FrameRecord {
    unsigned long long frame = 0;           // its number, from 1
    double seconds = 0;                     // the whole frame: input, actions, timers, drawing
    double drawSeconds = 0;                 // the backend's part of it (with a DrawClock attached)
    const engine::Scene* before = nullptr;  // running at its start
    const engine::Scene* after = nullptr;   // and at its end
    AllocationCount allocations;            // made during it
    bool input = false;                     // a touch or key was delivered in it
    bool fingerDown = false;                // a finger stays on the glass after it
    // Something began in it: an action started, a timer scheduled, a sound asked for, a node
    // made or gone, a picture decoded (ahead or when asked for), one still waiting to be decoded
    // ahead at its start, or one drawn for the first time.
    bool starts = false;
};

class GameWorld {
  public:
    // An empty firstScreen makes no screen: the caller runs its own scene.
    explicit GameWorld(const std::string& firstScreen);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    bool ok() const { return ok_; }
    engine::Director& director() { return director_; }

    // One frame of 1/60 s (no drawing unless a backend is attached). Once the frame limit is
    // reached, no more frames run.
    void frame();
    // Called after every frame.
    using FrameProbe = std::function<void(const FrameRecord&)>;
    void setFrameProbe(FrameProbe probe) { probe_ = std::move(probe); }
    // The last frame to run (0: no limit); play() stops after the command that reaches it.
    void setFrameLimit(unsigned long long frame) { limit_ = frame; }
    bool limitReached() const { return limit_ != 0 && frames_ >= limit_; }
    // Plays the script's touches, waits, keys and banner changes the way the runner does: one
    // frame for every touch event. Shots, expectations and the start command are skipped.
    void play(const shell::Script& script);
    void run(const shell::Command& command);
    double gameTime() const { return double(frames_) * kFrame; }
    // Draws every following frame through the clock (null: no drawing), as the game's loop
    // does; the clock must outlive the world or be detached first.
    void drawThrough(DrawClock* clock);

  private:
    template <typename Player>
    friend bool shell::playMotion(const shell::Command& cmd, Player& player);
    // What playMotion plays.
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    void wait(long frames) {
        for (long i = 0; i < frames; ++i) frame();
    }
    void setFinger(int finger) { finger_ = finger; }
    void backKey();
    void background();
    void foreground() { app_.applicationWillEnterForeground(); }
    void banner(int height) { ads_.setBannerHeight(height); }

    app::DesktopAds ads_;
    app::AdProvider* previousAds_ = nullptr;
    engine::Director director_;
    app::AppDelegate app_;
    unsigned long long frames_ = 0;
    unsigned long long limit_ = 0;
    FrameProbe probe_;
    DrawClock* clock_ = nullptr;
    bool input_ = false;     // the next frame delivers a touch or key
    std::set<int> fingers_;  // on the glass
    int finger_ = 0;
    bool ok_ = false;
};

// The script's lines up to and including the first one that starts with `until` (all of it
// when `until` is empty), parsed. Empty commands when the file or the line is missing.
shell::Script loadScriptPrefix(const std::string& path, const std::string& until);

}  // namespace bench
