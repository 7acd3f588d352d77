#pragma once
// Small hand-built storeys and projects shared by the scene tests.

#include <vector>

#include "document/Project.hpp"

namespace tavrelo::testing {

// Appends a closed loop of walls through the corners, welding nothing: each corner is a new point.
inline void addLoop(Level& level, const std::vector<Vec2>& corners, WallKind kind = WallKind::partition,
                    double thickness = 0.1) {
    std::vector<Uuid> ids;
    for (const Vec2& corner : corners) {
        ids.push_back(Uuid::random());
        level.points.push_back(PlanPoint::init(ids.back(), corner));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        level.walls.push_back(Wall::init(Uuid::random(), ids[i], ids[(i + 1) % ids.size()], thickness, 2.5, kind));
    }
}

inline std::vector<Vec2> rectangle(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline Level emptyLevel(double ceilingHeight = Level::defaultCeilingHeight) {
    Level level;
    level.id = Uuid::random();
    level.ceilingHeight = ceilingHeight;
    return level;
}

inline Project projectWith(std::vector<Level> levels) {
    return Project::init(Uuid::random(), "Essai", std::move(levels));
}

inline OutdoorZone zone(OutdoorKind kind, std::vector<Vec2> polygon) {
    return OutdoorZone::init(Uuid::random(), kind, std::move(polygon));
}

inline Mound mound(Vec2 center, double radius, double height) {
    return Mound::init(Uuid::random(), center, radius, height);
}

} // namespace tavrelo::testing
