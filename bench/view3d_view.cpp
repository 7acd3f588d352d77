// The 3D view's own work, GL excluded: an update step that rebuilds nothing (a camera or sun change) on five
// storeys of 1,000 walls, and a frame of the director with 20 walking people on two storeys.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchProjects.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "ScreenBench.hpp"

namespace tavrelo {
namespace {

void updateWithoutRebuild(benchmark::State& state, bool sunChange) {
    TestEnvironment env;
    EditorStore store(env.environment(), bench::generatedProject(5));
    Model3DView view(store, 1.0);
    view.viewSize = {1280, 720};
    view.updateScene();
    int turn = 0;
    for (auto _ : state) {
        if (sunChange)
            store.editOptions([&](DisplayOptions& o) { o.sunHour = 9 + (turn++ % 20) * 0.25; });
        else
            view.orbit.yaw += 1;
        view.updateScene();
    }
    if (view.director.builtKey != view.rebuildKey()) state.SkipWithError("the house was rebuilt");
}

void updateAfterCameraMove(benchmark::State& state) { updateWithoutRebuild(state, false); }
void updateAfterSunChange(benchmark::State& state) { updateWithoutRebuild(state, true); }
BENCHMARK(updateAfterCameraMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(updateAfterSunChange)->Unit(benchmark::kMicrosecond);

Project walkingPeople() {
    Project project = bench::furnishedTwoStoreys();
    const char* looks[] = {"man", "mom", "dad", "woman", "grandma"};
    for (int i = 0; i < 20; ++i) {
        const Vec2 at{1.0 + (i % 5), 1.0 + (i / 5) * 0.8};
        project.levels[static_cast<std::size_t>(i % 2)].people.push_back(
            Person::init(Uuid::random(), PersonKind::man, at, 0, PersonActivity::walk, {{at.x + 2, at.y}, {at.x, at.y + 1}},
                         looks[i % 5]));
    }
    return project;
}

// Every frame a people update (the clock moves 1/30 s), the sun disc and the build animation's check.
void advanceFrameWithPeople(benchmark::State& state) {
    Director director(Date{0});
    director.project = walkingPeople();
    director.lastLevel = 1;
    director.alive = Entity::make("vivant");
    director.sun = Entity::make("astre");
    double t = 0;
    director.advanceFrame(Date{t});
    for (auto _ : state) {
        t += 1.0 / 30;
        director.advanceFrame(Date{t});
    }
    state.counters["rigs"] = static_cast<double>(director.rigs.size());
}
BENCHMARK(advanceFrameWithPeople)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {.french = false}); }
