/*
 * Anchors the destructor; all behaviour is inherited from MainFish.
 */
#include "level/MushroomFish.h"

namespace gillwick {

MushroomFish::~MushroomFish() = default;

}  // namespace gillwick
