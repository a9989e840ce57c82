#pragma once

#include "engine/core/Weak.h"
#include "engine/input/ListenerList.h"
#include "engine/math/Vec2.h"
#include "level/Control.h"

namespace engine {
struct Gesture;
class VirtualJoystick;
}  // namespace engine

namespace gillwick {

// Steering with the on-screen stick: the stick's value moves the fish, letting go ends the
// movement, and a touch with two fingers holds the ability for as long as both stay down.
class ControlTouch : public Control {
  public:
    ~ControlTouch() override;

    void OnEnable() override;
    void OnDisable() override;

    void On_JoystickMove(engine::Vec2 move);
    void On_JoystickMoveEnd();
    void On_TouchStart2Fingers(const engine::Gesture& gesture);
    void On_Cancel2Fingers(const engine::Gesture& gesture);
    // The ability's charge ran out while the fingers are still down.
    void On_Cancel();

  private:
    engine::Weak<engine::VirtualJoystick> joystick_;
    engine::ListenerToken moveToken_ = 0;
    engine::ListenerToken moveEndToken_ = 0;
    engine::ListenerToken twoFingerStartToken_ = 0;
    engine::ListenerToken twoFingerCancelToken_ = 0;
};

}  // namespace gillwick
