#pragma once

namespace engine {

// The interface's frame time: the unscaled frame time, so that windows, bars and glides move
// while play is frozen at time scale 0.
class UITime {
  public:
    // A frame that stalled (a scene load, a window drag) counts as at most this long, so a
    // glide or a fill never jumps over most of its travel in one frame.
    static constexpr float MAX_DELTA_TIME = 0.1f;

    static float deltaTime();
};

}  // namespace engine
