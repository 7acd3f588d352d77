// What the scene budget costs and saves on a project too large for it: a storey of windows over the sample
// house (1,000, 10,000 and 100,000 windows, five to a 5 m wall). The estimate should grow about as the
// number of windows and stay at milliseconds; the build draws the storey while it fits (10,000 windows make
// some 2 million triangles) and beyond that the ground floor alone, in bounded time and memory.

#include <benchmark/benchmark.h>

#include "geometry/SampleHouse.hpp"
#include "scene/SceneBuild.hpp"

namespace tavrelo {
namespace {

Project windowsUpstairs(std::int64_t windows) {
    Project project = sampleHouse();
    Level upper;
    upper.id = Uuid::random();
    upper.name = "Étage";
    const std::int64_t walls = windows / 5;
    for (std::int64_t k = 0; k <= walls; ++k)
        upper.points.push_back(PlanPoint::init(Uuid::random(), {30 + 5 * double(k), -10 - 0.8 * double(k % 2)}));
    for (std::int64_t k = 0; k < walls; ++k) {
        const auto at = static_cast<std::size_t>(k);
        upper.walls.push_back(Wall::init(Uuid::random(), upper.points[at].id, upper.points[at + 1].id, 0.2, 2.5,
                                         WallKind::bearing));
        for (int j = 0; j < 5; ++j)
            upper.openings.push_back(
                Opening::init(Uuid::random(), upper.walls.back().id, OpeningKind::window, 0.5 + j, 0.6));
    }
    project.levels.push_back(std::move(upper));
    project.roof = Roof::init(RoofKind::gable, 35, 0.5);
    return project;
}

void overWindows(benchmark::internal::Benchmark* run) {
    run->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void budgetEstimate(benchmark::State& state) {
    const Project project = windowsUpstairs(state.range(0));
    std::size_t upstairs = 0;
    for (auto _ : state) {
        const auto estimate = SceneBuilder::buildingTriangles(project, 1, SceneOptions{});
        upstairs = estimate.storeys.back();
        benchmark::DoNotOptimize(upstairs);
    }
    state.counters["upstairs"] = static_cast<double>(upstairs);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(budgetEstimate)->Apply(overWindows)->Complexity(benchmark::oN);

void budgetedBuild(benchmark::State& state) {
    const Project project = windowsUpstairs(state.range(0));
    std::size_t triangles = 0;
    for (auto _ : state) {
        const auto solids = SceneBuilder::build(project, 1, SceneOptions{});
        triangles = 0;
        for (const Solid& solid : solids) triangles += solid.triangleCount();
        benchmark::DoNotOptimize(solids.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(budgetedBuild)->Apply(overWindows);

} // namespace
} // namespace tavrelo
