// The project fingerprint and the conversation shown when the assistant sheet opens.
//
// The project: six storeys, each a grid of 16 × 16 rooms cut to 500 walls, with 100 doors and 200 pieces of
// furniture. Targets: the fingerprint costs at most 1.5 × the project's sorted-key encoding measured in the same
// run; the open project's conversation after an edit (describe, encode, fingerprint) under 50 ms.

#include <benchmark/benchmark.h>

#include "ConversationStore.hpp"
#include "store/ChatSessionJson.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "store/testing/GridPlans.hpp"

namespace tavrelo {
namespace {

const Project& sixStoreys() {
    static const Project project = [] {
        Uuid::seedThreadGenerator(31);
        std::vector<Level> levels;
        for (int i = 0; i < 6; ++i) {
            Level level = testing::gridStorey(16, 100, 200);
            level.walls.resize(500); // the doors sit on walls 0, 5, ..., 495
            levels.push_back(std::move(level));
        }
        return Project::init(Uuid::random(), "Immeuble", std::move(levels));
    }();
    return project;
}

void BM_SortedProjectEncoding(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sortedProjectJson(sixStoreys()));
}
BENCHMARK(BM_SortedProjectEncoding)->Unit(benchmark::kMillisecond);

void BM_ProjectFingerprint(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(projectFingerprint(sixStoreys()));
}
BENCHMARK(BM_ProjectFingerprint)->Unit(benchmark::kMillisecond);

// The stored conversation's fingerprint is the one before the edit, so every opening describes the project again.
void BM_ChatSessionForOpenProjectAfterEdit(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), sixStoreys());
    ChatSession stored;
    stored.projectID = store.project().id;
    stored.plan = "{}";
    stored.fingerprint = projectFingerprint(store.project());
    saveChatSession(store, stored);
    store.editProject([](Project& project) { project.levels.front().walls.pop_back(); });
    for (auto _ : state) benchmark::DoNotOptimize(chatSessionForOpenProject(store));
}
BENCHMARK(BM_ChatSessionForOpenProjectAfterEdit)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo
