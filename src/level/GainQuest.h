#pragma once

#include <string>

#include "level/BalanceQuest.h"

namespace gillwick {

// Collect a number of bonuses of one kind.
class GainQuest : public BalanceQuest {
  public:
    GainQuest(platform::RecordMission& mission, platform::Score& score, std::string bonusClass,
              int spriteIndex);
};

}  // namespace gillwick
