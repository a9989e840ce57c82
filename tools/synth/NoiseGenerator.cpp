#include "synth/NoiseGenerator.h"

namespace gillwick::synth {

NoiseGenerator::NoiseGenerator(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}

double NoiseGenerator::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1.0;
}

std::uint32_t NoiseGenerator::Derive(std::uint32_t seed, std::uint32_t n) {
    // The finaliser of MurmurHash3: one flipped input bit changes half of the output bits.
    std::uint32_t hash = seed ^ (n * 0x9E3779B9u + 0x7F4A7C15u);
    hash ^= hash >> 16;
    hash *= 0x85EBCA6Bu;
    hash ^= hash >> 13;
    hash *= 0xC2B2AE35u;
    hash ^= hash >> 16;
    return hash;
}

}  // namespace gillwick::synth
