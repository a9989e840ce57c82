#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// A marker some scenes carry on their fish; nothing in the game reacts to it.
class LoopRunFish : public engine::Behaviour {
  public:
    ~LoopRunFish() override;
};

}  // namespace gillwick
