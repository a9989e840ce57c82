#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of the given radius, scaled by the larger of its object's x and y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    TriggerShape WorldShape() const override;
};

}  // namespace engine
