#pragma once

namespace engine {

// Read access to the game's clocks; game code reads time only from here.
class Time {
  public:
    // Seconds of the current frame in game time; inside FixedUpdate, the physics step.
    static float deltaTime();
    // The frame time of the interface: real frame time, unaffected by the time scale.
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    // 0 freezes play: game-time waits and physics steps stand still.
    static void SetTimeScale(float scale);
};

}  // namespace engine
