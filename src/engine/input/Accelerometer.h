#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// The device's acceleration in units of gravity, in the phone's own axes (x to the right of
// the screen, y to its top, z out of the screen towards the player): a phone lying flat,
// screen up, reads (0, 0, -1). From the device's sensor when it has one; otherwise the
// keyboard and gamepad tilt an imaginary phone, easing towards the steered direction so that
// keys feel like a hand turning the phone rather than a switch.
class Accelerometer {
  public:
    // Steering all the way tilts the imaginary phone this far; the tilt controls reach full
    // speed at 15 degrees, so this leaves some margin.
    static constexpr float EMULATED_MAX_TILT_DEGREES = 20.0f;
    // How fast the imaginary phone turns: a full tilt takes about a sixth of a second.
    static constexpr float EMULATED_TILT_DEGREES_PER_SECOND = 120.0f;

    static Accelerometer& Current();

    Vec3 acceleration() const { return acceleration_; }
    bool hasSensor() const { return hasSensor_; }

    // A sensor reading, already in units of gravity and the axes above.
    void SetSensorReading(Vec3 acceleration);
    // A sensor went away: the emulation takes over from the flat position.
    void SetSensorLost();

    // Advances the emulation by dt real seconds towards the steering (x right, y up, length
    // at most 1). Does nothing while a sensor reports.
    void Update(float dt, Vec2 steering);

  private:
    void ApplyTilt();

    Vec3 acceleration_{0.0f, 0.0f, -1.0f};
    bool hasSensor_ = false;
    // How far the imaginary phone leans, in degrees: x to the right, y to the top.
    Vec2 tiltDegrees_;
};

}  // namespace engine
