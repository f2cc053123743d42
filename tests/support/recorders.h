// Test doubles that write down what the game asked of the audio player and the ad service.
#pragma once

#include <string>
#include <vector>

#include "app/ad_service.h"
#include "support/recording_audio.h"

namespace testing_support {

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
