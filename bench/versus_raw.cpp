/*
 * Times the game's frame against the raw quad loop in each benchmark iteration, then publishes
 * medians and per-frame averages as counters. The raw loop is refilled from the director's last
 * frame before the turn, so it draws what the game drew before this iteration's ours() ran. Both
 * timed halves end with target.finish(), so its cost counts on both sides.
 */
#include "bench/versus_raw.h"

#include "bench/allocations.h"
#include "bench/measure.h"
#include "bench/raw_loop.h"

namespace bench {

void drawAgainstRawLoop(benchmark::State& state, engine::Director& director, SoftwareTarget& target,
                        const std::function<void()>& ours) {
    // One raw draw outside the timing, so that what only a first draw costs stays out of the
    // samples.
    RawQuadLoop raw(target.renderer(), director.lastFrame(), director.getWinSize());
    raw.draw();
    target.finish();

    Samples oursTimes, floor, ratios;
    std::uint64_t allocations = 0, sdlAllocations = 0, frames = 0;
    for (auto _ : state) {
        raw.setFrame(director.lastFrame(), director.getWinSize());
        double oursSeconds = 0, rawSeconds = 0;
        AllocationCount made;
        timeInTurns(
            frames,
            [&] {
                const AllocationCount before = allocationCount();
                ours();
                target.finish();
                made = allocationCount() - before;
            },
            [&] {
                raw.draw();
                target.finish();
            },
            oursSeconds, rawSeconds);
        allocations += made.game();
        sdlAllocations += made.sdl;
        ++frames;
        oursTimes.add(oursSeconds);
        floor.add(rawSeconds);
        // A raw time of zero adds no ratio, so ratios may hold fewer samples than the two time
        // lists.
        if (rawSeconds > 0) ratios.add(oursSeconds / rawSeconds);
        state.SetIterationTime(oursSeconds);
    }
    state.counters["frame_ms"] = oursTimes.median() * 1e3;
    state.counters["raw_ms"] = floor.median() * 1e3;
    // Each turn's two times were taken side by side: the median of their ratios.
    state.counters["ratio"] = ratios.median();
    state.counters["raw_copies"] = raw.copies();
    state.counters["raw_geometry"] = raw.geometry();
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
    state.counters["sdl_allocs_per_frame"] = frames ? double(sdlAllocations) / double(frames) : 0;
}

}  // namespace bench
