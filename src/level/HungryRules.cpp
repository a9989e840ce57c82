/*
 * Gives the component its destructor; HungryController reads the targets and bonus it holds.
 */
#include "level/HungryRules.h"

namespace gillwick {

HungryRules::~HungryRules() = default;

}  // namespace gillwick
