#pragma once

#include "level/MainFish.h"

namespace gillwick {

// The player character that freeze fish cannot freeze; other parts of the game test for this
// exact class.
class MushroomFish : public MainFish {
  public:
    ~MushroomFish() override;
};

}  // namespace gillwick
