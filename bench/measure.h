// Small measuring helpers: a wall clock, a list of samples with their median, and a walk over a
// scene's tree.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/node.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The wall time of one call.
template <class F>
double timeOf(F&& f) {
    const Clock::time_point a = Clock::now();
    f();
    return secondsBetween(a, Clock::now());
}

// Times the game's way and the raw way of the same job, the raw one first every other turn, so
// that neither always finds the caches warmed by the other.
template <class Ours, class Raw>
void timeInTurns(std::uint64_t turn, Ours&& ours, Raw&& raw, double& oursSeconds,
                 double& rawSeconds) {
    if (turn % 2 == 1) rawSeconds = timeOf(raw);
    oursSeconds = timeOf(ours);
    if (turn % 2 == 0) rawSeconds = timeOf(raw);
}

class Samples {
  public:
    explicit Samples(std::size_t expected = 1024) { values_.reserve(expected); }
    void add(double v) { values_.push_back(v); }
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    double median() const {
        if (values_.empty()) return 0;
        std::vector<double> v = values_;
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    }
    double max() const {
        return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end());
    }

  private:
    std::vector<double> values_;
};

// Nodes and live particles under a node (the node included).
struct TreeCount {
    std::size_t nodes = 0;
    std::size_t particles = 0;
};
TreeCount countTree(const engine::Node* node);

}  // namespace bench
