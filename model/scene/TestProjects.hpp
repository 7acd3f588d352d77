#pragma once
// Small hand-built storeys and projects shared by the scene tests.

#include <vector>

#include "document/Project.hpp"
#include "geometry/testing/PlanSketch.hpp"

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
        level.walls.push_back(
            Wall::init(Uuid::random(), ids[i], ids[(i + 1) % ids.size()], thickness, 2.5, kind));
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

inline RoomLabel label(std::string name, Vec2 position, std::optional<std::string> floor = std::nullopt,
                       std::optional<double> height = std::nullopt) {
    RoomLabel result = RoomLabel::init(Uuid::random(), std::move(name), position);
    result.floor = std::move(floor);
    result.height = height;
    return result;
}

// Two storeys on a 6 m by 4 m outline. The ground floor is split at x = 3 into a living room in oak (west)
// and a kitchen whose label names no material (east); the floor above is one room without a label. The stairs
// of the ground floor come up through the hole (4, 0.5) to (5, 2.5).
inline Project twoStoreyHouse() {
    Level ground = emptyLevel();
    drawChain(ground, {{0, 0}, {6, 0}, {6, 4}, {0, 4}, {0, 0}});
    drawChain(ground, {{3, 0}, {3, 4}}, 0.05, WallKind::partition);
    ground.labels = {label("Séjour", {1, 2}, "oak"), label("Cuisine", {4.5, 3.5}, "marbre")};
    ground.furniture.push_back(
        Furniture::init(Uuid::random(), "stairs-straight", {4.5, 1.5}, 0, 1, 2, 2.7, 0));
    Level upper = emptyLevel();
    drawChain(upper, {{0, 0}, {6, 0}, {6, 4}, {0, 4}, {0, 0}});
    return projectWith({ground, upper});
}

inline std::vector<std::vector<Vec2>> stairHoles() {
    return {rectangle(4, 0.5, 5, 2.5)};
}

} // namespace tavrelo::testing
