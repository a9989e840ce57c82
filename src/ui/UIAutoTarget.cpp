/*
 * Defines the marker's destructor out of line and nothing more.
 */
#include "ui/UIAutoTarget.h"

namespace gillwick {

UIAutoTarget::~UIAutoTarget() = default;

}  // namespace gillwick
