/*
 * Gives LockObjects its destructor and nothing more; UIBase does the rest.
 */
#include "ui/LockObjects.h"

namespace gillwick {

LockObjects::~LockObjects() = default;

}  // namespace gillwick
