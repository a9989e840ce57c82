#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class SpriteRenderer;
}

namespace gillwick {

// Pulses a sprite's transparency for ever: it fades out, then back in, one way per 1 / speed
// seconds. Runs in interface time, so hints keep breathing while play is frozen.
class SpriteAlpha : public engine::Behaviour {
  public:
    ~SpriteAlpha() override;

    engine::SpriteRenderer* text = nullptr;
    // True while fading out, false while fading in.
    bool visible = true;
    // Alpha change per second.
    float speed = 1.2f;

    void Start() override;
    void Update() override;
};

}  // namespace gillwick
