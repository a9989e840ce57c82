#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

// Randomness for what is only looked at (the scatter of a burst of bubbles, a sparkle's spin):
// a generator of its own, apart from the game's seeded one, so that adding or thinning such an
// effect never shifts a draw that play depends on. Nothing in play may read from it.
class CosmeticRandom {
  public:
    static void Seed(std::uint64_t seed);
    // low <= result < high.
    static int Range(int low, int high);
    // Both ends included.
    static float Range(float low, float high);
    // A point inside the circle of radius 1.
    static Vec2 insideUnitCircle();
};

}  // namespace engine
