#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Motion.h"

namespace engine {

// Several motions played together by one state, in order (the tail wags while the jaw
// opens). A later motion on the same part has the last word.
class CompositeMotion : public Motion {
  public:
    explicit CompositeMotion(std::vector<std::shared_ptr<const Motion>> motions);

    void Apply(const MotionFrame& frame, MotionPlayback& playback) const override;
    void CollectFloatParameters(std::vector<std::string>& names) const override;

  private:
    std::vector<std::shared_ptr<const Motion>> motions_;
};

}  // namespace engine
