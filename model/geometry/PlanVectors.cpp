/*
 * Applies the standard rotation matrix, which keeps the vector's length up to rounding: (1, 0)
 * turned by 90 degrees becomes about (0, 1).
 */
#include "geometry/PlanVectors.hpp"

#include <algorithm>
#include <cmath>

#include "core/Angles.hpp"

namespace tavrelo {

Vec2 rotated(Vec2 vector, double degrees) {
    const double radians = toRadians(degrees);
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

} // namespace tavrelo
