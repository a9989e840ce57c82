#include "level/FishGold.h"

namespace gillwick {

FishGold::~FishGold() = default;

}  // namespace gillwick
