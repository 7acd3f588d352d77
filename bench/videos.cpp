// The video writers end to end, rendering and encoding apart: the automation's construction video (24 s at
// 1080p) and a 10 s realistic clip video at 720p, with the time spent rendering frames as a counter (the
// rest is encoding and the scene work). Run it as `xvfb-run -a bin/bench_videos`; one iteration each.

#include <chrono>
#include <memory>

#include <QApplication>
#include <benchmark/benchmark.h>

#include "BenchProjects.hpp"
#include "export/ClipVideo.hpp"
#include "export/ConstructionVideo.hpp"
#include "export/Photo.hpp"
#include "scene/CameraClips.hpp"
#include "scene/ProjectShots.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/RenderStage.hpp"
#include "ScreenBench.hpp"

namespace tavrelo {
namespace {

// The off-screen renderer, timing what its frames cost, so that rendering and encoding show apart.
FrameRenderer timed(const FrameRenderer& real, std::shared_ptr<double> seconds) {
    return [real, seconds](const Entity& root, const Entity& camera, QSize size, const RenderSettings& settings) {
        const auto start = std::chrono::steady_clock::now();
        QImage frame = real(root, camera, size, settings);
        *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return frame;
    };
}

void constructionVideo(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), bench::furnishedSample());
    Clip clip;
    clip.name = "Construction";
    auto rendering = std::make_shared<double>(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Export::constructionVideo(store, clip, 1080, 24.0, {}, timed(offscreenFrameRenderer(), rendering)));
    }
    state.counters["rendering_s"] = *rendering / double(state.iterations());
}

void clipVideo(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), bench::furnishedSample());
    store.editOptions([](DisplayOptions& o) { o.realisticRender = true; });
    Model3DView view(store);
    RenderStage stage;
    view.rebuildHouse(*stage.house());
    const ProjectShots::Framing framing = ProjectShots::framing(store.project(), store.currentLevel());
    stage.applySun({}, true, framing.size);
    VideoShot shot;
    shot.stage = {stage.house(), stage.people(), stage.sunLight(), stage.backLight()};
    shot.ambient = stage.sky();
    shot.center = framing.center;
    shot.sun = SunPosition::init(6, 10.5, 46);
    shot.name = "Banc";
    shot.project = store.project();
    shot.clip = orbit("Tour", store.project(), 10);
    auto rendering = std::make_shared<double>(0);
    for (auto _ : state) benchmark::DoNotOptimize(renderClipVideo(shot, {}, timed(offscreenFrameRenderer(), rendering)));
    state.counters["rendering_s"] = *rendering / double(state.iterations());
}

BENCHMARK(constructionVideo)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(clipVideo)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {.platform = "xcb", .french = false}); }
