#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace gillwick {

// Shows the ability hint of the steering scheme the player chose: one finger while tilting,
// two fingers with the stick.
class ControlAbilitySelector : public engine::Behaviour {
  public:
    ~ControlAbilitySelector() override;

    engine::GameObject* tilt = nullptr;
    engine::GameObject* touch = nullptr;

    // Leaves the other hint as the scene has it.
    void Awake() override;
};

}  // namespace gillwick
