#pragma once

#include "engine/core/Weak.h"
#include "engine/math/Vec2.h"

namespace engine {

class Camera;

// One finger as a touch item sees it while it holds the item pressed. Positions are pixels of
// the game area, origin bottom left.
struct UITouch {
    int fingerId = -1;
    Vec2 position;
    Vec2 pressPosition;
    // The interface camera through which the finger pressed.
    Weak<Camera> camera;
    // Set on the release that ends a press without a lift over the item (a cancelled finger,
    // or a scroll area that took the finger over for a swipe).
    bool canceled = false;
};

}  // namespace engine
