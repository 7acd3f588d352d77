#include "geometry/PointWelding.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/Angles.hpp"
#include "geometry/IdNumbers.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/PointLookup.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo {

namespace {

using detail::IdNumbers;

// Below this a wall keeps its length: it would vanish into its start point (metres).
constexpr double minWallLength = 0.01;

// The ids of the set, in the order their first points appear in the level; ids naming no point are left out.
std::vector<Uuid> inPointOrder(const Level& level, const IdNumbers& ids) {
    std::vector<Uuid> ordered;
    IdNumbers seen;
    for (const PlanPoint& point : level.points) {
        if (ids.contains(point.id) && seen.insert(point.id)) ordered.push_back(point.id);
    }
    return ordered;
}

IdNumbers numbered(const std::set<Uuid>& ids) {
    IdNumbers numbers(ids.size());
    for (const Uuid& id : ids) numbers.insert(id);
    return numbers;
}

const PlanPoint* firstWithin(const Level& level, Vec2 position, double tolerance, auto&& isCandidate) {
    for (const PlanPoint& point : level.points) {
        if (isCandidate(point.id) && Vec2::distance(point.position, position) <= tolerance) return &point;
    }
    return nullptr;
}

// The point a moved point merges into: first one that did not move, else one already kept by the weld.
std::optional<Uuid> mergeTarget(const Level& level, const Uuid& movedId, const IdNumbers& moved,
                                const IdNumbers& kept, double tolerance) {
    const Vec2 position = findPoint(level, movedId)->position;
    if (const PlanPoint* still = firstWithin(level, position, tolerance, [&](const Uuid& id) {
            return id != movedId && !moved.contains(id);
        })) {
        return still->id;
    }
    if (const PlanPoint* welded = firstWithin(
            level, position, tolerance, [&](const Uuid& id) { return id != movedId && kept.contains(id); })) {
        return welded->id;
    }
    return std::nullopt;
}

void mergePoint(Level& level, const Uuid& from, const Uuid& into) {
    for (Wall& wall : level.walls) {
        if (wall.start == from) wall.start = into;
        if (wall.end == from) wall.end = into;
    }
    std::erase_if(level.points, [&](const PlanPoint& point) { return point.id == from; });
}

// Merges the moved points that landed on another point; returns the ids of the points that stand where moved
// points are now.
IdNumbers mergeLandedPoints(Level& level, const IdNumbers& moved, double tolerance) {
    IdNumbers kept;
    for (const Uuid& id : inPointOrder(level, moved)) {
        if (const auto target = mergeTarget(level, id, moved, kept, tolerance)) {
            mergePoint(level, id, *target);
            kept.insert(*target);
        } else {
            kept.insert(id);
        }
    }
    return kept;
}

bool cutsAt(Vec2 s, Vec2 e, Vec2 q, double tolerance) {
    const Vec2 d = e - s;
    const double lengthSquared = dot(d, d);
    if (!(lengthSquared > 0)) return false;
    const double t = closestPointOnSegment(q, s, e).t;
    if (!(t > 0 && t < 1)) return false;
    return Vec2::distance(s + d * t, q) <= tolerance && Vec2::distance(q, s) > tolerance &&
           Vec2::distance(q, e) > tolerance;
}

// A kept point that landed on walls cuts every one of them there; the point itself does not move.
void cutWallsAtKeptPoints(Level& level, const std::vector<Uuid>& kept, double tolerance) {
    const detail::PointLookup lookup(level);
    for (const Uuid& id : kept) {
        const auto q = lookup.position(id);
        if (!q) continue;
        const std::size_t wallCount = level.walls.size();
        for (std::size_t i = 0; i < wallCount; ++i) {
            const Wall& wall = level.walls[i];
            if (wall.start == id || wall.end == id) continue;
            const auto s = lookup.position(wall.start);
            const auto e = lookup.position(wall.end);
            if (s && e && cutsAt(*s, *e, *q, tolerance)) detail::cutWall(level, i, id);
        }
    }
}

// Lays the wall again through addWall, so it is cut at its new crossings and at the points on its way; its
// first piece keeps its id, and every piece its paint and existing flag. A wall that now doubles another one
// is not laid again.
void relay(Level& level, const Wall& wall) {
    std::erase_if(level.walls, [&](const Wall& candidate) { return candidate.id == wall.id; });
    const auto pieces = addWall(level, wall.start, wall.end, wall.kind, wall.thickness, wall.height);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const auto piece = std::find_if(level.walls.rbegin(), level.walls.rend(),
                                        [&](const Wall& candidate) { return candidate.id == pieces[i]; });
        if (i == 0) piece->id = wall.id;
        piece->paint = wall.paint;
        piece->existing = wall.existing;
    }
}

