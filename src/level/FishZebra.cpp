#include "level/FishZebra.h"

namespace gillwick {

FishZebra::~FishZebra() = default;

}  // namespace gillwick
