#include "app/app_delegate.h"

#include "app/globals.h"
#include "app/screen_registry.h"
#include "engine/director.h"

namespace app {

// A launch opens the first loading screen.
const char* const kFirstScreen = "ZorvathLoadingLandscape";

void AppDelegate::initSurfaceAttributes() {
    engine::SurfaceAttributes bits;
    bits.red = bits.green = bits.blue = bits.alpha = 8;
    bits.depth = 24;
    bits.stencil = 8;
    bits.multisamples = 0;
    engine::director().setSurfaceAttributes(bits);
}

bool AppDelegate::applicationDidFinishLaunching(const std::string& firstScreen) {
    engine::Director& director = engine::director();
    if (!director.getView()) director.setView(director.createView("quillopa"));
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);

    ResolutionSize = director.getWinSize();
    Device_Resosultion_Height = ResolutionSize.height;
    if (director.getView())
        director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);

    director.audio().playBackgroundMusic("bg_music.mp3", true);
    director.audio().setBackgroundMusicVolume(0.5f);

    const std::string name = firstScreen.empty() ? kFirstScreen : firstScreen;
    std::unique_ptr<engine::Scene> scene = ScreenRegistry::create(name);
    if (!scene) return false;
    director.runWithScene(std::move(scene));
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::director().startAnimation();
}

}  // namespace app
