#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec2.h"
#include "engine/physics/TriggerShape.h"

namespace engine {

// A 2D collider on a game object. Contacts are reported for pairs in which at least one
// collider is a trigger, while both are enabled on active objects and their layers touch.
class Collider2D : public Behaviour {
  public:
    bool isTrigger = true;
    // Centre of the shape in the object's local space.
    Vec2 offset;

    // The shape placed by the object's transform (position, rotation, scale).
    virtual TriggerShape WorldShape() const = 0;
    // The world-space box around the shape.
    Bounds bounds() const;

    void OnEnable() final;
    void OnDisable() final;

    // While registered with the physics world, the id its contacts are known by.
    std::uint32_t contactId() const { return contactId_; }

  private:
    friend class Physics2D;
    std::uint32_t contactId_ = 0;
    std::size_t registeredIndex_ = 0;
};

}  // namespace engine
