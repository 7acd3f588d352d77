#pragma once
// The walls of one storey as solids: bodies with their openings cut out and fitted, the cap of a cut wall,
// the buried foot of the ground floor's walls and the posts of wire fences.

#include <optional>
#include <vector>

#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "scene/RoofShape.hpp"
#include "scene/SceneOptions.hpp"

namespace tavrelo::SceneBuilder {

inline constexpr std::size_t solidsPerWall = 11;

// Eleven solids for every drawn wall, in the level's order: body, cap, leaf, glass, post, gate leaf, light
// stone, shutter, dark stone, panel, frame; some may be empty. cut: the height above the floor the walls are
// cut at; levelAbove: the project has a storey above this one; roof: the attic roof over this storey; base:
// the floor's height; extraHeight: how far full-height walls reach up through the slab of the storey above (0
// on the current storey). drawn, when given, receives the ids of the walls drawn, in the order of their solids.
std::vector<Solid> walls(const Level& level, std::optional<double> cut, const SceneOptions& options,
                         bool levelAbove, const std::optional<RoofShape>& roof, double base,
                         double extraHeight, std::vector<Uuid>* drawn = nullptr);
// The most triangles walls() gives for the same arguments, worked out from the walls, their lengths and their
// openings without building them.
std::size_t mostWallTriangles(const Level& level, std::optional<double> cut, const SceneOptions& options,
                              bool levelAbove, const std::optional<RoofShape>& roof, double base,
                              double extraHeight);

} // namespace tavrelo::SceneBuilder
