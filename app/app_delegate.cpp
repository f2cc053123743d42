/*
 * Checks whether a folder holds the game, and turns the shell's launch and background calls into
 * calls on the shared director. The surface bits must be set before applicationDidFinishLaunching
 * makes the view, and that start-up publishes the device size which the framing code later divides
 * banner heights by.
 */
#include "app/app_delegate.h"

#include <sys/stat.h>

#include "app/globals.h"
#include "app/pictures_ahead.h"
#include "app/screen_registry.h"
#include "engine/director.h"

namespace app {

// A launch opens the first loading screen.
const char* const kFirstScreen = "ZorvathLoadingLandscape";

namespace {

// Files every install holds: the music, the fonts and the level selection's pictures.
const char* const kGameFiles[] = {
    "bg_music.mp3",          "background5.mp3",      "fonts/arial.ttf",
    "fonts/Marker Felt.ttf", "Level_Background.png", "more_btn.png",
};

}  // namespace

std::string assetFolderProblem(const std::string& root) {
    struct stat st;
    if (stat(root.c_str(), &st) != 0) return "the asset folder " + root + " does not exist";
    if (!S_ISDIR(st.st_mode)) return "the asset folder " + root + " is not a folder";
    // A temporary Files looks in this folder alone, so the director's own asset root stays as it
    // is. The first file found settles it.
    engine::Files files;
    files.setAssetRoot(root);
    for (const char* name : kGameFiles)
        if (files.exists(name)) return "";
    return "the asset folder " + root + " holds none of the game's files";
}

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

    // Read before the design resolution is set below: the banner height is in device pixels and
    // needs the device's height, not 768.
    ResolutionSize = director.getWinSize();
    Device_Resosultion_Height = ResolutionSize.height;
    if (director.getView())
        director.getView()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::ExactFit);

    // The music starts before the first screen exists, so that screen's framing finds it playing
    // and doesn't start background5.mp3.
    director.audio().playBackgroundMusic("bg_music.mp3", true);
    director.audio().setBackgroundMusicVolume(0.5f);

    // While a screen runs, what may follow it is decoded ahead, a little each frame.
    director.setPicturesAhead([](engine::Scene* scene) { return picturesAhead(scene); });

    const std::string name = firstScreen.empty() ? kFirstScreen : firstScreen;
    std::unique_ptr<engine::Scene> scene = ScreenRegistry::create(name);
    // The view, the music and the globals are already set up when this fails.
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
