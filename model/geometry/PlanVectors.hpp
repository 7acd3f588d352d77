#pragma once
// Turning plan vectors and boxing sets of plan points.

#include "core/Vec2.hpp"
#include "geometry/WallQueries.hpp"

#include <optional>
#include <span>

namespace tavrelo {

// The vector turned by the angle, from the x axis (east) towards the y axis (south).
Vec2 rotated(Vec2 vector, double degrees);

// The component-wise (min, max) of the points; absent for none.
std::optional<Box2> boundingBox(std::span<const Vec2> points);

} // namespace tavrelo
