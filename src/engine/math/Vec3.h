/*
 * The three-component counterpart of Vec2, with the same operators and the same guards against
 * near-zero lengths. A Vec2 converts into it with a chosen z, and XY() goes back by dropping z.
 * Lengths, distances and moves count z like the other two components.
 */
#pragma once

#include <cmath>

#include "engine/math/Vec2.h"

namespace engine {

// A 3D vector; the game is 2D, z orders what is drawn (smaller z is nearer the camera).
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f)
        : x(xValue), y(yValue), z(zValue) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z 0.
    constexpr Vec3(Vec2 v, float zValue = 0.0f) : x(v.x), y(v.y), z(zValue) {}

    constexpr Vec2 XY() const { return {x, y}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    constexpr Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    // Includes z: two points with equal x and y but different depth are apart. Take XY() first to
    // measure in the plane.
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const {
        float length = Length();
        // As in Vec2, a vector too short to have a dependable direction becomes zero instead of
        // being divided.
        return length > 1e-5f ? *this / length : Vec3{};
    }

    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr float Dot(const Vec3& a, const Vec3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters, since swapping a and b flips the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0,
    // 1).
    static constexpr Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component-wise product (scales).
    static constexpr Vec3 Scale(const Vec3& a, const Vec3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static Vec3 MoveTowards(const Vec3& a, const Vec3& b, float maxDelta) {
        Vec3 delta = b - a;
        float distance = delta.Length();
        if (distance <= maxDelta || distance < 1e-7f) {
            return b;
        }
        // The step is shared over all three axes: from the origin to (2, 3, 6), 7 away, a maxDelta
        // of 3.5 gives (1, 1.5, 3).
        return a + delta / distance * maxDelta;
    }
};

constexpr Vec3 operator*(float s, const Vec3& v) {
    return v * s;
}

}  // namespace engine
