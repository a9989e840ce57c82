/*
 * Turns a part about z along a sine wave whose phase is summed in the playback, at a rate that a
 * float parameter may scale.
 */
#include "engine/animation/WagMotion.h"

#include <cmath>
#include <utility>

#include "engine/animation/AnimatorParameters.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

WagMotion::WagMotion(Settings settings) : settings_(std::move(settings)) {}

void WagMotion::Apply(const MotionFrame& frame, MotionPlayback& playback) const {
    Transform* part = FindPart(frame, settings_.part, playback);
    if (part == nullptr) {
        return;
    }
    float rate = settings_.frequency;
    if (!settings_.frequencyParameter.empty()) {
        // Read afresh on each call, so the rate can change in mid-swing; at 0 the phase stands
        // still and the part holds its angle.
        rate *= frame.parameters.GetFloat(settings_.frequencyParameter);
    }
    playback.cycles += static_cast<double>(rate) * frame.deltaTime;
    // Rounding down also handles a negative rate: -0.25 becomes 0.75, the same point of the sine.
    playback.cycles -= std::floor(playback.cycles);
    float angle =
        settings_.restAngle +
        settings_.amplitude * std::sin(2.0f * Mathf::PI * static_cast<float>(playback.cycles));
    part->SetLocalRotation(Quat::Euler(0.0f, 0.0f, angle));
}

void WagMotion::CollectFloatParameters(std::vector<std::string>& names) const {
    if (!settings_.frequencyParameter.empty()) {
        names.push_back(settings_.frequencyParameter);
    }
}

}  // namespace engine
