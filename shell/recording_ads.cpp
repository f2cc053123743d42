/*
 * Each override writes its line to the trace first and then calls the desktop version, so the
 * request stands ahead of whatever that call leads to. The rectangle banner's line also carries
 * its position, as in "ad showRectangleBanner 2".
 */
#include "shell/recording_ads.h"

#include <string>

namespace shell {

void RecordingAds::showMoreApps() {
    trace_.write("ad showMoreApps");
    DesktopAds::showMoreApps();
}

void RecordingAds::showInterstitialAds() {
    trace_.write("ad showInterstitialAds");
    DesktopAds::showInterstitialAds();
}

void RecordingAds::showBannerAdsTop() {
    trace_.write("ad showBannerAdsTop");
    DesktopAds::showBannerAdsTop();
}

void RecordingAds::hideBannerAds() {
    trace_.write("ad hideBannerAds");
    DesktopAds::hideBannerAds();
}

void RecordingAds::showRectangleBanner(int position) {
    trace_.write("ad showRectangleBanner " + std::to_string(position));
    DesktopAds::showRectangleBanner(position);
}

void RecordingAds::hideRectangleBanner() {
    trace_.write("ad hideRectangleBanner");
    DesktopAds::hideRectangleBanner();
}

}  // namespace shell
