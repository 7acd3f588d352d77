// Room detection and wall-graph edits on generated grid plans of n × n rooms of 3 × 3 m.

#include <benchmark/benchmark.h>
#include <cstddef>

#include "document/Level.hpp"
#include "geometry/PointWelding.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallGraph.hpp"

namespace tavrelo {
namespace {

constexpr double cell = 3; // metres

// Points row by row; the walls of each row of points, then those between rows, as a plan drawn by hand might
// list them. A 40 × 40 plan has 1,681 points and 3,280 walls.
Level gridPlan(std::size_t n) {
    Level level;
    level.id = Uuid::random();
    const auto pointAt = [&](std::size_t i, std::size_t j) { return level.points[j * (n + 1) + i].id; };
    for (std::size_t j = 0; j <= n; ++j) {
        for (std::size_t i = 0; i <= n; ++i) {
            level.points.push_back(PlanPoint::init(
                Uuid::random(), {cell * static_cast<double>(i), cell * static_cast<double>(j)}));
        }
    }
    for (std::size_t j = 0; j <= n; ++j) {
        for (std::size_t i = 0; i < n; ++i) {
            level.walls.push_back(
                Wall::init(Uuid::random(), pointAt(i, j), pointAt(i + 1, j), 0.1, 2.5, WallKind::partition));
        }
        if (j == n) break;
        for (std::size_t i = 0; i <= n; ++i) {
            level.walls.push_back(
                Wall::init(Uuid::random(), pointAt(i, j), pointAt(i, j + 1), 0.1, 2.5, WallKind::partition));
        }
    }
    return level;
}

void roomsOfGrid(benchmark::State& state) {
    const Level level = gridPlan(static_cast<std::size_t>(state.range(0)));
    std::size_t found = 0;
    for (auto _ : state) {
        auto result = rooms(level);
        found = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["walls"] = static_cast<double>(level.walls.size());
    state.counters["rooms"] = static_cast<double>(found);
}
BENCHMARK(roomsOfGrid)->Arg(10)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// One wall from beyond the west side to beyond the east side, slanting down across the whole plan, so that
// it crosses about 80 walls and cuts every one of them.
void addWallAcrossGrid(benchmark::State& state) {
    const std::size_t n = 40;
    Level grid = gridPlan(n);
    const double size = cell * static_cast<double>(n);
    const Uuid west = *pointForPosition(grid, {-1, 0.5 * cell}, 0.01);
    const Uuid east = *pointForPosition(grid, {size + 1, size - 0.5 * cell}, 0.01);
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Level level = grid;
        state.ResumeTiming();
        pieces = addWall(level, west, east, WallKind::bearing, 0.2, 2.5).size();
        benchmark::DoNotOptimize(level);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(addWallAcrossGrid)->Unit(benchmark::kMillisecond);

// Drags the north-west corner out and welds it: its two walls are laid again.
void weldMovedCorner(benchmark::State& state) {
    const Level grid = gridPlan(40);
    const Uuid corner = grid.points.front().id;
    for (auto _ : state) {
        state.PauseTiming();
        Level level = grid;
        movePoint(level, corner, {-0.6, -0.4});
        state.ResumeTiming();
        weldMovedPoints(level, {corner}, 0.01);
        benchmark::DoNotOptimize(level);
    }
}
BENCHMARK(weldMovedCorner)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
