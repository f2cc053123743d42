/*
 * Forwards each advertising request to the one installed provider, whose pointer the setter, the
 * getter and the forwarding calls share through a function-local static.
 */
#include "app/ad_service.h"

namespace app {

namespace {
// Returns a reference to the pointer itself, so setProvider can assign through it. A new provider
// takes effect with the next request.
AdProvider*& current() {
    static AdProvider* provider = nullptr;
    return provider;
}
}  // namespace

void AdService::setProvider(AdProvider* provider) {
    current() = provider;
}
AdProvider* AdService::provider() {
    return current();
}

void AdService::showMoreApps() {
    if (current()) current()->showMoreApps();
}
void AdService::showInterstitialAds() {
    if (current()) current()->showInterstitialAds();
}
void AdService::showBannerAdsTop() {
    if (current()) current()->showBannerAdsTop();
}
void AdService::hideBannerAds() {
    if (current()) current()->hideBannerAds();
}
void AdService::showRectangleBanner(int position) {
    if (current()) current()->showRectangleBanner(position);
}
void AdService::hideRectangleBanner() {
    if (current()) current()->hideRectangleBanner();
}
int AdService::getBannerHeight() {
    return current() ? current()->getBannerHeight() : 0;
}

}  // namespace app
