// The printed documents: the sample house's plan PDF (target under 100 ms), a 20-storey plan PDF (under 2 s),
// the notice as a text PDF, and the permit drawings with their rendering timed apart from the page layout and
// PDF writing (the pages at most a fifth of the whole).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>

#include "export/PermitDrawings.hpp"
#include "export/PlanPdf.hpp"
#include "export/TextPdf.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/testing/GridPlans.hpp"
#include "ScreenBench.hpp"

namespace tavrelo {
namespace {

struct ExportsFolder {
    QTemporaryDir runtime;
    ExportsFolder() { setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1); }
};

void planPDFOf(benchmark::State& state, const Project& project) {
    ExportsFolder folder;
    const std::vector<CatalogItem> items;
    for (auto _ : state) {
        auto made = Export::planPDF(Export::PlanSource{project, DisplayOptions{}, items}, std::nullopt, nullptr);
        benchmark::DoNotOptimize(made);
    }
}

void sampleHousePlanPDF(benchmark::State& state) { planPDFOf(state, sampleHouse()); }
BENCHMARK(sampleHousePlanPDF)->Unit(benchmark::kMillisecond);

void twentyStoreyPlanPDF(benchmark::State& state) { planPDFOf(state, testing::tallGridProject()); }
BENCHMARK(twentyStoreyPlanPDF)->Unit(benchmark::kMillisecond)->Iterations(3);

void sitePlanPiece(benchmark::State& state) {
    ExportsFolder folder;
    Project house = sampleHouse();
    house.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, {-5, -5}, {20, 15}));
    const std::vector<CatalogItem> items;
    for (auto _ : state) {
        auto made = Export::planPDF(Export::PlanSource{house, DisplayOptions{}, items},
                                    Export::PieceName{"PCMI2", "Plan de masse"}, nullptr);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(sitePlanPiece)->Unit(benchmark::kMillisecond);

void noticeTextPDF(benchmark::State& state) {
    ExportsFolder folder;
    std::string text;
    for (int i = 0; i < 200; ++i) text += "Le projet consiste en la construction d'une maison individuelle de plain-pied.\n";
    for (auto _ : state) {
        auto made = Export::textPDF("PCMI4", "Notice descriptive", "Maison · Notice descriptive", text);
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(noticeTextPDF)->Unit(benchmark::kMillisecond);

// The five facade and roof pages, the rendering and the page layout with the PDF writing timed apart.
void permitDrawings(benchmark::State& state) {
    ExportsFolder folder;
    const Project house = sampleHouse();
    const std::vector<Export::DrawingView> views{Export::DrawingView::north, Export::DrawingView::east,
                                                 Export::DrawingView::south, Export::DrawingView::west,
                                                 Export::DrawingView::roofPlan};
    Export::DrawingsTiming timing;
    for (auto _ : state) {
        auto made = Export::permitDrawingsPDF(house, {}, "PCMI5", "Façades et toitures", views, &timing);
        if (!made) {
            state.SkipWithError("no OpenGL context");
            return;
        }
    }
    const double iterations = double(state.iterations());
    state.counters["render_ms"] = benchmark::Counter(timing.renderSeconds * 1000 / iterations);
    state.counters["pages_ms"] = benchmark::Counter(timing.pageSeconds * 1000 / iterations);
}
BENCHMARK(permitDrawings)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {}); }
