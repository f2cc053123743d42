// The application's start-up and background handlers, called by the shell.
#pragma once

#include <string>

namespace app {

class AppDelegate {
  public:
    // Asks for the drawing surface's bits, before the view exists.
    void initSurfaceAttributes();
    // The start-up steps: view "quillopa", stats off, 1/60 s frames, the device size, the
    // 1024 x 768 exact-fit design resolution, the music, then the first screen. With a
    // firstScreen name (the runner's start NAME), that registered screen runs first instead.
    // Returns false when the first screen could not be made.
    bool applicationDidFinishLaunching(const std::string& firstScreen = "");
    // The frame loop stops and restarts; no sound is paused or resumed here.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};

// The screen that a normal launch opens first.
extern const char* const kFirstScreen;

// What keeps the asset folder from being the game's: "" when it holds the game's files (single
// ones may be missing or damaged: play goes on without them), else what is wrong with it, for a
// person to read: it does not exist, it is not a folder, or it holds none of the game's files.
std::string assetFolderProblem(const std::string& root);

}  // namespace app
