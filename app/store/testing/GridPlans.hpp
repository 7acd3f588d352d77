#pragma once
// Large generated plans for the store's benchmarks: storeys of n × n rooms of 3 × 3 m, with doors on some
// walls and furniture in some rooms.

#include <cstddef>

#include "document/Project.hpp"

namespace tavrelo::testing {

constexpr double gridCell = 3; // metres

// Points row by row, then the walls of each row and those between rows; `doors` doors on every fifth wall,
// `pieces` pieces of furniture in the first rooms.
inline Level gridStorey(std::size_t n, std::size_t doors = 0, std::size_t pieces = 0) {
    Level level;
    level.id = Uuid::random();
    level.name = "Niveau";
    const auto pointAt = [&](std::size_t i, std::size_t j) { return level.points[j * (n + 1) + i].id; };
    for (std::size_t j = 0; j <= n; ++j)
        for (std::size_t i = 0; i <= n; ++i)
            level.points.push_back(PlanPoint::init(
                Uuid::random(), {gridCell * static_cast<double>(i), gridCell * static_cast<double>(j)}));
    for (std::size_t j = 0; j <= n; ++j) {
        for (std::size_t i = 0; i < n; ++i)
            level.walls.push_back(
                Wall::init(Uuid::random(), pointAt(i, j), pointAt(i + 1, j), 0.1, 2.5, WallKind::partition));
        if (j == n) break;
        for (std::size_t i = 0; i <= n; ++i)
            level.walls.push_back(
                Wall::init(Uuid::random(), pointAt(i, j), pointAt(i, j + 1), 0.1, 2.5, WallKind::partition));
    }
    for (std::size_t k = 0; k < doors && 5 * k < level.walls.size(); ++k)
        level.openings.push_back(
            Opening::init(Uuid::random(), level.walls[5 * k].id, OpeningKind::door, gridCell / 2));
    for (std::size_t k = 0; k < pieces && k < n * n; ++k) {
        const Vec2 centre{gridCell * (static_cast<double>(k % n) + 0.5), gridCell * (static_cast<double>(k / n) + 0.5)};
        level.furniture.push_back(Furniture::init(Uuid::random(), "table", centre, 0, 0.8, 0.8, 0.75, 0));
    }
    return level;
}

// Twenty storeys of 16 × 16 rooms: 10,880 walls, 5,780 points, 2,000 doors and 4,000 pieces of furniture.
inline Project tallGridProject() {
    std::vector<Level> levels;
    for (int i = 0; i < 20; ++i) levels.push_back(gridStorey(16, 100, 200));
    return Project::init(Uuid::random(), "Tour", std::move(levels));
}

// One storey of 32 × 32 rooms: 2,112 walls.
inline Project wideGridProject() { return Project::init(Uuid::random(), "Plateau", {gridStorey(32)}); }

} // namespace tavrelo::testing
