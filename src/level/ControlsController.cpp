#include "level/ControlsController.h"

#include "core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/VirtualJoystick.h"
#include "level/ControlTilt.h"
#include "level/ControlTouch.h"

namespace gillwick {

ControlsController::~ControlsController() = default;

void ControlsController::Start() {
    if (App::isTilt) {
        control = &gameObject()->AddComponent<ControlTilt>();
        // Tilting steers and one finger holds the ability: the stick and the two-finger
        // touch have nothing left to do.
        if (joy != nullptr) {
            joy->SetEnabled(false);
        }
        if (touch != nullptr) {
            touch->SetTwoFingerEnabled(false);
        }
    } else {
        control = &gameObject()->AddComponent<ControlTouch>();
    }
    control->touchInput = touch;
    control->mainFish = mainFish;
    control->start = true;
}

}  // namespace gillwick
