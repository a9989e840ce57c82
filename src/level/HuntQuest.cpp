/*
 * Builds a hunt mission by handing its arguments to BalanceQuest together with the fixed text
 * "hunt".
 */
#include "level/HuntQuest.h"

#include <utility>

namespace gillwick {

HuntQuest::HuntQuest(platform::RecordMission& mission, platform::Score& score,
                     std::string fishClass, int spriteIndex)
    : BalanceQuest(mission, score, "hunt", std::move(fishClass), spriteIndex) {}

}  // namespace gillwick
