#pragma once
// Turning plan vectors; their boxes are in core/Box2.hpp.

#include "core/Box2.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

// The vector turned by the angle, from the x axis (east) towards the y axis (south).
Vec2 rotated(Vec2 vector, double degrees);

} // namespace tavrelo
