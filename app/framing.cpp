#include "app/framing.h"

#include "app/ad_service.h"
#include "app/globals.h"
#include "engine/director.h"

namespace {

void frameScreen(engine::Node* screen) {
    engine::Audio& audio = engine::director().audio();
    if (!audio.isBackgroundMusicPlaying()) {
        audio.playBackgroundMusic("background5.mp3", true);
        audio.setBackgroundMusicVolume(0.4f);
        audio.setEffectsVolume(1.2f);
    }
    if (screen->getScaleY() != 1.0f) return;  // already fitted, or scaled by something else
    screen->setAnchorPoint({0.5f, 0.0f});
    const int h = app::AdService::getBannerHeight();
    // No banner yet (tried again next second). A real banner is 50 to 100 pixels high; one
    // reported above half the display would squeeze the screen until nothing in it could be
    // touched, so it is treated like no banner at all.
    if (h <= 0 || static_cast<float>(h) > 0.5f * Device_Resosultion_Height) return;
    screen->setScaleY(1.0f - static_cast<float>(h) / Device_Resosultion_Height);
}

template <class Screen>
void watch(Screen* screen, void (*frame)(Screen*)) {
    frame(screen);
    screen->runAction(engine::repeatForever(engine::sequence(
        engine::delay(1.0), engine::callFunc([screen, frame] { frame(screen); }))));
}

}  // namespace

void GetBannerHeight(engine::Scene* scene) {
    frameScreen(scene);
}

void GetBannerHeightLayer(engine::Layer* layer) {
    frameScreen(layer);
}

namespace app {

void frameAndWatch(engine::Scene* scene) {
    watch(scene, &GetBannerHeight);
}

void frameAndWatch(engine::Layer* layer) {
    watch(layer, &GetBannerHeightLayer);
}

}  // namespace app
