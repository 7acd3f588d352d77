#pragma once
// Small plans for the geometry tests, and the consistency rules every wall edit must keep.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"
#include "document/WallKind.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo {

// Plan positions in test messages.
inline void PrintTo(const Vec2& v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ")";
}

namespace testing {

// A level built point by point and wall by wall, without any of the graph edits.
struct PlanSketch {
    Level level;

    Uuid point(double x, double y) {
        level.points.push_back(PlanPoint::init(Uuid::random(), {x, y}));
        return level.points.back().id;
    }

    Uuid wall(const Uuid& a, const Uuid& b, WallKind kind = WallKind::bearing) {
        const auto size = defaultSize(kind);
        level.walls.push_back(Wall::init(Uuid::random(), a, b, size.thickness, size.height, kind));
        return level.walls.back().id;
    }

    // A closed ring of walls through new points at the corners, in order.
    std::vector<Uuid> ring(std::initializer_list<Vec2> corners, WallKind kind = WallKind::bearing) {
        std::vector<Uuid> ids;
        for (const Vec2 corner : corners) ids.push_back(point(corner.x, corner.y));
        std::vector<Uuid> walls;
        for (std::size_t i = 0; i < ids.size(); ++i)
            walls.push_back(wall(ids[i], ids[(i + 1) % ids.size()], kind));
        return walls;
    }

    void label(const std::string& name, Vec2 position) {
        level.labels.push_back(RoomLabel::init(Uuid::random(), name, position));
    }
};

// Draws a chain of walls the way the wall tool does: each corner becomes the point under it, then the wall
// from the previous corner is added.
inline void drawChain(Level& level, const std::vector<Vec2>& corners, double tolerance = 0.05,
                      WallKind kind = WallKind::bearing) {
    const auto size = defaultSize(kind);
    std::optional<Uuid> previous;
    for (const Vec2 corner : corners) {
        const auto id = pointForPosition(level, corner, tolerance);
        if (previous && id) addWall(level, *previous, *id, kind, size.thickness, size.height);
        previous = id;
    }
}

inline Vec2 positionOf(const Level& level, const Uuid& pointId) {
    return pointPosition(level, pointId).value();
}

// What breaks the rules a consistent wall graph keeps; empty when none.
inline std::vector<std::string> graphProblems(const Level& level) {
    std::vector<std::string> problems;
    std::set<std::pair<Uuid, Uuid>> pairs;
    std::set<Uuid> used;
    for (const Wall& wall : level.walls) {
        const std::string name = "wall " + wall.id.toString();
        if (wall.start == wall.end) problems.push_back(name + " starts and ends at one point");
        if (!findPoint(level, wall.start) || !findPoint(level, wall.end))
            problems.push_back(name + " misses a point");
        if (!pairs.insert(std::minmax(wall.start, wall.end)).second)
            problems.push_back(name + " doubles another");
        used.insert(wall.start);
        used.insert(wall.end);
    }
    for (const PlanPoint& point : level.points) {
        if (!used.contains(point.id))
            problems.push_back("point " + point.id.toString() + " is used by no wall");
    }
    return problems;
}

// The pairs of walls that cross each other without a point of their own there: a plan that is no longer
// planar, whose rooms merge or vanish. Walls that share a point, touch or only overlap do not count.
inline std::vector<std::string> uncutCrossings(const Level& level) {
    // Which side of the line a–b the point lies on: 0 within a nanometre of it, where rounding decides.
    const auto side = [](Vec2 a, Vec2 b, Vec2 p) {
        const double signedDistance =
            ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / Vec2::distance(a, b);
        return std::fabs(signedDistance) <= 1e-9 ? 0.0 : signedDistance;
    };
    const auto text = [](const std::pair<Vec2, Vec2>& ends) {
        return "(" + std::to_string(ends.first.x) + ", " + std::to_string(ends.first.y) + ")–(" +
               std::to_string(ends.second.x) + ", " + std::to_string(ends.second.y) + ")";
    };
    std::vector<std::optional<std::pair<Vec2, Vec2>>> ends;
    ends.reserve(level.walls.size());
    for (const Wall& wall : level.walls) ends.push_back(wallEnds(level, wall));
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const Wall& first = level.walls[i];
        const auto& p = ends[i];
        if (!p) continue;
        for (std::size_t j = i + 1; j < level.walls.size(); ++j) {
            const Wall& second = level.walls[j];
            const auto& q = ends[j];
            if (!q || first.start == second.start || first.start == second.end || first.end == second.start ||
                first.end == second.end)
                continue;
            const double s0 = side(p->first, p->second, q->first), s1 = side(p->first, p->second, q->second);
            const double s2 = side(q->first, q->second, p->first), s3 = side(q->first, q->second, p->second);
            if (s0 * s1 < 0 && s2 * s3 < 0)
                problems.push_back("wall " + text(*p) + " crosses wall " + text(*q));
        }
    }
    return problems;
}

} // namespace testing
} // namespace tavrelo
