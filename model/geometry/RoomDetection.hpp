#pragma once
// Rooms found as the closed faces of a storey's wall graph, and the polygon routines that go with them.
//
// Rooms are never stored: a room is known by its index in the list rooms() returns, and the same level always
// gives the same list in the same order.

#include <optional>
#include <string>
#include <vector>

#include "core/Hasher.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"
#include "document/RoomLabel.hpp"
#include "document/Wall.hpp"

namespace tavrelo {

class LevelIndex;

struct Room {
    int id = 0;                      // index in the level's list of rooms
    std::vector<Vec2> polygon;       // the points met walking the face, of positive signed area; not closed
    double area = 0;                 // m², always above minRoomArea
    Vec2 centroid;                   // the centre of area
    std::optional<std::string> name; // from the first room label inside

    static constexpr double minRoomArea = 1e-6; // m²: a smaller face is no room

    // The first of the rooms whose outline contains the point (even-odd rule).
    static std::optional<Room> firstContaining(const std::vector<Room>& rooms, Vec2 point);

    friend bool operator==(const Room&, const Room&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, id, polygon, area, centroid, name); }
};

// The bounded faces of the walls that are not garden walls, in the order they are met walking the level's
// points in list order; the outside of each group of walls is left out.
std::vector<Room> rooms(const Level& level);

// The centre of area for the polygon's signed area; the mean of the vertices when that area is 0.
Vec2 polygonCentroid(const std::vector<Vec2>& polygon, double area);

// The first label of the level inside the room.
std::optional<RoomLabel> labelInRoom(const Level& level, const Room& room);
double totalRoomArea(const Level& level);
// The rooms, among those given, with the wall's segment as one of their edges, in either direction.
std::vector<Room> roomsAlongWall(const Level& level, const Wall& wall, const std::vector<Room>& rooms);
// The same with the wall's ends found through the index, for loops over the walls of a large storey.
std::vector<Room> roomsAlongWall(const LevelIndex& index, const Wall& wall, const std::vector<Room>& rooms);

} // namespace tavrelo
