// The benchmarks (bench/readme then prints their figures against the targets).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <string>

#include "bench/allocations.h"
#include "bench/screen_bench.h"
#include "bench/window_play.h"

namespace {

// The processor's name, for the figures' record of the machine.
std::string cpuModel() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (line.compare(0, 10, "model name") != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
    return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    // Started again to play in a window (see window_play.h).
    if (argc == 4 && std::string(argv[1]) == bench::kWindowPlayFlag)
        return bench::playInWindow(argv[2], argv[3], std::cout);
    bench::locateSdlLibrary();
    benchmark::AddCustomContext("cpu_model", cpuModel());
    bench::registerScreenBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
