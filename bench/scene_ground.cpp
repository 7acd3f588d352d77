// Everything of a scene but the walls and the roof: floors and slabs, ceilings, outdoor zones with the relief
// terrain, and furniture, for a generated five-storey project (1,000 walls, 1,000 pieces) and one twice as
// big.

#include <benchmark/benchmark.h>

#include "catalog/Catalog.hpp"
#include "geometry/Storeys.hpp"
#include "scene/Ceilings.hpp"
#include "scene/Floors.hpp"
#include "scene/FurnitureSolids.hpp"
#include "scene/Zones.hpp"

namespace tavrelo {
namespace {

// Generates a five-storey project whose size follows the benchmark argument, then times making its
// solids, first together and then by part. gridStorey() lays out walls, furnish() adds pieces, and
// generatedProject() stacks the storeys and adds the zones and mounds. The project and the
// catalogue lookup are made before each timed loop, so only the SceneBuilder work counts. The part
// functions follow the steps of groundAndInteriors() with simpler arguments, so their times need
// not add up exactly to the whole.
constexpr int storeys = 5;
constexpr int rows = 9;
constexpr double roomWidth = 4;   // metres along x
constexpr double roomDepth = 3.5; // metres along y

// A storey of columns × 9 rooms with bearing outer walls and partitions inside, topped up with short low
// walls in the garden to reach the wall count.
Level gridStorey(int columns, std::size_t wallCount) {
    Level level = Level::init(Uuid::random(), "Étage", {}, {}, {}, {}, {}, Level::defaultCeilingHeight);
    // Returns a copy of the id, which stays good when later points make the vector move its
    // elements.
    const auto point = [&](double x, double y) {
        level.points.push_back(PlanPoint::init(Uuid::random(), {x, y}));
        return level.points.back().id;
    };
    std::vector<Uuid> grid;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column)
            grid.push_back(point(column * roomWidth, row * roomDepth));
    }
    const auto at = [&](int row, int column) {
        // Corners are stored row by row with columns + 1 in each: with 10 columns, row 2, column 3
        // is at 2 × 11 + 3 = 25. Walls that meet share a corner's id.
        return grid[static_cast<std::size_t>(row * (columns + 1) + column)];
    };
    const auto wall = [&](const Uuid& a, const Uuid& b, bool outer) {
        level.walls.push_back(Wall::init(Uuid::random(), a, b, outer ? 0.2 : 0.1, 2.5,
                                         outer ? WallKind::bearing : WallKind::partition));
    };
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // Each corner starts at most two walls, one along x and one along y, so no wall is
            // made twice. Ten columns give 10 × 10 + 11 × 9 = 199 walls.
            if (column < columns) wall(at(row, column), at(row, column + 1), row == 0 || row == rows);
            if (row < rows) wall(at(row, column), at(row + 1, column), column == 0 || column == columns);
        }
    }
    // Tops up to the wall count and adds nothing once it is reached: 1 wall for 10 columns, 11 for
    // 20 (389 to 400). The walls are 1 m long with 1 m gaps, at y = -6, clear of the rooms that
    // begin at y = 0.
    for (double x = 0; level.walls.size() < wallCount; x += 2) {
        const Uuid a = point(x, -6), b = point(x + 1, -6);
        level.walls.push_back(Wall::init(Uuid::random(), a, b, 0.2, 0.8, WallKind::low));
    }
    return level;
}

