// Every registered screen, measured the same way, so that a screen added later is measured
// without new code (see screen_moments.h for how its frames are found): its creation cold (every
// picture decoded anew) and warm (all cached); the update of its slowest frame in play, the
// pictures decoded when the game decodes them; the drawing of its frame with the most quads
// against the raw SDL loop over the same quads; and the allocations of its steady frames.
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
        if (cold) world.director().textures().clear();
        const AllocationCount before = allocationCount();
        const Clock::time_point a = Clock::now();
        std::unique_ptr<engine::Scene> scene = app::ScreenRegistry::create(screen);
        const Clock::time_point b = Clock::now();
        allocations += (allocationCount() - before).all;
        ++made;
        if (!scene) {
            state.SkipWithError("the screen could not be made");
            return;
        }
        nodes = countTree(scene.get()).nodes;
        times.add(secondsBetween(a, b));
        state.SetIterationTime(secondsBetween(a, b));
        scene.reset();
        world.director().flushDestroyed();
    }
    state.counters["create_ms"] = times.median() * 1e3;
    state.counters["allocs"] = made ? double(allocations) / double(made) : 0;
    state.counters["nodes"] = double(nodes);
}

void ScreenBusiest(benchmark::State& state, const std::string& screen) {
    const ScreenMoment& moment = busiestUpdate(screen);
    Samples times;
    for (auto _ : state) {
        const double t = coldUpdateOf(moment);
        if (t < 0) {
            state.SkipWithError("the screen's slowest frame could not be reached");
            return;
        }
        times.add(t);
        state.SetIterationTime(t);
    }
    state.counters["frame_ms"] = times.median() * 1e3;
    state.counters["search_ms"] = moment.seconds * 1e3;
    state.counters["at_s"] = double(moment.frame) * kFrame;
    state.SetLabel(moment.script);
}

void ScreenDraw(benchmark::State& state, const std::string& screen) {
    const ScreenMoment& moment = busiestDrawing(screen);
    SoftwareTarget target(kWidth, kHeight);
    std::unique_ptr<GameWorld> world = worldAt(moment);
    if (!target.ok() || !world) {
        state.SkipWithError("no software renderer, or the busiest frame could not be reached");
        return;
    }
    engine::Director& director = world->director();
    director.setRenderBackend(&target.backend());
    director.drawScene();  // uploads the pictures
    target.finish();
    drawAgainstRawLoop(state, director, target, [&] { director.drawScene(); });
    director.setRenderBackend(nullptr);
    state.counters["quads"] = double(director.lastFrame().quads().size());
    state.counters["particles"] = double(moment.particles);
    state.counters["at_s"] = double(moment.frame) * kFrame;
    state.SetLabel(moment.script);
}

// The steady frames of the screen in play (drawn as in the game): how many of them allocate, and
// how often, the game's code and SDL's apart; and of the settled frames in which something
// begins (an action, a node, a picture decoded ahead), how many allocate.
void ScreenAllocations(benchmark::State& state, const std::string& screen) {
    for (auto _ : state) {
        std::uint64_t frames = 0, gameFrames = 0, game = 0, sdl = 0, sdlFrames = 0;
        std::uint64_t starting = 0, startingAllocating = 0;
        forEachDrawnFrame(screen, [&](const FrameLog& f) {
            if (f.settled && !f.steady) {
                ++starting;
                if (f.allocations.game() > 0) ++startingAllocating;
            }
            if (!f.steady) return;
            ++frames;
            game += f.allocations.game();
            sdl += f.allocations.sdl;
            if (f.allocations.game() > 0) ++gameFrames;
            if (f.allocations.sdl > 0) ++sdlFrames;
        });
        state.SetIterationTime(1e-6);
        const double n = frames ? double(frames) : 1.0;
        state.counters["steady_frames"] = double(frames);
        state.counters["game_allocating_pct"] = 100.0 * double(gameFrames) / n;
        state.counters["game_allocs_per_frame"] = double(game) / n;
        state.counters["sdl_allocating_pct"] = 100.0 * double(sdlFrames) / n;
        state.counters["sdl_allocs_per_frame"] = double(sdl) / n;
        state.counters["starting_frames"] = double(starting);
        state.counters["starting_allocating_pct"] =
            starting ? 100.0 * double(startingAllocating) / double(starting) : 0.0;
    }
}

}  // namespace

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
        benchmark::RegisterBenchmark(("ScreenBusiest/" + screen).c_str(), ScreenBusiest, screen)
            ->UseManualTime()
            ->Iterations(9)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScreenDraw/" + screen).c_str(), ScreenDraw, screen)
            ->UseManualTime()
            ->MinTime(0.5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ScreenAllocations/" + screen).c_str(), ScreenAllocations,
                                     screen)
            ->UseManualTime()
            ->Iterations(1);
    }
}

}  // namespace bench
