// The benchmarks of every registered screen, registered at start-up (see screen_bench.cpp).
#pragma once

namespace bench {

void registerScreenBenchmarks();

}  // namespace bench
