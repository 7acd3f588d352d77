// The 3D renderer on Mesa's llvmpipe under Xvfb: a frame of the furnished sample house at 1280 × 720 in the
// standard and the realistic mode, and visiting it; the house rebuild (solids, entities, upload); and a wall
// selection on five storeys of 1,000 walls until the frame is drawn.
// Run it as `xvfb-run -a bin/bench_view3d_render`.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchProjects.hpp"
#include "ProcessCpu.hpp"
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

// The process's CPU time (ProcessCpu.hpp) in ms per iteration.
class ProcessCpu {
public:
    explicit ProcessCpu(benchmark::State& state) : state_(state), start_(bench::processCpuSeconds()) {}
    ~ProcessCpu() {
        if (state_.iterations() > 0)
            state_.counters["allThreadsCpuMs"] =
                (bench::processCpuSeconds() - start_) * 1e3 / static_cast<double>(state_.iterations());
    }
    ProcessCpu(const ProcessCpu&) = delete;
    ProcessCpu& operator=(const ProcessCpu&) = delete;

private:
    benchmark::State& state_;
    double start_;
};

// Made once and kept to the end: its context must not outlive the application object.
OffscreenRenderer& offscreen() {
    static OffscreenRenderer* renderer = new OffscreenRenderer;
    return *renderer;
}

// What each part costs: the shadow map (the sun's shadow taken away, or drawn again at every frame by moving
// the house a tenth of a millimetre as people walking would) and the fill (a quarter of the pixels).
struct FrameCase {
    bool realistic = false;
    bool shadow = true;
    bool freshShadowMap = false;
    QSize size = frameSize;
};

void frame(benchmark::State& state, FrameCase c) {
    Scene scene(bench::furnishedSample(), c.realistic);
    if (!c.shadow) {
        for (const EntityPtr& entity : scene.stage.root()->children())
            if (entity->directionalLight) entity->directionalLight->shadow.reset();
    }
    OffscreenRenderer& renderer = offscreen();
    if (!renderer.isValid()) {
        state.SkipWithError(renderer.error().toStdString().c_str());
        return;
    }
    renderer.render(*scene.stage.root(), *scene.stage.camera(), c.size, scene.stage.settings()); // uploads
    const QVector3D housePosition = scene.stage.house()->position;
    const std::size_t mapsBefore = renderer.renderer().shadowMapsDrawn();
    const ProcessCpu cpu(state);
    bool nudged = false;
    for (auto _ : state) {
        if (c.freshShadowMap) {
            nudged = !nudged;
            scene.stage.house()->position = housePosition + QVector3D(nudged ? 1e-4f : 0, 0, 0);
        }
        const QImage image = renderer.render(*scene.stage.root(), *scene.stage.camera(), c.size, scene.stage.settings());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["shadowMapsDrawn"] = static_cast<double>(renderer.renderer().shadowMapsDrawn() - mapsBefore);
}

void frameStandard(benchmark::State& state) { frame(state, {}); }
void frameRealistic(benchmark::State& state) { frame(state, {.realistic = true}); }
BENCHMARK(frameStandard)->Unit(benchmark::kMillisecond);
BENCHMARK(frameRealistic)->Unit(benchmark::kMillisecond);
void frameRealisticFreshShadowMap(benchmark::State& state) { frame(state, {.realistic = true, .freshShadowMap = true}); }
void frameRealisticWithoutShadowMap(benchmark::State& state) { frame(state, {.realistic = true, .shadow = false}); }
void frameRealisticQuarterSize(benchmark::State& state) { frame(state, {.realistic = true, .size = {640, 360}}); }
BENCHMARK(frameRealisticFreshShadowMap)->Unit(benchmark::kMillisecond);
BENCHMARK(frameRealisticWithoutShadowMap)->Unit(benchmark::kMillisecond);
BENCHMARK(frameRealisticQuarterSize)->Unit(benchmark::kMillisecond);

// Visiting the furnished house at eye height from its largest room: the sun's shadow with its finer layer
// round the eye, standing or walking 3 cm a frame (the layer drawn again whenever the eye has gone a texel of
// it), and the site's map alone for comparison.
struct VisitCase {
    bool cameraLayer = true;
    bool walking = false;
};

void visit(benchmark::State& state, VisitCase c) {
    Scene scene(bench::furnishedSample(), true);
    scene.view.enterVisit();
    scene.view.isVisiting = true;
    scene.view.rebuildHouse(*scene.stage.house());
    scene.stage.applySun({}, true,
                         ProjectShots::framing(scene.store.project(), scene.store.currentLevel()).size,
                         c.cameraLayer);
    scene.stage.camera()->camera->verticalFieldOfView = scene.view.fieldOfView();
    scene.view.placeCamera(*scene.stage.camera(), 16.0 / 9.0);
    OffscreenRenderer& renderer = offscreen();
    if (!renderer.isValid()) {
        state.SkipWithError(renderer.error().toStdString().c_str());
        return;
    }
    renderer.render(*scene.stage.root(), *scene.stage.camera(), frameSize, scene.stage.settings());
    const std::size_t mapsBefore = renderer.renderer().shadowMapsDrawn();
    const ProcessCpu cpu(state);
    float step = 0.03f;
    for (auto _ : state) {
        if (c.walking) {
            scene.stage.camera()->position += QVector3D(step, 0, 0);
            step = -step; // to and fro, in the room
        }
        const QImage image =
            renderer.render(*scene.stage.root(), *scene.stage.camera(), frameSize, scene.stage.settings());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["shadowMapsDrawn"] =
        static_cast<double>(renderer.renderer().shadowMapsDrawn() - mapsBefore);
}

void frameVisiting(benchmark::State& state) { visit(state, {}); }
void frameVisitingWalking(benchmark::State& state) { visit(state, {.walking = true}); }
void frameVisitingSiteMapOnly(benchmark::State& state) { visit(state, {.cameraLayer = false}); }
BENCHMARK(frameVisiting)->Unit(benchmark::kMillisecond);
BENCHMARK(frameVisitingWalking)->Unit(benchmark::kMillisecond);
BENCHMARK(frameVisitingSiteMapOnly)->Unit(benchmark::kMillisecond);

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
    const ProcessCpu cpu(state);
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
    const ProcessCpu cpu(state);
    for (auto _ : state) {
        const QImage image = renderer.render(*scene.stage.root(), *scene.stage.camera(), frameSize, scene.stage.settings());
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(frameOfFiveStoreys)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {.platform = "xcb", .french = false}); }
