#pragma once
// Small plans shared by the scene tests.

#include <vector>

#include "core/Uuid.hpp"
#include "document/Level.hpp"
#include "document/Project.hpp"

namespace tavrelo::fixtures {

inline Uuid addPoint(Level& level, Vec2 position) {
    level.points.push_back({Uuid::random(), position});
    return level.points.back().id;
}

inline Wall& addWall(Level& level, Vec2 a, Vec2 b, WallKind kind, double thickness = 0.2, double height = 2.5) {
    const Uuid start = addPoint(level, a);
    const Uuid end = addPoint(level, b);
    level.walls.push_back(Wall::init(Uuid::random(), start, end, thickness, height, kind));
    return level.walls.back();
}

// A closed loop of walls through the corners, sharing their points.
inline Level loopLevel(const std::vector<Vec2>& corners, WallKind kind = WallKind::bearing, double ceiling = 2.5,
                       double thickness = 0.2) {
    Level level;
    level.id = Uuid::random();
    level.name = "Niveau";
    level.ceilingHeight = ceiling;
    for (const Vec2& corner : corners) addPoint(level, corner);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        level.walls.push_back(Wall::init(Uuid::random(), level.points[i].id,
                                         level.points[(i + 1) % corners.size()].id, thickness, ceiling, kind));
    }
    return level;
}

// A rectangle of bearing walls from (x0, y0) to (x1, y1).
inline Level boxLevel(double x0, double y0, double x1, double y1, double ceiling = 2.5) {
    return loopLevel({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, WallKind::bearing, ceiling);
}

inline Project projectWith(std::vector<Level> levels) {
    return Project::init(Uuid::random(), "Maison", std::move(levels));
}

} // namespace tavrelo::fixtures
