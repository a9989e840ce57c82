#include "level/FishCock.h"

namespace gillwick {

FishCock::~FishCock() = default;

}  // namespace gillwick
