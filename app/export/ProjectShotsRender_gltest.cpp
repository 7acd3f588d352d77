#include "export/ProjectShotsRender.hpp"

#include <QDir>

#include <gtest/gtest.h>

#include "export/testing/ViewPixels.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "view3d/RenderStage.hpp"

namespace tavrelo {
namespace {

TEST(ProjectShotsPictures, OnePicturePerAngleAtTheRequestsSizeInOrder) {
    TestEnvironment environment;
    EditorStore store(environment.environment(), EditorStore::makeSampleProject());
    const std::vector<ProjectShots::Request> requests = {
        {{{37, 32, 0.6}}, 480, 270},
        {{}, 300, 300},
        {{{45, 30, 0.68}, {135, 30, 0.68}, {0, 13, 0.56}}, 240, 160},
    };
    const auto pictures = ProjectShots::render(store, requests);
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->size(), 3u);
    ASSERT_EQ((*pictures)[0].size(), 1u);
    EXPECT_TRUE((*pictures)[1].empty());
    ASSERT_EQ((*pictures)[2].size(), 3u);
    EXPECT_EQ((*pictures)[0][0].size(), QSize(480, 270));
    for (const QImage& picture : (*pictures)[2]) EXPECT_EQ(picture.size(), QSize(240, 160));
    // The corner views differ: the camera turned between them.
    EXPECT_NE((*pictures)[2][0], (*pictures)[2][1]);
    QDir().mkpath(QStringLiteral(TAVRELO_SCREENS_DIR));
    (*pictures)[0][0].save(QStringLiteral(TAVRELO_SCREENS_DIR "/export-project-shot-cover.png"));
    (*pictures)[2][2].save(QStringLiteral(TAVRELO_SCREENS_DIR "/export-project-shot-side.png"));
}

// The live view of the same house in the realistic mode, under the same June morning sun, its camera where
// the cover's is: where the view is flat, the cover shows the same colours, only a little more saturated and
// contrasted by its finish. (Read back as linear values and encoded again, the render was far paler.)
TEST(ProjectShotsPictures, TheCoverIsAsBrightAsTheLiveViewFromItsCamera) {
    TestEnvironment environment;
    EditorStore store(environment.environment(), EditorStore::makeSampleProject());
    store.editOptions([](DisplayOptions& o) { o.realisticRender = true; });
    const QSize size(640, 360);
    const ProjectShots::Angle cover{37, 32, 0.6};
    const auto shots = ProjectShots::render(store, {{{cover}, size.width(), size.height()}});
    ASSERT_TRUE(shots);
    const QImage shot = (*shots)[0][0];

    Model3DView view(store);
    RenderStage stage;
    view.rebuildHouse(*stage.house());
    const ProjectShots::Framing framing =
        ProjectShots::framing(store.project(), store.project().levels.front());
    stage.applySun({}, true, framing.size);
    Entity& camera = *stage.camera();
    camera.camera->verticalFieldOfView = 40;
    camera.look(
        {0, float(framing.height / 2), 0},
        ProjectShots::cameraPosition(
            cover, ProjectShots::framingDistance(size.width(), size.height(), framing.size), framing.height),
        {0, 1, 0});
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    const QImage live = offscreen.render(*stage.root(), camera, size, stage.settings());

    int compared = 0;
    for (const QPoint pixel : exporttest::groundFloorWallPixels(store.project(), camera, size)) {
        if (!exporttest::flatAround(live, pixel, 4, 2)) continue;
        ++compared;
        const auto a = exporttest::channelsOf(live.pixel(pixel)),
                   b = exporttest::channelsOf(shot.pixel(pixel));
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(b[c], a[c], 8) << "at " << pixel.x() << ", " << pixel.y();
    }
    EXPECT_GE(compared, 4);
}

} // namespace
} // namespace tavrelo
