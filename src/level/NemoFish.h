#pragma once

#include "level/MainFish.h"

namespace gillwick {

// The player character that eats jellyfish and is not stunned by them; other parts of the
// game test for this exact class.
class NemoFish : public MainFish {
  public:
    ~NemoFish() override;
};

}  // namespace gillwick
