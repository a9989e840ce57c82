/*
 * Holds just the out-of-line defaulted destructor; behaviour comes from FishSimple.
 */
#include "level/FishSimple2.h"

namespace gillwick {

FishSimple2::~FishSimple2() = default;

}  // namespace gillwick
