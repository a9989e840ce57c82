/*
 * Supplies the class's defaulted destructor out of line, nothing else.
 */
#include "level/FishSimple.h"

namespace gillwick {

FishSimple::~FishSimple() = default;

}  // namespace gillwick
