#pragma once
// The slabs a storey stands on: one floor per room in the colour of its label's material, and plain slabs
// closing the top of the storey below, with holes where the stairs of the storey below come up.

#include <vector>

#include "core/Solid.hpp"
#include "document/Level.hpp"
#include "geometry/RoomDetection.hpp"

namespace tavrelo::SceneBuilder {

// The footprints of the stairs of a storey (pieces whose item id contains "stairs"), which open holes in the
// floor and the slabs of the storey above.
std::vector<std::vector<Vec2>> stairHoles(const Level& below);

// The room's slab with its top at base, its edge going down by thickness. A hole with a corner inside the
// room's box switches the top from triangles to rows of 0.1 m cells that leave the holes open.
Solid roomFloor(const Room& room, const Level& level, double base,
                const std::vector<std::vector<Vec2>>& holes, double thickness);

// The slabs over the rooms of the storey below (over its building box when it has no room), 4 mm under the
// floors of the storey at base and reaching down as far as they do.
std::vector<Solid> lowerSlabs(const Level& below, const std::vector<std::vector<Vec2>>& holes, double base);
// The same when the rooms of the storey below are already found.
std::vector<Solid> lowerSlabs(const Level& below, const std::vector<Room>& belowRooms,
                              const std::vector<std::vector<Vec2>>& holes, double base);

// The most triangles roomFloor gives for the room under these holes, and lowerSlabs for the storey below
// whose rooms are given, worked out without building them.
std::size_t mostRoomFloorTriangles(const Room& room, const std::vector<std::vector<Vec2>>& holes);
std::size_t mostLowerSlabTriangles(const Level& below, const std::vector<Room>& belowRooms,
                                   const std::vector<std::vector<Vec2>>& holes);

} // namespace tavrelo::SceneBuilder
