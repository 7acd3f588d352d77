#include "geometry/PlanVectors.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrelo {

Vec2 rotated(Vec2 vector, double degrees) {
    const double radians = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {vector.x * cosine - vector.y * sine, vector.x * sine + vector.y * cosine};
}

std::optional<Box2> boundingBox(std::span<const Vec2> points) {
    std::optional<Box2> box;
    for (const Vec2& point : points) widenBox(box, point);
    return box;
}

} // namespace tavrelo
