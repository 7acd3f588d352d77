#pragma once
// The solids of the roof on the top storey: a flat slab, or sloping faces with their thickness, skylights,
// covering and the gable walls that close the flat sides when the roof rests on the walls.

#include <vector>

#include "core/RGB.hpp"
#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "document/Roof.hpp"
#include "scene/RoofShape.hpp"

namespace tavrelo::SceneBuilder {

// For a flat roof: roof, glass. For a sloping one: roof, edge, gable, glass, brackets and the three tile
// solids. Empty when the level has no building box. closesGables: the roof rests on the top storey's walls
// (no attic), so its vertical sides get gable walls of the facade colour; eaves: the height the roof starts
// at.
std::vector<Solid> roofSolids(const Roof& roof, const Level& level, bool closesGables, double eaves,
                              RGB facadeColor);
// The most triangles roofSolids gives for the same roof, worked out from its faces without building it.
std::size_t mostRoofTriangles(const Roof& roof, const Level& level, bool closesGables, double eaves);

// Skylights side by side over the middle half of the face's eave, into the glass solid.
void skylights(const Roof& roof, const RoofShape& shape, int side, const std::vector<Vec2>& face,
               Solid& glass);

} // namespace tavrelo::SceneBuilder
