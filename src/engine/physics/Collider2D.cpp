/*
 * Keeps a collider registered with the physics world while it is enabled, and derives its bounds
 * from its world shape.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Bounds Collider2D::bounds() const {
    TriggerShape shape = WorldShape();
    // An empty shape yields default bounds, not a box at the object's position.
    if (shape.IsEmpty()) {
        return {};
    }
    const TriggerShape::Aabb& box = shape.Bounds();
    float z = transform()->position().z;
    return Bounds::FromMinMax({box.min.x, box.min.y, z}, {box.max.x, box.max.y, z});
}

void Collider2D::OnEnable() {
    Runtime::Current().physics().Register(*this);
}

void Collider2D::OnDisable() {
    Runtime::Current().physics().Unregister(*this);
}

}  // namespace engine
