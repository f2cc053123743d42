// The playthroughs (tests/playthroughs/**.script) played frame by frame, and every registered
// screen's busiest frames found in them. A frame belongs to the screen running at its end, so the
// frame in which a screen replaces another (and is made, its pictures decoded) is the new one's.
// A screen that no playthrough reaches is started on its own and watched for a few seconds.
//
// Two plays of each playthrough are kept (each made once, then remembered):
// - played as in the game: drawn every frame by the game's backend into SDL's software renderer,
//   the pictures decoded when the game decodes them; each frame's time, its drawing's part, its
//   quads and particles and its allocations;
// - its update alone (the frame less the backend's drawing, which is thrown away), again with the
//   pictures decoded as in play, a few rounds, each frame's median kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/allocations.h"
#include "bench/game_world.h"

namespace bench {

struct FrameLog {
    int screen = -1;    // index into PlayLog::screens (-1: none running)
    double frame = 0;   // seconds: the whole frame
    double update = 0;  // the frame less the backend's drawing
    std::size_t quads = 0, particles = 0;
    AllocationCount allocations;
    // The screen has run for a second, and no finger is on the glass nor did input arrive.
    bool settled = false;
    // Settled, and nothing began in it (no action started, no node made or gone, no picture
    // decoded or waiting to be decoded ahead): the screen's animations only run on.
    bool steady = false;
};

struct PlayLog {
    std::string script;  // relative to the playthroughs ("" for a screen started on its own)
    shell::Script commands;
    std::vector<std::string> screens;
    std::vector<FrameLog> frames;  // by frame number - 1
    bool ok = false;
};

// The playthroughs, relative to their folder, sorted.
const std::vector<std::string>& playthroughs();

// The playthrough played as in the game, with drawing (see above).
const PlayLog& drawnPlay(const std::string& script);
// The same with each frame's update alone: the median over a few rounds (drawing thrown away).
const PlayLog& updatePlay(const std::string& script);

struct ScreenMoment {
    std::string screen;
    std::string script;            // the playthrough it comes from, "" when on its own
    shell::Script commands;        // what to play to reach it
    unsigned long long frame = 0;  // the frame's number (0: not found)
    double seconds = 0;            // its figure while searching
    std::size_t quads = 0, particles = 0;
};

// The frame of the screen with the slowest update (pictures decoded as in play).
const ScreenMoment& busiestUpdate(const std::string& screen);
// The frame of the screen with the most quads (then the most particles).
const ScreenMoment& busiestDrawing(const std::string& screen);

// A game played up to and including the moment's frame (its pictures decoded as the game decodes
// them), no drawing.
std::unique_ptr<GameWorld> worldAt(const ScreenMoment& moment);

// The update of the moment's frame in a game played anew from its start up to it, the pictures
// decoded when the game decodes them, drawing thrown away (the backend's part is left out).
double coldUpdateOf(const ScreenMoment& moment);

// Every frame of the screen in the plays with drawing of every playthrough that shows it (of
// its play on its own when none does).
void forEachDrawnFrame(const std::string& screen, const std::function<void(const FrameLog&)>& f);

}  // namespace bench
