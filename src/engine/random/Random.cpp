/*
 * Passes each draw to the current Runtime's generator. All of them advance the same sequence, so
 * adding or reordering calls changes later results.
 */
#include "engine/random/Random.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/random/RandomGenerator.h"

namespace engine {

void Random::InitState(std::uint64_t seed) {
    Runtime::Current().random().Seed(seed);
}
int Random::Range(int low, int high) {
    return Runtime::Current().random().Range(low, high);
}
float Random::Range(float low, float high) {
    return Runtime::Current().random().Range(low, high);
}
float Random::value() {
    return Runtime::Current().random().Value();
}

Vec2 Random::insideUnitCircle() {
    RandomGenerator& generator = Runtime::Current().random();
    float angle = generator.Range(0.0f, 6.2831853f);
    // The root spreads points evenly over the area: 0.25 becomes radius 0.5, whose circle covers a
    // quarter of the whole.
    float radius = std::sqrt(generator.Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
