// One change of a field of the permit sheet on a generated five-storey project of 500 rooms: the write, the
// surfaces and the verdict recomputed and the sheet laid out again (target under 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLocale>

#include "PermitServices.hpp"
#include "PermitSheet.hpp"
#include "store/EditorStore.hpp"
#include "store/IdTokenSource.hpp"
#include "store/TestEnvironment.hpp"
#include "store/testing/GridPlans.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/TextStyle.hpp"

namespace tavrelo {
namespace {

class NoToken final : public IdTokenSource {
public:
    void idToken(Answer answer) override { answer(std::nullopt); }
};

void permitSheetFieldChange(benchmark::State& state) {
    TestEnvironment environment;
    std::vector<Level> storeys;
    for (int i = 0; i < 5; ++i) storeys.push_back(testing::gridStorey(10));
    EditorStore store(environment.environment(), Project::init(Uuid::random(), "Immeuble", storeys));
    NoToken account;
    auto* sheet = new PermitSheet(store, account, PermitServices::program());
    SheetChrome chrome(sheet->windowTitle(), sheet, [] {});
    chrome.resize(620, 1200);
    chrome.show();
    QCoreApplication::processEvents();
    auto* toggle = sheet->findChild<QCheckBox*>("permis-zone-urbaine");
    for (auto _ : state) {
        toggle->click(); // one write, one redraw of every section
        QCoreApplication::processEvents();
    }
    state.counters["rooms"] = 500;
}
BENCHMARK(permitSheetFieldChange)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    tavrelo::installApplicationFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
