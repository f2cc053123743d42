// The whole game (chain/whole_game.script) played frame by frame as in the game: every frame
// updated and drawn by the game's backend into SDL's software renderer, the pictures decoded when
// the game decodes them. How many frames miss a 60 Hz frame's 16.7 ms, the slowest frame and the
// slowest update (the frame less the backend's drawing), and where they are.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/game_world.h"
#include "bench/screen_moments.h"

namespace bench {

namespace {

constexpr double kBudget = 1.0 / 60.0;

void WholeGameFrames(benchmark::State& state) {
    for (auto _ : state) {
        const PlayLog& log = drawnPlay("chain/whole_game.script");
        if (!log.ok || log.frames.empty()) {
            state.SkipWithError("the whole game could not be played");
            return;
        }
        std::size_t over = 0, updateOver = 0, worst = 0, worstUpdate = 0;
        double total = 0;
        for (std::size_t i = 0; i < log.frames.size(); ++i) {
            const FrameLog& f = log.frames[i];
            total += f.frame;
            if (f.frame > kBudget) ++over;
            if (f.update > kBudget) ++updateOver;
            if (f.frame > log.frames[worst].frame) worst = i;
            if (f.update > log.frames[worstUpdate].update) worstUpdate = i;
        }
        auto screenOf = [&](std::size_t i) {
            const int s = log.frames[i].screen;
            return s < 0 ? std::string("none") : log.screens[std::size_t(s)];
        };
        state.SetIterationTime(total);
        state.counters["frames"] = double(log.frames.size());
        state.counters["frames_over_16_7ms"] = double(over);
        state.counters["updates_over_16_7ms"] = double(updateOver);
        state.counters["worst_frame_ms"] = log.frames[worst].frame * 1e3;
        state.counters["worst_frame_at_s"] = double(worst + 1) * kFrame;
        state.counters["worst_update_ms"] = log.frames[worstUpdate].update * 1e3;
        state.counters["worst_update_at_s"] = double(worstUpdate + 1) * kFrame;
        state.counters["mean_frame_ms"] = total / double(log.frames.size()) * 1e3;
        // The screens of the slowest frame and of the slowest update.
        state.SetLabel(screenOf(worst) + " " + screenOf(worstUpdate));
    }
}
BENCHMARK(WholeGameFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

}  // namespace bench
