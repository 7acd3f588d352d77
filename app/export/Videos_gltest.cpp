// The two video writers through the off-screen renderer: a short construction video of the sample house and
// a clip video of the staged house, their frames decoded back and kept in build/screens for a look.

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/testing/RuntimeFolder.hpp"

#include "catalog/Catalog.hpp"
#include "export/ClipVideo.hpp"
#include "export/ConstructionVideo.hpp"
#include "export/Photo.hpp"
#include "export/testing/VideoProbe.hpp"
#include "scene/ProjectShots.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/RenderStage.hpp"

namespace tavrelo {
namespace {

using videotest::decodedFrames;
using videotest::probedStream;

// For viewing by eye: the result of save() is dropped, so a failed write does not fail a test.
// mkpath comes first because QImage::save does not create folders.
void keep(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(TAVRELO_SCREENS_DIR));
    image.save(QStringLiteral(TAVRELO_SCREENS_DIR "/") + name);
}

// Each test gets the sample project, furnished before the store takes it. The store is held by
// pointer because it can be built only after the seeding and furnishing in the constructor body,
// and it is declared after the environment so that it is destroyed first.
class VideosTest : public ::testing::Test {
protected:
    VideosTest() {
        Uuid::seedThreadGenerator(40);
        Project project = EditorStore::makeSampleProject();
        furnishDemonstration(project, Catalog::allItems());
        store_ = std::make_unique<EditorStore>(environment_.environment(), project);
    }
    exporttest::RuntimeFolder runtime_;
    TestEnvironment environment_;
    std::unique_ptr<EditorStore> store_;
};

TEST_F(VideosTest, TheHouseBuildsItselfInAShortConstructionVideo) {
    Clip clip;
    clip.name = "Construction";
    // The clip has no keys, so the length comes from the last argument: 4 seconds at 30 frames a
    // second give the 120 frames checked below.
    const auto path = Export::constructionVideo(*store_, clip, 180, 4.0);
    ASSERT_TRUE(path);
    const QString file = QString::fromStdString(path->string());
    EXPECT_EQ(probedStream(file)["nb_read_frames"].toString().toInt(), 120);
    const auto frames = decodedFrames(file, QSize(320, 180));
    ASSERT_EQ(frames.size(), 120u);
    EXPECT_LE(qGray(frames[0].pixel(160, 90)), 3); // faded from black
    // At 30 frames a second these three stand at 1.0, 2.2 and about 3.3 seconds.
    keep(frames[30], "export-construction-frame-30.png");
    keep(frames[66], "export-construction-frame-66.png");
    keep(frames[100], "export-construction-frame-100.png");
    // Mid-build and built differ: pieces arrived in between.
    EXPECT_NE(frames[30], frames[100]);
}

TEST_F(VideosTest, AClipVideoOfTheStagedHouse) {
    // Set before the view is made, so the option is already in the store when rebuildHouse() runs.
    store_->editOptions([](DisplayOptions& o) { o.realisticRender = true; });
    Model3DView view(*store_);
    RenderStage stage;
    view.rebuildHouse(*stage.house());
    const Project& project = store_->project();
    const ProjectShots::Framing framing = ProjectShots::framing(project, project.levels.front());
    stage.applySun({}, true, framing.size);

    VideoShot shot;
    shot.stage = {stage.house(), stage.people(), stage.sunLight(), stage.backLight()};
    shot.ambient = stage.sky();
    shot.center = framing.center;
    shot.sun = SunPosition::init(6, 10.5, 46);
    shot.name = project.name;
    shot.project = project;
    shot.lastLevel = int(project.levels.size()) - 1;
    shot.clip.name = "Tour";
    // Each pair is an offset from the centre in plan: its second number goes to key.y, while key.z
    // stays at 6 for both. Two keys are the least that give a clip a length, since clipSeconds()
    // returns 0 for fewer.
    for (const auto& [x, z] : {std::pair{-8.0, 22.0}, std::pair{20.0, 20.0}}) {
        CameraKey key;
        key.x = framing.center.x + x;
        key.y = framing.center.y + z;
        key.z = 6;
        key.targetX = framing.center.x;
        key.targetY = framing.center.y;
        key.targetZ = 1;
        key.seconds = 1.0;
        shot.clip.keys.push_back(key);
    }
    std::vector<double> reported;
    const auto path = renderClipVideo(shot, [&](double v) { reported.push_back(v); });
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "Maison de plain-pied - Tour.mp4");
    const QString file = QString::fromStdString(path->string());
    const QJsonObject stream = probedStream(file);
    EXPECT_EQ(stream["width"].toInt(), 1280);
    EXPECT_EQ(stream["height"].toInt(), 720);
    // The two keys carry 1 second each, yet the clip lasts one second in all: 1.0 × 30 gives 30
    // frames, not 60.
    EXPECT_EQ(stream["nb_read_frames"].toString().toInt(), 30);
    EXPECT_EQ(reported.back(), 1.0);
    const auto frames = decodedFrames(file, QSize(1280, 720));
    ASSERT_EQ(frames.size(), 30u);
    keep(frames[15], "export-clip-video-middle.png");
}

} // namespace
} // namespace tavrelo
