/*
 * Builds circles and turned boxes in world space and decides whether two of them overlap. The
 * factories turn non-finite input into the default, empty shape; otherwise they store finite input
 * with its sizes made non-negative, a box's direction as cosine and sine, and an axis-aligned box
 * around the whole. Overlaps rules out empty shapes first and then chooses a test by the two
 * kinds. The tests take the non-negative sizes for granted, and they count touching edges as
 * overlap.
 */
#include "engine/physics/TriggerShape.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string Text(Vec2 v) {
    std::string text = "(";
    text += std::to_string(v.x);
    text += ", ";
    text += std::to_string(v.y);
    text += ")";
    return text;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Quarter turns are exact so that a box flipped by 180 degrees still meets its neighbours
// edge to edge instead of missing them by a rounding error.
void CosSin(float angleDegrees, float& cosAngle, float& sinAngle) {
    // fmod keeps the sign of the angle, so -90 stays -90 here and becomes 270 below, which selects
    // table entry 3.
    float turn = std::fmod(angleDegrees, 360.0f);
    if (turn < 0.0f) {
        turn += 360.0f;
    }
    if (turn == 0.0f || turn == 90.0f || turn == 180.0f || turn == 270.0f) {
        int quarter = static_cast<int>(turn / 90.0f);
        constexpr float COS[] = {1.0f, 0.0f, -1.0f, 0.0f};
        constexpr float SIN[] = {0.0f, 1.0f, 0.0f, -1.0f};
        cosAngle = COS[quarter];
        sinAngle = SIN[quarter];
        return;
    }
    float radians = turn * (std::numbers::pi_v<float> / 180.0f);
    cosAngle = std::cos(radians);
    sinAngle = std::sin(radians);
}

}  // namespace

TriggerShape TriggerShape::Circle(Vec2 centre, float radius) {
    if (!Finite(centre) || !std::isfinite(radius)) {
        Log::ErrorOnce("TriggerShape::Circle: centre " + Text(centre) + " or radius " +
                       std::to_string(radius) + " is not finite; the trigger touches nothing");
        return {};
    }
    TriggerShape shape;
    shape.kind = Kind::Circle;
    shape.empty = false;
    shape.centre = centre;
    // The sign must go before the bounds are built: a radius of -2 would put min beyond max.
    radius = std::fabs(radius);
    shape.halfExtents = {radius, radius};
    shape.bounds = {centre - shape.halfExtents, centre + shape.halfExtents};
    return shape;
}

TriggerShape TriggerShape::Box(Vec2 centre, Vec2 halfExtents, float angleDegrees) {
    if (!Finite(centre) || !Finite(halfExtents) || !std::isfinite(angleDegrees)) {
        Log::ErrorOnce("TriggerShape::Box: centre " + Text(centre) + ", half extents " +
                       Text(halfExtents) + " or angle " + std::to_string(angleDegrees) +
                       " is not finite; the trigger touches nothing");
        return {};
    }
    TriggerShape shape;
    shape.kind = Kind::Box;
    shape.empty = false;
    shape.centre = centre;
    shape.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y)};
    CosSin(angleDegrees, shape.cosAngle, shape.sinAngle);
    float c = std::fabs(shape.cosAngle);
    float s = std::fabs(shape.sinAngle);
    // Each half extent is projected onto the world axes. Half extents (2, 1) turned by 90 degrees
    // have c = 0 and s = 1, so the reach is (1, 2).
    Vec2 reach{c * shape.halfExtents.x + s * shape.halfExtents.y,
               s * shape.halfExtents.x + c * shape.halfExtents.y};
    shape.bounds = {centre - reach, centre + reach};
    return shape;
}

bool TriggerShape::Overlaps(const TriggerShape& a, const TriggerShape& b) {
    if (a.empty || b.empty) {
        return false;
    }
    if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
        // Comparing squares avoids a root. Radii 1 and 2 with centres 3 apart give 9 <= 9, a
        // touch.
        float reach = a.halfExtents.x + b.halfExtents.x;
        return (b.centre - a.centre).SqrLength() <= reach * reach;
    }
    if (a.kind == Kind::Box && b.kind == Kind::Box) {
        return BoxOverlapsBox(a, b);
    }
    return a.kind == Kind::Box ? BoxOverlapsCircle(a, b) : BoxOverlapsCircle(b, a);
}

bool TriggerShape::BoxOverlapsCircle(const TriggerShape& box, const TriggerShape& circle) {
    Vec2 d = circle.centre - box.centre;
    // Turns the offset back into the box's own axes, where the box is unturned. For a box at 90
    // degrees, an offset of (0, 3) becomes (3, 0).
    float localX = box.cosAngle * d.x + box.sinAngle * d.y;
    float localY = box.cosAngle * d.y - box.sinAngle * d.x;
    float outX = std::fabs(localX) - box.halfExtents.x;
    float outY = std::fabs(localY) - box.halfExtents.y;
    // A negative excess means the centre lies within the box's span on this axis, so it adds no
    // distance; squared unclamped, it would count as a gap.
    outX = outX > 0.0f ? outX : 0.0f;
    outY = outY > 0.0f ? outY : 0.0f;
    float radius = circle.halfExtents.x;
    return outX * outX + outY * outY <= radius * radius;
}

// Separating axes: two convex boxes are apart exactly when one of the four edge normals
// separates their projections.
bool TriggerShape::BoxOverlapsBox(const TriggerShape& a, const TriggerShape& b) {
    Vec2 d = b.centre - a.centre;
    // Cosine and sine of the angle between the boxes, as magnitudes.
    float c = std::fabs(a.cosAngle * b.cosAngle + a.sinAngle * b.sinAngle);
    float s = std::fabs(a.sinAngle * b.cosAngle - a.cosAngle * b.sinAngle);
    Vec2 ha = a.halfExtents;
    Vec2 hb = b.halfExtents;
    // The right side is a's half width plus b's reach along the same axis. Unturned boxes with
    // half widths 1 and 2 and centres 3 apart give 3 > 3, so touching does not separate them.
    if (std::fabs(a.cosAngle * d.x + a.sinAngle * d.y) > ha.x + hb.x * c + hb.y * s) {
        return false;
    }
    if (std::fabs(a.cosAngle * d.y - a.sinAngle * d.x) > ha.y + hb.x * s + hb.y * c) {
        return false;
    }
    // Now b's two axes. The angle between the boxes has the same magnitudes from either side, so c
    // and s serve again.
    if (std::fabs(b.cosAngle * d.x + b.sinAngle * d.y) > hb.x + ha.x * c + ha.y * s) {
        return false;
    }
    return std::fabs(b.cosAngle * d.y - b.sinAngle * d.x) <= hb.y + ha.x * s + ha.y * c;
}

}  // namespace engine