// Catalogue pieces on a grid over the rooms, and stairs in the first room of every storey but the top one.
void furnish(Level& level, int columns, std::size_t pieceCount, bool stairs) {
    std::vector<const CatalogItem*>
        items; // stairs only where they are meant to be, cutting one hole a storey
    for (const CatalogItem& item : Catalog::allItems()) {
        if (item.id.find("stairs") == std::string::npos) items.push_back(&item);
    }
    // Placed before the filling loop, so the stairs count towards pieceCount: a storey of 200
    // pieces has 199 others.
    if (stairs)
        level.furniture.push_back(Furniture::init(Uuid::random(), "stairs", {1, 1.75}, 90, 0.9, 3, 2.7, 0));
    const double width = columns * roomWidth;
    for (std::size_t n = 0; level.furniture.size() < pieceCount; ++n) {
        // Cycles through the catalogue; at least one item other than stairs must be there, since
        // the remainder divides by their number.
        const CatalogItem& item = *items[n % items.size()];
        // The remainder keeps positions between 0.6 m and the far side less 0.6 m. At a width of
        // 40, piece 30 gives 39 modulo 38.8 = 0.2, so x = 0.8.
        const double x = 0.6 + std::fmod(static_cast<double>(n) * 1.3, width - 1.2);
        // n / 30 is a whole-number division, so thirty pieces share a y before it steps by 1.1:
        // pieces 0 to 29 at 0.6, 30 to 59 at 1.7.
        const double y = 0.6 + std::fmod(static_cast<double>(n / 30) * 1.1, rows * roomDepth - 1.2);
        level.furniture.push_back(initFromItem(item, {x, y}));
        level.furniture.back().rotation = static_cast<double>(n % 4) * 90;
    }
}

Project generatedProject(int scale) {
    const int columns = 10 * scale;
    std::vector<Level> levels;
    for (int i = 0; i < storeys; ++i) {
        levels.push_back(gridStorey(columns, 200 * static_cast<std::size_t>(scale)));
        // The last storey gets no stairs, as there is no floor above it to cut.
        furnish(levels.back(), columns, 200 * static_cast<std::size_t>(scale), i + 1 < storeys);
    }
    Project project = Project::init(Uuid::random(), "Immeuble", std::move(levels));
    const double width = columns * roomWidth, depth = rows * roomDepth;
    project.zones.push_back(
        OutdoorZone::initRectangle(OutdoorKind::plot, {-20, -20}, {width + 20, depth + 20}));
    const OutdoorKind kinds[] = {OutdoorKind::terrace, OutdoorKind::paving, OutdoorKind::driveway,
                                 OutdoorKind::gravel,  OutdoorKind::lawn,   OutdoorKind::flowerbed,
                                 OutdoorKind::pool};
    for (int n = 0; n < 8 * scale; ++n) {
        const double x = n * 5.0;
        // Zones are 4 m wide at 5 m steps, leaving 1 m between them, and start 3 m beyond the
        // rooms, inside the plot. The kinds repeat after seven, so at scale 1 the eighth zone is a
        // terrace again.
        project.zones.push_back(OutdoorZone::initRectangle(kinds[n % 7], {x, depth + 3}, {x + 4, depth + 8}));
        project.relief.push_back(Mound::init(Uuid::random(), {x + 2, -12}, 5, n % 2 ? 1.2 : -0.6));
    }
    return project;
}

// The solids the scene build makes of the project, but the walls, openings, roof and people.
std::vector<Solid> groundAndInteriors(const Project& project, const SceneBuilder::CatalogItems& items) {
    const SceneOptions options = SceneOptions::init(std::nullopt);
    std::vector<Solid> solids = SceneBuilder::zones(project);
    const auto append = [&](std::vector<Solid> more) {
        for (Solid& solid : more) solids.push_back(std::move(solid));
    };
    const SceneBuilder::GroundProbe probe = SceneBuilder::groundSampler(project);
    for (std::size_t i = 0; i < project.levels.size(); ++i) {
        const Level& level = project.levels[i];
        const double base = levelElevation(project, i);
        // The holes in a storey's floor come from the stairs of the storey below; the ground floor
        // has none below it, hence the empty list.
        const auto holes =
            i > 0 ? SceneBuilder::stairHoles(project.levels[i - 1]) : std::vector<std::vector<Vec2>>{};
        for (const Room& room : rooms(level))
            solids.push_back(SceneBuilder::roomFloor(room, level, base, holes, 0.2));
        if (i > 0) append(SceneBuilder::lowerSlabs(project.levels[i - 1], holes, base));
        append(SceneBuilder::ceilings(level, i + 1 < project.levels.size(), base));
        // The probe is made once for all storeys but handed only to the ground floor, the one
        // storey that stands on the terrain.
        append(SceneBuilder::furniture(level, items, std::nullopt, options, i == 0 ? probe : nullptr, base));
    }
    return solids;
}

