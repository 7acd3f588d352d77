// One repaint of a large storey: 1,022 walls around 240 labelled rooms, 200 openings, 200 pieces of furniture,
// wall lengths and the grid on, painted into a 1600 × 1000 image through QPainterCanvas, rooms found once.

#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "PlanStorey.hpp"
#include "catalog/Catalog.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/QPainterCanvas.hpp"
#include "ui/TextStyle.hpp"

namespace {

using namespace tavrelo;

void paintLargeStorey(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench_plan_painter";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QGuiApplication::setFont(textFont(TextStyle::body));

    PlanRenderer renderer;
    renderer.level = bench::generatedStorey();
    renderer.items = Catalog::allItems();
    renderer.options.wallLengths = true;
    renderer.options.grid = true;
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    // The view keeps its text layouts and pictures from one repaint to the next; the first repaints make them.
    const bool keepsCaches = state.range(0) != 0;
    TextLayoutCache texts;
    PictureCache pictures;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter, keepsCaches ? &texts : nullptr, keepsCaches ? &pictures : nullptr);
        renderer.draw(canvas, {1600, 1000}, 35, {20, 20});
    }
    state.counters["walls"] = double(renderer.level.walls.size());
    state.counters["openings"] = double(renderer.level.openings.size());
    state.counters["furniture"] = double(renderer.level.furniture.size());
}
BENCHMARK(paintLargeStorey)->Unit(benchmark::kMillisecond)->MinTime(2)->ArgName("keepsCaches")->Arg(0)->Arg(1);

} // namespace
