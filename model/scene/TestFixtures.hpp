#pragma once
// Walls and storeys of the wall, roof and scene-build tests, over the shared test projects.

#include "scene/TestProjects.hpp"

namespace tavrelo::testing {

// One wall between two new points.
inline Wall& addWall(Level& level, Vec2 a, Vec2 b, WallKind kind, double thickness = 0.2,
                     double height = 2.5) {
    const Uuid start = Uuid::random();
    const Uuid end = Uuid::random();
    level.points.push_back(PlanPoint::init(start, a));
    level.points.push_back(PlanPoint::init(end, b));
    level.walls.push_back(Wall::init(Uuid::random(), start, end, thickness, height, kind));
    return level.walls.back();
}

// A rectangle of 0.2 m bearing walls from (x0, y0) to (x1, y1).
inline Level boxLevel(double x0, double y0, double x1, double y1,
                      double ceiling = Level::defaultCeilingHeight) {
    Level level = emptyLevel(ceiling);
    addLoop(level, rectangle(x0, y0, x1, y1), WallKind::bearing, 0.2);
    return level;
}

} // namespace tavrelo::testing
