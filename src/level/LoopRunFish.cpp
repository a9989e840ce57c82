/*
 * Defines the destructor of a component with no behaviour of its own.
 */
#include "level/LoopRunFish.h"

namespace gillwick {

LoopRunFish::~LoopRunFish() = default;

}  // namespace gillwick
