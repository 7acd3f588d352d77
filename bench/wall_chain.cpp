// A house with a long chain of garden-side walls beside it (1,000, 5,000 and 20,000 walls) through what the
// permit export and the 3D view ask of it: the scene and its framing, the site plan page, and the facade,
// roof and section drawings. Each should grow about as the number of walls, not as its square.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "ScreenBench.hpp"
#include "export/PermitDrawings.hpp"
#include "export/PlanPdf.hpp"
#include "geometry/SampleHouse.hpp"
#include "permit/PermitHeights.hpp"
#include "scene/ProjectShots.hpp"
#include "scene/SceneBuild.hpp"

namespace tavrelo {
namespace {

struct ExportsFolder {
    QTemporaryDir runtime;
    ExportsFolder() { setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1); }
};

// The sample house, and south of it a zigzag chain of low partitions: point k joins point k + 1.
Project houseWithChain(std::int64_t walls) {
    Project project = sampleHouse();
    Level& level = project.levels.front();
    const std::size_t first = level.points.size();
    for (std::int64_t k = 0; k <= walls; ++k)
        level.points.push_back(
            PlanPoint::init(Uuid::random(), {30 + 0.5 * double(k), -10 - 0.8 * double(k % 2)}));
    for (std::int64_t k = 0; k < walls; ++k) {
        const std::size_t at = first + std::size_t(k);
        level.walls.push_back(Wall::init(Uuid::random(), level.points[at].id, level.points[at + 1].id, 0.1, 1,
                                         WallKind::partition));
    }
    return project;
}

// 1,000, 5,000 and 20,000 walls, with the growth fitted to the number of walls.
void overChains(benchmark::internal::Benchmark* run) {
    run->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void chainScene(benchmark::State& state) {
    const Project project = houseWithChain(state.range(0));
    for (auto _ : state) {
        const auto solids = SceneBuilder::build(project, 0, SceneOptions{});
        const auto framing = ProjectShots::framing(project, project.levels.front());
        benchmark::DoNotOptimize(solids);
        benchmark::DoNotOptimize(framing);
        benchmark::DoNotOptimize(permitHeights(project));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(chainScene)->Apply(overChains);

void chainSitePlan(benchmark::State& state) {
    ExportsFolder folder;
    const Project project = houseWithChain(state.range(0));
    const std::vector<CatalogItem> items;
    for (auto _ : state) {
        auto made = Export::planPDF(Export::PlanSource{project, DisplayOptions{}, items},
                                    Export::PieceName{"PCMI2", "Plan de masse"}, nullptr);
        benchmark::DoNotOptimize(made);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(chainSitePlan)->Apply(overChains);

// The facades and the roof plan, then the section, as the permit export asks for them.
void chainDrawings(benchmark::State& state) {
    ExportsFolder folder;
    const Project project = houseWithChain(state.range(0));
    const std::vector<Export::DrawingView> views{Export::DrawingView::north, Export::DrawingView::east,
                                                 Export::DrawingView::south, Export::DrawingView::west,
                                                 Export::DrawingView::roofPlan};
    for (auto _ : state) {
        auto facades = Export::permitDrawingsPDF(project, {}, "PCMI5", "Façades et toitures", views);
        auto section =
            Export::permitDrawingsPDF(project, {}, "PCMI3", "Plan en coupe", {Export::DrawingView::section});
        if (!facades || !section) {
            state.SkipWithError("no OpenGL context");
            return;
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(chainDrawings)->Apply(overChains)->Iterations(1);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) {
    return runQtBenchmarks(argc, argv, {});
}
