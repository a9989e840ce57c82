#pragma once

#include <array>

#include "engine/core/Behaviour.h"

namespace gillwick {

// A level's growth targets and its coin bonus, as authored in the level scene.
class HungryRules : public engine::Behaviour {
  public:
    ~HungryRules() override;

    // Growth points that complete growth level 0, 1 and 2.
    std::array<int, 3> nextLevelScore{0, 0, 0};
    // Coins for finishing the level.
    int levelBonus = 0;
};

}  // namespace gillwick
