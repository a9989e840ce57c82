#pragma once

#include "engine/input/ListenerList.h"
#include "engine/math/Mat4.h"
#include "level/Control.h"

namespace engine {
struct Gesture;
}

namespace gillwick {

// Steering by tilting the phone. The gravity the accelerometer reports is smoothed, turned
// into a rotation, and compared with the way the phone was held when the level started; the
// tilt away from that neutral position, as a fraction of a half turn, becomes the fish's
// movement. A finger anywhere off the buttons holds the ability.
class ControlTilt : public Control {
  public:
    // Always made by code, so these starting values are the ones in force.
    float defaultTiltSensitivity = 0.5f;
    float tiltSensitivityMin = 8.0f;
    float tiltSensitivityMax = 16.0f;
    // Below this vertical share of gravity the phone is held too steeply to count as neutral.
    float calibratePosition = 0.475f;
    bool isCalibratePosition = false;
    // Weight of the newest accelerometer sample in the smoothing.
    float filter = 0.1f;
    // The smoothed gravity, not normalised.
    float lastX = 0.0f;
    float lastY = 0.0f;
    float lastZ = 0.0f;
    engine::Mat4 tilt;
    engine::Mat4 tiltCor;
    engine::Mat4 tiltCal;
    float tiltX = 0.0f;
    float tiltY = 0.0f;
    // 0..1 between the lowest and the highest sensitivity.
    float tiltZ = 0.0f;
    engine::Mat4 tiltCalibrated;

    ~ControlTilt() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void On_TouchDown(const engine::Gesture& gesture);
    void On_TouchUp(const engine::Gesture& gesture);
    // The ability's charge ran out while the finger is still down.
    void On_Cancel();

    void UpdateTilt();
    // Smooths one sample: value and oldValue both become value * filter + (1 - filter) * oldValue.
    static void FilterValue(float& value, float& oldValue, float filter);
    // Wraps an angle in radians into [-pi, pi).
    static float FixAngle(float angle);

  private:
    // The movement for the present tilt, at most 8 long.
    void TiltToMovement();

    engine::ListenerToken touchStartToken_ = 0;
    engine::ListenerToken touchEndToken_ = 0;
};

}  // namespace gillwick
