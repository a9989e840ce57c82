#include "level/FishMoon.h"

namespace gillwick {

FishMoon::~FishMoon() = default;

}  // namespace gillwick
