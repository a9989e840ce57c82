#pragma once

#include "level/Fish.h"

namespace gillwick {

// A fish that hands an effect to whoever eats it. The level controller applies the effect once
// the meal is over ("PostKill").
class FishDebuff : public Fish {
  public:
    ~FishDebuff() override;

    virtual void ApplyDebuff(Fish* fish);

  protected:
    FishDebuff() = default;
};

}  // namespace gillwick
