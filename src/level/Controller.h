#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// A level component with swimmers of its own in motion: the slow-time power-up slows and
// restores every one of them through this base.
class Controller : public engine::Behaviour {
  public:
    ~Controller() override;

    // Everything this controller moves swims at newSpeed times its current speed.
    virtual void SetMultiplierSpeed(float newSpeed);
    // Everything this controller moves swims at its own speed again.
    virtual void SetDefaultSpeed();

  protected:
    Controller() = default;
};

}  // namespace gillwick
