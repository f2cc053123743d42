// The living room: update cost per frame at its busiest moments (actions, timers, input, no
// drawing), the cost of drawing one of its frames against the raw SDL loop, and the heap
// allocations of both.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "bench/living_room_moments.h"
#include "bench/measure.h"
#include "bench/software_target.h"
#include "bench/versus_raw.h"

namespace bench {

namespace {

// The first frames of a window are not steady: the first move of a stroke starts the swish
// loop, whose id the screen keeps (one allocation). Their allocations are not counted.
constexpr int kSettleFrames = 2;

// One iteration is one measuring window of the moment (the moment is reached again, untimed,
// before each); the reported time is per frame.
void LivingRoomUpdate(benchmark::State& state, Moment moment) {
    const int frames = momentFrames(moment);
    Samples perFrame(std::size_t(state.max_iterations) * std::size_t(frames));
    std::uint64_t allocations = 0, counted = 0;
    TreeCount tree;
    for (auto _ : state) {
        std::unique_ptr<GameWorld> world = livingRoomAt(moment);
        if (!world) {
            state.SkipWithError("the living-room playthrough could not be played to the moment");
            return;
        }
        double window = 0;
        for (int i = 0; i < frames; ++i) {
            const AllocationCount before = allocationCount();
            const Clock::time_point a = Clock::now();
            momentFrame(*world, moment, i);
            const Clock::time_point b = Clock::now();
            if (i >= kSettleFrames) {
                allocations += (allocationCount() - before).game();
                ++counted;
            }
            window += secondsBetween(a, b);
            perFrame.add(secondsBetween(a, b));
        }
        state.SetIterationTime(window / frames);
        tree = countTree(world->director().getRunningScene());
    }
    state.counters["frame_ms"] = perFrame.median() * 1e3;
    state.counters["worst_ms"] = perFrame.max() * 1e3;
    state.counters["allocs_per_frame"] = counted ? double(allocations) / double(counted) : 0;
    state.counters["nodes"] = double(tree.nodes);
    state.counters["particles"] = double(tree.particles);
}
BENCHMARK_CAPTURE(LivingRoomUpdate, celebration, Moment::Celebration)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LivingRoomUpdate, sweep, Moment::Sweep)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMicrosecond);

// The same frame of the celebration drawn again and again, by the game (the director's visit
// and the SDL backend) and by the raw loop over the quads the game produced, in turns, so that a
// noisy machine slows both alike. The reported time is the game's.
void LivingRoomDraw(benchmark::State& state) {
    SoftwareTarget target(kWidth, kHeight);
    std::unique_ptr<GameWorld> world = livingRoomAt(Moment::Celebration, 0.5);
    if (!target.ok() || !world) {
        state.SkipWithError("no software renderer, or the playthrough could not be played");
        return;
    }
    engine::Director& director = world->director();
    director.setRenderBackend(&target.backend());
    director.drawScene();  // uploads the pictures
    target.finish();
    drawAgainstRawLoop(state, director, target, [&] { director.drawScene(); });
    director.setRenderBackend(nullptr);
    const auto& stats = target.backend().lastFrameStats();
    state.counters["quads"] = double(director.lastFrame().quads().size());
    state.counters["copies"] = stats.copies;
    state.counters["geometry"] = stats.geometry;
}
BENCHMARK(LivingRoomDraw)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
