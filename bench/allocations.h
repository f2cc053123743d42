// Heap allocations made through operator new in this process, counted by the benchmark binary's
// own replacement of the global operator new (the game itself is unchanged).
#pragma once

#include <cstdint>

namespace bench {

std::uint64_t allocationCount();

}  // namespace bench
