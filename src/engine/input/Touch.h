#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// Where a finger is in its life: Began and Ended/Cancelled each last exactly one frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// What made a finger. Buttons that stand in for a finger (the second-finger key, a gamepad
// face button) make Button fingers: they count for gestures but grab no on-screen control.
enum class TouchSource { Screen, Mouse, Button };

// One finger on the game area.
struct Touch {
    // Small and reused: the lowest number not held by another finger, so the first finger
    // down is 0 and a second one is 1.
    int fingerId = 0;
    // Pixels of the game area, origin bottom left, y up.
    Vec2 position;
    // Movement since the previous frame, in the same pixels.
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
    TouchSource source = TouchSource::Screen;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
};

}  // namespace engine
