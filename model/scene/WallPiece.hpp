#pragma once
// The frame of one wall (along it, across it, up from the floor) and the blocks that build the wall and its
// fittings, cut down under an attic roof.

#include <cstddef>
#include <optional>

#include "core/Solid.hpp"
#include "core/Vec2.hpp"
#include "core/Vec3.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/RoofShape.hpp"

namespace tavrelo::SceneBuilder {

// Wall coordinates (s, u, y): s metres along the wall from its start, u metres across it towards its left
// normal, y metres above the level's floor.
struct WallFrame {
    Vec2 start;       // A
    Vec2 direction;   // d, unit
    Vec2 normal;      // n = (-d.y, d.x)
    double length;    // L
    double thickness; // t: the body spans u from -t/2 to t/2
    double outward;   // sigma: +1 or -1, so that sigma * n points out of the building
    double base;      // height of the level's floor in the scene

    Vec2 planPoint(double s, double u) const { return start + direction * s + normal * u; }
    Vec3 point(double s, double u, double y) const;
    Vec3 along(double s) const { return {direction.x * s, 0, direction.y * s}; }
    Vec3 across(double u) const { return {normal.x * u, 0, normal.y * u}; }
};

// The frame of a wall from a to b (apart); its outward side faces away from the centre of the building box,
// or is +1 without a box.
WallFrame wallFrame(Vec2 a, Vec2 b, double thickness, double base, const std::optional<Box2>& buildingBox);

// Appends the block s0..s1 along the wall, -depth/2..depth/2 across its axis and y0..y1 above the floor.
// Under a roof shape it is drawn in columns of at most 25 cm whose tops stay 3 cm under the roof on both wall
// faces.
void wallPiece(Solid& solid, const WallFrame& frame, double s0, double s1, double y0, double y1, double depth,
               const std::optional<RoofShape>& roof);
// The most triangles wallPiece appends for a block of this length (s1 - s0, worked out as the caller works
// it out for wallPiece): one box, or under a roof one block for each column; none for a sliver.
std::size_t mostPieceTriangles(double length, bool underRoof);

} // namespace tavrelo::SceneBuilder
