#pragma once

#include <string>

#include "engine/animation/Motion.h"
#include "engine/math/Vec3.h"

namespace engine {

// Breathes a part's scale: restScale·(1 + amplitude·sin(2π·frequency·t)). The jellyfish bell
// and the icons that beckon to be touched.
class PulseMotion : public Motion {
  public:
    struct Settings {
        // Name path below the animator's object; empty pulses the object itself.
        std::string part{};
        // Fraction of the rest scale gained and lost, 0.1 being ±10 %.
        float amplitude = 0.1f;
        // Pulses per second of state time.
        float frequency = 1.0f;
        Vec3 restScale = Vec3::One();
    };

    explicit PulseMotion(Settings settings);

    void Apply(const MotionFrame& frame, MotionPlayback& playback) const override;

  private:
    Settings settings_;
};

}  // namespace engine
