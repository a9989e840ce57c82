/*
 * Defines the destructor of a component that carries just an object type.
 */
#include "level/TypeDefinition.h"

namespace gillwick {

TypeDefinition::~TypeDefinition() = default;

}  // namespace gillwick
