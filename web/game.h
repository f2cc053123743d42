// The game in the page, played with fingers or the mouse: the page's canvas, input, sound and
// clock around the director, one frame for each of the browser's animation frames (at most the
// director's frame rate). With a trace, what the game does (scenes, sounds, ad requests) is also
// written into the page's trace element, as the headless runner writes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/ad_service.h"
#include "app/app_delegate.h"
#include "engine/director.h"
#include "shell/recording_ads.h"
#include "shell/trace.h"
#include "shell/tracing_audio.h"
#include "web/canvas.h"
#include "web/input.h"
#include "web/page.h"
#include "web/web_audio.h"

namespace web {

struct GameOptions {
    std::string firstScreen;  // empty: the normal first screen
    bool trace = false;
    bool muted = false;
    bool seeded = false;
    uint32_t seed = 0;
};

class WebGame {
  public:
    explicit WebGame(const GameOptions& options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // The game's start-up, which opens the canvas; false when it or the first screen failed.
    bool start();
    // One animation frame of the browser.
    void tick();
    void backKey() { input_->backKey(); }
    // The page asks the player to turn the tablet (it is held upright): the game waits in the
    // background, as on a hidden page, until it is turned back.
    void setTurnedAway(bool turned);
    // The game has ended (the back key on its first screen).
    bool ended() const { return ended_; }

    struct Stats {
        double firstFrameSeconds = -1;  // page time when the first frame was drawn
        uint64_t frames = 0;
        double busySeconds = 0;  // in the game's frames and their drawing
        double busiest = 0;
    };
    const Stats& stats() const { return stats_; }
    void resetStats();

  private:
    // Sound for both the page and the trace.
    class TeeAudio : public engine::AudioBackend {
      public:
        TeeAudio(engine::AudioBackend& a, engine::AudioBackend* b) : a_(a), b_(b) {}
        void playMusic(const std::string& f, bool loop) override;
        void stopMusic() override;
        bool isMusicPlaying() const override { return a_.isMusicPlaying(); }
        void setMusicVolume(float v) override;
        void setEffectsVolume(float v) override;
        unsigned playEffect(const std::string& f, bool loop, float pitch, float pan,
                            float gain) override;
        void pauseEffect(unsigned id) override;
        void resumeEffect(unsigned id) override;
        void stopEffect(unsigned id) override;
        void stopAllEffects() override;
        void pauseDevice() override;
        void resumeDevice() override;

      private:
        engine::AudioBackend& a_;
        engine::AudioBackend* b_;
    };

    void goBackground(bool toBackground);
    // In the background while the page is hidden or the tablet is held the wrong way.
    void updateAway();

    GameOptions options_;
    PageTraceStream traceOut_;
    shell::Trace trace_{traceOut_};
    WebAudio sound_;
    shell::TracingAudio tracing_{trace_};
    TeeAudio audio_;
    app::DesktopAds quietAds_;
    shell::RecordingAds tracedAds_{trace_};
    app::AdProvider* previousAds_ = nullptr;
    Canvas canvas_;
    // Made after the sound and the ads, so that the scenes it destroys can still call them.
    std::unique_ptr<engine::Director> director_;
    std::unique_ptr<PageInput> input_;
    app::AppDelegate app_;
    double last_ = -1;
    bool ended_ = false;
    bool hidden_ = false;
    bool turned_ = false;
    bool away_ = false;
    Stats stats_;
};

}  // namespace web
