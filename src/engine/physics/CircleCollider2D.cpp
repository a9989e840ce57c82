/*
 * Places a circle by its object's transform, keeping it round under uneven scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

TriggerShape CircleCollider2D::WorldShape() const {
    const Transform& at = *transform();
    Vec3 centre = at.TransformPoint(Vec3(offset));
    Vec3 scale = at.lossyScale();
    // Radius 0.5 at scale (-3, 2) gives 1.5; fabs discounts mirroring.
    return TriggerShape::Circle(centre.XY(),
                                radius * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

}  // namespace engine
