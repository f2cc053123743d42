// The benchmarks, then a table of the figures against the targets.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <string>

#include "bench/report.h"
#include "bench/screen_bench.h"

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
    benchmark::AddCustomContext("cpu_model", cpuModel());
    bench::registerScreenBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::printTargets(reporter.runs(), std::cout);
    return 0;
}
