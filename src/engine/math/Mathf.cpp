/*
 * Eases a value towards a target over repeated calls, with the speed kept by the caller in
 * velocity.
 */
#include "engine/math/Mathf.h"

namespace engine::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // The usual closed-form approximation of a critically damped spring.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; target is then shifted to match, which is why
    // originalTarget was saved. The default infinite maxSpeed changes nothing.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Going from 0 to 10, an output of 10.2 lands here and becomes 10.
        output = originalTarget;
        velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace engine::Mathf
