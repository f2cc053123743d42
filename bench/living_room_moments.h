// The living room at its busiest moments, reached by playing a prefix of its playthrough.
//
// The celebration: the table is back, the star shower over the whole room is at its fullest
// (a few seconds after the tap), the seven bag bursts and six spot bursts are still in the tree
// and the next button pulses. The sweep: the finger holds the broom over the first dirt spot and
// moves once a frame, the swish loop playing and the spot fading.
#pragma once

#include <memory>

#include "bench/game_world.h"

namespace bench {

enum class Moment { Celebration, Sweep };

// The world at the start of the moment, or null when the playthrough could not be played up
// to it (the script changed, or the room did not start).
std::unique_ptr<GameWorld> livingRoomAt(Moment moment, double extraSeconds = 0.0);

// The frames a measuring window of the moment lasts before the moment has to be reached again
// (the sweep would clear its spot).
int momentFrames(Moment moment);

// One frame of the moment: the sweep moves the finger first; the celebration only runs.
void momentFrame(GameWorld& world, Moment moment, int frameIndex);

}  // namespace bench
