/*
 * Carries a box's local centre and half sides through its object's matrix to get the world-space
 * box.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

TriggerShape BoxCollider2D::WorldShape() const {
    Mat4 toWorld = transform()->localToWorldMatrix();
    Vec3 centre = toWorld.MultiplyPoint(Vec3(offset));
    Vec3 halfX = toWorld.MultiplyVector({size.x * 0.5f, 0.0f, 0.0f});
    Vec3 halfY = toWorld.MultiplyVector({0.0f, size.y * 0.5f, 0.0f});
    // The x side alone sets the angle: pointing along (0, 1), it gives 90 degrees.
    float angle = std::atan2(halfX.y, halfX.x) * Mathf::RAD_TO_DEG;
    return TriggerShape::Box(centre.XY(), {halfX.XY().Length(), halfY.XY().Length()}, angle);
}

}  // namespace engine
