/*
 * Tests the photo finish with small synthetic renders whose results can be worked out by hand,
 * then the photo's file name and its cloned scene. Expected colours are computed with the same
 * sRGB functions as the finish, so these tests check how the steps combine rather than the
 * transfer curve itself. The finish, name and cloning tests need no OpenGL; the test of a missing
 * context skips itself where one can be made.
 */
#include "export/PhotoFinish.hpp"

#include <QPainter>

#include <gtest/gtest.h>

#include "export/Photo.hpp"
#include "view3d/OffscreenRenderer.hpp"

namespace tavrelo {
namespace {

void expectColor(const RGB& actual, const RGB& expected, double elevation) {
    // The tolerance only absorbs rounding in double arithmetic; the elevation in the message tells
    // which row of the table failed.
    EXPECT_NEAR(actual.r, expected.r, 1e-12) << elevation;
    EXPECT_NEAR(actual.g, expected.g, 1e-12) << elevation;
    EXPECT_NEAR(actual.b, expected.b, 1e-12) << elevation;
}

TEST(PhotoFinish, SkyColorsFollowTheSun) {
    struct Case {
        double elevation;
        RGB top;
        RGB horizon;
    };
    // Covers both ramps and their held ends: −10° equals −6° and 40° equals 18°. 0° lies three
    // quarters up the first ramp, 2° is the join, and 10° is the middle of the second.
    const std::vector<Case> cases = {
        {-10, {0.02, 0.04, 0.10}, {0.09, 0.12, 0.24}},
        {-6, {0.02, 0.04, 0.10}, {0.09, 0.12, 0.24}},
        {0, {0.23, 0.31, 0.55}, {0.7725, 0.60, 0.45}},
        {2, {0.30, 0.40, 0.70}, {1.00, 0.76, 0.52}},
        {10, {0.36, 0.52, 0.815}, {0.93, 0.84, 0.75}},
        {18, {0.42, 0.64, 0.93}, {0.86, 0.92, 0.98}},
        {40, {0.42, 0.64, 0.93}, {0.86, 0.92, 0.98}},
    };
    for (const Case& c : cases) {
        const SkyColors sky = skyColors(c.elevation);
        expectColor(sky.top, c.top, c.elevation);
        expectColor(sky.horizon, c.horizon, c.elevation);
    }
}

TEST(PhotoFinish, NightIsExposedMoreThanDay) {
    EXPECT_EQ(photoFinish(0, false).exposure, 2.1);
    EXPECT_EQ(photoFinish(-5, false).exposure, 2.1);
    // Just above the horizon already takes the day's exposure; there is no ramp between the two.
    EXPECT_EQ(photoFinish(0.001, false).exposure, 0.85);
    EXPECT_EQ(photoFinish(40, true).exposure, 0.85);
    EXPECT_TRUE(photoFinish(40, false).halve);
    EXPECT_FALSE(photoFinish(40, true).halve);
}

// The sky colour a row shows: the gradient in linear light, then saturation and contrast, in sRGB bytes.
QColor gradedSky(const SkyColors& sky, double t, const FinishSettings& settings) {
    // Repeats the finish's order, gradient then saturation then contrast, but leaves out
    // sharpening and vignette, so callers must allow for those. t is 1 at the top and 0 at the
    // horizon.
    float c[3];
    const double top[3] = {sky.top.r, sky.top.g, sky.top.b};
    const double horizon[3] = {sky.horizon.r, sky.horizon.g, sky.horizon.b};
    for (int i = 0; i < 3; ++i)
        c[i] = srgbToLinear(float(horizon[i])) + (srgbToLinear(float(top[i])) - srgbToLinear(float(horizon[i]))) * float(t);
    const float luma = 0.2126f * c[0] + 0.7152f * c[1] + 0.0722f * c[2];
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        const float graded = ((luma + (c[i] - luma) * float(settings.saturation)) - 0.5f) * float(settings.contrast) + 0.5f;
        bytes[i] = int(std::lround(linearToSrgb(std::clamp(graded, 0.0f, 1.0f)) * 255));
    }
    return QColor(bytes[0], bytes[1], bytes[2]);
}

TEST(PhotoFinish, AnEmptyRenderIsTheSkyGradientWithinTheVignette) {
    for (const double elevation : {0.0, 10.0}) {
        QImage empty(384, 216, QImage::Format_RGBA8888_Premultiplied);
        // A new QImage's pixels are uninitialised, so it must be filled. With alpha 0 throughout,
        // the exposure has nothing to act on and only the sky shows.
        empty.fill(Qt::transparent);
        const FinishSettings settings = photoFinish(elevation, false);
        const QImage photo = finishPicture(empty, settings);
        ASSERT_EQ(photo.size(), QSize(192, 108));
        const SkyColors sky = skyColors(elevation);
        // The outermost rows of the halved picture. Their true t falls just short of the ends, as
        // the render's first row has 215.5 / 216 ≈ 0.998, which is part of why the checks below
        // leave a margin.
        for (const auto& [y, t] : {std::pair{0, 1.0}, std::pair{107, 0.0}}) {
            const QColor expected = gradedSky(sky, t, settings);
            for (const int x : {0, 96, 191}) {
                const QColor actual = photo.pixelColor(x, y);
                // The vignette only darkens, by at most 12 % of the linear value at the corners.
                for (const auto& [a, e] : {std::pair{actual.red(), expected.red()}, std::pair{actual.green(), expected.green()},
                                           std::pair{actual.blue(), expected.blue()}}) {
                    EXPECT_LE(a, e + 3) << elevation << " " << x << "," << y;
                    // Compared in linear light, where the vignette multiplies. The corner factor
                    // is 0.88; 0.86 and the 0.01 leave room for rounding and sharpening.
                    EXPECT_GE(srgbToLinear(a / 255.0f), 0.86f * srgbToLinear(e / 255.0f) - 0.01f)
                        << elevation << " " << x << "," << y;
                }
            }
        }
        // The top is the sky's top colour, the bottom its horizon: at 10° the top is bluer.
        if (elevation == 10) {
            // Before grading, the top at 10° has red 0.36 and blue 0.815, about 92 and 208 as
            // bytes, so 60 is a wide margin.
            EXPECT_GT(photo.pixelColor(96, 0).blue() - photo.pixelColor(96, 0).red(), 60);
        }
    }
}

TEST(PhotoFinish, AnOpaqueRenderIsExposedAndGradedNotReplacedBySky) {
    QImage grey(64, 36, QImage::Format_RGBA8888_Premultiplied);
    grey.fill(QColor(100, 100, 100));
    // The defaults leave saturation, contrast, sharpness and vignette without effect, so the
    // exposure acts alone.
    FinishSettings settings;
    settings.exposure = 1;
    const QImage photo = finishPicture(grey, settings);
    ASSERT_EQ(photo.size(), QSize(64, 36));
    // 1 EV doubles the linear value: 100 decodes to about 0.127, and 0.255 encodes to about 138.
    const int expected = int(std::lround(linearToSrgb(srgbToLinear(100 / 255.0f) * 2) * 255));
    EXPECT_NEAR(photo.pixelColor(32, 18).red(), expected, 1);
    EXPECT_EQ(photo.pixelColor(32, 18).red(), photo.pixelColor(32, 18).blue());
}

TEST(PhotoFinish, HalvingKeepsAnEdgeWhereItWas) {
    QImage half(400, 200, QImage::Format_RGBA8888_Premultiplied);
    half.fill(Qt::black);
    // The temporary painter is destroyed at the end of this statement, so painting has ended
    // before the image is read.
    QPainter(&half).fillRect(0, 0, 200, 200, Qt::white);
    FinishSettings settings;
    settings.halve = true;
    const QImage photo = finishPicture(half, settings);
    ASSERT_EQ(photo.size(), QSize(200, 100));
    // Output column 50 reads source columns 95 to 106, all white, and column 150 reads 295 to 306,
    // all black. As the weights add up to 1, both stay exact.
    EXPECT_EQ(photo.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(photo.pixelColor(150, 50), QColor(Qt::black));
    // Column 99 reads 193 to 204, seven of them white, for about 0.946 in linear light, or 249 as
    // a byte. Column 100 has five white ones, for about 0.054, or 65. A picture shifted by one
    // pixel would fail one of the two.
    EXPECT_GT(photo.pixelColor(99, 50).red(), 200);
    EXPECT_LT(photo.pixelColor(100, 50).red(), 90); // a Lanczos edge: the step lies between 99 and 100
    // Its taps start at source column 201, past the edge.
    EXPECT_LT(photo.pixelColor(103, 50).red(), 20);
}

TEST(PhotoFinish, TheVignetteDarkensOnlyTowardsTheCorners) {
    EXPECT_DOUBLE_EQ(vignetteFactor(960, 540, 1920, 1080, 0.12, 2), 1.0);
    EXPECT_NEAR(vignetteFactor(0, 0, 1920, 1080, 0.12, 2), 0.88, 1e-12);
    // The middle of the top edge lies 540 / 1101.5 ≈ 0.49 of the way to a corner, so the factor is
    // 1 − 0.12 × 0.24 ≈ 0.971.
    EXPECT_GT(vignetteFactor(960, 0, 1920, 1080, 0.12, 2), 0.96);
}

TEST(PhotoNames, TheFileNameTakesTheProjectAndTheTimeOfDay) {
    // Named locales keep the result independent of the machine's own settings.
    const QLocale french(QLocale::French, QLocale::France);
    const QTime time(14, 5, 9);
    EXPECT_EQ(photoFileName("Maison", time, french), "Maison 14-05-09.jpg");
    EXPECT_EQ(photoFileName("", time, french), "Fidrel3D 14-05-09.jpg");
    // The slash and the colon become spaces, and the colon's joins the one after it: a single
    // space is expected there.
    EXPECT_EQ(photoFileName("Chalet/Été: bis", time, french), "Chalet Été bis 14-05-09.jpg");
    const QString american = photoTimeText(time, QLocale(QLocale::English, QLocale::UnitedStates));
    // Only the parts are checked, not the whole text, because the kind of space before PM differs
    // between versions of the locale data.
    EXPECT_TRUE(american.startsWith("2-05-09")) << american.toStdString();
    EXPECT_TRUE(american.contains("PM")) << american.toStdString();
    EXPECT_FALSE(american.contains(':'));
}

// These tests run on the offscreen platform without a display: no OpenGL context can be made there.
TEST(PhotoScene, WithoutAnOpenGLContextThereIsNoPhoto) {
    // No driver for EGL without a display (read when EGL first starts in this process); a display may still
    // give one.
    qputenv("LIBGL_DRIVERS_PATH", "/nonexistent");
    if (OffscreenRenderer().isValid()) GTEST_SKIP() << "this platform has OpenGL";
    PhotoShot shot;
    shot.camera = Entity::make("camera");
    // Without this component photoPicture would return before it tries the renderer, and the test
    // would pass for the wrong reason.
    shot.camera->camera = PerspectiveCamera{};
    EXPECT_FALSE(renderPhoto(shot));
    bool answered = false;
    ExportPhotoRenderer().render(shot, [&](const std::optional<PhotoShot::Result>& result) {
        answered = true;
        EXPECT_FALSE(result);
    });
    // Shows that the callback ran, and did so before render returned; without this check a dropped
    // callback would go unnoticed.
    EXPECT_TRUE(answered);
}

TEST(PhotoScene, WithoutAnAmbientNoCloneReceivesTheImageLight) {
    EntityPtr house = Entity::make("maison");
    house->receivesImageLight = true;
    EntityPtr child = Entity::make("mur");
    child->receivesImageLight = true;
    house->addChild(child);
    EntityPtr sky = Entity::make("ciel");
    sky->imageBasedLight = ImageBasedLight{};

    const EntityPtr lit = photoScene({house}, sky);
    // The ambient's clone comes first, so the house is at index 1.
    ASSERT_EQ(lit->children().size(), 2u);
    EXPECT_EQ(lit->children()[0]->name, "ciel");
    EXPECT_TRUE(lit->children()[1]->receivesImageLight);
    // A different object, as the photo must not hold the live entity itself.
    EXPECT_NE(lit->children()[1].get(), house.get());

    const EntityPtr unlit = photoScene({house}, nullptr);
    ASSERT_EQ(unlit->children().size(), 1u);
    EXPECT_FALSE(unlit->children()[0]->receivesImageLight);
    EXPECT_TRUE(unlit->children()[0]->children()[0]->receivesImageLight); // only the top entity
    EXPECT_TRUE(house->receivesImageLight);                               // the live scene is untouched
    // The child was cloned too, not moved under the photo's root.
    EXPECT_EQ(house->children().size(), 1u);
}

} // namespace
} // namespace tavrelo
