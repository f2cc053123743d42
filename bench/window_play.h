// The whole game in a real window: this program started again with kWindowPlayFlag opens the
// desktop shell's window (SDL, its renderer, the mixer on SDL's dummy sound device) and plays a
// script in it frame by frame, each frame drawn and shown, as fast as it goes. Its peak resident
// size is the window's. Without a display (no DISPLAY nor WAYLAND_DISPLAY) it uses SDL's
// offscreen video driver; bench/run starts a virtual X display (Xvfb) when there is none.
#pragma once

#include <ostream>
#include <string>

namespace bench {

constexpr const char* kWindowPlayFlag = "--play-in-window";

// This program's own path, to start it again.
std::string windowPlayerProgram();

// Plays the script in a window drawn by SDL's render driver of that name ("opengl",
// "software"); writes one line of what it used (see parseWindowPlayReport). 0 when it played.
int playInWindow(const std::string& script, const std::string& renderer, std::ostream& out);

struct WindowPlayReport {
    bool ok = false;
    std::string renderer, video;
    unsigned long long frames = 0;
};
WindowPlayReport parseWindowPlayReport(const std::string& said);

}  // namespace bench
