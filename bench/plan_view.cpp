// The plan view on a large storey (1,022 walls, 240 labelled rooms, 200 openings, 200 pieces of furniture, wall
// lengths and the grid on) at 1600 × 1000: a full repaint from the store's state (the painter filled as every
// repaint fills it), and a drag update (the store's drag step on one corner, then the repaint).

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

#include "PlanStorey.hpp"
#include "plan/Editor2DView.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace {

using namespace tavrelo;

struct LargePlanView {
    TestEnvironment env;
    std::unique_ptr<EditorStore> store;
    std::unique_ptr<Editor2DView> view;
    QImage image{1600, 1000, QImage::Format_ARGB32_Premultiplied};

    LargePlanView() {
        static int argc = 1;
        static char name[] = "bench_plan_view";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication application(argc, argv);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        installApplicationFonts();
        Theme::overrideAppearance(Appearance::light);

        Level storey = bench::generatedStorey();
        storey.name = "Rez-de-chaussée";
        storey.ceilingHeight = 2.5;
        store = std::make_unique<EditorStore>(env.environment(), Project::init(Uuid::random(), "Grand", {storey}));
        store->editOptions([](DisplayOptions& options) {
            options.wallLengths = true;
            options.grid = true;
        });
        view = std::make_unique<Editor2DView>(*store, [] {}, 0, [] {});
        view->resize(1600, 1000);
        view->setUserViewport(Viewport{35, {20, 20}});
        repaint(); // the text layouts the view keeps from one repaint to the next
    }

    void repaint() {
        QPainter painter(&image);
        view->paintPlan(painter);
    }
};

LargePlanView& largeView() {
    static LargePlanView view;
    return view;
}

void repaintLargePlan(benchmark::State& state) {
    LargePlanView& plan = largeView();
    for (auto _ : state) plan.repaint();
    state.counters["walls"] = double(plan.store->currentLevel().walls.size());
}
BENCHMARK(repaintLargePlan)->Unit(benchmark::kMillisecond)->MinTime(2);

void dragUpdateOnLargePlan(benchmark::State& state) {
    LargePlanView& plan = largeView();
    // A corner in the middle of the storey, with its four walls.
    const Vec2 corner{24, 21};
    const auto& points = plan.store->currentLevel().points;
    const auto found = std::find_if(points.begin(), points.end(), [&](const PlanPoint& p) { return p.position == corner; });
    plan.store->beginPointsDrag({found->id});
    int step = 0;
    for (auto _ : state) {
        const double shift = 0.1 * (step++ % 5);
        plan.store->updateDrag({shift, shift}, corner + Vec2{shift, shift}, 10 / 35.0);
        plan.repaint();
    }
    plan.store->cancelDrag();
}
BENCHMARK(dragUpdateOnLargePlan)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
