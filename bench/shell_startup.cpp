// From nothing to the first painted plan: the program's storage on a fresh temporary root (which makes and
// writes the sample house), the editor store, the window's root view at 1200 × 800 and its first paint,
// off screen. "-reset" as in a trial run: the editor shows at once, not the library.

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <filesystem>

#include "AccountState.hpp"
#include "RootView.hpp"
#include "core/Uuid.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/ManualClock.hpp"
#include "store/ProjectFiles.hpp"
#include "store/TestEnvironment.hpp"
#include "store/UserDefaults.hpp"
#include "ScreenBench.hpp"

namespace {

using namespace tavrelo;

// Counts the paint events a widget gets, whichever view fills the plan's seat.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

void BM_StoresToFirstPaintedPlan(benchmark::State& state) {
    const auto base =
        std::filesystem::temp_directory_path() / ("tavrelo-bench-shell-" + Uuid::random().toString());
    int run = 0;
    for (auto _ : state) {
        const auto root = base / std::to_string(run++);
        ManualClock clock;
        MemoryDefaults defaults;
        FixedLocale locale;
        ProjectFiles files(root, defaults);
        NoAnalytics analytics;
        GuestAccount account;
        auto store = EditorStore::start({clock, defaults, locale, files, root},
                                        LaunchArgs({"tavrelo3d", "-reset"}), analytics);
        RootView view(*store, account, analytics, LaunchArgs({"tavrelo3d"}));
        view.resize(1200, 800);
        PaintCounter counter;
        view.planView()->installEventFilter(&counter);
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&frame);
        if (counter.paints == 0) state.SkipWithError("the plan was not painted");
        benchmark::DoNotOptimize(frame.constBits());
        store.reset();
        files.waitUntilWritten();
    }
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
}
BENCHMARK(BM_StoresToFirstPaintedPlan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {}); }
