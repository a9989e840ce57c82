#pragma once

#include <string>
#include <vector>

#include "engine/animation/Motion.h"

namespace engine {

// Swings a part to and fro about z: restAngle + amplitude·sin(2π·frequency·t). A tail's
// beat follows the fish's swim speed by naming that float as frequencyParameter (or by giving
// the state it as speed parameter).
class WagMotion : public Motion {
  public:
    struct Settings {
        // Name path below the animator's object, such as "Tail".
        std::string part{};
        // Degrees either side of restAngle.
        float amplitude = 15.0f;
        // Full swings per second of state time.
        float frequency = 1.0f;
        // Optional float parameter multiplying the frequency.
        std::string frequencyParameter{};
        float restAngle = 0.0f;
    };

    explicit WagMotion(Settings settings);

    void Apply(const MotionFrame& frame, MotionPlayback& playback) const override;
    void CollectFloatParameters(std::vector<std::string>& names) const override;

  private:
    Settings settings_;
};

}  // namespace engine
