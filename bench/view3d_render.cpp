// The 3D renderer on Mesa's llvmpipe under Xvfb: a frame of the furnished sample house at 1280 × 720 in the
// standard and the realistic mode; the house rebuild (solids, entities, upload); and a wall selection on
// five storeys of 1,000 walls until the frame is drawn. Run it as `xvfb-run -a bin/bench_view3d_render`.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchProjects.hpp"
#include "scene/ProjectShots.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "ScreenBench.hpp"

namespace tavrelo {
namespace {

constexpr QSize frameSize(1280, 720);

struct Scene {
    TestEnvironment env;
    EditorStore store;
    Model3DView view{store};
    RenderStage stage;

    Scene(Project project, bool realistic) : store(env.environment(), std::move(project)) {
        store.editOptions([realistic](DisplayOptions& o) { o.realisticRender = realistic; });
        view.rebuildHouse(*stage.house());
        stage.applySun({}, realistic, ProjectShots::framing(store.project(), store.currentLevel()).size);
        stage.placeCamera(store.project(), store.levelIndex(), view.orbit, 16.0 / 9.0);
    }
};

// Made once and kept to the end: its context must not outlive the application object.
OffscreenRenderer& offscreen() {
    static OffscreenRenderer* renderer = new OffscreenRenderer;
    return *renderer;
}

// What each part costs: the shadow map (the sun's shadow taken away) and the fill (a quarter of the pixels).
void frame(benchmark::State& state, bool realistic, bool shadow = true, QSize size = frameSize) {
    Scene scene(bench::furnishedSample(), realistic);
    if (!shadow) {
        for (const EntityPtr& entity : scene.stage.root()->children())
            if (entity->directionalLight) entity->directionalLight->shadow.reset();
    }
    OffscreenRenderer& renderer = offscreen();
    if (!renderer.isValid()) {
        state.SkipWithError(renderer.error().toStdString().c_str());
        return;
    }
    renderer.render(*scene.stage.root(), *scene.stage.camera(), size, scene.stage.settings()); // uploads
    for (auto _ : state) {
        const QImage image = renderer.render(*scene.stage.root(), *scene.stage.camera(), size, scene.stage.settings());
        benchmark::DoNotOptimize(image.constBits());
    }
}

void frameStandard(benchmark::State& state) { frame(state, false); }
void frameRealistic(benchmark::State& state) { frame(state, true); }
BENCHMARK(frameStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(frameRealistic)->Unit(benchmark::kMillisecond);
void frameRealisticWithoutShadowMap(benchmark::State& state) { frame(state, true, false); }
void frameRealisticQuarterSize(benchmark::State& state) { frame(state, true, true, {640, 360}); }
BENCHMARK(frameRealisticWithoutShadowMap)->Unit(benchmark::kMillisecond);
BENCHMARK(frameRealisticQuarterSize)->Unit(benchmark::kMillisecond);

void rebuild(benchmark::State& state, Project project, bool realistic) {
    Scene scene(std::move(project), realistic);
    OffscreenRenderer& renderer = offscreen();
    if (!renderer.makeCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) {
        // A cold rebuild: nothing kept from the previous one.
        scene.view.director.builtKey.reset();
        scene.view.solidEntities = SolidEntityCache{};
        scene.view.rebuildHouse(*scene.stage.house());
        renderer.renderer().upload(*scene.stage.house());
    }
}

void rebuildStandard(benchmark::State& state) { rebuild(state, bench::furnishedSample(), false); }
void rebuildRealistic(benchmark::State& state) { rebuild(state, bench::furnishedSample(), true); }
void rebuildTwiceStandard(benchmark::State& state) { rebuild(state, bench::furnishedTwoStoreys(), false); }
void rebuildTwiceRealistic(benchmark::State& state) { rebuild(state, bench::furnishedTwoStoreys(), true); }
BENCHMARK(rebuildStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuildRealistic)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuildTwiceStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuildTwiceRealistic)->Unit(benchmark::kMillisecond);

// Selecting another wall of the top storey of five, then the step after the rebuild: the drawn frame, or only
// the upload of what is new.
template <class After> void selectWalls(benchmark::State& state, After after) {
    Scene scene(bench::generatedProject(5), false);
    scene.store.setLevelIndex(4);
    OffscreenRenderer& renderer = offscreen();
    if (!renderer.isValid() || !renderer.makeCurrent()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    const std::vector<Wall>& walls = scene.store.project().levels[4].walls;
    std::size_t next = 0;
    for (auto _ : state) {
        scene.store.setSelection(Selection::wall(walls[next++ % walls.size()].id));
        scene.view.rebuildHouse(*scene.stage.house());
        after(renderer, scene);
    }
}

void selectWallOnFiveStoreys(benchmark::State& state) {
    selectWalls(state, [](OffscreenRenderer& renderer, Scene& scene) {
        const QImage image = renderer.render(*scene.stage.root(), *scene.stage.camera(), frameSize, scene.stage.settings());
        benchmark::DoNotOptimize(image.constBits());
    });
}
BENCHMARK(selectWallOnFiveStoreys)->Unit(benchmark::kMillisecond);

void selectWallOnFiveStoreysRebuildOnly(benchmark::State& state) {
    selectWalls(state, [](OffscreenRenderer& renderer, Scene& scene) { renderer.renderer().upload(*scene.stage.house()); });
}
BENCHMARK(selectWallOnFiveStoreysRebuildOnly)->Unit(benchmark::kMillisecond);

// The frame alone.
void frameOfFiveStoreys(benchmark::State& state) {
    Scene scene(bench::generatedProject(5), false);
    scene.store.setLevelIndex(4);
    scene.view.rebuildHouse(*scene.stage.house());
    OffscreenRenderer& renderer = offscreen();
    if (!renderer.isValid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    renderer.render(*scene.stage.root(), *scene.stage.camera(), frameSize, scene.stage.settings());
    for (auto _ : state) {
        const QImage image = renderer.render(*scene.stage.root(), *scene.stage.camera(), frameSize, scene.stage.settings());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(frameOfFiveStoreys)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {.platform = "xcb", .french = false}); }
