/*
 * Plays a list of motions as one, passing each the same frame and its own slot of the playback.
 */
#include "engine/animation/CompositeMotion.h"

#include <utility>

#include "engine/log/Log.h"

namespace engine {

CompositeMotion::CompositeMotion(std::vector<std::shared_ptr<const Motion>> motions) {
    for (auto& motion : motions) {
        if (motion) {
            motions_.push_back(std::move(motion));
        } else {
            Log::Error("A composite motion was given an empty motion; it is left out");
        }
    }
}

void CompositeMotion::Apply(const MotionFrame& frame, MotionPlayback& playback) const {
    // Slot i belongs to motion i, so each keeps its own part and phase. Once the size matches,
    // resizing leaves the slots' contents alone.
    playback.parts.resize(motions_.size());
    for (std::size_t i = 0; i < motions_.size(); ++i) {
        motions_[i]->Apply(frame, playback.parts[i]);
    }
}

void CompositeMotion::CollectFloatParameters(std::vector<std::string>& names) const {
    for (const auto& motion : motions_) {
        motion->CollectFloatParameters(names);
    }
}

}  // namespace engine
