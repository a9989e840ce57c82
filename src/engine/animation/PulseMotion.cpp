/*
 * Scales a part by a sine wave whose phase lives in the playback and advances by each frame's time
 * step.
 */
#include "engine/animation/PulseMotion.h"

#include <cmath>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

PulseMotion::PulseMotion(Settings settings) : settings_(std::move(settings)) {}

void PulseMotion::Apply(const MotionFrame& frame, MotionPlayback& playback) const {
    Transform* part = FindPart(frame, settings_.part, playback);
    if (part == nullptr) {
        return;
    }
    playback.cycles += static_cast<double>(settings_.frequency) * frame.deltaTime;
    // Whole cycles don't change the sine, so 3.25 becomes 0.25; the small number keeps its
    // precision when cast to float.
    playback.cycles -= std::floor(playback.cycles);
    float swell = 1.0f + settings_.amplitude *
                             std::sin(2.0f * Mathf::PI * static_cast<float>(playback.cycles));
    part->SetLocalScale(settings_.restScale * swell);
}

}  // namespace engine
