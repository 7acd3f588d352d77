/*
 * Checks the still-picture exports by their numbers and output: the scale and offset that fit a
 * plan into its area, the PNG made from a store, and the eye and target of the 3D camera. The fit
 * is tested on bare boxes, while the other two go through an EditorStore built in the test body.
 * Those stores are locals, so they are destroyed before the fixture members they were given.
 */
#include "export/MediaExports.hpp"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "export/testing/RuntimeFolder.hpp"

#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo {
namespace {

class MediaExportsTest : public ::testing::Test {
protected:
    MediaExportsTest() {
        // The members below are built before this body runs, so the seed is set last, just before
        // the test body.
        Uuid::seedThreadGenerator(35);
    }
    exporttest::RuntimeFolder runtime_;
    TestEnvironment environment_;
    RecordingAnalytics analytics_;
};

TEST_F(MediaExportsTest, ThePlanFitsItsAreaWithinTheScaleLimits) {
    struct Case {
        std::optional<Box2> bounds;
        double scale;
        Vec2 offset;
    };
    // The scale is the smaller of 1220 / width and 786 / height, held between 8 and 200. The
    // offset centres the scaled box and takes off its scaled minimum: in the fourth case x is
    // 138.4 + 90 − 157.2 = 71.2. With no box the origin lands mid-area, at 1220 / 2 + 90 = 700 and
    // 786 / 2 + 90 = 483.
    const std::vector<Case> cases = {
        {std::nullopt, 40, {700, 483}},
        // 1 m square: 786 clamped to 200; centred in 1220 × 786 with 90-point margins.
        {Box2{{0, 0}, {1, 1}}, 200, {(1220 - 200) / 2.0 + 90, (786 - 200) / 2.0 + 90}},
        // 200 × 100 m: 6.1 clamped to 8.
        {Box2{{0, 0}, {200, 100}}, 8, {(1220 - 1600) / 2.0 + 90, (786 - 800) / 2.0 + 90}},
        // 12 × 10 m from (2, 3): min(101.67, 78.6) = 78.6.
        {Box2{{2, 3}, {14, 13}}, 78.6, {(1220 - 12 * 78.6) / 2 + 90 - 2 * 78.6, (786 - 786) / 2.0 + 90 - 3 * 78.6}},
        // A line has a height of 1 m at least.
        {Box2{{0, 0}, {10, 0}}, 122, {90, (786 - 122) / 2.0 + 90}},
    };
    for (const Case& c : cases) {
        const Export::PlanFit fit = Export::planImageFit(c.bounds);
        EXPECT_NEAR(fit.scale, c.scale, 1e-9);
        EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-9);
        EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-9);
    }
}

TEST_F(MediaExportsTest, ThePlanImageIsThePageAtTwiceItsSize) {
    Project sample = EditorStore::makeSampleProject();
    sample.name = "";
    EditorStore store(environment_.environment(), sample);
    store.connectAnalytics(analytics_);
    const auto path = Export::planImage(store);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "Plan.png");
    ASSERT_EQ(analytics_.events.size(), 1u);
    EXPECT_EQ(analytics_.events[0], (RecordingAnalytics::Event{"export", {{"format", "png"}}}));
    const QImage image(QString::fromStdString(path->string()));
    ASSERT_EQ(image.size(), QSize(2800, 2100));
    // White margins, the plan drawn in the middle.
    EXPECT_EQ(image.pixelColor(10, 2090), QColor(Qt::white));
    // Sampling every seventh pixel each way gives 215 × 315 points, enough to meet thin lines
    // without reading the whole picture.
    int dark = 0;
    for (int y = 300; y < 1800; y += 7)
        for (int x = 300; x < 2500; x += 7) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
    QDir().mkpath(QStringLiteral(TAVRELO_SCREENS_DIR));
    image.save(QStringLiteral(TAVRELO_SCREENS_DIR "/export-plan-image.png"));
}

TEST_F(MediaExportsTest, The3DCameraFollowsTheFirstStoreysExtent) {
    Level empty;
    empty.id = Uuid::random();
    empty.name = "Rez-de-chaussée";
    empty.ceilingHeight = 2.5;
    EditorStore bare(environment_.environment(), Project::init(Uuid::random(), "", {empty}));
    const Export::Camera3D camera = Export::image3DCamera(bare);
    // The eye is at 0.75 and 0.95 of its distance of 12.5, and the three products are exact in
    // binary, so plain equality works.
    EXPECT_EQ(camera.eye, QVector3D(9.375f, 11.875f, 12.5f));
    EXPECT_EQ(camera.target, QVector3D(0, 0, 0));

    Project two = EditorStore::makeSampleProject();
    Level upper = two.levels.front();
    upper.id = Uuid::random();
    two.levels.push_back(upper);
    EditorStore store(environment_.environment(), two);
    store.editOptions([](DisplayOptions& options) { options.interior = true; });
    store.setLevelIndex(1);
    const Export::Camera3D inside = Export::image3DCamera(store);
    // The second storey starts at the first one's ceiling height plus 0.2, and eye and target both
    // rise by that much.
    const float base = float(two.levels[0].ceilingHeight + 0.2);
    EXPECT_FLOAT_EQ(inside.target.y(), base);
    EXPECT_GT(inside.eye.z(), 12.5f); // the sample's 12 m side: d = 15
    EXPECT_FLOAT_EQ(inside.eye.y() - base, 0.95f * inside.eye.z());
}

} // namespace
} // namespace tavrelo
