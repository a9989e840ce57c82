#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of the given size, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1.0f, 1.0f};

    TriggerShape WorldShape() const override;
};

}  // namespace engine
