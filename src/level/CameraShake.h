#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vec3.h"

namespace gillwick {

// Shakes the level camera for a moment, as when a bomb goes off. Add it to the camera after
// the component that moves the camera, so the shake lands on top of the frame's camera place;
// the offset is taken off again before the next frame moves the camera.
class CameraShake : public engine::Behaviour {
  public:
    ~CameraShake() override;

    // Seconds one shake lasts (game time, so a frozen game does not shake).
    float duration = 0.4f;
    // Largest offset in world units, at the start of a shake; it dies away to nothing.
    float magnitude = 0.25f;
    // Back-and-forth swings per second.
    float frequency = 18.0f;
    // For players whom quick motion troubles: the camera never shakes.
    bool reduceMotion = false;

    // Starts a shake, or starts the present one over.
    void Shake();
    bool IsShaking() const { return remaining > 0.0f; }
    // How far the camera stands from where it would be without the shake.
    const engine::Vec3& offset() const { return applied; }

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

  private:
    void TakeOffsetBack();

    float remaining = 0.0f;
    float elapsed = 0.0f;
    engine::Vec3 applied;
};

}  // namespace gillwick
