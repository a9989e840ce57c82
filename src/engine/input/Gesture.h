#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// What a gesture notification carries. Finger numbers are Touch::fingerId; positions are
// pixels of the game area, origin bottom left.
struct Gesture {
    int fingerIndex = -1;
    Vec2 position;
    // Set for two-finger gestures only: the finger that went down second.
    int secondFingerIndex = -1;
    Vec2 secondPosition;
};

}  // namespace engine
