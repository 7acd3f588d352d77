/*
 * Supplies geometry for the figure skin: signed powers, frames about an axis, and ellipsoids
 * handed to SkinBuilder as rings closed by two cap points.
 */
#include "Shapes.hpp"

#include <cmath>
#include <numbers>

namespace tavrelo::figures {

// The sign is put back afterwards because std::pow gives NaN for a negative base with a fractional
// exponent: -0.25 with p = 0.5 gives -0.5.
double signedPower(double v, double p) {
    return (v < 0 ? -1.0 : 1.0) * std::pow(std::abs(v), p);
}

Frame frameAround(const Vec3& axis) {
    const Vec3 a = axis * (1 / axis.length());
    // A helper nearly parallel to the axis would make the cross product vanish, so steep axes use
    // X.
    const Vec3 helper = std::abs(a.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
    Vec3 u = Vec3::cross(helper, a);
    u = u * (1 / u.length());
    return {u, Vec3::cross(a, u), a};
}

void addEllipsoid(SkinBuilder& skin, std::uint32_t colour, const Vec3& centre, const Vec3& radii, int rings,
                  int segments, const std::function<Influences(const Vec3&)>& weights) {
    Loft loft;
    loft.rings = rings;
    loft.segments = segments;
    loft.point = [=](int ring, double angle) {
        // The rings skip the poles, which the caps supply: 3 rings lie at 45, 90 and 135 degrees.
        const double polar = std::numbers::pi * (ring + 1) / (rings + 1);
        return centre + Vec3{radii.x * std::sin(polar) * std::cos(angle),
                             radii.y * std::sin(polar) * std::sin(angle), radii.z * std::cos(polar)};
    };
    loft.weights = [&](int, const Vec3& at) { return weights(at); };
    loft.colour = [=](int, int) { return colour; };
    loft.startCap = centre + Vec3{0, 0, radii.z};
    loft.endCap = centre - Vec3{0, 0, radii.z};
    skin.loft(loft);
}

} // namespace tavrelo::figures
