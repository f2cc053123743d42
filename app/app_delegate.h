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

}  // namespace app
