// Saving after an edit, on the program's own storage in a temporary folder.
//
// The project: 20 storeys, each a grid of 16 × 16 rooms (544 walls, 289 points), 100 doors and 200 pieces of
// furniture. Targets: an edit, from the call to its return, under 4 ms and at most 4 × (one plain copy plus
// one equality of the project) measured in the same run; the library of 100 sample-house files rebuilt in under
// 50 ms. The writer's work is measured apart: encoding the project, and its flushed atomic write.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "core/AtomicFile.hpp"
#include "core/testing/TemporaryFolder.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/EditorStore.hpp"
#include "store/ManualClock.hpp"
#include "store/ProjectFiles.hpp"
#include "store/StorageLayout.hpp"
#include "store/TestEnvironment.hpp"
#include "store/testing/GridPlans.hpp"

namespace tavrelo {
namespace {

namespace fs = std::filesystem;

const Project& largeProject() {
    static const Project project = [] {
        Uuid::seedThreadGenerator(20);
        return testing::tallGridProject();
    }();
    return project;
}

// A fresh root with its "projets" folder, removed at the end.
struct TemporaryRoot {
    testing::TemporaryFolder folder{"bench"};
    const fs::path& path = folder.path();
    TemporaryRoot() { fs::create_directories(path / "projets"); }
};

// A store on the program's storage in the folder, on the guest space.
struct StoreOnDisk {
    ManualClock clock;
    MemoryDefaults defaults;
    FixedLocale locale;
    ProjectFiles files;
    EditorStore store;

    StoreOnDisk(const fs::path& root, Project project)
        : files(root, defaults), store({clock, defaults, locale, files, root}, std::move(project)) {
        files.followSpace([] { return std::string(guestSpace); });
    }
};

// Seconds of one plain copy plus one equality of the project, the median of a few.
double copyAndCompareSeconds(const Project& project) {
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        Project copy = project;
        benchmark::DoNotOptimize(copy == project);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void editAndSave(benchmark::State& state) {
    const bool signedIn = state.range(0) != 0;
    TemporaryRoot root;
    StoreOnDisk disk(root.path, largeProject());
    EditorStore& store = disk.store;
    ProjectFiles& files = disk.files;
    if (signedIn) store.setUserID("u1");
    const double budget = 4 * copyAndCompareSeconds(largeProject());
    const Uuid wall = store.currentLevel().walls[7].id;
    double thickness = 0.2;
    for (auto _ : state) {
        thickness = thickness == 0.2 ? 0.25 : 0.2;
        store.mutateCurrentLevel([&](Level& level) {
            for (Wall& w : level.walls)
                if (w.id == wall) w.thickness = thickness;
        });
    }
    files.waitUntilWritten();
    state.counters["budget_ms"] = budget * 1000;
    state.counters["copies"] = static_cast<double>(files.writer().counts().written);
}

void writerEncoding(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(encodeProjectFile(largeProject()));
    state.counters["MB"] = static_cast<double>(encodeProjectFile(largeProject()).size()) / 1e6;
}

void writerFlushedWrite(benchmark::State& state) {
    TemporaryRoot root;
    const std::string bytes = encodeProjectFile(largeProject());
    const fs::path target = projectFile(root.path / "projets", largeProject().id);
    for (auto _ : state) writeFileAtomically(target, bytes);
}

void plainCopyAndEquality(benchmark::State& state) {
    for (auto _ : state) {
        Project copy = largeProject();
        benchmark::DoNotOptimize(copy == largeProject());
    }
}

void reloadHundredFiles(benchmark::State& state) {
    TemporaryRoot root;
    for (int i = 0; i < 100; ++i) {
        const Project house = sampleHouse();
        writeFileAtomically(projectFile(root.path / "projets", house.id), encodeProjectFile(house));
    }
    StoreOnDisk disk(root.path, sampleHouse());
    EditorStore& store = disk.store;
    for (auto _ : state) {
        store.setLibrary({});
        store.reloadLibrary();
    }
    state.counters["cards"] = static_cast<double>(store.library().size());
}

BENCHMARK(editAndSave)->Arg(0)->Arg(1)->ArgName("signedIn")->Unit(benchmark::kMillisecond);
BENCHMARK(plainCopyAndEquality)->Unit(benchmark::kMillisecond);
BENCHMARK(writerEncoding)->Unit(benchmark::kMillisecond);
BENCHMARK(writerFlushedWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(reloadHundredFiles)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
