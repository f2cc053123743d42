// Every registered screen, measured the same way, so that a screen added later is measured
// without new code: its creation cold (every picture decoded anew) and warm (all cached), the
// update of its busiest frame (see screen_moments.h), and the drawing of that frame against the
// raw SDL loop over the same quads.
#include "bench/screen_bench.h"

#include <benchmark/benchmark.h>

#include "app/screen_registry.h"
#include "bench/allocations.h"
#include "bench/game_world.h"
#include "bench/measure.h"
#include "bench/screen_moments.h"
#include "bench/software_target.h"
#include "bench/versus_raw.h"

namespace bench {

namespace {

// Times one creation for each iteration. Emptying the cache comes before the first clock reading
// and destroying the scene after the second, so create_ms holds the factory call alone.
void ScreenCreate(benchmark::State& state, const std::string& screen, bool cold) {
    GameWorld world("");
    if (!world.ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    app::ScreenRegistry::create(screen);  // fills the cache for the warm runs
    world.director().flushDestroyed();
    Samples times;
    std::uint64_t allocations = 0, made = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        // Undoes the filling above and what the previous iteration cached, so every cold iteration
        // starts with an empty picture cache.
        if (cold) world.director().textures().clear();
        const std::uint64_t before = allocationCount();
        const Clock::time_point a = Clock::now();
        std::unique_ptr<engine::Scene> scene = app::ScreenRegistry::create(screen);
        const Clock::time_point b = Clock::now();
        allocations += allocationCount() - before;
        ++made;
        // Checked after the clock is read, to keep the test out of the time. Returning here leaves
        // the counters unset.
        if (!scene) {
            state.SkipWithError("the screen could not be made");
            return;
        }
        nodes = countTree(scene.get()).nodes;
        times.add(secondsBetween(a, b));
        state.SetIterationTime(secondsBetween(a, b));
        scene.reset();
        // Clears away what the released scene left with the director before the next iteration
        // starts.
        world.director().flushDestroyed();
    }
    state.counters["create_ms"] = times.median() * 1e3;
    // The mean over all iterations, unlike the time, which is a median: 900 allocations over 3
    // scenes give 300. The test avoids dividing by zero when no iteration ran.
    state.counters["allocs"] = made ? double(allocations) / double(made) : 0;
    state.counters["nodes"] = double(nodes);
}

// Each iteration gives one sample of the same chosen frame; reaching that frame is left to
// timeOfFrame, and only the time it returns is reported.
void ScreenBusiest(benchmark::State& state, const std::string& screen) {
    const ScreenMoment& moment = busiestFrame(screen);
    Samples times;
    for (auto _ : state) {
        const double t = timeOfFrame(moment);
        // A negative time is the sign of failure, so it must not get into the samples.
        if (t < 0) {
            state.SkipWithError("the screen's busiest frame could not be reached");
            return;
        }
        times.add(t);
        state.SetIterationTime(t);
    }
    state.counters["frame_ms"] = times.median() * 1e3;
    // The frame's number times kFrame, to show how far into the run the busiest frame lies.
    state.counters["at_s"] = double(moment.frame) * kFrame;
    state.SetLabel(moment.script.empty() ? "started on its own" : moment.script);
}

// Draws the busiest frame through the director and hands that drawing to drawAgainstRawLoop for
// the comparison. The target is declared before the world, so it is destroyed after it.
void ScreenDraw(benchmark::State& state, const std::string& screen) {
    SoftwareTarget target(kWidth, kHeight);
    std::unique_ptr<GameWorld> world = worldAt(busiestFrame(screen));
    if (!target.ok() || !world) {
        state.SkipWithError("no software renderer, or the busiest frame could not be reached");
        return;
    }
    engine::Director& director = world->director();
    director.setRenderBackend(&target.backend());
    director.drawScene();  // uploads the pictures
    // Ends the untimed first draw before the measured ones begin.
    target.finish();
    drawAgainstRawLoop(state, director, target, [&] { director.drawScene(); });
    // The backend belongs to the local target, so the director lets go of it before the function
    // returns.
    director.setRenderBackend(nullptr);
    state.counters["quads"] = double(director.lastFrame().quads().size());
}

}  // namespace

// Has to run before the benchmarks are started, as main does. The names built here are the keys
// that kScreenColumns in report.cpp puts together again, so both must change together.
void registerScreenBenchmarks() {
    for (const std::string& screen : app::ScreenRegistry::names()) {
        benchmark::RegisterBenchmark(("ScreenCreate/" + screen + "/cold").c_str(), ScreenCreate,
                                     screen, true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScreenCreate/" + screen + "/warm").c_str(), ScreenCreate,
                                     screen, false)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        // The count is fixed, so the library does not search for one itself; the median of 15
        // samples is the eighth smallest.
        benchmark::RegisterBenchmark(("ScreenBusiest/" + screen).c_str(), ScreenBusiest, screen)
            ->UseManualTime()
            ->Iterations(15)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ScreenDraw/" + screen).c_str(), ScreenDraw, screen)
            ->UseManualTime()
            ->MinTime(0.5)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace bench
