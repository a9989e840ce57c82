/*
 * Passes the caller's arguments on to BalanceQuest with the fixed word "gain" between them.
 */
#include "level/GainQuest.h"

#include <utility>

namespace gillwick {

GainQuest::GainQuest(platform::RecordMission& mission, platform::Score& score,
                     std::string bonusClass, int spriteIndex)
    : BalanceQuest(mission, score, "gain", std::move(bonusClass), spriteIndex) {}

}  // namespace gillwick
