#pragma once

#include <cstdint>

namespace gillwick::synth {

// Seeded white noise of our own (xorshift32), so a recipe renders to the same bytes on every
// build and every standard library.
class NoiseGenerator {
  public:
    explicit NoiseGenerator(std::uint32_t seed);

    // Uniform in -1..1.
    double Next();

    // A seed for the n-th voice of a clip, far from the seeds of its neighbours.
    static std::uint32_t Derive(std::uint32_t seed, std::uint32_t n);

  private:
    std::uint32_t state;
};

}  // namespace gillwick::synth
