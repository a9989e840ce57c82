#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {

class SpriteRenderer;

// A picture shown as a pie slice swept around its centre from the top: a visible amount of 1
// is the whole picture, 0 nothing (cooldown covers, the combo ring). The sweep direction is
// the renderer's fillClockwise.
class RadialSprite : public Behaviour {
  public:
    // The picture that sweeps; empty means the sprite renderer on this object.
    Weak<SpriteRenderer> sprite;

    float visibleAmount() const { return visibleAmount_; }
    // Clamped to 0..1; a value that is not a number is refused with a logged error.
    void SetVisibleAmount(float amount);

    void Start() override;

  private:
    void Show();

    float visibleAmount_ = 1.0f;
};

}  // namespace engine
