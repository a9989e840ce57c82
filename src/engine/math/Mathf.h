#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers with the semantics game code expects from a component engine.
namespace Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

inline float Clamp(float value, float low, float high) {
    return std::clamp(value, low, high);
}
inline int Clamp(int value, int low, int high) {
    return std::clamp(value, low, high);
}
inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
// t is clamped to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// The nearest whole multiple of step. A picture whose size moves only in such steps is drawn at
// a few sizes again and again, which the drawing caches keep, instead of a new size each frame.
inline float Quantize(float value, float step) {
    return step > 0.0f ? std::round(value / step) * step : value;
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float value) {
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
// Hermite interpolation between from and to, t clamped to 0..1.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// Wraps an angle in degrees into (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = std::fmod(target - current, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    } else if (delta <= -180.0f) {
        delta += 360.0f;
    }
    return delta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return MoveTowards(current, current + delta, maxDelta);
}
// Critically damped spring toward target; velocity is carried between calls by the caller.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = INFINITY);
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

}  // namespace Mathf

}  // namespace engine
