#pragma once

#include "engine/core/Weak.h"
#include "engine/routine/Routine.h"
#include "level/FishDebuff.h"

namespace gillwick {

// Freezes the fish that eats it for a while.
class FreezeFish : public FishDebuff {
  public:
    ~FreezeFish() override;

    // Seconds of game time the eater stays frozen.
    float freezeTime = 0.0f;

    void ApplyDebuff(Fish* fish) override;

  private:
    engine::Routine FreezeFor(engine::Weak<Fish> fish);
};

}  // namespace gillwick
