/*
 * Hands out the clocks held in the current runtime's `TimeState`. Each call looks the state up
 * afresh, and the only value written here is the time scale. The clocks kept as double are
 * narrowed to float on reading, except through `timeAsDouble`.
 */
#include "engine/time/Time.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

TimeState& State() {
    return Runtime::Current().time();
}

}  // namespace

float Time::deltaTime() {
    const TimeState& state = State();
    return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}

float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}
float Time::time() {
    return static_cast<float>(State().time);
}
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
int Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    // The negated comparison also rejects NaN, which `scale < 0.0f` would let through. Both 0 and
    // 100 are accepted.
    if (!(scale >= 0.0f) || scale > 100.0f) {
        Log::Error("Time scale " + std::to_string(scale) + " is outside 0..100; ignored");
        return;
    }
    State().timeScale = scale;
}

}  // namespace engine
