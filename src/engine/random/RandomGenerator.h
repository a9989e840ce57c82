#pragma once

#include <cstdint>

namespace engine {

// A small, fast generator (PCG32) whose sequence depends only on its seed, on every machine.
class RandomGenerator {
  public:
    explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t Next();
    // low <= result < high; high <= low yields low.
    int Range(int low, int high);
    // low <= result <= high, both ends included.
    float Range(float low, float high);
    // 0 <= result <= 1.
    float Value();

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

}  // namespace engine
