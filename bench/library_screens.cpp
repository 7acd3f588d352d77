// The library and the catalogue as the user opens them, off screen: the library of 200 projects shown and
// painted at 1200 × 800; the catalogue sheet opened on the shipped catalogue and painted; one search keystroke.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <benchmark/benchmark.h>

#include "ScreenBench.hpp"

#include "core/Uuid.hpp"
#include "geometry/PlanShape.hpp"
#include "library/CatalogSheet.hpp"
#include "library/ProjectsView.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/TextStyle.hpp"

namespace {

using namespace tavrelo;

Project benchProject() {
    Project project = Project::initWithOneLevel("Banc", "Rez-de-chaussée");
    // The new project already has its one level, so index 0 exists and is replaced by the U-shaped
    // plan.
    project.levels[0] = initFromShape(PlanShape::u, "Rez-de-chaussée", 14, 11);
    return project;
}

std::vector<ProjectSummary> twoHundredCards() {
    const Level shape = initFromShape(PlanShape::l, "Rez-de-chaussée", 12, 9);
    std::vector<std::vector<Vec2>> segments;
    // A wall names its ends by id, so both positions are looked up among the points. A wall with
    // an end that isn't found is left out of the drawing.
    for (const Wall& wall : shape.walls) {
        const auto a = std::find_if(shape.points.begin(), shape.points.end(), [&](const PlanPoint& p) { return p.id == wall.start; });
        const auto b = std::find_if(shape.points.begin(), shape.points.end(), [&](const PlanPoint& p) { return p.id == wall.end; });
        if (a != shape.points.end() && b != shape.points.end()) segments.push_back({a->position, b->position});
    }
    std::vector<ProjectSummary> library;
    // The cards share one outline and differ in id, name, date and the figure after it. Dates step
    // back by 3600, so card 0 is the newest and card 199 lies 716,400 earlier.
    for (int index = 0; index < 200; ++index)
        library.push_back({Uuid::random(), "Projet " + std::to_string(index), Date{7.5e8 - index * 3600.0},
                           84.3 + index, 1, segments});
    return library;
}

void BM_LibraryOfTwoHundredProjectsShows(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), benchProject());
    store.setLibrary(twoHundredCards());
    store.setShowsLibrary(true);
    for (auto _ : state) {
        // Building, sizing, painting and destroying the view all count in the time; the store and
        // its 200 cards are made once, outside it.
        ProjectsView view(store, {});
        view.resize(1200, 800);
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_LibraryOfTwoHundredProjectsShows)->Unit(benchmark::kMillisecond);

void BM_CatalogSheetOpens(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), benchProject());
    for (auto _ : state) {
        // A new sheet for each pass, so that what is timed is an opening and not the repainting of
        // a sheet already laid out.
        CatalogSheet sheet(store, "salon", [] {});
        sheet.resize(700, 760);
        QImage frame(sheet.size(), QImage::Format_ARGB32_Premultiplied);
        sheet.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_CatalogSheetOpens)->Unit(benchmark::kMillisecond);

void BM_CatalogSearchKeystroke(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), benchProject());
    CatalogSheet sheet(store, "salon", [] {});
    sheet.resize(700, 760);
    QImage frame(sheet.size(), QImage::Format_ARGB32_Premultiplied);
    // Painted once before the loop, so that the work of a first painting is not charged to the
    // first keystroke.
    sheet.render(&frame);
    // Each text differs from the one before, also when "chaise" gives way to "c"; QLineEdit
    // reports no change when it is set to the text it already holds.
    const QStringList texts{"c", "ch", "cha", "chai", "chais", "chaise"};
    int keystroke = 0;
    for (auto _ : state) {
        // The count wraps over the six texts: pass 0 sets "c", pass 5 "chaise", pass 6 "c" again.
        // The time is therefore an average over short and long searches.
        sheet.searchField()->setText(texts[keystroke++ % texts.size()]);
        sheet.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BM_CatalogSearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runScreenBenchmarks(argc, argv, 5); }
