/*
 * Passes the finger question to the gesture service, answering false when touchInput is unset.
 */
#include "level/Control.h"

#include "engine/input/Gestures.h"

namespace gillwick {

Control::~Control() = default;

bool Control::IsFingerOverGui(int fingerIndex) const {
    return touchInput != nullptr && touchInput->IsFingerOverGui(fingerIndex);
}

}  // namespace gillwick
