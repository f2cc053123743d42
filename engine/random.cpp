#include "engine/random.h"

#include <utility>

namespace engine {

// The draw is our own rather than a standard library's distribution, whose algorithm differs
// between libraries: a seed gives the same numbers in every build of the game. It is the
// multiply-and-shift reduction with rejection (unbiased), the same numbers as GCC's library
// gives for this generator, so the desktop's traces stay as they were.
int Random::uniformInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const uint32_t span = uint32_t(int64_t(hi) - int64_t(lo));
    if (span == UINT32_MAX) return int(int64_t(lo) + int64_t(uint32_t(gen_())));
    const uint32_t range = span + 1;
    uint64_t product = uint64_t(uint32_t(gen_())) * range;
    uint32_t low = uint32_t(product);
    if (low < range) {
        const uint32_t threshold = uint32_t(0u - range) % range;
        while (low < threshold) {
            product = uint64_t(uint32_t(gen_())) * range;
            low = uint32_t(product);
        }
    }
    return int(int64_t(lo) + int64_t(product >> 32));
}

float Random::uniform01() {
    // 24 random bits: every value is exact in a float and below 1.
    return float(gen_() >> 8) * (1.0f / 16777216.0f);
}

float Random::symmetric() {
    // 2^24 + 1 evenly spaced values from -1 to 1, both ends included.
    uint32_t r = gen_() % 16777217u;
    return float(double(r) / 8388608.0 - 1.0);
}

}  // namespace engine
