#pragma once

#include <vector>

#include "engine/core/Weak.h"
#include "level/Spell.h"

namespace engine {
class ParticleSystem;
}

namespace gillwick {

class BonusController;
class Controller;
class DangerController;
class GameController;

// The slow-time power-up: every enemy fish, danger and bonus swims at `multiplier` times its
// speed while it lasts. The game's clock and the player's fish keep their pace.
class Slowdown : public Spell {
  public:
    static constexpr std::string_view ANALYTICS_NAME = "Time";

    ~Slowdown() override;

    // What every swimmer's speed is multiplied by.
    float multiplier = 0.5f;
    // Plays while the slow-down holds.
    engine::ParticleSystem* particle = nullptr;

    void Awake() override;
    void Start() override;
    void Use() override;
    void Stop() override;
    // The slow-down holds now (for the stage's cool tint).
    bool IsSlowing() const { return slowing; }

  private:
    bool slowing = false;
    // The level, danger and bonus controllers, in that order.
    std::vector<engine::Weak<Controller>> controllers;
    engine::Weak<GameController> gameController;
    engine::Weak<DangerController> dangerController;
    engine::Weak<BonusController> bonusController;
};

}  // namespace gillwick
