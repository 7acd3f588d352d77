// The still exports: a 1080p photo of the furnished sample house (the 4K render with two passes, then the
// finish and the JPEG, measured apart too), the plan image (and its painting alone), and the USDZ model of five storeys of 1,000
// walls. Run it as `xvfb-run -a bin/bench_stills` (the photo needs OpenGL; llvmpipe without a GPU).

#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <benchmark/benchmark.h>

#include "BenchProjects.hpp"
#include "export/MediaExports.hpp"
#include "export/Photo.hpp"
#include "export/PhotoFinish.hpp"
#include "scene/ProjectShots.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "view3d/RenderStage.hpp"
#include "ScreenBench.hpp"

namespace tavrelo {
namespace {

struct Staged {
    TestEnvironment env;
    EditorStore store;
    Model3DView view{store};
    RenderStage stage;
    PhotoShot shot;

    explicit Staged(Project project) : store(env.environment(), std::move(project)) {
        store.editOptions([](DisplayOptions& o) { o.realisticRender = true; });
        view.rebuildHouse(*stage.house());
        stage.applySun({}, true, ProjectShots::framing(store.project(), store.currentLevel()).size);
        stage.placeCamera(store.project(), store.levelIndex(), view.orbit, 16.0 / 9.0);
        shot.stage = {stage.house(), stage.people(), stage.sunLight(), stage.backLight()};
        shot.ambient = stage.sky();
        shot.camera = cloneEntity(*stage.camera());
        shot.sun = SunPosition::init(6, 10.5, 46);
        shot.name = store.project().name;
    }
};

void photoHD(benchmark::State& state) {
    Staged staged(bench::furnishedSample());
    for (auto _ : state) {
        const auto result = renderPhoto(staged.shot);
        if (!result) state.SkipWithError("no photo");
        benchmark::DoNotOptimize(result);
    }
}

// The 4K render with its two passes alone.
void photoRender(benchmark::State& state) {
    Staged staged(bench::furnishedSample());
    OffscreenRenderer renderer;
    const EntityPtr scene = photoScene(staged.shot.stage, staged.shot.ambient);
    for (auto _ : state) {
        const QImage frame = renderTwoPasses(renderer, *scene, *staged.shot.camera, {3840, 2160}, {});
        if (frame.isNull()) state.SkipWithError("no frame");
        benchmark::DoNotOptimize(frame);
    }
}

// The finish and the JPEG of a rendered 4K frame.
void photoFinishAndJpeg(benchmark::State& state) {
    Staged staged(bench::furnishedSample());
    OffscreenRenderer renderer;
    const EntityPtr scene = photoScene(staged.shot.stage, staged.shot.ambient);
    const QImage frame = renderTwoPasses(renderer, *scene, *staged.shot.camera, {3840, 2160}, {});
    for (auto _ : state) {
        const QImage picture = finishPicture(frame, photoFinish(30, false));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpg");
        writer.setQuality(93);
        writer.write(picture);
        benchmark::DoNotOptimize(bytes);
    }
}

void planImage(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), bench::furnishedSample());
    for (auto _ : state) benchmark::DoNotOptimize(Export::planImage(store));
}

// The page painted, without the file.
void planImagePicture(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), bench::furnishedSample());
    for (auto _ : state) benchmark::DoNotOptimize(Export::planImagePicture(store));
}

void usdzOfFiveStoreys(benchmark::State& state) {
    TestEnvironment env;
    EditorStore store(env.environment(), bench::generatedProject(5));
    for (auto _ : state) benchmark::DoNotOptimize(Export::usdz(store));
}

BENCHMARK(photoHD)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(photoRender)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(photoFinishAndJpeg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(planImage)->Unit(benchmark::kMillisecond);
BENCHMARK(planImagePicture)->Unit(benchmark::kMillisecond);
BENCHMARK(usdzOfFiveStoreys)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tavrelo

int main(int argc, char** argv) { return runQtBenchmarks(argc, argv, {.platform = "xcb", .french = false}); }
