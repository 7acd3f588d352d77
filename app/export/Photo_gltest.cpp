// Photos through the off-screen renderer: the furnished sample house as the 3D view stages it, and an empty
// scene that leaves only the sky.

#include "export/Photo.hpp"

#include <set>

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/testing/RuntimeFolder.hpp"
#include "export/testing/ViewPixels.hpp"

#include "catalog/Catalog.hpp"
#include "export/PhotoFinish.hpp"
#include "scene/ProjectShots.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "view3d/RenderStage.hpp"

namespace tavrelo {
namespace {

class PhotoTest : public ::testing::Test {
protected:
    PhotoTest() {
        Uuid::seedThreadGenerator(37);
    }

    // The shot the 3D view makes of the (furnished) sample house in the realistic mode.
    PhotoShot houseShot(bool is4K, bool furnished = true) {
        Project project = EditorStore::makeSampleProject();
        if (furnished) furnishDemonstration(project, Catalog::allItems());
        store_ = std::make_unique<EditorStore>(environment_.environment(), project);
        store_->editOptions([](DisplayOptions& o) { o.realisticRender = true; });
        view_ = std::make_unique<Model3DView>(*store_);
        view_->rebuildHouse(*stage_.house());
        const ProjectShots::Framing framing = ProjectShots::framing(project, project.levels.front());
        stage_.applySun({}, true, framing.size);
        stage_.placeCamera(project, 0, view_->orbit, 16.0 / 9.0);
        PhotoShot shot;
        shot.stage = {stage_.house(), stage_.people(), stage_.sunLight(), stage_.backLight()};
        shot.ambient = stage_.sky();
        shot.camera = cloneEntity(*stage_.camera());
        shot.sun = SunPosition::init(6, 10.5, 46);
        shot.is4K = is4K;
        shot.name = project.name;
        return shot;
    }

    exporttest::RuntimeFolder runtime_;
    TestEnvironment environment_;
    std::unique_ptr<EditorStore> store_;
    std::unique_ptr<Model3DView> view_;
    RenderStage stage_;
};

const QDateTime fiveAfterTwo(QDate(2026, 6, 21), QTime(14, 5, 9));

TEST_F(PhotoTest, APhotoOfTheHouseIsAnHDJpegNamedFromTheProjectAndTheTime) {
    const PhotoShot shot = houseShot(false);
    const auto result = renderPhoto(shot, fiveAfterTwo, QLocale(QLocale::French, QLocale::France));
    ASSERT_TRUE(result);
    EXPECT_EQ(QFileInfo(result->url).fileName(), "Maison de plain-pied 14-05-09.jpg");
    EXPECT_EQ(QFileInfo(result->url).absolutePath(), runtime_.qpath() + "/tavrelo3d/photos");
    EXPECT_EQ(result->width, 1920);
    EXPECT_EQ(result->height, 1080);
    EXPECT_FALSE(result->is4K);
    QImageReader reader(result->url);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage photo = reader.read();
    ASSERT_EQ(photo.size(), QSize(1920, 1080));
    QDir().mkpath(QStringLiteral(TAVRELO_SCREENS_DIR));
    photo.save(QStringLiteral(TAVRELO_SCREENS_DIR "/export-photo-hd.png"));
    // The terrain fills the view from the orbit's pitch; the house stands in the middle: many colours.
    std::set<QRgb> colours;
    for (int y = 0; y < 1080; y += 20)
        for (int x = 0; x < 1920; x += 20) colours.insert(photo.pixel(x, y) & 0xF0F0F0);
    EXPECT_GT(colours.size(), 100u);

    // The live scene is left as it was: the clones hold their own entities.
    EXPECT_EQ(shot.stage[0]->parent(), stage_.root().get());
}

TEST_F(PhotoTest, A4KPhotoKeepsTheFullSize) {
    const auto result = renderPhoto(houseShot(true), fiveAfterTwo, QLocale(QLocale::French, QLocale::France));
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->is4K);
    EXPECT_EQ(QImageReader(result->url).size(), QSize(3840, 2160));
    EXPECT_EQ(result->width, 3840);
}

// A day photo is as bright as the live view of the same camera: where the view is flat, the photo's walls
// show its colours, a little more saturated and contrasted, once the vignette is taken out. (Its exposure
// step lifted a render already at the view's brightness: the beige walls came out near white.)
TEST_F(PhotoTest, ADayPhotoIsAsBrightAsTheLiveView) {
    const PhotoShot shot = houseShot(false, false);
    const QImage photo = photoPicture(shot);
    ASSERT_EQ(photo.size(), QSize(1920, 1080));
    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid()) << offscreen.error().toStdString();
    const QImage live = offscreen.render(*stage_.root(), *stage_.camera(), photo.size(), stage_.settings());

    const FinishSettings finish = photoFinish(shot.sun.elevation, false);
    int compared = 0;
    for (const QPoint pixel :
         exporttest::groundFloorWallPixels(store_->project(), *stage_.camera(), photo.size())) {
        if (!exporttest::flatAround(live, pixel, 4, 2)) continue;
        ++compared;
        const double factor = vignetteFactor(pixel.x() + 0.5, pixel.y() + 0.5, photo.width(), photo.height(),
                                             finish.vignette, finish.vignetteRadius);
        const auto a = exporttest::channelsOf(live.pixel(pixel)),
                   b = exporttest::channelsOf(photo.pixel(pixel));
        for (std::size_t c = 0; c < 3; ++c) {
            const double unvignetted = 255 * linearToSrgb(float(srgbToLinear(float(b[c]) / 255.0f) / factor));
            EXPECT_NEAR(unvignetted, a[c], 8) << "at " << pixel.x() << ", " << pixel.y();
        }
    }
    EXPECT_GE(compared, 4);
}

TEST_F(PhotoTest, AnEmptySceneIsTheSky) {
    PhotoShot shot;
    shot.camera = Entity::make("camera");
    shot.camera->camera = PerspectiveCamera{};
    shot.sun.elevation = 10;
    const auto result = renderPhoto(shot, fiveAfterTwo, QLocale(QLocale::French, QLocale::France));
    ASSERT_TRUE(result);
    EXPECT_EQ(QFileInfo(result->url).fileName(), "Fidrel3D 14-05-09.jpg");
    const QImage photo(result->url);
    const SkyColors sky = skyColors(10);
    // The top row bluer (the sky's top), the bottom row warmer (its horizon), within the vignette and JPEG.
    const QColor top = photo.pixelColor(960, 0), bottom = photo.pixelColor(960, 1079);
    EXPECT_GT(top.blue() - top.red(), 60);
    EXPECT_GT(bottom.red(), bottom.blue() - 10);
    EXPECT_NEAR(bottom.red(), sky.horizon.r * 255, 14);
}

} // namespace
} // namespace tavrelo
