// One repaint of a large storey: 1,022 walls around 240 labelled rooms, 200 openings, 200 pieces of furniture,
// wall lengths and the grid on, painted into a 1600 × 1000 image through QPainterCanvas, rooms found once.

#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <map>

#include "catalog/Catalog.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/QPainterCanvas.hpp"
#include "ui/TextStyle.hpp"

namespace {

using namespace tavrelo;

constexpr int columns = 16;
constexpr int rows = 15;
constexpr double cell = 3; // metres

// Cells of 3 m whose every side is two walls of 1.5 m, so that the storey holds about a thousand walls.
Level generatedStorey() {
    Level level;
    level.id = Uuid::random();
    std::map<std::pair<int, int>, Uuid> points; // by half-cell coordinates
    const auto point = [&](int i, int j) {
        const auto found = points.find({i, j});
        if (found != points.end()) return found->second;
        const Uuid id = Uuid::random();
        level.points.push_back(PlanPoint::init(id, {i * cell / 2, j * cell / 2}));
        points.emplace(std::pair{i, j}, id);
        return id;
    };
    const auto wall = [&](std::pair<int, int> a, std::pair<int, int> b, WallKind kind) {
        const double thickness = kind == WallKind::bearing ? 0.2 : 0.1;
        level.walls.push_back(Wall::init(Uuid::random(), point(a.first, a.second), point(b.first, b.second), thickness,
                                         2.5, kind));
    };
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i < 2 * columns; ++i) {
            wall({i, 2 * j}, {i + 1, 2 * j}, j == 0 || j == rows ? WallKind::bearing : WallKind::partition);
        }
    }
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j < 2 * rows; ++j) {
            wall({2 * i, j}, {2 * i, j + 1}, i == 0 || i == columns ? WallKind::bearing : WallKind::partition);
        }
    }
    const char* floors[] = {"oak", "tile-light", "walnut", "carpet"};
    const char* items[] = {"sofa3", "bed2", "armchair-rattan", "coffee-round", "island"};
    int room = 0;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i, ++room) {
            const Vec2 centre{(i + 0.5) * cell, (j + 0.5) * cell};
            RoomLabel label = RoomLabel::init(Uuid::random(), "Pièce " + std::to_string(room + 1), centre);
            label.floor = floors[room % 4];
            level.labels.push_back(label);
            if (room < 200) {
                level.furniture.push_back(Furniture::init(Uuid::random(), items[room % 5], centre + Vec2{0.4, 0.6},
                                                          (room % 4) * 30.0, 1.2, 0.8, 0.8, 0));
            }
        }
    }
    for (std::size_t w = 0; w < level.walls.size() && level.openings.size() < 200; w += 5) {
        const OpeningKind kind = level.openings.size() % 2 ? OpeningKind::window : OpeningKind::door;
        level.openings.push_back(Opening::init(Uuid::random(), level.walls[w].id, kind, 0.75, 0.8));
    }
    return level;
}

void paintLargeStorey(benchmark::State& state) {
    int argc = 1;
    char name[] = "bench_plan_painter";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QGuiApplication::setFont(textFont(TextStyle::body));

    PlanRenderer renderer;
    renderer.level = generatedStorey();
    renderer.items = Catalog::allItems();
    renderer.options.wallLengths = true;
    renderer.options.grid = true;
    QImage image(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    // The view keeps its text layouts from one repaint to the next; the first repaint lays them out.
    const bool keepsTexts = state.range(0) != 0;
    TextLayoutCache texts;
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterCanvas canvas(painter, keepsTexts ? &texts : nullptr);
        renderer.draw(canvas, {1600, 1000}, 35, {20, 20});
    }
    state.counters["walls"] = double(renderer.level.walls.size());
    state.counters["openings"] = double(renderer.level.openings.size());
    state.counters["furniture"] = double(renderer.level.furniture.size());
}
BENCHMARK(paintLargeStorey)->Unit(benchmark::kMillisecond)->MinTime(2)->ArgName("keepsTexts")->Arg(0)->Arg(1);

} // namespace
