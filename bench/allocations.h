// Every heap allocation of this process: the benchmark binary puts its own malloc, calloc,
// realloc, posix_memalign, aligned_alloc and memalign in front of the C library's, so that the
// game's code, the C++ library, the decoders and SDL are all counted alike (the game itself is
// unchanged). An allocation whose caller lies inside SDL's library is SDL's own; the rest are the
// game's (its C++ new comes through the C++ library). The bytes in use and their high-water mark
// are kept too. In a sanitizer build the sanitizer owns malloc: nothing is counted there.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

// Whether allocations are counted in this build.
bool allocationsCounted();

// Finds SDL's library in memory, so that its allocations can be told apart from the game's
// (before it, all are the game's). Call once at start.
void locateSdlLibrary();

// Calls of the allocation functions so far: all of them, and those made by SDL's own code.
struct AllocationCount {
    std::uint64_t all = 0;
    std::uint64_t sdl = 0;
    std::uint64_t game() const { return all - sdl; }
};
AllocationCount allocationCount();
AllocationCount operator-(const AllocationCount& a, const AllocationCount& b);

// Bytes of heap blocks in use now, and the most in use since the last resetHeapPeak().
std::size_t heapBytesInUse();
std::size_t heapPeakBytes();
void resetHeapPeak();

}  // namespace bench
