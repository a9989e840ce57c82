#pragma once

#include <string>

#include "level/BalanceQuest.h"

namespace gillwick {

// Eat a number of fish of one kind.
class HuntQuest : public BalanceQuest {
  public:
    HuntQuest(platform::RecordMission& mission, platform::Score& score, std::string fishClass,
              int spriteIndex);
};

}  // namespace gillwick