void sceneGround(benchmark::State& state) {
    const Project project = generatedProject(static_cast<int>(state.range(0)));
    const auto items = SceneBuilder::itemsById(Catalog::allItems(), {});
    std::size_t triangles = 0;
    for (auto _ : state) {
        const auto solids = groundAndInteriors(project, items);
        // Reset on each iteration, so the counter shows one build and not the sum of them all.
        triangles = 0;
        for (const Solid& solid : solids) triangles += solid.triangleCount();
        benchmark::DoNotOptimize(triangles);
    }
    std::size_t walls = 0, pieces = 0;
    for (const Level& level : project.levels) walls += level.walls.size(), pieces += level.furniture.size();
    state.counters["walls"] = static_cast<double>(walls);
    state.counters["furniture"] = static_cast<double>(pieces);
    state.counters["triangles"] = static_cast<double>(triangles);
}

BENCHMARK(sceneGround)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The same work part by part, to see which one grows.
template <class Part> void scenePart(benchmark::State& state, Part part) {
    const Project project = generatedProject(static_cast<int>(state.range(0)));
    const auto items = SceneBuilder::itemsById(Catalog::allItems(), {});
    // The returned number is only there to keep the work from being optimised away; its meaning
    // differs between parts.
    for (auto _ : state) benchmark::DoNotOptimize(part(project, items));
}

std::size_t zonesPart(const Project& project, const SceneBuilder::CatalogItems&) {
    return SceneBuilder::zones(project).size();
}

// Adds triangles of the room floors to a number of slab solids. Every storey is built at height 0,
// so levelElevation is not part of this time.
std::size_t floorsPart(const Project& project, const SceneBuilder::CatalogItems&) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < project.levels.size(); ++i) {
        const Level& level = project.levels[i];
        const auto holes =
            i > 0 ? SceneBuilder::stairHoles(project.levels[i - 1]) : std::vector<std::vector<Vec2>>{};
        for (const Room& room : rooms(level))
            count += SceneBuilder::roomFloor(room, level, 0, holes, 0.2).triangleCount();
        if (i > 0) count += SceneBuilder::lowerSlabs(project.levels[i - 1], holes, 0).size();
    }
    return count;
}

std::size_t ceilingsPart(const Project& project, const SceneBuilder::CatalogItems&) {
    std::size_t count = 0;
    // Passes false for every storey, whereas groundAndInteriors() passes true for all but the top
    // one.
    for (const Level& level : project.levels) count += SceneBuilder::ceilings(level, false, 0).size();
    return count;
}

std::size_t furniturePart(const Project& project, const SceneBuilder::CatalogItems& items) {
    const SceneOptions options = SceneOptions::init(std::nullopt);
    // The ground sampler is made inside the timed work, so its cost counts towards the furniture.
    const SceneBuilder::GroundProbe probe = SceneBuilder::groundSampler(project);
    std::size_t count = 0;
    for (std::size_t i = 0; i < project.levels.size(); ++i) {
        count += SceneBuilder::furniture(project.levels[i], items, std::nullopt, options,
                                         i == 0 ? probe : nullptr, 0)
                     .size();
    }
    return count;
}

// The arguments are those of sceneGround, so each part's growth from scale 1 to 2 can be set
// beside that of the whole.
BENCHMARK_CAPTURE(scenePart, zones, zonesPart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scenePart, floors, floorsPart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scenePart, ceilings, ceilingsPart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scenePart, furniture, furniturePart)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
