/*
 * Renders the sample house through image3D and checks the file name, the one logged event and the
 * pixels. The picture is read back from the written PNG, so encoding and writing are tested along
 * with the rendering. The fixture owns the environment and the analytics recorder, which therefore
 * outlive the store made inside the test.
 */
#include "export/MediaExports.hpp"

#include <set>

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

void keep(const QImage& image, const char* name) {
    QDir().mkpath(QStringLiteral(TAVRELO_SCREENS_DIR));
    image.save(QStringLiteral(TAVRELO_SCREENS_DIR "/") + QLatin1String(name));
}

// How many distinct grey levels a coarse sample of the picture holds: a blank picture has one.
int greyLevels(const QImage& image) {
    // A step of 13 takes 154 × 116 points from a 2000 × 1500 picture, enough to tell shading from
    // a flat fill without reading three million pixels.
    std::set<int> levels;
    for (int y = 0; y < image.height(); y += 13)
        for (int x = 0; x < image.width(); x += 13) levels.insert(qGray(image.pixel(x, y)));
    return int(levels.size());
}

class Image3DTest : public ::testing::Test {
protected:
    Image3DTest() {
        Uuid::seedThreadGenerator(36);
    }
    exporttest::RuntimeFolder runtime_;
    TestEnvironment environment_;
    RecordingAnalytics analytics_;
};

TEST_F(Image3DTest, TheHouseIn3DIsWrittenBesideThePlanImage) {
    Project sample = EditorStore::makeSampleProject();
    // With an empty name the exported file is called after the fallback, Plan, which the expected
    // file name relies on.
    sample.name = "";
    EditorStore store(environment_.environment(), sample);
    store.connectAnalytics(analytics_);
    const auto path = Export::image3D(store);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->filename(), "Plan 3D.png");
    ASSERT_EQ(analytics_.events.size(), 1u);
    EXPECT_EQ(analytics_.events[0], (RecordingAnalytics::Event{"export", {{"format", "image_3d"}}}));
    const QImage image(QString::fromStdString(path->string()));
    ASSERT_EQ(image.size(), QSize(2000, 1500));
    keep(image, "export-image-3d.png");
    // The pale background at the top corners, the house in the middle.
    EXPECT_EQ(image.pixelColor(5, 5).rgb(), QColor::fromRgbF(0.953f, 0.945f, 0.925f).rgb());
    EXPECT_GT(greyLevels(image), 30);
    EXPECT_NE(image.pixelColor(1000, 750).rgb(), image.pixelColor(5, 5).rgb());
}

} // namespace
} // namespace tavrelo
