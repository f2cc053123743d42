// The game as a process and as the runner: start-up of the headless runner to its first frame
// (then exit), without and with a shot of that frame written, with its peak memory; the simulated
// speed of the runner playing the living-room playthrough (no shots in it); and the memory of the
// whole game (chain/whole_game.script): the peak heap of the headless runner playing it, and the
// peak resident size of a process playing it in a window (see window_play.h).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/allocations.h"
#include "bench/game_world.h"
#include "bench/measure.h"
#include "bench/window_play.h"
#include "shell/runner.h"

namespace bench {

namespace {

// The normal first screen's first frame, then the end; or that frame drawn and written as a shot.
const char* const kStartUpScript = "wait 0.017\n";
const char* const kStartUpShotScript = "wait 0\nshot {shot}\n";
const char* const kWholeGame = "chain/whole_game.script";

constexpr double kMB = 1024.0 * 1024.0;

std::string temporaryPath(const std::string& name) {
    return "/tmp/quillopa_bench_" + std::to_string(getpid()) + "_" + name;
}

// Runs the program with the arguments, its output to /dev/null; the wall time in seconds and
// the peak resident memory in bytes. False when it could not run or did not exit with 0.
//
// A plain fork, not posix_spawn: a child made with vfork shares this process's memory until it
// starts the program, and the kernel then counts this process's own high-water mark in the
// child's peak. A forked copy only brings the heap pages resident at the time (a few MB, far
// below the game's own peak).
bool runProcess(const std::vector<std::string>& args, double& seconds, double& peakBytes,
                std::string* output = nullptr,
                const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (output && pipe(pipeEnds) != 0) return false;
    const Clock::time_point a = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        for (const auto& variable : environment)
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        if (output) {
            dup2(pipeEnds[1], 1);
            close(pipeEnds[0]);
        } else {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (output) {
        close(pipeEnds[1]);
        char buffer[512];
        ssize_t n = 0;
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) output->append(buffer, n);
        close(pipeEnds[0]);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    seconds = secondsBetween(a, Clock::now());
    peakBytes = double(usage.ru_maxrss) * 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartUp(benchmark::State& state, bool withShot) {
    const std::string script = temporaryPath("startup.script");
    const std::string shot = temporaryPath("startup.png");
    {
        std::string text = withShot ? kStartUpShotScript : kStartUpScript;
        const std::size_t at = text.find("{shot}");
        if (at != std::string::npos) text.replace(at, 6, shot);
        std::ofstream(script) << text;
    }
    Samples wall, peak;
    for (auto _ : state) {
        double seconds = 0, bytes = 0;
        if (!runProcess({QUILLOPA_BIN, "--headless", "--script", script}, seconds, bytes)) {
            state.SkipWithError("quillopa did not start, or failed");
            break;
        }
        wall.add(seconds);
        peak.add(bytes);
        state.SetIterationTime(seconds);
    }
    std::remove(script.c_str());
    std::remove(shot.c_str());
    state.counters["startup_ms"] = wall.median() * 1e3;
    state.counters["peak_MB"] = peak.max() / kMB;
}
BENCHMARK_CAPTURE(StartUp, first_frame, false)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, with_shot, true)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

shell::RunnerOptions runnerOptionsFor(const std::string& path) {
    shell::RunnerOptions options;
    options.assets = assetDir();
    options.seeded = true;
    options.seed = 1;
    options.scriptName = path;
    options.scriptFolder = std::filesystem::path(path).parent_path().string();
    return options;
}

// The simulated time the trace reached: the time of its last line.
double lastTraceTime(const std::string& trace) {
    const std::size_t end = trace.find_last_not_of('\n');
    if (end == std::string::npos) return 0;
    const std::size_t start = trace.rfind('\n', end);
    return std::atof(trace.c_str() + (start == std::string::npos ? 0 : start + 1));
}

void SimulatedSpeed(benchmark::State& state) {
    const std::string path = playthroughPath("house/living_room.script");
    std::string scriptText;
    {
        std::ifstream in(path);
        std::ostringstream all;
        all << in.rdbuf();
        scriptText = all.str();
    }
    const shell::RunnerOptions options = runnerOptionsFor(path);
    Samples speed;
    double gameSeconds = 0;
    for (auto _ : state) {
        std::istringstream script(scriptText);
        std::ostringstream trace, errors;
        const Clock::time_point a = Clock::now();
        const int result = shell::runHeadless(options, script, trace, errors);
        const double wall = secondsBetween(a, Clock::now());
        if (result != 0) {
            state.SkipWithError(("the playthrough failed: " + errors.str()).c_str());
            return;
        }
        gameSeconds = lastTraceTime(trace.str());
        speed.add(gameSeconds / wall);
        state.SetIterationTime(wall);
    }
    state.counters["game_s"] = gameSeconds;
    state.counters["speed_x"] = speed.median();
}
BENCHMARK(SimulatedSpeed)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

// The headless runner playing the whole game in this process: the most heap in use at once,
// above what was in use before it started (every allocation of the game, its decoders and SDL).
void WholeGameHeap(benchmark::State& state) {
    if (!allocationsCounted()) {
        state.SkipWithError("allocations are not counted in this build");
        return;
    }
    const std::string path = playthroughPath(kWholeGame);
    double peak = 0, gameSeconds = 0;
    for (auto _ : state) {
        std::ifstream script(path);
        std::ostringstream trace, errors;
        const std::size_t before = heapBytesInUse();
        resetHeapPeak();
        const int result = shell::runHeadless(runnerOptionsFor(path), script, trace, errors);
        peak = double(heapPeakBytes() - before);
        if (result != 0) {
            state.SkipWithError(("the whole game failed: " + errors.str()).c_str());
            return;
        }
        gameSeconds = lastTraceTime(trace.str());
        state.SetIterationTime(1e-3);
    }
    state.counters["peak_heap_MB"] = peak / kMB;
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(WholeGameHeap)->UseManualTime()->Iterations(1);

// The headless runner, as its own process, playing the whole game: its peak resident size.
void WholeGameHeadlessProcess(benchmark::State& state) {
    for (auto _ : state) {
        double seconds = 0, bytes = 0;
        if (!runProcess({QUILLOPA_BIN, "--headless", "--script", playthroughPath(kWholeGame),
                         "--seed", "1"},
                        seconds, bytes)) {
            state.SkipWithError("the headless runner failed on the whole game");
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["peak_rss_MB"] = bytes / kMB;
    }
}
BENCHMARK(WholeGameHeadlessProcess)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// This program again, in a process of its own, playing the whole game in a window with the
// renderer named (see window_play.h): its peak resident size.
void WholeGameWindow(benchmark::State& state, const char* renderer) {
    for (auto _ : state) {
        double seconds = 0, bytes = 0;
        std::string said;
        const bool ran = runProcess(
            {windowPlayerProgram(), kWindowPlayFlag, playthroughPath(kWholeGame), renderer},
            seconds, bytes, &said);
        const WindowPlayReport report = parseWindowPlayReport(said);
        if (!ran || !report.ok) {
            state.SkipWithError(("the window could not play the whole game: " + said).c_str());
            return;
        }
        state.SetIterationTime(seconds);
        state.counters["peak_rss_MB"] = bytes / kMB;
        state.counters["frames"] = double(report.frames);
        state.SetLabel(report.renderer + " renderer, " + report.video + " video");
    }
}
// The window's own renderer, GL, as the shell takes it first (SDL's software renderer in a window
// plays the whole game half as fast again, and is left out to keep bench/run short).
BENCHMARK_CAPTURE(WholeGameWindow, gl, "opengl")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

}  // namespace bench
