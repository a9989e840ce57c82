#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/Vec2.h"

namespace engine {

// A trigger's outline in world space: a circle or an oriented box. Shapes are closed: two
// shapes whose edges only meet overlap. Boxes turned by whole quarter turns (a fish flipped to
// face the other way) meet their neighbours exactly as unturned boxes do.
class TriggerShape {
  public:
    enum class Kind : std::uint8_t { Circle, Box };

    struct Aabb {
        Vec2 min;
        Vec2 max;
    };

    // The empty shape overlaps nothing; it stands in for a shape built from bad numbers.
    TriggerShape() = default;

    // A negative radius or half extent comes from a mirrored transform and keeps its size.
    // Numbers that are not finite are logged and give the empty shape.
    static TriggerShape Circle(Vec2 centre, float radius);
    // The box turns counter-clockwise by angleDegrees about its centre.
    static TriggerShape Box(Vec2 centre, Vec2 halfExtents, float angleDegrees);

    bool IsEmpty() const { return empty; }
    Kind GetKind() const { return kind; }
    Vec2 Centre() const { return centre; }
    float Radius() const { return halfExtents.x; }
    Vec2 HalfExtents() const { return halfExtents; }
    // An empty shape's bounds run from +infinity to -infinity, so they overlap no box.
    const Aabb& Bounds() const { return bounds; }

    static bool Overlaps(const TriggerShape& a, const TriggerShape& b);

  private:
    static bool BoxOverlapsCircle(const TriggerShape& box, const TriggerShape& circle);
    static bool BoxOverlapsBox(const TriggerShape& a, const TriggerShape& b);

    Vec2 centre;
    // A circle keeps its radius in x.
    Vec2 halfExtents;
    // The box's local x axis in world space is (cosAngle, sinAngle).
    float cosAngle = 1.0f;
    float sinAngle = 0.0f;
    static constexpr float INF = std::numeric_limits<float>::infinity();
    Aabb bounds{{INF, INF}, {-INF, -INF}};
    Kind kind = Kind::Circle;
    bool empty = true;
};

}  // namespace engine
