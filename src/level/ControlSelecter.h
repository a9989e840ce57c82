#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace gillwick {

// Shows the one of its two children that belongs to the steering scheme the player chose, for
// hints and buttons that differ between tilting and the stick.
class ControlSelecter : public engine::Behaviour {
  public:
    ~ControlSelecter() override;

    engine::GameObject* tilt = nullptr;
    engine::GameObject* touch = nullptr;

    // Leaves the other child as the scene has it.
    void Awake() override;
};

}  // namespace gillwick
