#include "level/FishCandy.h"

namespace gillwick {

FishCandy::~FishCandy() = default;

}  // namespace gillwick
