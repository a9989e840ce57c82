#pragma once

#include <string_view>

#include "economy/CharacterItem.h"

namespace gillwick {

// The fish a level is played with and how far its stats are upgraded. It is the fish the
// fish screen last settled on; a level started without passing that screen plays the fish
// whose good is equipped (playing a fish equips it), and the first fish when none is.
class PlayedCharacter {
  public:
    PlayedCharacter() = delete;

    static CharacterItem::Asset Asset();
    // Upgrade levels 0..5 of the played fish's stats; 0 while the inventory is not ready.
    static int SpeedLevel();
    static int ComboLevel();
    static int AbilityLevel();

  private:
    static int UpgradeLevel(std::string_view good);
};

}  // namespace gillwick
