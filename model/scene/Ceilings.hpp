#pragma once
// A flat ceiling over every room of a storey, at the room's own height.

#include <cstddef>
#include <vector>

#include "core/Solid.hpp"
#include "document/Level.hpp"

namespace tavrelo {
struct Room;
}

namespace tavrelo::SceneBuilder {

// One solid per room, in the order of the level's rooms, seen from below and above. A label's height raises
// a ceiling only on the top storey (levelAbove false); it may lower one anywhere.
std::vector<Solid> ceilings(const Level& level, bool levelAbove, double base);
// The same when the level's rooms are already found.
std::vector<Solid> ceilings(const Level& level, const std::vector<Room>& levelRooms, bool levelAbove,
                            double base);
// The most triangles ceilings gives over these rooms (the level's).
std::size_t mostCeilingTriangles(const std::vector<Room>& rooms);

} // namespace tavrelo::SceneBuilder
