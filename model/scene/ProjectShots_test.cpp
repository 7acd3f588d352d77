/*
 * Checks how a project is framed with a house, a house on a plot, loose points only and nothing at
 * all. The expected values follow from the 1.2 m margin, the least extent of 4 and the defaults.
 * Both tests reuse one project variable and change it as they go, so the order of the checks
 * matters.
 */
#include <gtest/gtest.h>

#include "scene/ProjectShots.hpp"
#include "scene/TestProjects.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;

TEST(ProjectShots, FramingOfHouseAndPlot) {
    Level ground = emptyLevel(2.5);
    addLoop(ground, rectangle(0, 0, 12, 9), WallKind::bearing);
    Project project = projectWith({ground});
    ProjectShots::Framing f = ProjectShots::framing(project, project.levels[0]);
    EXPECT_EQ(f.center, (Vec2{6, 4.5}));
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(f.min, (Vec2{-1.2, -1.2}));
    EXPECT_EQ(f.max, (Vec2{13.2, 10.2}));
    EXPECT_EQ(f.height, 2.5);

    // A plot gives the site as it is, never grown, and its larger side as the extent.
    project.zones.push_back(zone(OutdoorKind::plot, rectangle(-5, -4, 20, 15)));
    f = ProjectShots::framing(project, project.levels[0]);
    EXPECT_EQ(f.min, (Vec2{-5, -4}));
    EXPECT_EQ(f.max, (Vec2{20, 15}));
    EXPECT_EQ(f.size, 25);
    // The centre stays with the house; the middle of the plot would be (7.5, 5.5).
    EXPECT_EQ(f.center, (Vec2{6, 4.5}));
}

TEST(ProjectShots, FramingFallsBackOnPointsThenDefaults) {
    Level empty = emptyLevel(2.5);
    Project project = projectWith({empty});
    ProjectShots::Framing f = ProjectShots::framing(project, project.levels[0]);
    EXPECT_EQ(f.center, (Vec2{0, 0}));
    EXPECT_EQ(f.size, 10);
    // The default ground of 10 by 8 at the origin, grown by 1.2 on each side.
    EXPECT_EQ(f.min, (Vec2{-1.2, -1.2}));
    EXPECT_EQ(f.max, (Vec2{11.2, 9.2}));

    Level small = emptyLevel(2.5);
    addLoop(small, rectangle(0, 0, 2, 1), WallKind::bearing);
    Level upper = emptyLevel(2.7);
    upper.points.push_back(PlanPoint::init(Uuid::random(), {1, 1}));
    upper.points.push_back(PlanPoint::init(Uuid::random(), {3, 2}));
    project = projectWith({empty, upper});
    f = ProjectShots::framing(project, project.levels[1]);
    EXPECT_EQ(f.center, (Vec2{2, 1.5})); // no building on the ground floor: the current level's points
    // The two points span only 2 by 1.
    EXPECT_EQ(f.size, 4);                // at least 4
    EXPECT_NEAR(f.min.x, -0.2, 1e-12);
    EXPECT_NEAR(f.max.y, 3.2, 1e-12);
    // The upper storey starts 0.2 above the lower one's ceiling at 2.5, and its own 2.7 comes on
    // top.
    EXPECT_NEAR(f.height, 2.5 + 0.2 + 2.7, 1e-12);
    project = projectWith({small});
    EXPECT_EQ(ProjectShots::framing(project, project.levels[0]).size, 4);
}

} // namespace
} // namespace tavrelo
