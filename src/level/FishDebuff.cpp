#include "level/FishDebuff.h"

namespace gillwick {

FishDebuff::~FishDebuff() = default;

void FishDebuff::ApplyDebuff(Fish* /*fish*/) {}

}  // namespace gillwick
