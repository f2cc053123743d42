// The whole game as a process and as the runner: start-up of the headless runner to its first
// drawn frame (one shot, then exit) with its peak memory, and the simulated speed of the runner
// playing the living-room playthrough (no shots in it).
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

#include "bench/game_world.h"
#include "bench/measure.h"
#include "shell/runner.h"

namespace bench {

namespace {

// The normal first screen, drawn once as it is when the game has started, then the end.
const char* const kStartUpScript = "wait 0\nshot {shot}\n";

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
bool runProcess(const std::vector<std::string>& args, double& seconds, double& peakBytes) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const Clock::time_point a = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    seconds = secondsBetween(a, Clock::now());
    peakBytes = double(usage.ru_maxrss) * 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void StartUp(benchmark::State& state) {
    const std::string script = temporaryPath("startup.script");
    const std::string shot = temporaryPath("startup.png");
    {
        std::string text = kStartUpScript;
        text.replace(text.find("{shot}"), 6, shot);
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
    state.counters["peak_MB"] = peak.max() / (1024.0 * 1024.0);
}
BENCHMARK(StartUp)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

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
    shell::RunnerOptions options;
    options.assets = assetDir();
    options.seeded = true;
    options.seed = 1;
    options.scriptName = path;
    options.scriptFolder = std::filesystem::path(path).parent_path().string();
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

}  // namespace

}  // namespace bench
