#pragma once

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class ParticleSystem;
class ProgressBar;
}  // namespace engine

namespace gillwick {

// The ability's charge bar in the level display: it drains while the ability is held and
// refills afterwards, faster with the current character's ability upgrade. When the drain runs
// out the controls are told to let go ("OnCancel2Fingers").
class Ability : public engine::Behaviour {
  public:
    ~Ability() override;

    // Played when the bar is full again; may be absent.
    engine::ParticleSystem* regenEndEffect = nullptr;
    // The charge, 0 to 1.
    engine::ProgressBar* progressBar = nullptr;
    // Seconds in which a full bar drains while the ability is held.
    float fullLineCD = 3.0f;
    // Seconds in which an empty bar refills.
    float regenLineCD = 10.0f;
    // Seconds elapsed in the running drain or refill.
    float tempTime = 0.0f;
    // The ability is active.
    bool inUse = false;

    void Start() override;

    // The charge, 0 when the bar is missing.
    float Charge() const;
    engine::Routine Drain();
    engine::Routine Refill();
};

}  // namespace gillwick
