// The console output of the benchmarks, kept for a closing table of the figures against the
// targets (Markdown, ready for the README).
#pragma once

#include <benchmark/benchmark.h>

#include <ostream>
#include <vector>

namespace bench {

class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    const std::vector<Run>& runs() const { return runs_; }

  private:
    std::vector<Run> runs_;
};

void printTargets(const std::vector<benchmark::BenchmarkReporter::Run>& runs, std::ostream& out);

}  // namespace bench
