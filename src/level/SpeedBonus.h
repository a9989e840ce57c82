#pragma once

#include "level/Bonus.h"

namespace engine {
class ParticleSystem;
}

namespace gillwick {

class MainFish;

// Makes the player's fish faster for the bonus's time.
class SpeedBonus : public Bonus {
  public:
    ~SpeedBonus() override;

    MainFish* mainFish = nullptr;
    // The fish swims at its default speed times this (upgrades come on top).
    float bonusSpeed = 1.1f;
    // The fish's speed effect.
    engine::ParticleSystem* particle = nullptr;

    void Start() override;
    void Apply() override;
    void Cancel() override;
};

}  // namespace gillwick
