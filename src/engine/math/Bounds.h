/*
 * Stores a box as centre and half extents, and goes through its two corners for tests and growth.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vec3.h"

namespace engine {

// An axis-aligned box given by its centre and half extents.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    static Bounds FromMinMax(const Vec3& min, const Vec3& max) {
        // Corners at 2 and 6 on an axis give a centre of 4 and an extent of 2. min must not exceed
        // max, or the extents turn negative and Contains fails for every point.
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vec3 Min() const { return center - extents; }
    Vec3 Max() const { return center + extents; }
    Vec3 Size() const { return extents * 2.0f; }

    bool Contains(const Vec3& point) const {
        Vec3 low = Min();
        Vec3 high = Max();
        return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y &&
               point.z >= low.z && point.z <= high.z;
    }
    // Boxes meet only if their ranges overlap on all three axes; touching faces count.
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    // Grows the box just enough to take in the point; one already inside moves neither corner.
    void Encapsulate(const Vec3& point) {
        Vec3 low = Min(), high = Max();
        low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
        *this = FromMinMax(low, high);
    }
};

}  // namespace engine
