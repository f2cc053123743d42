// Starting and ending a scene of thousands of running actions: the frame in which the stress
// scene replaces an empty one (every sprite enters and its actions resume), and the frame in
// which an empty scene replaces it (every sprite leaves, its actions pause, and all is
// destroyed). Both should grow with the number of sprites, not with its square.
#include <benchmark/benchmark.h>

#include "bench/game_world.h"
#include "bench/measure.h"
#include "bench/stress_scene.h"

namespace bench {

namespace {

void SceneStartEnd(benchmark::State& state) {
    const int n = int(state.range(0));
    GameWorld world("");
    Samples starts, ends;
    world.director().runWithScene(engine::make<engine::Scene>());
    world.frame();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<engine::Scene> scene = stressScene(n);
        world.director().replaceScene(std::move(scene));
        state.ResumeTiming();
        const double start = timeOf([&] { world.frame(); });
        world.frame();
        world.director().replaceScene(engine::make<engine::Scene>());
        const double end = timeOf([&] { world.frame(); });
        starts.add(start);
        ends.add(end);
        state.SetIterationTime(start + end);
    }
    state.counters["start_ms"] = starts.median() * 1e3;
    state.counters["end_ms"] = ends.median() * 1e3;
}
BENCHMARK(SceneStartEnd)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
