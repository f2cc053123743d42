// The game's one random source, seedable so that a scripted run is repeatable.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    void seed(uint32_t s) { gen_.seed(s); }
    // Uniform in lo..hi inclusive.
    int uniformInt(int lo, int hi);
    // Uniform in [0, 1).
    float uniform01();
    // Uniform in [-1, 1].
    float symmetric();

  private:
    std::mt19937 gen_{12345u};
};

}  // namespace engine
