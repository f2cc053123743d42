// A 1024 x 768 device after start-up, with the game's own pictures, recording what the screens ask
// of the audio player and the ad service, and a finger that touches design points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ad_service.h"
#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"
#include "support/recorders.h"

namespace testing_support {

constexpr double kFrame = 1.0 / 60.0;

struct GameDevice : ::testing::Test {
    engine::Director director;
    testing_support::RecordingAudio audio;
    testing_support::RecordingAds ads;

    GameDevice() {
        director.files().setAssetRoot(ASSET_DIR);
        director.audio().setBackend(&audio);
        audio.musicPlaying = true;  // the start-up music plays
        app::AdService::setProvider(&ads);
        app::resetGlobals();
        director.setView(std::make_unique<engine::View>("quillopa", engine::Size(1024, 768)));
        ResolutionSize = director.getWinSize();
        Device_Resosultion_Height = ResolutionSize.height;
        director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);
    }
    ~GameDevice() override {
        app::AdService::setProvider(nullptr);
        app::resetGlobals();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) director.mainLoop(kFrame);
    }
    void run(double seconds) { frames(int(seconds * 60 + 0.5)); }

    // A finger going down, moving or lifting at a design point (and, for tap, down and up), one
    // frame each.
    void touch(engine::TouchPhase phase, engine::Vec2 p, int finger = 0) {
        director.events().queueTouch(phase, finger, {p.x, 768.0f - p.y});
        frames(1);
    }
    void down(engine::Vec2 p, int finger = 0) { touch(engine::TouchPhase::Began, p, finger); }
    void move(engine::Vec2 p, int finger = 0) { touch(engine::TouchPhase::Moved, p, finger); }
    void up(engine::Vec2 p, int finger = 0) { touch(engine::TouchPhase::Ended, p, finger); }
    void tap(engine::Vec2 p) {
        down(p);
        up(p);
    }
    void down(float X, float Y, int finger = 0) { down({X, Y}, finger); }
    void up(float X, float Y, int finger = 0) { up({X, Y}, finger); }
    void tap(float X, float Y) { tap({X, Y}); }

    // The device's back key is released, then one frame.
    void keyBack() {
        director.events().queueKeyReleased(engine::KeyCode::Back);
        frames(1);
    }

    // Runs a newly made screen: the first scene, or a replacement of the one running.
    void show(std::unique_ptr<engine::Scene> scene) {
        ASSERT_NE(scene, nullptr);
        if (director.getRunningScene()) {
            director.replaceScene(std::move(scene));
            frames(1);
        } else {
            director.runWithScene(std::move(scene));
        }
    }

    std::string running() const { return app::screenName(director.getRunningScene()); }

    // The ad calls and sounds since the last look.
    std::vector<std::string> takeAds() { return take(ads.calls); }
    std::vector<std::string> takeSounds() { return take(audio.calls); }

  private:
    static std::vector<std::string> take(std::vector<std::string>& v) {
        std::vector<std::string> out;
        out.swap(v);
        return out;
    }
};

}  // namespace testing_support
