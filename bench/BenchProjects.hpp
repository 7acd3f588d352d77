/*
 * Builds two kinds of project in memory: a small house with openings and furniture placed by hand,
 * and storeys generated on a regular grid. A generated storey is filled in order of reference:
 * points first, then walls that hold the points' ids, then openings that hold the walls' ids.
 * PlanStorey.hpp defines columns, rows and cell in the same namespace with other values, so a
 * source file can include only one of the two headers.
 */
#pragma once
// Projects the benchmarks build: the sample house furnished under a tiled hip roof, and generated storeys of
// 10 by 9 rooms.

#include <string>
#include <vector>

#include "catalog/Catalog.hpp"
#include "geometry/SampleHouse.hpp"

namespace tavrelo::bench {

struct Placement {
    const char* item;
    Vec2 position;
    double rotation;
};

// Furniture for the six rooms of the sample house, sized as the catalogue gives it.
inline void furnish(Level& level) {
    const std::vector<Placement> placements{
        {"sofa3", {2.4, 1.2}, 0},      {"armchair", {4.8, 2.2}, 270},  {"coffee", {2.6, 2.6}, 0},
        {"tv", {2.6, 4.9}, 180},       {"rug", {2.8, 2.8}, 0},         {"shelf", {0.5, 3.5}, 90},
        {"plant", {5.8, 0.6}, 0},      {"counter", {1.5, 8.4}, 180},   {"sink", {2.6, 8.4}, 180},
        {"hob", {3.6, 8.4}, 180},      {"fridge", {0.5, 6.2}, 90},     {"table", {4.2, 6.8}, 0},
        {"chair", {3.6, 6.8}, 90},     {"chair", {4.8, 6.8}, 270},     {"bed2", {9.2, 1.6}, 0},
        {"nightstand", {8.1, 0.5}, 0}, {"nightstand", {10.3, 0.5}, 0}, {"wardrobe", {11.3, 2.4}, 270},
        {"bed1", {8.0, 7.6}, 180},     {"dresser", {7.0, 5.9}, 0},     {"bath", {11.2, 7.5}, 90},
        {"basin", {10.4, 5.8}, 0},     {"toilet", {11.6, 6.0}, 270},   {"desk", {7.4, 8.4}, 180},
    };
    for (const Placement& placement : placements) {
        // When the lookup gives null the piece is still added, at 0.8 by 0.6 and 0.8 high, so an
        // item renamed in the catalogue changes sizes without an error.
        const CatalogItem* item = Catalog::findItem(Catalog::allItems(), placement.item);
        const double width = item ? item->width : 0.8;
        const double depth = item ? item->depth : 0.6;
        const double height = item ? item->height : 0.8;
        level.furniture.push_back(Furniture::init(Uuid::random(), placement.item, placement.position,
                                                  placement.rotation, width, depth, height, 0));
    }
}

// The opening refers to its wall by id, so the wall must already be in the level; the index is not
// checked and must be below walls.size().
inline void addOpening(Level& level, std::size_t wall, OpeningKind kind, double offset) {
    level.openings.push_back(Opening::init(Uuid::random(), level.walls[wall].id, kind, offset));
}

inline Project furnishedSample() {
    Project project = sampleHouse();
    Level& level = project.levels.front();
    // The indices follow the order of the walls in sampleHouse(), which must have at least nine;
    // another order would move these openings to other walls.
    addOpening(level, 0, OpeningKind::door, 3.2);
    addOpening(level, 1, OpeningKind::window, 2.8);
    addOpening(level, 4, OpeningKind::frenchWindow, 1.8);
    addOpening(level, 6, OpeningKind::window, 1.6);
    addOpening(level, 8, OpeningKind::window, 2.7);
    furnish(level);
    Roof roof = Roof::init(RoofKind::hip, 35, 0.5);
    roof.skylights = 2;
    project.roof = roof;
    return project;
}

constexpr double cell = 3; // metres
constexpr int columns = 10;
constexpr int rows = 9;

// A storey of 10 by 9 rooms: 199 walls of the grid and a low wall, a door in every other inner wall and
// windows along the facades, 100 openings in all.
inline Level gridStorey() {
    Level level = Level::init(Uuid::random(), "Étage", {}, {}, {}, {}, {}, Level::defaultCeilingHeight);
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            level.points.push_back(PlanPoint::init(Uuid::random(), {cell * column, cell * row}));
        }
    }
    const auto at = [&](int row, int column) {
        // Points are stored row by row, 11 to a row, so row 2, column 3 is at index 2 × 11 + 3 =
        // 25.
        return level.points[static_cast<std::size_t>(row * (columns + 1) + column)].id;
    };
    const auto addWall = [&](const Uuid& a, const Uuid& b, bool outside) {
        level.walls.push_back(Wall::init(Uuid::random(), a, b, outside ? 0.2 : 0.1, 2.5,
                                         outside ? WallKind::bearing : WallKind::partition));
    };
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // Each point adds the wall to its right and the one to the next row, so no wall comes
            // twice: 10 × 10 along the rows and 9 × 11 across them make 199.
            if (column < columns) addWall(at(row, column), at(row, column + 1), row == 0 || row == rows);
            if (row < rows) addWall(at(row, column), at(row + 1, column), column == 0 || column == columns);
        }
    }
    // These two points belong to the low wall alone, so it stands free inside the first room.
    level.points.push_back(PlanPoint::init(Uuid::random(), {1, 1}));
    level.points.push_back(PlanPoint::init(Uuid::random(), {2, 1}));
    level.walls.push_back(Wall::init(Uuid::random(), level.points[level.points.size() - 2].id,
                                     level.points.back().id, 0.1, 1, WallKind::low));
    // Steps of two reach walls 0 to 198, exactly 100 of them, and pass over the low wall at 199.
    for (std::size_t wall = 0; wall < level.walls.size() && level.openings.size() < 100; wall += 2) {
        const bool facade = level.walls[wall].kind == WallKind::bearing;
        addOpening(level, wall, facade ? OpeningKind::window : OpeningKind::door, cell / 2);
    }
    return level;
}

inline Project generatedProject(int storeys) {
    Project project = Project::init(Uuid::random(), "Immeuble", {});
    for (int i = 0; i < storeys; ++i) project.levels.push_back(gridStorey());
    project.roof = Roof::init(RoofKind::hip, 30, 0.6);
    return project;
}

// The furnished sample with a copy of its storey on top: twice the solids on the same ground.
inline Project furnishedTwoStoreys() {
    Project project = furnishedSample();
    Level upper = project.levels.front();
    // Only the storey gets a new id: its points, walls, openings and furniture keep the ids they
    // have below, so an id alone does not tell the storey.
    upper.id = Uuid::random();
    project.levels.push_back(upper);
    return project;
}

} // namespace tavrelo::bench
