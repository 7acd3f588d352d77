// Carrying openings over a cut wall of a large storey, and snapping a drag among many points.

#include "geometry/OpeningReattach.hpp"
#include "geometry/Snapping.hpp"
#include "geometry/WallGraph.hpp"

#include <benchmark/benchmark.h>
#include <set>

namespace tavrelo {
namespace {

constexpr double cellSize = 4; // metres

// A grid of rooms: (columns + 1) · (rows + 1) points, rows · (columns + 1) + (rows + 1) · columns walls.
Level gridStorey(int columns, int rows) {
    Level level = Level::init(Uuid::random(), "Grille", {}, {}, {}, {}, {}, Level::defaultCeilingHeight);
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            level.points.push_back(PlanPoint::init(Uuid::random(), {cellSize * column, cellSize * row}));
        }
    }
    const auto at = [&](int row, int column) {
        return level.points[static_cast<std::size_t>(row * (columns + 1) + column)].id;
    };
    const auto addWall = [&](const Uuid& a, const Uuid& b) {
        level.walls.push_back(Wall::init(Uuid::random(), a, b, 0.2, 2.5, WallKind::bearing));
    };
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            if (column < columns) addWall(at(row, column), at(row, column + 1));
            if (row < rows) addWall(at(row, column), at(row + 1, column));
        }
    }
    return level;
}

// 2,047 walls; a window on each of the first 1,000, alternately before and after the wall's middle.
void reattachAfterCut(benchmark::State& state) {
    Level before = gridStorey(32, 31);
    for (std::size_t i = 0; i < 1000; ++i) {
        const double offset = i % 2 == 0 ? 1.2 : 2.8;
        before.openings.push_back(
            Opening::init(Uuid::random(), before.walls[i].id, OpeningKind::window, offset));
    }
    Level cut = before;
    splitWall(cut, cut.walls[501].id);

    for (auto _ : state) {
        state.PauseTiming();
        Level level = cut;
        state.ResumeTiming();
        reattachOpenings(level, before);
        benchmark::DoNotOptimize(level.openings.data());
    }
    state.counters["walls"] = static_cast<double>(cut.walls.size());
    state.counters["openings"] = static_cast<double>(cut.openings.size());
}
BENCHMARK(reattachAfterCut)->Unit(benchmark::kMicrosecond);

// 2,025 points; the drag moves the given number of them, taken from the middle of the grid.
void snapPointsDrag(benchmark::State& state) {
    const Level level = gridStorey(44, 44);
    const auto moving = static_cast<std::size_t>(state.range(0));
    std::set<Uuid> ids;
    for (std::size_t i = 0; i < moving; ++i)
        ids.insert(level.points[level.points.size() / 2 - moving / 2 + i].id);
    for (auto _ : state) {
        SnappedDrag drag = snapPoints(level, ids, {0.537, -1.283}, 0.1, 0.1);
        benchmark::DoNotOptimize(drag);
    }
    state.counters["points"] = static_cast<double>(level.points.size());
}
BENCHMARK(snapPointsDrag)->Arg(1)->Arg(2)->Arg(8)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrelo
