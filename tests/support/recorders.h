// Test doubles that write down what the game asked of the audio player and the ad service.
#pragma once

#include <string>
#include <vector>

#include "app/ad_service.h"
#include "engine/audio.h"

namespace testing_support {

// Each command adds one line to calls, in order, so a test can compare the whole sequence. Asking
// whether music plays adds nothing.
class RecordingAudio : public engine::AudioBackend {
  public:
    std::vector<std::string> calls;
    // Follows playMusic and stopMusic only: a track that doesn't loop never ends by itself here,
    // so a test that needs the end of one clears this directly.
    bool musicPlaying = false;

    void playMusic(const std::string& file, bool loop) override {
        calls.push_back("music " + file + (loop ? " loop" : ""));
        musicPlaying = true;
    }
    void stopMusic() override {
        calls.push_back("music-stop");
        musicPlaying = false;
    }
    bool isMusicPlaying() const override { return musicPlaying; }
    void setMusicVolume(float v) override { calls.push_back("music-volume " + num(v)); }
    void setEffectsVolume(float v) override { calls.push_back("effects-volume " + num(v)); }
    // The three float settings are dropped from the record. Ids count up from 1, so the first
    // effect gets 1 and 0 is not handed out as a first id.
    unsigned playEffect(const std::string& file, bool loop, float, float, float) override {
        calls.push_back("effect " + file + (loop ? " loop" : ""));
        return ++next_;
    }
    // The id is not recorded for pause, resume or stop, so the log can't tell which effect was
    // meant.
    void pauseEffect(unsigned) override { calls.push_back("effect-pause"); }
    void resumeEffect(unsigned) override { calls.push_back("effect-resume"); }
    void stopEffect(unsigned) override { calls.push_back("effect-stop"); }
    void stopAllEffects() override { calls.push_back("effects-stop"); }

  private:
    // Gives short text, "0.5" or "1", where std::to_string would give "0.500000".
    static std::string num(float v) {
        char buf[32];
        snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    unsigned next_ = 0;
};

// Records ad commands in order, with the height query counted apart.
class RecordingAds : public app::AdProvider {
  public:
    std::vector<std::string> calls;
    int bannerHeight = 0;
    int heightQueries = 0;

    void showMoreApps() override { calls.push_back("showMoreApps"); }
    void showInterstitialAds() override { calls.push_back("showInterstitialAds"); }
    void showBannerAdsTop() override { calls.push_back("showBannerAdsTop"); }
    void hideBannerAds() override { calls.push_back("hideBannerAds"); }
    void showRectangleBanner(int p) override {
        calls.push_back("showRectangleBanner " + std::to_string(p));
    }
    void hideRectangleBanner() override { calls.push_back("hideRectangleBanner"); }
    // Returns the height the test has set and counts the query in heightQueries, so that calls
    // holds commands alone.
    int getBannerHeight() override {
        ++heightQueries;
        return bannerHeight;
    }
};

}  // namespace testing_support
