/*
 * Negative times count as 0, and a 0.5 s stall as 0.1 s.
 */
#include "engine/ui/UITime.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

float UITime::deltaTime() {
    return std::clamp(Time::unscaledDeltaTime(), 0.0f, MAX_DELTA_TIME);
}

}  // namespace engine
