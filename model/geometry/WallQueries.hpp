#pragma once
// Read-only queries on a storey's wall graph: point and wall lookups, boxes, nearest point and wall.

#include <optional>
#include <utility>
#include <vector>

#include "core/Box2.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"

namespace tavrelo {

struct SegmentProjection {
    Vec2 point;
    double t; // in [0, 1] from the segment's first end
};

// The point of segment [a, b] nearest to p; a segment of zero length answers a with t = 0.
SegmentProjection closestPointOnSegment(Vec2 p, Vec2 a, Vec2 b);

// The first point with the id.
const PlanPoint* findPoint(const Level& level, const Uuid& pointId);
std::optional<Vec2> pointPosition(const Level& level, const Uuid& pointId);
// Start and end positions; absent when either point is missing.
std::optional<std::pair<Vec2, Vec2>> wallEnds(const Level& level, const Wall& wall);
// 0 when either point is missing.
double wallLength(const Level& level, const Wall& wall);
const Wall* findWall(const Level& level, const Uuid& wallId);
std::vector<Wall> wallsAtPoint(const Level& level, const Uuid& pointId);

// The box around the ends of the bearing, partition and invisible walls: the extent of the house.
std::optional<Box2> buildingBox(const Level& level);
std::optional<Box2> pointsBox(const Level& level);

// The nearest point within the tolerance; the first of equals wins.
std::optional<PlanPoint> nearestPoint(const Level& level, Vec2 position, double tolerance);
// The nearest wall within the tolerance; the first of equals wins.
std::optional<Wall> nearestWall(const Level& level, Vec2 position, double tolerance);

} // namespace tavrelo
