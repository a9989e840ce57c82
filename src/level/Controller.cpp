#include "level/Controller.h"

namespace gillwick {

Controller::~Controller() = default;

// A controller has nothing to slow until its subclass says what it moves.
void Controller::SetMultiplierSpeed(float /*newSpeed*/) {}

void Controller::SetDefaultSpeed() {}

}  // namespace gillwick
