/*
 * Builds, combines and inverts affine transforms. TRS puts the rotated and scaled axes in the
 * first three columns and the translation in the fourth, and the other methods read them from
 * there. MultiplyPoint, MultiplyVector and InverseAffine ignore the bottom row, so it has to be 0,
 * 0, 0, 1.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace engine {

Mat4 Mat4::TRS(const Vec3& translation, const Quat& rotation, const Vec3& scale) {
    Vec3 ax = rotation * Vec3{1, 0, 0} * scale.x;
    Vec3 ay = rotation * Vec3{0, 1, 0} * scale.y;
    Vec3 az = rotation * Vec3{0, 0, 1} * scale.z;
    Mat4 r;
    // Each group of four values is a column, not a row, to suit the storage order.
    r.m = {ax.x, ax.y, ax.z, 0, ay.x,          ay.y,          ay.z,          0,
           az.x, az.y, az.z, 0, translation.x, translation.y, translation.z, 1};
    return r;
}

// The right-hand matrix acts first: (a * b) applied to a point equals a applied to b's result.
Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += At(row, k) * o.At(k, column);
            }
            r.At(row, column) = sum;
        }
    }
    return r;
}

Vec3 Mat4::MultiplyPoint(const Vec3& p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out the translation, as suits directions and offsets.
Vec3 Mat4::MultiplyVector(const Vec3& v) const {
    return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
            At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
            At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Mat4 Mat4::InverseAffine() const {
    // Invert the upper 3x3 by cofactors, then the translation.
    float a = At(0, 0), b = At(0, 1), c = At(0, 2);
    float d = At(1, 0), e = At(1, 1), f = At(1, 2);
    float g = At(2, 0), h = At(2, 1), i = At(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A zero scale on any axis ends here, and so does a very small one: a uniform 0.00005 has a
    // determinant of about 1.25e-13.
    if (std::fabs(det) < 1e-12f) {
        return Identity();
    }
    float inv = 1.0f / det;
    Mat4 r;
    // Cofactors go in transposed: cell (0, 1) holds the cofactor of cell (1, 0).
    r.At(0, 0) = (e * i - f * h) * inv;
    r.At(0, 1) = (c * h - b * i) * inv;
    r.At(0, 2) = (b * f - c * e) * inv;
    r.At(1, 0) = (f * g - d * i) * inv;
    r.At(1, 1) = (a * i - c * g) * inv;
    r.At(1, 2) = (c * d - a * f) * inv;
    r.At(2, 0) = (d * h - e * g) * inv;
    r.At(2, 1) = (b * g - a * h) * inv;
    r.At(2, 2) = (a * e - b * d) * inv;
    Vec3 t{At(0, 3), At(1, 3), At(2, 3)};
    // Undoing p * M + t takes the inverse of M applied to -t. With a scale of 2 and a translation
    // of 6, the inverse scales by 0.5 and moves by -3.
    Vec3 it = r.MultiplyVector(t);
    r.At(0, 3) = -it.x;
    r.At(1, 3) = -it.y;
    r.At(2, 3) = -it.z;
    return r;
}

}  // namespace engine
