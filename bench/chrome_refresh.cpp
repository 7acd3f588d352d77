// The editor chrome on a storey of 1,012 walls (22 × 22 rooms): a store change to the selected wall (its
// thickness through the inspector's edit), then what the window shows after it: the top bar's counters and the
// bottom panel with the wall inspector, rebuilt.

#include <QApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <memory>

#include "chrome/BottomPanel.hpp"
#include "chrome/ChromeHost.hpp"
#include "chrome/TopBar.hpp"
#include "store/EditorStore.hpp"
#include "store/ManualClock.hpp"
#include "store/StoreEnvironment.hpp"
#include "store/testing/GridPlans.hpp"
#include "ui/TextStyle.hpp"
#include "ui/Theme.hpp"

namespace {

using namespace tavrelo;

// Gives fixed answers and ignores requests, so no sheet or prompt opens during the measurement.
struct WideWindow final : ChromeHost {
    bool isWide() const override { return true; }
    ViewMode shownMode() const override { return ViewMode::split; }
    double areaHeight() const override { return 800; }
    bool permitFeatures() const override { return true; }
    void setSheet(std::optional<EditorSheet>) override {}
    void setPromptText(const QString&) override {}
    void setPrompt(std::optional<Prompt>) override {}
    void setNoRoomForCopy(bool) override {}
};

// The store is built on members declared above it. The editor comes after the store and so is
// destroyed first, taking bar and panel, its children, while the store still exists.
struct LargeChrome {
    ManualClock clock;
    MemoryDefaults defaults;
    FixedLocale locale;
    NullStorage storage;
    WideWindow host;
    std::unique_ptr<EditorStore> store;
    std::unique_ptr<QWidget> editor;
    TopBar* bar = nullptr;
    BottomPanel* panel = nullptr;

    LargeChrome() {
        // QApplication refers to argc and argv for as long as it lives, hence the statics. It is
        // complete before the static chrome that this constructor builds, so at exit it outlives
        // the chrome's widgets.
        static int argc = 1;
        static char name[] = "bench_chrome_refresh";
        static char* argv[] = {name, nullptr};
        // Read when QApplication is constructed, so it must be set before; it replaces any value
        // from the environment.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication application(argc, argv);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        installApplicationFonts();
        Theme::overrideAppearance(Appearance::light);

        Level storey = testing::gridStorey(22);
        storey.name = "Rez-de-chaussée";
        store = std::make_unique<EditorStore>(StoreEnvironment{clock, defaults, locale, storage, {}}, Project::init(Uuid::random(), "Grand", {storey}));
        // updateSelectedWall() acts on this selection. Index 500 needs a storey of more than 500
        // walls.
        store->setSelection(Selection::wall(store->currentLevel().walls[500].id));
        editor = std::make_unique<QWidget>();
        editor->resize(1200, 800);
        bar = new TopBar(*store, host, editor.get());
        bar->setGeometry(16, 8, 1168, TopBar::heightFor(true));
        panel = new BottomPanel(*store, host, editor.get());
        panel->setArea(QRect(16, 70, 1168, 640));
        editor->show();
        QApplication::processEvents();
    }
};

void changeSelectedWallOnLargeStorey(benchmark::State& state) {
    // Static because the library may call this function several times to settle the iteration
    // count, and the large storey need be built only once.
    static LargeChrome chrome;
    int step = 0;
    for (auto _ : state) {
        // Alternates 0.2 and 0.25, so that each iteration sets a thickness other than the one
        // before.
        const double thickness = (step++ % 2) ? 0.25 : 0.2;
        chrome.store->updateSelectedWall([thickness](Wall& wall) { wall.thickness = thickness; });
        chrome.panel->refresh(); // the rebuild the change queued, now
        // No event loop runs between iterations, so widgets left to deleteLater would pile up
        // without this call. Their deletion counts in the measured time.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["walls"] = double(chrome.store->currentLevel().walls.size());
}
BENCHMARK(changeSelectedWallOnLargeStorey)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
