#include "level/MyObject.h"

namespace gillwick {

MyObject::~MyObject() = default;

}  // namespace gillwick
