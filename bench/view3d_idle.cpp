// The program at rest on a display: per state (plan and 3D side by side, the 3D view alone, the plan alone,
// the window minimised) the whole program as "-reset -skipAccountPrompt" starts it, is left 12 s for its
// start-up and the ambient motion's 10 s to pass, then is left untouched for 10 s: the CPU it burns in that
// time (every thread, the software rasteriser's included, in per cent of one core) and the frames the 3D view
// draws. Then a wall selection in the side-by-side window until its frame is drawn.
//
// Minimising needs a window manager: run it as `DISPLAY=:N bin/bench_view3d_idle` on an Xvfb display with one
// (openbox) running. Storage, settings and caches go to a temporary home, as on a first start.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ProcessCpu.hpp"
#include "ScreenBench.hpp"
#include "Tavrelo3DApp.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/SceneView.hpp"

namespace tavrelo {
namespace {

constexpr int settleMs = 12000; // start-up, then the ambient motion's 10 s after the last change
constexpr int restMs = 10000;

void runEventLoop(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Program {
    Tavrelo3DApp app;
    Model3DView* view = nullptr;

    explicit Program(const std::vector<std::string>& extra) : app(arguments(extra)) {
        app.show();
        app.window().move(300, 120); // away from the screen's corner, as a user's window would be
        view = app.window().findChild<Model3DView*>();
    }
    static LaunchArgs arguments(const std::vector<std::string>& extra) {
        std::vector<std::string> all{"tavrelo3d", "-reset", "-skipAccountPrompt"};
        all.insert(all.end(), extra.begin(), extra.end());
        return LaunchArgs(all);
    }
    int frames() const { return view ? view->sceneView()->frameCount() : 0; }
};

void atRest(benchmark::State& state, std::vector<std::string> mode, bool minimised) {
    for (auto _ : state) {
        Program program(mode);
        if (!program.view) {
            state.SkipWithError("no 3D view in the window");
            return;
        }
        if (minimised) program.app.window().showMinimized();
        runEventLoop(settleMs);
        const int framesBefore = program.frames();
        const double cpuBefore = bench::processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        runEventLoop(restMs);
        const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        state.counters["cpuPercentOfOneCore"] = (bench::processCpuSeconds() - cpuBefore) / seconds * 100;
        state.counters["framesAtRest"] = program.frames() - framesBefore;
        state.counters["framesWhileSettling"] = framesBefore;
    }
}

void split(benchmark::State& state) {
    atRest(state, {}, false);
}
void model3DAlone(benchmark::State& state) {
    atRest(state, {"-mode", "model"}, false);
}
void planAlone(benchmark::State& state) {
    atRest(state, {"-mode", "plan"}, false);
}
void minimised(benchmark::State& state) {
    atRest(state, {}, true);
}
BENCHMARK(split)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(model3DAlone)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(planAlone)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(minimised)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// From a wall selection in the window at rest to the 3D view's next frame on screen.
void wallSelectionToFrame(benchmark::State& state) {
    Program program({});
    if (!program.view) {
        state.SkipWithError("no 3D view in the window");
        return;
    }
    runEventLoop(settleMs);
    EditorStore& store = program.app.store();
    const std::vector<Wall> walls = store.currentLevel().walls;
    std::size_t next = 0;
    for (auto _ : state) {
        const int before = program.frames();
        QEventLoop shown;
        QObject::connect(program.view->sceneView(), &QOpenGLWidget::frameSwapped, &shown, &QEventLoop::quit);
        QTimer::singleShot(2000, &shown, &QEventLoop::quit);
        store.setSelection(Selection::wall(walls[next++ % walls.size()].id));
        shown.exec();
        if (program.frames() == before) {
            state.SkipWithError("no frame followed the selection");
            return;
        }
    }
}
BENCHMARK(wallSelectionToFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) {
    // A first start: nothing of the user's own files read or written.
    QTemporaryDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, (home.path() + "/" + variable).toLocal8Bit());
    return runQtBenchmarks(argc, argv, {.platform = "xcb", .fonts = true});
}
