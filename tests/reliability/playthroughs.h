// The playthrough scripts of tests/playthroughs, and a player of their touches and waits on a
// Device, so that a storm can start from any point of a real playthrough.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "shell/script.h"
#include "tests/reliability/device.h"

namespace reliability {

struct Playthrough {
    std::string name;    // relative to tests/playthroughs
    std::string text;    // without its shot lines: these runs write no pictures
    std::string folder;  // where it lives, for the scripts its play lines name
};

// A playthrough's name as a test's name ("house/fence.script": "house_fence_script").
std::string testName(std::string playthroughName);

// Every script, sorted by name.
std::vector<Playthrough> playthroughs();
std::vector<std::string> playthroughNames();
Playthrough playthrough(const std::string& name);

// Plays the touches, keys, waits, banners and trips to the background of a script as the headless
// runner does (one frame after each touch or key); expectations and shots are skipped.
class ScriptPlayer {
  public:
    explicit ScriptPlayer(Device& device) : device_(device) {}
    void play(const std::vector<shell::Command>& commands, std::size_t count);

  private:
    template <typename Player>
    friend bool shell::playMotion(const shell::Command& cmd, Player& player);
    // What playMotion plays.
    void touch(engine::TouchPhase phase, engine::Vec2 design);
    void wait(long frames) { device_.frames(int(frames)); }
    void setFinger(int finger) { finger_ = finger; }
    void backKey() {
        device_.backKey();
        device_.frame();
    }
    void background() { device_.background(); }
    void foreground() { device_.foreground(); }
    void banner(int height) { device_.ads().setBannerHeight(height); }

    Device& device_;
    int finger_ = 0;
};

}  // namespace reliability
