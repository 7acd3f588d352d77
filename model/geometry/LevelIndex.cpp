/*
 * Finds walls and points of one level by id, and measures walls from their end points. The
 * constructor numbers the walls once and keeps pointers to them, so the level must outlive the
 * index, and its walls must not be added, removed or moved meanwhile.
 */
#include "geometry/LevelIndex.hpp"

#include "geometry/WallQueries.hpp"

namespace tavrelo {

LevelIndex::LevelIndex(const Level& level) : level_(level), wallNumbers_(level.walls.size()), points_(level) {
    firstWalls_.reserve(level.walls.size());
    for (const Wall& wall : level.walls) {
        // Only a new id gets a number equal to the count so far. Ids A, B, A give 0, 1, 0, so the
        // repeated wall is skipped and number and index stay aligned.
        if (wallNumbers_.number(wall.id) == firstWalls_.size()) firstWalls_.push_back(&wall);
    }
}

const Wall* LevelIndex::wall(const Uuid& wallId) const {
    const auto number = wallNumbers_.find(wallId);
    return number ? firstWalls_[*number] : nullptr;
}

std::optional<Vec2> LevelIndex::position(const Uuid& pointId) const {
    return points_.position(pointId);
}

std::optional<std::pair<Vec2, Vec2>> LevelIndex::ends(const Wall& wall) const {
    const auto start = position(wall.start);
    const auto end = position(wall.end);
    if (!start || !end) return std::nullopt;
    return std::pair{*start, *end};
}

double LevelIndex::length(const Wall& wall) const {
    const auto wallEnds = ends(wall);
    return wallEnds ? Vec2::distance(wallEnds->first, wallEnds->second) : 0;
}

const Wall* LevelIndex::nearestWall(Vec2 position, double tolerance) const {
    const Wall* best = nullptr;
    double bestDistance = 0;
    for (const Wall& wall : level_.walls) {
        const auto wallEnds = ends(wall);
        if (!wallEnds) continue;
        const Vec2 foot = closestPointOnSegment(position, wallEnds->first, wallEnds->second).point;
        const double distance = Vec2::distance(position, foot);
        // The strict comparison keeps the earlier wall on a tie, and a distance equal to the
        // tolerance still counts.
        if (distance <= tolerance && (!best || distance < bestDistance)) {
            best = &wall;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace tavrelo