// Copies of the walls at the kept points, in wall order. A wall to a missing point is left as it stands.
std::vector<Wall> wallsToRelay(const Level& level, const IdNumbers& kept) {
    std::vector<Wall> walls;
    for (const Wall& wall : level.walls) {
        if (!kept.contains(wall.start) && !kept.contains(wall.end)) continue;
        if (findPoint(level, wall.start) && findPoint(level, wall.end)) walls.push_back(wall);
    }
    return walls;
}

} // namespace

void movePoint(Level& level, Uuid pointId, Vec2 position) {
    if (!isFinite(position)) return;
    for (PlanPoint& point : level.points) {
        if (point.id != pointId) continue;
        point.position = position;
        return;
    }
}

std::set<Uuid> rotateWall(Level& level, Uuid wallId, double degrees) {
    const Wall* wall = findWall(level, wallId);
    if (!wall) return {};
    const auto ends = wallEnds(level, *wall);
    if (!ends) return {};
    const Vec2 centre = midpoint(ends->first, ends->second);
    const double r = toRadians(degrees);
    const double c = std::cos(r), s = std::sin(r);
    const auto turned = [&](Vec2 p) {
        const Vec2 v = p - centre;
        return roundedToMillimetre(centre + Vec2{c * v.x - s * v.y, s * v.x + c * v.y});
    };
    const Vec2 start = turned(ends->first), end = turned(ends->second);
    if (!isFinite(start) || !isFinite(end)) return {};
    const Uuid startId = wall->start, endId = wall->end;
    movePoint(level, startId, start);
    movePoint(level, endId, end);
    return {startId, endId};
}

std::set<Uuid> setWallLength(Level& level, Uuid wallId, double length) {
    if (!(length > minWallLength)) return {};
    const Wall* wall = findWall(level, wallId);
    if (!wall) return {};
    const auto ends = wallEnds(level, *wall);
    if (!ends) return {};
    const Vec2 along = ends->second - ends->first;
    const double current = along.length();
    if (current == 0) return {};
    const Vec2 end = roundedToMillimetre(ends->first + along * (length / current));
    if (!isFinite(end)) return {};
    const Uuid endId = wall->end;
    movePoint(level, endId, end);
    return {endId};
}

void weldMovedPoints(Level& level, const std::set<Uuid>& moved, double tolerance) {
    const IdNumbers movedIds = numbered(moved);
    // Ids that name no point leave the level as it is, whatever else it holds.
    if (inPointOrder(level, movedIds).empty()) return;
    const IdNumbers kept = mergeLandedPoints(level, movedIds, tolerance);
    removeDegenerateWalls(level);
    cutWallsAtKeptPoints(level, inPointOrder(level, kept), tolerance);
    for (const Wall& wall : wallsToRelay(level, kept)) relay(level, wall);
    removeDegenerateWalls(level);
    removeUnusedPoints(level);
}

void removeDegenerateWalls(Level& level) {
    detail::IdNumbers ends(level.walls.size());
    detail::PairNumbers seen(level.walls.size());
    std::vector<Wall> kept;
    kept.reserve(level.walls.size());
    // In wall order, so that the first wall between two points is the one kept.
    for (Wall& wall : level.walls) {
        if (wall.start == wall.end) continue;
        if (seen.insert(detail::unorderedPair(ends.number(wall.start), ends.number(wall.end)))) {
            kept.push_back(std::move(wall));
        }
    }
    level.walls = std::move(kept);
}

} // namespace tavrelo
