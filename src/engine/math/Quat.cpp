/*
 * Builds, combines and blends rotations, and converts them to and from Euler angles in degrees.
 * Euler and EulerAngles depend on the same axis order and must change together. RotateTowards
 * measures the gap with Angle and lets Slerp take the step. Apart from Normalized, the formulas
 * expect unit quaternions.
 */
#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Rounding can land exactly on 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
    Quat qx = AngleAxis(xDegrees, {1.0f, 0.0f, 0.0f});
    Quat qy = AngleAxis(yDegrees, {0.0f, 1.0f, 0.0f});
    Quat qz = AngleAxis(zDegrees, {0.0f, 0.0f, 1.0f});
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 unit = axis.Normalized();
    // Quaternions hold half the angle: 90 degrees about z gives z and w of about 0.707.
    float half = degrees * Mathf::DEG_TO_RAD * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value; the cap keeps rounding from
    // pushing acos out of its domain.
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Gaps below roughly 0.16 degrees count as zero, which makes RotateTowards snap to its goal.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::RAD_TO_DEG;
}

Quat Quat::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is a third; the cap stops it at the goal.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Quat::Slerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    Quat end = b;
    float dot = Dot(a, b);
    if (dot < 0.0f) {
        // Negating one end keeps its rotation but makes the blend take the shorter way round.
        end = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    // For nearly equal rotations sinTheta approaches zero, so a straight blend, normalized again,
    // replaces the division.
    if (dot > 0.9995f) {
        Quat lerped{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                    a.w + (end.w - a.w) * t};
        return lerped.Normalized();
    }
    float theta = std::acos(dot);
    float sinTheta = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
            a.w * wa + end.w * wb};
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): rotation = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey = 0.0f;
    float ez = 0.0f;
    // Near 90 degrees up or down, y and z turn about the same axis and cannot be told apart, so ez
    // stays 0.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Gimbal lock: fold z into y.
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {Wrap360(ex * Mathf::RAD_TO_DEG), Wrap360(ey * Mathf::RAD_TO_DEG),
            Wrap360(ez * Mathf::RAD_TO_DEG)};
}

Quat Quat::Normalized() const {
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to have a usable direction, so no rotation is returned instead of dividing by
    // almost zero.
    if (length < 1e-8f) {
        return Identity();
    }
    return {x / length, y / length, z / length, w / length};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Gives the same result as q * v * inverse(q) with two cross products, provided the quaternion has
// unit length.
Vec3 Quat::operator*(const Vec3& v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

}  // namespace engine
