#include "engine/ui/TouchCollider.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/TouchRouter.h"

namespace engine {

bool TouchCollider::ContainsWorldPoint(Vec2 world) const {
    Mat4 toWorld = transform()->localToWorldMatrix();
    Vec2 origin = toWorld.MultiplyPoint(Vec3(center)).XY();
    Vec2 halfX = toWorld.MultiplyVector({size.x * 0.5f, 0.0f, 0.0f}).XY();
    Vec2 halfY = toWorld.MultiplyVector({0.0f, size.y * 0.5f, 0.0f}).XY();
    // Solve world - origin = a * halfX + b * halfY; inside means |a| and |b| at most 1. This
    // holds for turned, mirrored and skewed boxes alike.
    float det = halfX.x * halfY.y - halfX.y * halfY.x;
    if (!(std::fabs(det) > 1e-12f)) {
        return false;
    }
    Vec2 d = world - origin;
    float a = (d.x * halfY.y - d.y * halfY.x) / det;
    float b = (halfX.x * d.y - halfX.y * d.x) / det;
    return std::fabs(a) <= 1.0f && std::fabs(b) <= 1.0f;
}

float TouchCollider::worldZ() const {
    return transform()->TransformPoint(Vec3(center)).z;
}

void TouchCollider::OnEnable() {
    Runtime::Current().Service<TouchRouter>().Register(*this);
}

void TouchCollider::OnDisable() {
    Runtime::Current().Service<TouchRouter>().Unregister(*this);
}

}  // namespace engine
