// The edit path on two large plans, storage a no-op: one storey edit with its undo step and save, one undo and
// one redo, against one plain copy plus one equality of the same project; and the heap the history holds
// after 100 single-wall edits, counted by the allocator.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "store/EditorStore.hpp"
#include "store/ManualClock.hpp"
#include "store/testing/GridPlans.hpp"

namespace {

std::atomic<long long> heapBytes{0};

} // namespace

// Every allocation of the program is counted by its usable size, so that a project's heap can be measured.
void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block) throw std::bad_alloc();
    heapBytes += static_cast<long long>(malloc_usable_size(block));
    return block;
}
void operator delete(void* block) noexcept {
    if (!block) return;
    heapBytes -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace tavrelo {
namespace {

Project plan(int which) { return which == 0 ? testing::tallGridProject() : testing::wideGridProject(); }

struct Bench {
    ManualClock clock;
    MemoryDefaults defaults;
    FixedLocale locale;
    NullStorage storage;
    EditorStore store;

    explicit Bench(Project project) : store(StoreEnvironment{clock, defaults, locale, storage, {}}, std::move(project)) {}

    // A change of one wall's thickness, always a real change.
    void editWall(std::size_t index) {
        store.mutateCurrentLevel([&](Level& level) {
            Wall& wall = level.walls[index % level.walls.size()];
            wall.thickness = wall.thickness == 0.1 ? 0.12 : 0.1;
        });
        clock.advance(1);
    }
};

void label(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "20 storeys" : "1 storey"); }

void copyAndEquality(benchmark::State& state) {
    const Project project = plan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Project copy = project;
        benchmark::DoNotOptimize(copy == project);
        benchmark::DoNotOptimize(copy);
    }
    label(state);
}
BENCHMARK(copyAndEquality)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void levelEdit(benchmark::State& state) {
    Bench bench(plan(static_cast<int>(state.range(0))));
    std::size_t wall = 0;
    for (auto _ : state) bench.editWall(wall++);
    label(state);
}
BENCHMARK(levelEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One undo followed by one redo, each with its save.
void undoAndRedo(benchmark::State& state) {
    Bench bench(plan(static_cast<int>(state.range(0))));
    for (std::size_t i = 0; i < 100; ++i) bench.editWall(i);
    for (auto _ : state) {
        bench.store.undo();
        bench.store.redo();
    }
    label(state);
}
BENCHMARK(undoAndRedo)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The heap the history holds after 100 single-wall edits, against the heap of one copy of the project.
void historyHeap(benchmark::State& state) {
    const Project project = plan(static_cast<int>(state.range(0)));
    long long projectBytes = 0;
    long long historyBytes = 0;
    for (auto _ : state) {
        const long long beforeCopy = heapBytes;
        {
            Project copy = project;
            projectBytes = heapBytes - beforeCopy;
            Bench bench(std::move(copy));
            const long long beforeEdits = heapBytes;
            for (std::size_t i = 0; i < 100; ++i) bench.editWall(i * 7);
            historyBytes = heapBytes - beforeEdits;
            benchmark::DoNotOptimize(bench.store.undoDepth());
        }
    }
    state.counters["projectKB"] = static_cast<double>(projectBytes) / 1024.0;
    state.counters["historyKB"] = static_cast<double>(historyBytes) / 1024.0;
    state.counters["historyPerProject"] = static_cast<double>(historyBytes) / static_cast<double>(projectBytes);
    label(state);
}
BENCHMARK(historyHeap)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
