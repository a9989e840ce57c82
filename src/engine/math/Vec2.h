/*
 * Plain value arithmetic on two floats. The operators return new vectors and the compound
 * assignments are built on them, while Normalized and MoveTowards guard their divisions against a
 * length near zero.
 */
#pragma once

#include <cmath>

namespace engine {

// A 2D vector in world units (x right, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float length = Length();
        // A length of 1e-5 or less gives the zero vector, so a caller cannot count on a result of
        // length one.
        return length > 1e-5f ? *this / length : Vec2{};
    }

    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // t is not clamped: from (0, 0) to (10, 0), a t of 1.5 gives (15, 0).
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    // Moves a toward b by at most maxDelta, never overshooting.
    static Vec2 MoveTowards(Vec2 a, Vec2 b, float maxDelta) {
        Vec2 delta = b - a;
        float distance = delta.Length();
        // The second test matters when maxDelta is negative: coinciding points would otherwise
        // reach the division by zero below.
        if (distance <= maxDelta || distance < 1e-7f) {
            return b;
        }
        // From (0, 0) to (3, 4) with maxDelta 1 the distance is 5, so the result is (0.6, 0.8).
        return a + delta / distance * maxDelta;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

}  // namespace engine
