#pragma once

#include "engine/core/Behaviour.h"

namespace gillwick {

// Every level object the eat rules and the missions deal with: swimmers, bonuses, dangers.
class MyObject : public engine::Behaviour {
  public:
    ~MyObject() override;

    // Coins of the end-of-level bonus this object turns into when the level is won while it is
    // on the stage.
    int afterLevelScore = 5;

  protected:
    MyObject() = default;
};

}  // namespace gillwick
