// Scene creation: the factory a tap calls, for the room menu and the living room, cold (every
// picture decoded anew: the picture cache is emptied before each) and warm (all cached). The
// files themselves come from the system's file cache in both.
#include <benchmark/benchmark.h>

#include "app/screen_registry.h"
#include "bench/allocations.h"
#include "bench/game_world.h"
#include "bench/measure.h"

namespace bench {

namespace {

void SceneCreation(benchmark::State& state, const char* screen, bool cold) {
    GameWorld world("Level_Screen");
    if (!world.ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    app::ScreenRegistry::create(screen);  // fills the cache for the warm runs
    Samples times;
    std::uint64_t allocations = 0, made = 0;
    std::size_t nodes = 0;
    for (auto _ : state) {
        if (cold) world.director().textures().clear();
        const std::uint64_t before = allocationCount();
        const Clock::time_point a = Clock::now();
        std::unique_ptr<engine::Scene> scene = app::ScreenRegistry::create(screen);
        const Clock::time_point b = Clock::now();
        allocations += allocationCount() - before;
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
BENCHMARK_CAPTURE(SceneCreation, Level_Screen_cold, "Level_Screen", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneCreation, Level_Screen_warm, "Level_Screen", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneCreation, Living_Room_View_cold, "Living_Room_View", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SceneCreation, Living_Room_View_warm, "Living_Room_View", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
