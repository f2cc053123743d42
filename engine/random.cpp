#include "engine/random.h"

#include <utility>

namespace engine {

int Random::uniformInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    return std::uniform_int_distribution<int>(lo, hi)(gen_);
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
