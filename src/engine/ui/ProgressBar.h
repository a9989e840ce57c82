#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"

namespace engine {

class SpriteRenderer;

// A bar that shows a value from 0 to 1 as the part of its picture drawn from the left.
class ProgressBar : public Behaviour {
  public:
    // The picture that fills; empty means the sprite renderer on this object.
    Weak<SpriteRenderer> bar;

    float value() const { return value_; }
    // Clamped to 0..1; a value that is not a number is refused with a logged error.
    void SetValue(float value);

    void Start() override;

  private:
    void Show();

    float value_ = 0.0f;
};

}  // namespace engine
