// A small child's hands on the screen: a seeded random run of touches (up to five fingers, in
// any order, anywhere), taps and drags aimed at the running scene's own nodes, the back key,
// going to the background and back, banners appearing, and the clock running between events.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "tests/reliability/device.h"

namespace reliability {

constexpr int kFingers = 5;

// What a storm saw, for the test's messages.
struct StormStats {
    long events = 0;
    long frames = 0;
    long touches = 0;
    long aimedTaps = 0;
    long drags = 0;
    long backKeys = 0;
    long backgrounds = 0;
    long banners = 0;
};

class Storm {
  public:
    Storm(Device& device, uint64_t seed) : device_(device), rng_(seed) {}

    // One event of a random kind, then the clock advances by a random number of frames.
    void step();
    // Runs events until `events` have been sent, the game ends or the time runs out
    // (maxFrames, 0: no limit). After every frame `check` is called; it returns false to stop.
    template <class Check>
    void run(long events, long maxFrames, Check check) {
        check_ = [&check]() { return check(); };
        while (stats_.events < events && !device_.ended() && !stopped_ &&
               (maxFrames == 0 || stats_.frames < maxFrames))
            step();
        check_ = nullptr;
    }
    const StormStats& stats() const { return stats_; }
    // Whether a check asked the storm to stop.
    bool stopped() const { return stopped_; }

  private:
    // A point in view pixels: the centre of one of the scene's nodes, inside the window, on its
    // edge, or far outside.
    engine::Vec2 anyPoint();
    bool nodeCentre(engine::Vec2& out);
    engine::Vec2 insidePoint();
    engine::Vec2 edgePoint();
    engine::Vec2 farPoint();
    engine::Vec2 near(engine::Vec2 p, float spread);

    void randomTouch();
    void aimedTap();
    void drag();
    void clock();
    void advance(int frames);

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    float uniformF(float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    Device& device_;
    std::mt19937_64 rng_;
    std::function<bool()> check_;
    engine::Vec2 last_[kFingers];
    StormStats stats_;
    bool stopped_ = false;
};

// The base seed of this process: STORM_SEED when it is set ("random" picks one, the same for the
// whole process), else `fixed`.
uint64_t baseSeed(uint64_t fixed);
// The base seed mixed with a screen's name, so that every screen gets its own run.
uint64_t screenSeed(uint64_t base, const std::string& screen);
// STORM_EVENTS when it is set, else `fixed`.
long stormEvents(long fixed);

}  // namespace reliability
