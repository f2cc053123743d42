// The drawing comparison of the benchmarks: a frame made and drawn by the game, and the raw SDL
// loop drawing the very same quads, timed in turns so that a noisy machine slows both alike.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "bench/software_target.h"
#include "engine/director.h"

namespace bench {

// Each iteration runs ours() (one game frame drawn into the target) and then the raw loop over
// the quads of the frame the game drew last. Reports frame_ms and raw_ms (medians), ratio (the
// median of each turn's ratio), raw_copies and raw_geometry (the raw loop's calls) and
// allocs_per_frame (the game's own, of ours) and sdl_allocs_per_frame (SDL's). The caller has drawn
// a first frame, so the pictures are uploaded.
void drawAgainstRawLoop(benchmark::State& state, engine::Director& director, SoftwareTarget& target,
                        const std::function<void()>& ours);

}  // namespace bench
