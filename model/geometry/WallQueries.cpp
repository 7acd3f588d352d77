/*
 * Answers questions about a level's walls and points without changing it. Walls store point ids,
 * not coordinates, so geometric questions first resolve the ids: single lookups scan the point
 * list through findPoint, while buildingBox and nearestWall prepare a lookup structure because
 * they visit many walls. A missing point or wall gives an empty result or a length of 0, not an
 * error. The pointers handed out lead into the level's own lists and are good only until those
 * lists change.
 */
#include "geometry/WallQueries.hpp"

#include <algorithm>
#include <cmath>

#include "document/WallKind.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/PointLookup.hpp"

namespace tavrelo {

namespace {

bool countsInBuildingBox(WallKind kind) { return kind != WallKind::low && !isGardenType(kind); }

} // namespace

SegmentProjection closestPointOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double lengthSquared = dot(ab, ab);
    // Written as a negation so that a NaN length also stops here, before the division.
    if (!(lengthSquared > 0)) return {a, 0};
    // For p = (1, 5) and a segment from (0, 0) to (4, 0) this is 4 / 16 = 0.25, a quarter of the
    // way along.
    double t = dot(p - a, ab) / lengthSquared;
    if (!(t >= 0)) t = 0; // also catches NaN
    if (t > 1) t = 1;
    return {a + ab * t, t};
}

const PlanPoint* findPoint(const Level& level, const Uuid& pointId) {
    for (const PlanPoint& point : level.points) {
        if (point.id == pointId) return &point;
    }
    return nullptr;
}

std::optional<Vec2> pointPosition(const Level& level, const Uuid& pointId) {
    const PlanPoint* point = findPoint(level, pointId);
    if (!point) return std::nullopt;
    return point->position;
}

std::optional<std::pair<Vec2, Vec2>> wallEnds(const Level& level, const Wall& wall) {
    const auto start = pointPosition(level, wall.start);
    const auto end = pointPosition(level, wall.end);
    if (!start || !end) return std::nullopt;
    return std::pair{*start, *end};
}

double wallLength(const Level& level, const Wall& wall) {
    const auto ends = wallEnds(level, wall);
    // A result of 0 can mean a missing point as well as two ends at one position; callers that
    // care must ask wallEnds.
    return ends ? Vec2::distance(ends->first, ends->second) : 0;
}

const Wall* findWall(const Level& level, const Uuid& wallId) {
    for (const Wall& wall : level.walls) {
        if (wall.id == wallId) return &wall;
    }
    return nullptr;
}

std::vector<Wall> wallsAtPoint(const Level& level, const Uuid& pointId) {
    std::vector<Wall> result;
    for (const Wall& wall : level.walls) {
        // A wall that starts and ends at the point is listed once. The results are copies, so
        // changing them does not touch the level.
        if (wall.start == pointId || wall.end == pointId) result.push_back(wall);
    }
    return result;
}

std::optional<Box2> buildingBox(const Level& level) {
    std::optional<Box2> box;
    const detail::PointLookup points(level); // one pass over the points, not one per wall end
    for (const Wall& wall : level.walls) {
        if (!countsInBuildingBox(wall.kind)) continue;
        // The ends are taken separately, so a wall with one missing point still widens the box by
        // the other.
        if (const auto start = points.position(wall.start)) widenBox(box, *start);
        if (const auto end = points.position(wall.end)) widenBox(box, *end);
    }
    return box;
}

std::optional<Box2> pointsBox(const Level& level) {
    std::optional<Box2> box;
    for (const PlanPoint& point : level.points) widenBox(box, point.position);
    return box;
}

std::optional<PlanPoint> nearestPoint(const Level& level, Vec2 position, double tolerance) {
    const PlanPoint* best = nullptr;
    double bestDistance = 0;
    for (const PlanPoint& point : level.points) {
        const double distance = Vec2::distance(position, point.position);
        // The strict comparison keeps the earlier of two equally distant points.
        if (!best || distance < bestDistance) {
            best = &point;
            bestDistance = distance;
        }
    }
    if (best && bestDistance <= tolerance) return *best;
    return std::nullopt;
}

std::optional<Wall> nearestWall(const Level& level, Vec2 position, double tolerance) {
    // Through the index, so that finding each wall's ends does not scan the points again.
    if (const Wall* wall = LevelIndex(level).nearestWall(position, tolerance)) return *wall;
    return std::nullopt;
}

} // namespace tavrelo
