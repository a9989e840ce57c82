#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// A stand-alone projectile: flies along its own forward axis for two seconds of real time and
// then removes itself.
class Bullet : public engine::Behaviour {
  public:
    static constexpr float LIFETIME = 2.0f;
    // World units per second along the forward (z) axis.
    static constexpr float SPEED = 0.8f;

    ~Bullet() override;

    // When it was made, in real time.
    float startTime = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace gillwick
