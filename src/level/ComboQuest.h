#pragma once

#include "level/Quest.h"

namespace gillwick {

// Reach a combo of a given length: the run value is the longest combo of the level.
class ComboQuest : public Quest {
  public:
    ComboQuest(platform::RecordMission& mission, platform::Score& score);

    // One more step of the running combo.
    void Apply();
    // The combo ended.
    void Clear() { count = 0; }

    // Length of the combo now running.
    int count = 0;
};

}  // namespace gillwick
