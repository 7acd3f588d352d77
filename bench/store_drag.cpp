// A corner dragged on two large plans, magnetism on, storage a no-op: one pointer movement (updateDrag, which
// runs on every movement) on the one-storey 32 × 32 room plan and on a middle storey of the twenty-storey
// project, and the end of the drag with its weld and its undo step.

#include <benchmark/benchmark.h>

#include "store/EditorStore.hpp"
#include "store/ManualClock.hpp"
#include "store/testing/GridPlans.hpp"

namespace tavrelo {
namespace {

Project plan(int which) { return which == 0 ? testing::wideGridProject() : testing::tallGridProject(); }
const char* planName(int which) { return which == 0 ? "one storey, 2112 walls" : "20 storeys, 10880 walls"; }

struct Bench {
    ManualClock clock;
    MemoryDefaults defaults;
    FixedLocale locale;
    NullStorage storage;
    EditorStore store;
    Uuid corner;

    explicit Bench(int which) : store(StoreEnvironment{clock, defaults, locale, storage, {}}, plan(which)) {
        store.selectLevel(static_cast<int>(store.project().levels.size() / 2));
        // A point in the middle of the storey, with four walls meeting there.
        const Level& level = store.currentLevel();
        corner = level.points[level.points.size() / 2].id;
        // One earlier edit, so that the drag also keeps the history in line, as in use.
        store.mutateCurrentLevel([](Level& l) { l.walls.front().thickness = 0.12; });
    }
};

void movingOneCorner(benchmark::State& state) {
    Bench bench(static_cast<int>(state.range(0)));
    state.SetLabel(planName(static_cast<int>(state.range(0))));
    bench.store.beginPointsDrag({bench.corner});
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        bench.store.updateDrag(odd ? Vec2{0.37, 0.21} : Vec2{0.41, 0.19}, {0, 0}, 0.1);
    }
    bench.store.cancelDrag();
}
BENCHMARK(movingOneCorner)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void endingTheDrag(benchmark::State& state) {
    Bench bench(static_cast<int>(state.range(0)));
    state.SetLabel(planName(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        state.PauseTiming();
        bench.store.beginPointsDrag({bench.corner});
        bench.store.updateDrag({0.37, 0.21}, {0, 0}, 0.1);
        state.ResumeTiming();
        bench.store.endDrag();
        state.PauseTiming();
        bench.store.undo();
        state.ResumeTiming();
    }
    if (!bench.store.canRedo()) state.SkipWithError("the drag recorded nothing");
}
BENCHMARK(endingTheDrag)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tavrelo
