#pragma once
// The covering of a sloping roof: rows of ridged tiles on each face, caps along the ridges and hips, and the
// wooden brackets that show under a deep overhang.

#include <array>
#include <vector>

#include "core/Solid.hpp"
#include "scene/RoofShape.hpp"

namespace tavrelo::SceneBuilder {

// The cover colour, a lighter and a darker tile, in that order.
using TileSolids = std::array<Solid, 3>;

// Lays the tiles of the face of one side, lift above the roof plane, at most about 2600 to a face: larger
// faces get proportionally larger tiles.
void roofTiles(const RoofShape& shape, int side, const std::vector<Vec2>& face, TileSolids& tiles,
               double lift);
// Caps every inner edge of the faces (ridges and hips) once, even where two faces share it.
void ridgeCaps(const RoofShape& shape, TileSolids& tiles, double lift);
// Brackets along every eave, under the overhang; the caller decides whether the overhang is deep enough.
void eaveBrackets(const RoofShape& shape, Solid& brackets);

// The most triangles each of them appends, worked out from the faces without laying anything.
std::size_t mostTileTriangles(const RoofShape& shape, int side, const std::vector<Vec2>& face);
std::size_t mostCapTriangles(const RoofShape& shape);
std::size_t mostBracketTriangles(const RoofShape& shape);

} // namespace tavrelo::SceneBuilder
