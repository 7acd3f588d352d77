/*
 * Builds one storey by formula on half-cell coordinates, where an even number falls on a grid line
 * and an odd one halfway between two. Walls come first and make their points as they need them;
 * labels and furniture follow room by room, and openings come last because they hold wall ids. The
 * ids are random, but the layout is the same on each call.
 */
#pragma once
// The large storey of the plan benchmarks: 1,022 walls around 240 labelled rooms, 200 openings and 200 pieces
// of furniture, on cells of 3 m.

#include <map>
#include <string>

#include "document/Level.hpp"

namespace tavrelo::bench {

inline constexpr int columns = 16;
inline constexpr int rows = 15;
inline constexpr double cell = 3; // metres

// Cells of 3 m whose every side is two walls of 1.5 m, so that the storey holds about a thousand walls.
inline Level generatedStorey() {
    Level level;
    level.id = Uuid::random();
    std::map<std::pair<int, int>, Uuid> points; // by half-cell coordinates
    const auto point = [&](int i, int j) {
        // Walls that meet ask for the same coordinates and must get the same id, or they would not
        // be joined there. The point (3, 2) lies at 4.5 m, 3 m.
        const auto found = points.find({i, j});
        if (found != points.end()) return found->second;
        const Uuid id = Uuid::random();
        level.points.push_back(PlanPoint::init(id, {i * cell / 2, j * cell / 2}));
        points.emplace(std::pair{i, j}, id);
        return id;
    };
    const auto wall = [&](std::pair<int, int> a, std::pair<int, int> b, WallKind kind) {
        const double thickness = kind == WallKind::bearing ? 0.2 : 0.1;
        level.walls.push_back(Wall::init(Uuid::random(), point(a.first, a.second), point(b.first, b.second), thickness,
                                         2.5, kind));
    };
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i < 2 * columns; ++i) {
            wall({i, 2 * j}, {i + 1, 2 * j}, j == 0 || j == rows ? WallKind::bearing : WallKind::partition);
        }
    }
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j < 2 * rows; ++j) {
            wall({2 * i, j}, {2 * i, j + 1}, i == 0 || i == columns ? WallKind::bearing : WallKind::partition);
        }
    }
    const char* floors[] = {"oak", "tile-light", "walnut", "carpet"};
    const char* items[] = {"sofa3", "bed2", "armchair-rattan", "coffee-round", "island"};
    int room = 0;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i, ++room) {
            const Vec2 centre{(i + 0.5) * cell, (j + 0.5) * cell};
            RoomLabel label = RoomLabel::init(Uuid::random(), "Pièce " + std::to_string(room + 1), centre);
            // Floors and angles repeat every 4 rooms and items every 5, so a pairing comes back
            // after 20 rooms. Room 7 gets carpet and a coffee-round turned by 90.
            label.floor = floors[room % 4];
            level.labels.push_back(label);
            if (room < 200) {
                level.furniture.push_back(Furniture::init(Uuid::random(), items[room % 5], centre + Vec2{0.4, 0.6},
                                                          (room % 4) * 30.0, 1.2, 0.8, 0.8, 0));
            }
        }
    }
    // One wall in five, from 0 to 995, takes an opening, doors and windows in turn; the limit of
    // 200 ends the loop before the walls run out.
    for (std::size_t w = 0; w < level.walls.size() && level.openings.size() < 200; w += 5) {
        const OpeningKind kind = level.openings.size() % 2 ? OpeningKind::window : OpeningKind::door;
        level.openings.push_back(Opening::init(Uuid::random(), level.walls[w].id, kind, 0.75, 0.8));
    }
    return level;
}

} // namespace tavrelo::bench
