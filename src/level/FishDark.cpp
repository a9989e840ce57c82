#include "level/FishDark.h"

namespace gillwick {

FishDark::~FishDark() = default;

}  // namespace gillwick
