#pragma once

#include <string>

#include "level/Quest.h"

namespace engine {
class Component;
}

namespace gillwick {

// A mission that counts level objects of one exact class (a subclass does not count).
class BalanceQuest : public Quest {
  public:
    // Adds 1 to the run value when obj is exactly of objectType.
    void Apply(const engine::Component& obj);

    // The unqualified name of the class counted, as "FishSimple".
    std::string objectType;
    // The icon shown after the mission's text.
    int spriteIndex;

  protected:
    BalanceQuest(platform::RecordMission& mission, platform::Score& score, std::string description,
                 std::string objectType, int spriteIndex);
};

}  // namespace gillwick
