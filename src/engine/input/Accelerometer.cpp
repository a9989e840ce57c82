#include "engine/input/Accelerometer.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace engine {

Accelerometer& Accelerometer::Current() {
    return Runtime::Current().Service<Accelerometer>();
}

void Accelerometer::SetSensorReading(Vec3 acceleration) {
    hasSensor_ = true;
    acceleration_ = acceleration;
}

void Accelerometer::SetSensorLost() {
    hasSensor_ = false;
    tiltDegrees_ = {};
    ApplyTilt();
}

void Accelerometer::Update(float dt, Vec2 steering) {
    if (hasSensor_) {
        return;
    }
    Vec2 target = steering * EMULATED_MAX_TILT_DEGREES;
    tiltDegrees_ = Vec2::MoveTowards(tiltDegrees_, target,
                                     EMULATED_TILT_DEGREES_PER_SECOND * std::max(0.0f, dt));
    ApplyTilt();
}

void Accelerometer::ApplyTilt() {
    // The tilt controls steer right for gravity along +x and up for gravity along +y, so the
    // imaginary phone leans that way.
    float sideways = std::sin(tiltDegrees_.x * Mathf::DEG_TO_RAD);
    float forward = std::sin(tiltDegrees_.y * Mathf::DEG_TO_RAD);
    float flat = std::sqrt(std::max(0.0f, 1.0f - sideways * sideways - forward * forward));
    acceleration_ = {sideways, forward, -flat};
}

}  // namespace engine
