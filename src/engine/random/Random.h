#pragma once

#include <cstdint>

#include "engine/math/Vec2.h"

namespace engine {

// The game's one source of randomness, seeded once at start (--seed).
class Random {
  public:
    static void InitState(std::uint64_t seed);
    static int Range(int low, int high);
    static float Range(float low, float high);
    static float value();
    // A point inside the circle of radius 1.
    static Vec2 insideUnitCircle();
};

}  // namespace engine
