/*
 * Builds quaternion turns about single axes, chains them, applies them to vectors and blends
 * between them. The axis turns share halfAngle and come out with unit length, which rotate relies
 * on. Products of unit turns stay unit up to rounding, and nlerp restores the length after
 * blending.
 */
#include "people/Turn.hpp"

#include <cmath>
#include <utility>

#include "core/Angles.hpp"

namespace tavrelo {

namespace {
// sin and cos of half the angle, in degrees.
std::pair<double, double> halfAngle(double degrees) {
    const double half = toRadians(degrees) / 2;
    return {std::sin(half), std::cos(half)};
}
} // namespace

Turn Turn::rotX(double degrees) {
    const auto [s, c] = halfAngle(degrees);
    return {s, 0, 0, c};
}

Turn Turn::rotY(double degrees) {
    const auto [s, c] = halfAngle(degrees);
    return {0, s, 0, c};
}

Turn Turn::rotZ(double degrees) {
    const auto [s, c] = halfAngle(degrees);
    return {0, 0, s, c};
}

Turn Turn::product(const Turn& a, const Turn& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 Turn::rotate(const Vec3& v) const {
    const Vec3 u{x, y, z};
    // Two cross products replace the full product with the inverse; the shortcut holds for unit
    // length alone.
    const Vec3 t = Vec3::cross(u, v) + w * v;
    return v + 2.0 * Vec3::cross(u, t);
}

Turn Turn::nlerp(const Turn& a, const Turn& b, double f) {
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same turn, so b is negated when it lies on the far
    // side.
    const double s = dot < 0 ? -1.0 : 1.0;
    const Turn r{a.x + (s * b.x - a.x) * f, a.y + (s * b.y - a.y) * f, a.z + (s * b.z - a.z) * f,
                 a.w + (s * b.w - a.w) * f};
    const double length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    // Avoids dividing by zero. Unit inputs with f from 0 to 1 keep a length of at least about
    // 0.71.
    if (length > 1e-12) return {r.x / length, r.y / length, r.z / length, r.w / length};
    return r;
}

} // namespace tavrelo
