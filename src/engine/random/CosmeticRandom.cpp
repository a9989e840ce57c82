#include "engine/random/CosmeticRandom.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/random/RandomGenerator.h"

namespace engine {
namespace {

// Any fixed seed will do: the looks of an effect need not repeat, but a fixed start keeps
// screenshots of the same moment alike from run to run.
constexpr std::uint64_t FIRST_SEED = 0x9e3779b97f4a7c15ull;

RandomGenerator& Generator() {
    static RandomGenerator generator(FIRST_SEED);
    return generator;
}

}  // namespace

void CosmeticRandom::Seed(std::uint64_t seed) {
    Generator().Seed(seed);
}

int CosmeticRandom::Range(int low, int high) {
    return Generator().Range(low, high);
}

float CosmeticRandom::Range(float low, float high) {
    return Generator().Range(low, high);
}

Vec2 CosmeticRandom::insideUnitCircle() {
    float angle = Generator().Range(0.0f, 2.0f * Mathf::PI);
    float radius = std::sqrt(Generator().Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
