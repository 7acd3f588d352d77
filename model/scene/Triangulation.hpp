#pragma once
// Filling simple plan polygons (concave allowed, no holes) with triangles by ear clipping.

#include <array>
#include <cstddef>
#include <vector>

#include "core/Vec2.hpp"

namespace tavrelo::SceneBuilder {

// Three corner numbers of the input polygon.
using IndexTriple = std::array<std::size_t, 3>;

// The triangles in the order they were clipped, each counter-clockwise in plan coordinates whatever the
// polygon's orientation. Degenerate corners are dropped without a triangle; the order is part of the
// contract, since the floors and zones emit their faces in it.
std::vector<IndexTriple> triangulate(const std::vector<Vec2>& polygon);

} // namespace tavrelo::SceneBuilder
