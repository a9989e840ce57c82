#pragma once

namespace engine {

// The clocks of the running game, advanced once per frame by the runtime.
struct TimeState {
    double time = 0.0;                  // scaled game time since start
    double unscaledTime = 0.0;          // frame clock, clamped per frame, ignores the time scale
    double realtimeSinceStartup = 0.0;  // the clock as given to the frame loop
    double fixedTime = 0.0;             // game time of the last physics step
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A stalled frame counts as at most this long, so it never bursts into a flood of steps.
    float maximumDeltaTime = 1.0f / 3.0f;
    double fixedAccumulator = 0.0;
    double scaledDelta = 0.0;  // deltaTime before rounding to float
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
