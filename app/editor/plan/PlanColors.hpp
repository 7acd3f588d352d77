#pragma once
// Plan colours shared with the sheets and the measure panel: each outdoor kind's colour, and the area of a
// polygon.

#include <vector>

#include "core/Vec2.hpp"
#include "document/OutdoorZone.hpp"
#include "plan/Canvas2D.hpp"

namespace tavrelo {

// The opaque plan colour of an outdoor kind, the same in both appearances.
PlanColor planColor(OutdoorKind kind);

// The area enclosed by the polygon through the points, closing back to the first (shoelace, absolute);
// 0 below three points.
double polygonArea(const std::vector<Vec2>& points);

} // namespace tavrelo
