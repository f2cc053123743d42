// Every registered screen at its busiest frame: the playthroughs are played frame by frame (a few
// times, each frame's median kept), and each frame's update is put down to the screen running at
// its start. A frame in which the screen is replaced is not its own (it mostly makes the next
// screen), so it does not count. Every picture is decoded before the game starts (the cost of
// decoding is in the cold creation figures), so a frame's figure is its update alone. A screen that
// no playthrough reaches is started on its own and watched for a few seconds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/game_world.h"

namespace bench {

struct ScreenMoment {
    std::string screen;
    std::string script;            // the playthrough it comes from (relative), or "" when alone
    shell::Script commands;        // what to play to reach it
    unsigned long long frame = 0;  // the busiest frame's number
    double seconds = 0;            // its median update time while searching
};

// The busiest frame of the screen (found once, then remembered).
const ScreenMoment& busiestFrame(const std::string& screen);

// A game played up to and including the moment's frame.
std::unique_ptr<GameWorld> worldAt(const ScreenMoment& moment);

// The time of the moment's frame alone, replayed from the start once.
double timeOfFrame(const ScreenMoment& moment);

}  // namespace bench
