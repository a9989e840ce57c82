#include "engine/animation/PoseMotion.h"

#include <utility>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"

namespace engine {
namespace {

// The share of what is left of the way to cover this frame. Covering dt / (time left) of the
// rest each frame is a straight line from the pose at the state's start, so nothing has to
// remember that pose.
float StepFraction(const MotionFrame& frame, float duration) {
    if (duration <= 0.0f || frame.time >= duration) {
        return 1.0f;
    }
    float left = duration - (frame.time - frame.deltaTime);
    return left > 0.0f ? Mathf::Clamp01(frame.deltaTime / left) : 1.0f;
}

}  // namespace

PoseMotion::PoseMotion(Settings settings) : settings_(std::move(settings)) {}

void PoseMotion::Apply(const MotionFrame& frame, MotionPlayback& playback) const {
    Transform* part = FindPart(frame, settings_.part, playback);
    if (part == nullptr) {
        return;
    }
    float step = StepFraction(frame, settings_.duration);
    if (settings_.position) {
        part->SetLocalPosition(Vec3::Lerp(part->localPosition(), *settings_.position, step));
    }
    if (settings_.angle) {
        part->SetLocalRotation(
            Quat::Slerp(part->localRotation(), Quat::Euler(0.0f, 0.0f, *settings_.angle), step));
    }
    if (settings_.scale) {
        part->SetLocalScale(Vec3::Lerp(part->localScale(), *settings_.scale, step));
    }
}

}  // namespace engine
