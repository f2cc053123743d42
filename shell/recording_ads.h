// The runner's ad service: the desktop's behaviour, with every request written to the trace
// (the banner height is a question, not a request, and is not traced).
#pragma once

#include "app/ad_service.h"
#include "shell/trace.h"

namespace shell {

class RecordingAds : public app::DesktopAds {
  public:
    explicit RecordingAds(Trace& trace) : trace_(trace) {}

    void showMoreApps() override;
    void showInterstitialAds() override;
    void showBannerAdsTop() override;
    void hideBannerAds() override;
    void showRectangleBanner(int position) override;
    void hideRectangleBanner() override;

  private:
    Trace& trace_;
};

}  // namespace shell
