// The advertising service: requests the game sends, and the banner height it reads back.
//
// Every operation is static, returns at once and may be called at any time on the main thread;
// the game never waits for a result except the banner height. The requests go to the provider
// installed by the shell; with none installed they are ignored and the banner height is 0.
#pragma once

#include <string>

namespace app {

class AdProvider {
  public:
    virtual ~AdProvider() = default;
    virtual void showMoreApps() = 0;
    virtual void showInterstitialAds() = 0;
    virtual void showBannerAdsTop() = 0;
    virtual void hideBannerAds() = 0;
    virtual void showRectangleBanner(int position) = 0;
    virtual void hideRectangleBanner() = 0;
    virtual int getBannerHeight() = 0;
};

class AdService {
  public:
    static void showMoreApps();
    static void showInterstitialAds();
    static void showBannerAdsTop();
    static void hideBannerAds();
    static void showRectangleBanner(int position);
    static void hideRectangleBanner();
    static int getBannerHeight();

    // The shell's provider (not owned); null ignores every request.
    static void setProvider(AdProvider* provider);
    static AdProvider* provider();
};

// The desktop's ads: requests change nothing; the banner's height is whatever the shell sets
// (--banner H or the runner's banner command) while a screen has asked for the banner, and 0
// before the first request and while it is hidden; bannerShown tells whether the top banner is
// currently requested, so the window draws its placeholder strip only then.
class DesktopAds : public AdProvider {
  public:
    void showMoreApps() override {}
    void showInterstitialAds() override {}
    void showBannerAdsTop() override { bannerShown_ = true; }
    void hideBannerAds() override { bannerShown_ = false; }
    void showRectangleBanner(int) override {}
    void hideRectangleBanner() override {}
    int getBannerHeight() override { return bannerShown_ ? height_ : 0; }

    void setBannerHeight(int pixels) { height_ = pixels < 0 ? 0 : pixels; }
    int bannerHeight() const { return height_; }
    bool bannerShown() const { return bannerShown_; }

  private:
    int height_ = 0;
    bool bannerShown_ = false;
};

}  // namespace app
