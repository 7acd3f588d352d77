// The permit verdict and the notice facts of a large house: five storeys of 100 rooms each.

#include <benchmark/benchmark.h>

#include <string>

#include "permit/PermitFacts.hpp"
#include "permit/PermitHeights.hpp"
#include "permit/PermitVerdict.hpp"

namespace tavrelo {
namespace {

// Ten rooms a side need 11 points a side: each storey's grid has 121 points and 2 × 10 × 11 = 220
// walls, 40 of them outer.
constexpr int gridSide = 10;   // rooms along each side of a storey
constexpr double cellSize = 4; // metres
constexpr int storeyCount = 5;

// A grid of labelled rooms: bearing walls around, partitions inside, a window on every outer wall, and on
// the ground floor garages along one side and walls that already stand along another.
Level gridStorey(int storey) {
    Level level = Level::init(Uuid::random(), "Niveau " + std::to_string(storey), {}, {}, {}, {}, {},
                              Level::defaultCeilingHeight);
    for (int row = 0; row <= gridSide; ++row) {
        for (int column = 0; column <= gridSide; ++column) {
            level.points.push_back(PlanPoint::init(Uuid::random(), {cellSize * column, cellSize * row}));
        }
    }
    // Rows of gridSide + 1 points: at(2, 3) is index 2 × 11 + 3 = 25. Valid only once the loop
    // above has added every point.
    const auto at = [&](int row, int column) {
        return level.points[static_cast<std::size_t>(row * (gridSide + 1) + column)].id;
    };
    // The wall is finished before it is added, because push_back stores a copy: a flag or paint
    // set afterwards would not reach the level. The window refers to the wall by id, so it may be
    // added first.
    const auto addWall = [&](const Uuid& a, const Uuid& b, bool outer, bool standing) {
        const WallKind kind = outer ? WallKind::bearing : WallKind::partition;
        Wall wall = Wall::init(Uuid::random(), a, b, outer ? 0.2 : 0.1, 2.5, kind);
        if (standing) wall.existing = true;
        if (outer) {
            wall.paint = "sand";
            // Each grid wall is one cell long, so half a cell, 2 m, is its middle.
            const double middle = cellSize / 2;
            level.openings.push_back(Opening::init(Uuid::random(), wall.id, OpeningKind::window, middle));
        }
        level.walls.push_back(wall);
    };
    for (int row = 0; row <= gridSide; ++row) {
        for (int column = 0; column <= gridSide; ++column) {
            // On the ground floor, rows 0 to 2 give 30 walls along the rows and 33 across them: 63
            // standing walls, partitions as well as outer ones.
            const bool standing = storey == 0 && row < 3;
            if (column < gridSide) {
                addWall(at(row, column), at(row, column + 1), row == 0 || row == gridSide, standing);
            }
            if (row < gridSide) {
                addWall(at(row, column), at(row + 1, column), column == 0 || column == gridSide, standing);
            }
        }
    }
    for (int row = 0; row < gridSide; ++row) {
        for (int column = 0; column < gridSide; ++column) {
            const std::string name = "Pièce " + std::to_string(row * gridSide + column);
            // The label sits at the centre of its cell, (2, 2) for the first room, well away from
            // the walls, so that it falls inside one room only.
            RoomLabel label =
                RoomLabel::init(Uuid::random(), name, {cellSize * (column + 0.5), cellSize * (row + 0.5)});
            if (storey == 0 && column == 0) label.kind = "garage";
            // The ten rooms of the top storey's first row get a height of 1.6, against walls of
            // 2.5, so that low rooms are part of the measured work.
            if (storey == storeyCount - 1 && row == 0) label.height = 1.6;
            // One corner room on each storey. It is in the last column, so it never replaces a
            // garage, which is in the first.
            if (column == gridSide - 1 && row == gridSide - 1) label.kind = "balcony";
            level.labels.push_back(label);
        }
    }
    return level;
}

Project largeHouse() {
    std::vector<Level> levels;
    for (int storey = 0; storey < storeyCount; ++storey) levels.push_back(gridStorey(storey));
    // A reference into the vector: everything added to the ground floor must come before the
    // levels are moved into the project.
    Level& ground = levels.front();
    for (const char* item : {"tree_oak", "tree_birch", "olivier", "car_blue"}) {
        ground.furniture.push_back(Furniture::init(Uuid::random(), item, {-5, -5}, 0, 2, 2, 3, 0));
    }
    // The ids are made first because the points and the hedge between them share them. The hedge
    // is 70 m long, runs along the plot's edge and is joined to no wall of the house.
    const Uuid a = Uuid::random(), b = Uuid::random();
    ground.points.push_back(PlanPoint::init(a, {-10, -10}));
    ground.points.push_back(PlanPoint::init(b, {60, -10}));
    ground.walls.push_back(Wall::init(Uuid::random(), a, b, 0.5, 1.6, WallKind::hedge));

    Project project = Project::init(Uuid::random(), "Grande maison", std::move(levels));
    project.roof = Roof::init(RoofKind::hip, 30, 0.5);
    // The plot is 70 × 80 m around a house of 40 × 40 m. The pool (5 × 10 m) stands clear of it,
    // and the terrace (4 × 40 m) touches its side at x = 40.
    project.zones = {OutdoorZone::initRectangle(OutdoorKind::plot, {-10, -10}, {60, 70}),
                     OutdoorZone::initRectangle(OutdoorKind::pool, {45, 5}, {50, 15}),
                     OutdoorZone::initRectangle(OutdoorKind::terrace, {40, 0}, {44, 40})};
    return project;
}

PermitFile extensionFile() {
    PermitFile file = PermitFile::init(WorkKind::houseExtension);
    file.urbanZone = true;
    file.address = "1 place de la Mairie";
    file.details = "Extension sur cinq niveaux.";
    return file;
}

void verdictAndFacts(benchmark::State& state) {
    const Project project = largeHouse();
    const PermitFile file = extensionFile();
    // Worked out once before the loop, so the height is not part of the time.
    const double ridge = eavesHeight(project);
    for (auto _ : state) {
        const PermitVerdict verdict = permitVerdict(project, file);
        const std::string facts = permitFacts(project, file, ridge);
        benchmark::DoNotOptimize(verdict.area);
        benchmark::DoNotOptimize(facts.data());
    }
    state.counters["rooms"] = static_cast<double>(storeyCount * gridSide * gridSide);
}
BENCHMARK(verdictAndFacts)->Unit(benchmark::kMillisecond);

void verdict(benchmark::State& state) {
    const Project project = largeHouse();
    const PermitFile file = extensionFile();
    // The verdict alone; with the facts alone below, it shows which of the two accounts for a
    // change in the combined time.
    for (auto _ : state) benchmark::DoNotOptimize(permitVerdict(project, file).area);
}
BENCHMARK(verdict)->Unit(benchmark::kMillisecond);

void facts(benchmark::State& state) {
    const Project project = largeHouse();
    const PermitFile file = extensionFile();
    const double ridge = eavesHeight(project);
    // The temporary string lives until the end of the full expression, so its data pointer is
    // still valid inside the call.
    for (auto _ : state) benchmark::DoNotOptimize(permitFacts(project, file, ridge).data());
}
BENCHMARK(facts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
