// A phone in the test process: the game started through its own start-up handler on a 1024 x 768
// window, with an audio player that records what plays and the desktop's ad service, whose
// banner height the test can change at any time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ad_service.h"
#include "app/app_delegate.h"
#include "engine/audio.h"
#include "engine/director.h"
#include "engine/render.h"
#include "support/recording_audio.h"

namespace reliability {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// Plays nothing; keeps the effects that loop until they are stopped, and counts the rest.
using testing_support::RecordingAudio;

// Takes every frame's quads and draws nothing, so that every node's drawing code runs.
class NullRenderer : public engine::RenderBackend {
  public:
    void drawFrame(const engine::RenderQueue& queue, engine::Size) override {
        quads_ += queue.quads().size();
    }

  private:
    unsigned long long quads_ = 0;
};

struct DeviceOptions {
    std::string assets;                     // asset root; empty: the game's own assets
    uint32_t gameSeed = 1;                  // the game's random source
    bool drawFrames = true;                 // hand every frame to a renderer that draws nothing
    engine::AudioBackend* audio = nullptr;  // another audio backend (not owned); null: recording
    // Runs on the new director before the game starts on it.
    std::function<void(engine::Director&)> beforeLaunch;
};

class Device {
  public:
    // Starts the game with the registered screen `screen` first.
    Device(const std::string& screen, const DeviceOptions& options = {});
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    bool started() const { return started_; }
    engine::Director& director() { return *director_; }
    RecordingAudio& audio() { return audio_; }
    app::DesktopAds& ads() { return ads_; }

    // One frame of 1/60 s; false once the game has ended.
    bool frame();
    void frames(int n);
    bool ended() const { return director_->isEnded(); }

    void touch(engine::TouchPhase phase, int finger, engine::Vec2 viewPixels);
    void backKey();
    void background();
    void foreground();
    bool inBackground() const { return background_; }

    // The running screen's class name.
    std::string screen() const;
    // Every screen that started running since the device was made.
    const std::set<std::string>& visited() const { return visited_; }
    // Every screen that started, with the frame it started in (0: the launch), in order.
    const std::vector<std::pair<uint64_t, std::string>>& starts() const { return starts_; }

    // Replaces whatever runs by an empty scene and runs frames until it is the one running and
    // nothing is left of the old one (a pending timer of the old scene may ask for its own
    // replacement in the same frame, and wins: then it is replaced again). False when the empty
    // scene never got to run.
    bool clearToEmptyScene();

  private:
    RecordingAudio audio_;
    app::DesktopAds ads_;
    app::AdProvider* previousAds_ = nullptr;
    NullRenderer renderer_;
    // Made after the audio and the ads and destroyed first, so that the scenes it destroys can
    // still call them.
    std::unique_ptr<engine::Director> director_;
    app::AppDelegate app_;
    bool started_ = false;
    bool background_ = false;
    std::set<std::string> visited_;
    std::vector<std::pair<uint64_t, std::string>> starts_;
};

// The exit popups open (not yet closed by their buttons) under root.
int openPopups(const engine::Node* root);
// open_check must say whether the exit popup is up, and there is never more than one; false
// with the reason when not.
bool popupsAgree(Device& device, std::string& failure);

}  // namespace reliability
