#pragma once
// Edits of a storey's wall graph that keep it consistent: walls are cut at the points and crossings on their
// way, no two walls join the same two points, and a cut wall keeps its id for the piece from its start.
//
// Ids that name nothing and degenerate input leave the level unchanged. None of these edits moves openings;
// callers refit them afterwards from the level as it was. Ids are taken by value, so a caller may pass one
// that lives in the level being edited.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"
#include "document/WallKind.hpp"

namespace tavrelo {

namespace wallLimits {
constexpr double minThickness = 0.05; // metres
constexpr double maxThickness = 0.6;
constexpr double minHeight = 0.3;
constexpr double maxHeight = 6;
constexpr double minSplitLength = 0.4; // a shorter wall is not split in two
} // namespace wallLimits

// The point that stands for a position: the nearest point within the tolerance; else a new point on the
// first wall that passes within the tolerance away from its ends, cutting that wall; else a new free point.
// Absent, with nothing changed, for a position that is not finite.
std::optional<Uuid> pointForPosition(Level& level, Vec2 position, double tolerance);

// Draws a wall from point a to point b, cut at every point on its way and at every wall it crosses (which is
// cut there too). Returns the ids of the pieces created, from a towards b; none that would join two points
// already joined.
std::vector<Uuid> addWall(Level& level, Uuid a, Uuid b, WallKind kind, double thickness,
                          double height);

// One wall from a to b without any cutting; absent when the points are the same, missing, at one position,
// or already joined.
std::optional<Uuid> connectPoints(Level& level, Uuid a, Uuid b, WallKind kind, double thickness,
                                  double height);

// Removes the walls with the id, then the points no wall uses any more.
void deleteWall(Level& level, Uuid wallId);
void removeUnusedPoints(Level& level);

// Cuts the wall at its midpoint (rounded to the millimetre); returns the new point, absent for a wall shorter
// than wallLimits::minSplitLength.
std::optional<Uuid> splitWall(Level& level, Uuid wallId);

// Applies the change to the wall, then brings its thickness and height back within wallLimits.
void updateWall(Level& level, Uuid wallId, const std::function<void(Wall&)>& change);

// Four partition walls around the box of corners a and b, each corner reusing a point or cutting a wall
// within the tolerance. Nothing for a side shorter than 0.5 m.
void addRectangleRoom(Level& level, Vec2 a, Vec2 b, double tolerance, double thickness);

namespace detail {
// The one way a wall is cut: it now ends at the point, and a copy of it with a new id runs from the point to
// its old end, appended to the walls.
void cutWall(Level& level, std::size_t wallIndex, const Uuid& pointId);
} // namespace detail

} // namespace tavrelo
