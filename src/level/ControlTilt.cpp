#include "level/ControlTilt.h"

#include <cmath>

#include "core/GameEvents.h"
#include "engine/events/Events.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/Gesture.h"
#include "engine/input/Gestures.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "engine/render/Screen.h"
#include "level/MainFish.h"

namespace gillwick {
namespace {

constexpr float PI = engine::Mathf::PI;
// Tilts shorter than this (in half turns) fade out with the square of the angle, so a phone
// held almost still does not make the fish creep.
constexpr float SOFT_CENTRE = 0.01f;
// The longest movement the tilt hands the fish.
constexpr float MAX_MOVEMENT = 8.0f;
// Below this the gravity has no share in the screen's plane to build a rotation from.
constexpr float DEGENERATE = 1e-6f;

}  // namespace

ControlTilt::~ControlTilt() = default;

void ControlTilt::Awake() {
    // A phone steered only by tilting gets no touches to keep it awake.
    engine::Screen::SetNeverSleep(true);
    tiltX = 0.0f;
    tiltY = 0.0f;
    tiltZ = defaultTiltSensitivity;
    tilt = engine::Mat4::Identity();
    tiltCalibrated = engine::Mat4::Identity();
    tiltCal = engine::Mat4::Identity();
    tiltCor = engine::Mat4::Identity();
    UpdateTilt();
    // Held upright or face down, the phone is not a position to steer from: lying flat,
    // screen up, stays the neutral one.
    if (isCalibratePosition) {
        return;
    }
    tiltCalibrated = tilt;
    tiltCal = tiltCalibrated.InverseAffine();
    tiltCor = engine::Mat4::Identity();
}

void ControlTilt::OnEnable() {
    engine::Gestures& gestures = engine::Gestures::Current();
    touchStartToken_ =
        gestures.AddTouchStart([this](const engine::Gesture& gesture) { On_TouchDown(gesture); });
    touchEndToken_ =
        gestures.AddTouchEnd([this](const engine::Gesture& gesture) { On_TouchUp(gesture); });
    engine::Events::Add(GameEvents::ON_CANCEL_2_FINGERS, this, &ControlTilt::On_Cancel);
}

void ControlTilt::OnDisable() {
    engine::Gestures& gestures = engine::Gestures::Current();
    gestures.Remove(touchStartToken_);
    gestures.Remove(touchEndToken_);
    touchStartToken_ = touchEndToken_ = 0;
    engine::Events::Remove(GameEvents::ON_CANCEL_2_FINGERS, this, &ControlTilt::On_Cancel);
}

void ControlTilt::Update() {
    if (!start) {
        return;
    }
    UpdateTilt();
    tiltCor = tiltCal * tilt;
    TiltToMovement();
}

void ControlTilt::On_TouchDown(const engine::Gesture& gesture) {
    if (touchInput == nullptr || IsFingerOverGui(gesture.fingerIndex)) {
        return;
    }
    if (mainFish != nullptr) {
        mainFish->On_AbilityStart();
    }
}

void ControlTilt::On_TouchUp(const engine::Gesture& /*gesture*/) {
    On_Cancel();
}

void ControlTilt::On_Cancel() {
    if (mainFish != nullptr) {
        mainFish->On_CancelAbility();
    }
}

void ControlTilt::UpdateTilt() {
    engine::Vec3 acceleration = engine::Accelerometer::Current().acceleration();
    // The rotation below is built from gravity with the phone's x and y swapped and x reversed.
    float sampleX = acceleration.y;
    float sampleY = -acceleration.x;
    float sampleZ = acceleration.z;
    FilterValue(sampleX, lastX, filter);
    FilterValue(sampleY, lastY, filter);
    FilterValue(sampleZ, lastZ, filter);

    engine::Vec3 gravity{0.0f, 0.0f, -1.0f};
    float length = engine::Vec3{lastX, lastY, lastZ}.Length();
    if (length > 0.0f) {
        gravity = engine::Vec3{lastX, lastY, lastZ} / length;
    }
    const float x = gravity.x;
    const float y = gravity.y;
    const float z = gravity.z;
    isCalibratePosition = std::fabs(z) < calibratePosition || z > 0.0f;

    float m = std::sqrt(y * y + z * z);
    if (m < DEGENERATE) {
        // Gravity along the phone's long edge gives no rotation to steer by: no tilt.
        tilt = tiltCalibrated;
        return;
    }
    tilt.At(0, 0) = -z / m;
    tilt.At(0, 1) = -y / m;
    tilt.At(1, 0) = y;
    tilt.At(1, 1) = -z;
    tilt.At(1, 2) = -x;
    tilt.At(2, 0) = x * y / m;
    tilt.At(2, 1) = -x * z / m;
    tilt.At(2, 2) = m;
}

void ControlTilt::TiltToMovement() {
    float h = std::atan2(-tiltCor.At(1, 0), tiltCor.At(1, 1));
    float v = std::atan2(-tiltCor.At(1, 2), tiltCor.At(1, 1));
    h = FixAngle(h) / PI;
    v = FixAngle(v) / PI;
    float r = std::sqrt(h * h + v * v);
    if (r < SOFT_CENTRE) {
        h *= r / SOFT_CENTRE;
        v *= r / SOFT_CENTRE;
    }
    float sensitivity =
        engine::Mathf::Lerp(tiltSensitivityMin, tiltSensitivityMax, engine::Mathf::Clamp01(tiltZ));
    h *= sensitivity;
    v *= sensitivity;
    float length = std::sqrt(h * h + v * v);
    if (length > 1.0f) {
        h /= length;
        v /= length;
    }
    tiltX = MAX_MOVEMENT * h;
    tiltY = MAX_MOVEMENT * v;
    // Every frame, a still phone included: the fish needs no separate end of movement.
    if (mainFish != nullptr) {
        mainFish->On_Move({tiltX, tiltY, 0.0f});
    }
}

void ControlTilt::FilterValue(float& value, float& oldValue, float filter) {
    value = value * filter + (1.0f - filter) * oldValue;
    oldValue = value;
}

float ControlTilt::FixAngle(float angle) {
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    while (angle >= PI) {
        angle -= 2.0f * PI;
    }
    while (angle < -PI) {
        angle += 2.0f * PI;
    }
    return angle;
}

}  // namespace gillwick
