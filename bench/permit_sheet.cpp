// One change of a field of the permit sheet on a generated five-storey project of 500 rooms: the write, the
// surfaces and the verdict recomputed and the sheet laid out again (target under 16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "ScreenBench.hpp"

namespace tavrelo {
namespace {

class NoToken final : public IdTokenSource {
public:
    void idToken(Answer answer) override { answer(std::nullopt); }
};

// The sheet shown in its chrome over the generated project.
struct ShownSheet {
    TestEnvironment environment;
    EditorStore store{environment.environment(), fiveStoreys()};
    NoToken account;
    PermitSheet* sheet = new PermitSheet(store, account, PermitServices::program());
    SheetChrome chrome{sheet->windowTitle(), sheet, [] {}};

    ShownSheet() {
        chrome.resize(620, 1200);
        chrome.show();
        QCoreApplication::processEvents();
    }
    static Project fiveStoreys() {
        std::vector<Level> storeys;
        for (int i = 0; i < 5; ++i) storeys.push_back(testing::gridStorey(10));
        return Project::init(Uuid::random(), "Immeuble", storeys);
    }
};

void permitSheetFieldChange(benchmark::State& state) {
    ShownSheet shown;
    auto* toggle = shown.sheet->findChild<QCheckBox*>("permis-zone-urbaine");
    for (auto _ : state) {
        toggle->click(); // one write, the surfaces and the verdict recomputed, the sheet redrawn
        QCoreApplication::processEvents();
    }
    state.counters["rooms"] = 500;
}
BENCHMARK(permitSheetFieldChange)->Unit(benchmark::kMillisecond);

// A change that changes the verdict too (the kind of works, between a new house and a fence): the procedure
// and the pieces are laid out again.
void permitSheetVerdictChange(benchmark::State& state) {
    ShownSheet shown;
    auto* nature = shown.sheet->findChild<QComboBox*>("permis-nature");
    int kind = 0;
    for (auto _ : state) {
        kind = kind == 0 ? 4 : 0;
        nature->setCurrentIndex(kind);
        emit nature->activated(kind);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(permitSheetVerdictChange)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {.fonts = true}); }
