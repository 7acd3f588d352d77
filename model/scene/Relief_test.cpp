#include <gtest/gtest.h>

#include "scene/Relief.hpp"
#include "scene/TestProjects.hpp"

namespace tavrelo {
namespace {

using namespace testing;

// A 100 m plot with a 4 m house box at the origin and one 10 m mound of height 2 centred at (30, 0).
Project hillyPlot() {
    Level ground = emptyLevel();
    addLoop(ground, rectangle(-2, -2, 2, 2), WallKind::bearing);
    Project project = projectWith({ground});
    project.zones.push_back(zone(OutdoorKind::plot, rectangle(-50, -50, 50, 50)));
    project.relief.push_back(mound({30, 0}, 10, 2));
    return project;
}

TEST(Relief, MoundsAreRaisedCosines) {
    Project project = hillyPlot();
    project.relief.push_back(mound({-30, 0}, 10, -1)); // a hollow
    project.relief.push_back(mound({30, 20}, 0.1, 5)); // too narrow to count
    struct Case {
        double x, z, height;
    };
    for (const Case& c : {Case{30, 0, 2}, Case{35, 0, 1}, Case{40, 0, 0}, Case{30, 10, 0}, Case{-30, 0, -1},
                          Case{-25, 0, -0.5}, Case{30, 20, 0}, Case{0, 30, 0}}) {
        EXPECT_NEAR(reliefHeight(project, c.x, c.z), c.height, 1e-12) << c.x << ", " << c.z;
    }
}

TEST(Relief, OverlappingMoundsAddUp) {
    Project project = hillyPlot();
    project.relief.push_back(mound({35, 0}, 10, 1));
    EXPECT_NEAR(reliefHeight(project, 30, 0), 2 + 0.5, 1e-12);
}

TEST(Relief, LivesOnlyInsideThePlot) {
    Project project = hillyPlot();
    project.zones.front().polygon = rectangle(-50, -50, 31, 50);
    EXPECT_GT(reliefHeight(project, 30.9, 0), 1.9);
    EXPECT_EQ(reliefHeight(project, 31.1, 0), 0);
    project.zones.clear();
    EXPECT_EQ(reliefHeight(project, 30, 0), 0);
}

TEST(Relief, FadesOutNextToTheHouse) {
    // A wide mound over the house, so that its own slope barely matters; compared with the same mound
    // unfaded.
    Project house = hillyPlot();
    house.relief = {mound({0, 0}, 40, 2)};
    Project bare = house;
    bare.levels.front().walls.clear();
    struct Case {
        double x, factor;
    };
    // The box ends at x = 2: flat up to 2.6, half at 3.8, whole from 5.
    for (const Case& c : {Case{0, 0}, Case{2.6, 0}, Case{3.8, 0.5}, Case{5, 1}, Case{8, 1}}) {
        EXPECT_NEAR(reliefHeight(house, c.x, 0), c.factor * reliefHeight(bare, c.x, 0), 1e-12) << c.x;
    }
    for (auto& wall : house.levels.front().walls) wall.kind = WallKind::garden; // no building box left
    EXPECT_EQ(reliefHeight(house, 0, 0), reliefHeight(bare, 0, 0));
}

TEST(Relief, FadesOutAroundEveryOtherZone) {
    Project project = hillyPlot();
    Project bare = project;
    project.zones.push_back(zone(OutdoorKind::terrace, rectangle(28, -1, 29, 1)));
    project.zones.push_back(zone(OutdoorKind::lawn, {})); // no corner: no fade
    struct Case {
        double x, factor;
    };
    for (const Case& c : {Case{28.5, 0}, Case{29.2, 0}, Case{30.1, 0.5}, Case{31, 1}}) {
        EXPECT_NEAR(reliefHeight(project, c.x, 0), c.factor * reliefHeight(bare, c.x, 0), 1e-12) << c.x;
    }
    project.zones.push_back(zone(OutdoorKind::pool, rectangle(31.2, -1, 32, 1)));
    EXPECT_NEAR(reliefHeight(project, 30.1, 0), 0.5 * 0.5 * reliefHeight(bare, 30.1, 0), 1e-12);
}

TEST(Relief, FieldAnswersAsTheProject) {
    const Project project = hillyPlot();
    const ReliefField field(project);
    EXPECT_FALSE(field.isFlat());
    for (double x = -50; x <= 50; x += 3.7) EXPECT_EQ(field.height(x, 1), reliefHeight(project, x, 1));
    EXPECT_TRUE(ReliefField(projectWith({})).isFlat());
}

} // namespace
} // namespace tavrelo
