#pragma once
// Moving the points of a storey's wall graph, and the weld that repairs the graph afterwards: a moved point
// that lands on another point merges into it, one that lands on a wall cuts it, and the walls at the moved
// points are laid again so that they are cut where they now cross walls or pass through points.
//
// The caller moves points (movePoint, rotateWall, setWallLength), then welds the ids they moved. Openings are
// not refitted here.

#include <set>

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"

namespace tavrelo {

// The first point with the id takes the position exactly, with no weld; nothing for a position not finite.
void movePoint(Level& level, Uuid pointId, Vec2 position);

// Turns the wall about its midpoint, a positive angle turning from +x towards +y; the new end positions are
// rounded to the millimetre. Returns the ids of the points moved.
std::set<Uuid> rotateWall(Level& level, Uuid wallId, double degrees);

// Moves the wall's end along the wall so that it is that long (rounded to the millimetre); the start stays.
// Nothing for a length of 0.01 m or less. Returns the id of the point moved.
std::set<Uuid> setWallLength(Level& level, Uuid wallId, double length);

// Repairs the graph after the points with these ids moved. Moved points are taken in the order of the
// level's points. Afterwards no wall starts and ends at one point, no two walls join the same two points and
// every point is used by a wall.
void weldMovedPoints(Level& level, const std::set<Uuid>& moved, double tolerance);

// Removes the walls that start and end at one point, and every wall after the first between the same two
// points, in either direction.
void removeDegenerateWalls(Level& level);

} // namespace tavrelo
