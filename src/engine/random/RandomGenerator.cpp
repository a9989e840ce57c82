#include "engine/random/RandomGenerator.h"

namespace engine {

void RandomGenerator::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (seed << 1u) | 1u;
    Next();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    Next();
}

std::uint32_t RandomGenerator::Next() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomGenerator::Range(int low, int high) {
    if (high <= low) {
        return low;
    }
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low);
    // Multiply-shift maps 32 random bits onto the span without a modulo's bias pattern.
    std::uint64_t scaled = (static_cast<std::uint64_t>(Next()) * span) >> 32u;
    return static_cast<int>(low + static_cast<std::int64_t>(scaled));
}

float RandomGenerator::Value() {
    // 24 bits give every float step in [0, 1]; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(Next() >> 8u) / 16777215.0f;
}

float RandomGenerator::Range(float low, float high) {
    return low + (high - low) * Value();
}

}  // namespace engine
