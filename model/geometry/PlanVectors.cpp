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
    if (points.empty()) return std::nullopt;
    Box2 box{points.front(), points.front()};
    for (const Vec2& point : points.subspan(1)) {
        box.min = {std::min(box.min.x, point.x), std::min(box.min.y, point.y)};
        box.max = {std::max(box.max.x, point.x), std::max(box.max.y, point.y)};
    }
    return box;
}

} // namespace tavrelo
