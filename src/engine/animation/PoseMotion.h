#pragma once

#include <optional>
#include <string>

#include "engine/animation/Motion.h"
#include "engine/math/Vec3.h"

namespace engine {

// Brings a part to a pose and holds it there: the jaw opening to -25° to bite, and closing
// again. The part moves in a straight line from wherever it was when the state began, taking
// `duration` seconds of state time; only the given values are touched.
class PoseMotion : public Motion {
  public:
    struct Settings {
        // Name path below the animator's object, such as "Body/Jaw".
        std::string part{};
        std::optional<Vec3> position{};
        // Degrees about z.
        std::optional<float> angle{};
        std::optional<Vec3> scale{};
        // 0 snaps to the pose at once.
        float duration = 0.0f;
    };

    explicit PoseMotion(Settings settings);

    void Apply(const MotionFrame& frame, MotionPlayback& playback) const override;

  private:
    Settings settings_;
};

}  // namespace engine
