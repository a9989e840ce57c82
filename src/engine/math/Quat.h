#pragma once

#include "engine/math/Vec3.h"

namespace engine {

// A unit quaternion rotation. Euler angles are in degrees and applied z, then x, then y,
// the convention game code written for component engines expects.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat Identity() { return {}; }
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quat Euler(const Vec3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    static Quat AngleAxis(float degrees, const Vec3& axis);
    // Angle in degrees between two rotations (0..180).
    static float Angle(const Quat& a, const Quat& b);
    // Rotates from toward to by at most maxDegrees.
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static float Dot(const Quat& a, const Quat& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Euler angles in degrees, each in [0, 360).
    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    Quat operator*(const Quat& o) const;
    Vec3 operator*(const Vec3& v) const;
    bool operator==(const Quat&) const = default;
};

}  // namespace engine
