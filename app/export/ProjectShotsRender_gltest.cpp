#include "export/ProjectShotsRender.hpp"

#include <QDir>

#include <gtest/gtest.h>

#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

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

} // namespace
} // namespace tavrelo
