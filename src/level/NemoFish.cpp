#include "level/NemoFish.h"

namespace gillwick {

NemoFish::~NemoFish() = default;

}  // namespace gillwick
