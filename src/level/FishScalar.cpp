/*
 * Anchors the class with an out-of-line defaulted destructor and nothing more.
 */
#include "level/FishScalar.h"

namespace gillwick {

FishScalar::~FishScalar() = default;

}  // namespace gillwick
