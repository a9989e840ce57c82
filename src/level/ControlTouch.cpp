/*
 * Turns stick and two-finger events into calls on mainFish. OnEnable registers the listeners and
 * keeps their tokens, which OnDisable hands back. ControlsController fills in touchInput, mainFish
 * and start only after adding this component, so the handlers read those fields when an event
 * arrives and accept a null fish.
 */
#include "level/ControlTouch.h"

#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/events/Events.h"
#include "engine/input/Gesture.h"
#include "engine/input/Gestures.h"
#include "engine/input/VirtualJoystick.h"
#include "engine/math/Vec3.h"
#include "level/ControlsController.h"
#include "level/MainFish.h"

namespace gillwick {

ControlTouch::~ControlTouch() = default;

void ControlTouch::OnEnable() {
    engine::Gestures& gestures = engine::Gestures::Current();
    // The callbacks capture this, so they must be removed before the object is destroyed.
    twoFingerStartToken_ = gestures.AddTouchStart2Fingers(
        [this](const engine::Gesture& gesture) { On_TouchStart2Fingers(gesture); });
    twoFingerCancelToken_ = gestures.AddCancel2Fingers(
        [this](const engine::Gesture& gesture) { On_Cancel2Fingers(gesture); });
    // The stick belongs to the controls set up on this object.
    const auto* controls = GetComponent<ControlsController>();
    joystick_ = controls != nullptr ? controls->joy : nullptr;
    // With no stick the move tokens stay 0, and the two-finger ability still works.
    if (engine::VirtualJoystick* joystick = joystick_.Get()) {
        moveToken_ =
            joystick->AddMoveListener([this](engine::Vec2 move) { On_JoystickMove(move); });
        moveEndToken_ = joystick->AddMoveEndListener([this] { On_JoystickMoveEnd(); });
    }
    engine::Events::Add(GameEvents::ON_CANCEL_2_FINGERS, this, &ControlTouch::On_Cancel);
}

void ControlTouch::OnDisable() {
    engine::Gestures& gestures = engine::Gestures::Current();
    gestures.Remove(twoFingerStartToken_);
    gestures.Remove(twoFingerCancelToken_);
    // The stick may be gone before this component is disabled; the weak reference then yields null
    // and there is nothing to unregister from.
    if (engine::VirtualJoystick* joystick = joystick_.Get()) {
        joystick->RemoveListener(moveToken_);
        joystick->RemoveListener(moveEndToken_);
    }
    twoFingerStartToken_ = twoFingerCancelToken_ = moveToken_ = moveEndToken_ = 0;
    engine::Events::Remove(GameEvents::ON_CANCEL_2_FINGERS, this, &ControlTouch::On_Cancel);
}

void ControlTouch::On_JoystickMove(engine::Vec2 move) {
    if (!start || mainFish == nullptr) {
        return;
    }
    // The stick's right and up are the world's: the fish swims the way the knob points.
    engine::Vec3 right{1.0f, 0.0f, 0.0f};
    engine::Vec3 up{0.0f, 1.0f, 0.0f};
    // A stick value of (0.6, 0.8) becomes the movement (0.6, 0.8, 0), so z stays 0.
    mainFish->On_Move(right * move.x + up * move.y);
}

void ControlTouch::On_JoystickMoveEnd() {
    if (mainFish != nullptr) {
        mainFish->On_MoveEnd();
    }
}

void ControlTouch::On_TouchStart2Fingers(const engine::Gesture& gesture) {
    // A pair with a finger on a button (pause, a power-up) was meant for the button.
    if (IsFingerOverGui(gesture.secondFingerIndex) || IsFingerOverGui(gesture.fingerIndex)) {
        return;
    }
    if (mainFish != nullptr) {
        mainFish->On_AbilityStart();
    }
}

void ControlTouch::On_Cancel2Fingers(const engine::Gesture& /*gesture*/) {
    On_Cancel();
}

// One touch can pass here twice, when the charge runs out and again when the fingers lift, so
// On_CancelAbility has to accept a repeated call.
void ControlTouch::On_Cancel() {
    if (mainFish != nullptr) {
        mainFish->On_CancelAbility();
    }
}

}  // namespace gillwick
