// Sprite stress: N small sprites, each with a repeat-forever move, rotation and fade. Update
// cost alone; update plus drawing against the raw SDL loop over the same quads; and the largest N
// whose update plus drawing stays within one 60 Hz frame.
#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "bench/game_world.h"
#include "bench/measure.h"
#include "bench/software_target.h"
#include "bench/stress_scene.h"
#include "bench/versus_raw.h"
#include "engine/actions.h"
#include "engine/sprite.h"

namespace bench {

std::unique_ptr<engine::Scene> stressScene(int n) {
    const char* const kPicture = "particle_star.png";  // 64 x 64
    auto scene = engine::make<engine::Scene>();
    for (int i = 0; i < n; ++i) {
        engine::Sprite* s = scene->addChild(engine::Sprite::create(kPicture));
        s->setPosition(float(40 + (i * 137) % 884), float(40 + (i * 89) % 688));
        s->runAction(engine::repeatForever(
            engine::sequence(engine::moveBy(1.0, {60, 0}), engine::moveBy(1.0, {-60, 0}))));
        s->runAction(engine::repeatForever(engine::rotateBy(2.0, 360)));
        s->runAction(engine::repeatForever(
            engine::sequence(engine::fadeTo(0.5, 96), engine::fadeTo(0.5, 255))));
    }
    return scene;
}

namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// The game with the stress scene running (the room menu it started with is gone).
std::unique_ptr<GameWorld> stressWorld(int n) {
    auto world = std::make_unique<GameWorld>("Level_Screen");
    if (!world->ok()) return nullptr;
    world->director().replaceScene(stressScene(n));
    world->frame();
    return world;
}

void StressUpdate(benchmark::State& state) {
    const int n = int(state.range(0));
    std::unique_ptr<GameWorld> world = stressWorld(n);
    if (!world) {
        state.SkipWithError("the game did not start");
        return;
    }
    for (int i = 0; i < 10; ++i) world->frame();
    Samples perFrame;
    std::uint64_t allocations = 0, frames = 0;
    for (auto _ : state) {
        const AllocationCount before = allocationCount();
        const Clock::time_point a = Clock::now();
        world->frame();
        const Clock::time_point b = Clock::now();
        allocations += (allocationCount() - before).game();
        ++frames;
        perFrame.add(secondsBetween(a, b));
        state.SetIterationTime(secondsBetween(a, b));
    }
    state.counters["frame_ms"] = perFrame.median() * 1e3;
    state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
}
BENCHMARK(StressUpdate)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A whole frame of the game (input, actions, timers, drawing) and the raw loop drawing the
// quads of one such frame, in turns.
void StressFrame(benchmark::State& state) {
    const int n = int(state.range(0));
    SoftwareTarget target(kWidth, kHeight);
    std::unique_ptr<GameWorld> world = stressWorld(n);
    if (!target.ok() || !world) {
        state.SkipWithError("no software renderer, or the game did not start");
        return;
    }
    engine::Director& director = world->director();
    director.setRenderBackend(&target.backend());
    for (int i = 0; i < 5; ++i) world->frame();
    target.finish();
    drawAgainstRawLoop(state, director, target, [&] { world->frame(); });
    director.setRenderBackend(nullptr);
    state.counters["geometry"] = target.backend().lastFrameStats().geometry;
}
BENCHMARK(StressFrame)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

// The median whole frame (update and drawing) with n sprites.
double stressFrameSeconds(int n) {
    SoftwareTarget target(kWidth, kHeight);
    std::unique_ptr<GameWorld> world = stressWorld(n);
    if (!target.ok() || !world) return -1;
    world->director().setRenderBackend(&target.backend());
    for (int i = 0; i < 5; ++i) world->frame();
    target.finish();
    Samples frames;
    for (int i = 0; i < 41; ++i) {
        const Clock::time_point a = Clock::now();
        world->frame();
        target.finish();
        frames.add(secondsBetween(a, Clock::now()));
    }
    world->director().setRenderBackend(nullptr);
    return frames.median();
}

void StressMaxSprites(benchmark::State& state) {
    for (auto _ : state) {
        int low = 0, high = 0;
        double atLow = 0;
        // Doubling until a frame is over budget, then halving the gap to within 2 %.
        for (int n = 500;; n *= 2) {
            const double t = stressFrameSeconds(n);
            if (t < 0) {
                state.SkipWithError("no software renderer, or the game did not start");
                return;
            }
            if (t > kFrameBudget) {
                high = n;
                break;
            }
            low = n;
            atLow = t;
            if (n > 1000000) break;
        }
        while (high - low > std::max(10, low / 50)) {
            const int mid = (low + high) / 2;
            const double t = stressFrameSeconds(mid);
            if (t <= kFrameBudget) {
                low = mid;
                atLow = t;
            } else {
                high = mid;
            }
        }
        state.SetIterationTime(atLow);
        state.counters["max_n"] = low;
        state.counters["frame_ms_at_max"] = atLow * 1e3;
    }
}
BENCHMARK(StressMaxSprites)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench
