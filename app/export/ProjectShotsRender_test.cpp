/*
 * Checks the distance arithmetic and the empty request, neither of which reaches the making of a
 * renderer.
 */
#include "export/ProjectShotsRender.hpp"

#include <gtest/gtest.h>

#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo {
namespace {

TEST(ProjectShotsDistance, TheFactorWidensNarrowFrames) {
    struct Case {
        int width, height;
        double factor;
    };
    // 20 × 100 lies exactly on the cut-off and 21 × 100 just past it, where the formula gives
    // about 5.48; the height of 0 counts as 1.
    for (const Case& c : {Case{20, 100, 5.75}, Case{10, 100, 5.75}, Case{100, 0, 1.0}, Case{115, 100, 1.0},
                          Case{200, 100, 1.0}, Case{100, 100, 1.15}, Case{50, 100, 2.3}, Case{21, 100, 1.15 / 0.21}}) {
        EXPECT_NEAR(ProjectShots::distanceFactor(c.width, c.height), c.factor, 1e-12) << c.width << "x" << c.height;
    }
    EXPECT_NEAR(ProjectShots::framingDistance(100, 100, 10), 1.15 * 10 * 1.9, 1e-12);
}

TEST(ProjectShotsRender, NoRequestGivesAnEmptyList) {
    TestEnvironment environment;
    EditorStore store(environment.environment(), EditorStore::makeSampleProject());
    const auto pictures = ProjectShots::render(store, {});
    // Present but empty: asking for nothing is a success, unlike the missing value of a failure.
    ASSERT_TRUE(pictures);
    EXPECT_TRUE(pictures->empty());
}

} // namespace
} // namespace tavrelo
