/*
 * Checks how floor heights add up and what a new top storey takes from the one below. The
 * elevation test uses storeys that have only a ceiling height; the others build a ground floor,
 * call addStorey and read the level it appended. Carried walls are compared by position through
 * wallSegments, because the new storey has ids of its own.
 */
#include "geometry/RoomDetection.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/testing/OpeningSketch.hpp"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

using testing::graphProblems;
using testing::OpeningSketch;

Level storey(double ceilingHeight) {
    return Level::init(Uuid::random(), "Étage", {}, {}, {}, {}, {}, ceilingHeight);
}

// Keeps the walls' order and direction, so a comparison also fails on a reordered or reversed
// wall. The result of wallEnds is dereferenced unchecked: both end points of every wall must be in
// the level.
std::vector<std::pair<Vec2, Vec2>> wallSegments(const Level& level) {
    std::vector<std::pair<Vec2, Vec2>> segments;
    for (const Wall& wall : level.walls)
        segments.push_back(*wallEnds(level, wall));
    return segments;
}

TEST(Storeys, EachFloorLiesOnTheCeilingsAndSlabsBelow) {
    const Project project = Project::init(Uuid::random(), "Maison", {storey(2.5), storey(2.5), storey(3.0)});
    EXPECT_DOUBLE_EQ(levelElevation(project, 0), 0);
    // One ceiling and one slab: 2.5 + 0.2 = 2.7. The third floor line adds 3.0 + 0.2 to 5.4,
    // giving 8.6, and index 99 stays there because no storey is left to count.
    EXPECT_DOUBLE_EQ(levelElevation(project, 1), 2.7);
    EXPECT_DOUBLE_EQ(levelElevation(project, 2), 5.4);
    EXPECT_DOUBLE_EQ(levelElevation(project, 3), 8.6);
    EXPECT_DOUBLE_EQ(levelElevation(project, 99), 8.6);
    EXPECT_DOUBLE_EQ(levelElevation(Project::init(Uuid::random(), "Vide", {}), 2), 0);
}

TEST(Storeys, AStoreyOnTheSampleHouseStartsFromItsOuterBearingWalls) {
    Project project = sampleHouse();
    // Differs from the 2.5 m given when there is no storey below, so the check on the upper storey
    // proves that the height was copied.
    project.levels[0].ceilingHeight = 2.7;
    project.levels[0].openings.push_back(
        Opening::init(Uuid::random(), project.levels[0].walls[0].id, OpeningKind::window, 2));
    // A copy taken before the call, to show that adding a storey leaves the one below untouched.
    const Level ground = project.levels[0];

    EXPECT_EQ(addStorey(project, "Étage"), 1u);
    // Stops the test here on failure, since the lines below index the second level.
    ASSERT_EQ(project.levels.size(), 2u);
    EXPECT_EQ(project.levels[0], ground);
    const Level& upper = project.levels[1];
    EXPECT_EQ(upper.name, "Étage");
    EXPECT_NE(upper.id, ground.id);
    EXPECT_DOUBLE_EQ(upper.ceilingHeight, 2.7);
    EXPECT_TRUE(upper.openings.empty());
    EXPECT_TRUE(upper.labels.empty());
    EXPECT_TRUE(graphProblems(upper).empty());

    // Ten walls on ten points form one closed ring. They match the first ten ground walls in
    // order, which lets the loop compare both storeys index by index.
    ASSERT_EQ(upper.walls.size(), 10u);
    EXPECT_EQ(upper.points.size(), 10u);
    const auto groundSegments = wallSegments(ground);
    EXPECT_EQ(wallSegments(upper), std::vector(groundSegments.begin(), groundSegments.begin() + 10));
    for (std::size_t i = 0; i < upper.walls.size(); ++i) {
        EXPECT_EQ(upper.walls[i].kind, WallKind::bearing);
        EXPECT_DOUBLE_EQ(upper.walls[i].thickness, 0.2);
        EXPECT_NE(upper.walls[i].id, ground.walls[i].id);
        EXPECT_NE(upper.walls[i].start, ground.walls[i].start);
    }
    const auto found = rooms(upper);
    // With no inner walls carried up, the whole outline is a single room.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].area, 108, 1e-9);
}

// No wall here is bearing, so the outline comes from the rooms: two of 4 by 5 m, side by side.
TEST(Storeys, OnPartitionsOnlyTheOuterWallsOfTheRoomsAreCarriedUp) {
    OpeningSketch plan;
    plan.wall({0, 0}, {4, 0}, WallKind::partition);
    plan.wall({4, 0}, {8, 0}, WallKind::low);
    plan.wall({8, 0}, {8, 5}, WallKind::partition);
    // Above the 0.2 m minimum, so it is kept, while the other carried walls come out at 0.2.
    plan.level.walls.back().thickness = 0.3;
    plan.wall({8, 5}, {4, 5}, WallKind::partition, 2.8);
    plan.wall({4, 5}, {0, 5}, WallKind::partition);
    plan.wall({0, 5}, {0, 0}, WallKind::partition);
    plan.wall({4, 0}, {4, 5}, WallKind::partition); // between the two rooms
    // Encloses no room, so neither it nor its far point at (12, 5) is carried up, which leaves six
    // points.
    plan.wall({8, 5}, {12, 5}, WallKind::fence);
    Project project = Project::init(Uuid::random(), "Extension", {plan.level});

    addStorey(project, "Combles");
    const Level& upper = project.levels[1];
    EXPECT_EQ(wallSegments(upper), (std::vector<std::pair<Vec2, Vec2>>{{{0, 0}, {4, 0}},
                                                                       {{4, 0}, {8, 0}},
                                                                       {{8, 0}, {8, 5}},
                                                                       {{8, 5}, {4, 5}},
                                                                       {{4, 5}, {0, 5}},
                                                                       {{0, 5}, {0, 0}}}));
    const double thickness[] = {0.2, 0.2, 0.3, 0.2, 0.2, 0.2};
    // Heights survive the change of kind: the low wall becomes bearing but stays 1.0 m high.
    const double height[] = {2.5, 1.0, 2.5, 2.8, 2.5, 2.5};
    for (std::size_t i = 0; i < upper.walls.size(); ++i) {
        EXPECT_EQ(upper.walls[i].kind, WallKind::bearing);
        EXPECT_DOUBLE_EQ(upper.walls[i].thickness, thickness[i]) << i;
        EXPECT_DOUBLE_EQ(upper.walls[i].height, height[i]) << i;
    }
    EXPECT_EQ(upper.points.size(), 6u);
    EXPECT_TRUE(graphProblems(upper).empty());
}

TEST(Storeys, BearingWallsThatCloseARoomAreAllCarriedUpAndNothingElse) {
    OpeningSketch plan;
    plan.ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}});
    plan.wall({3, 0}, {3, 2}); // a bearing wall standing inside
    plan.wall({0, 2}, {3, 2}, WallKind::partition);
    Project project = Project::init(Uuid::random(), "Maison", {plan.level});

    addStorey(project, "Étage");
    const Level& upper = project.levels[1];
    // Four ring walls plus the bearing wall inside, which bounds no room by itself; the partition
    // is left out.
    EXPECT_EQ(upper.walls.size(), 5u);
    EXPECT_EQ(wallSegments(upper).back(), (std::pair<Vec2, Vec2>{{3, 0}, {3, 2}}));
}

// A lone partition is neither bearing nor part of a room, so no outline exists, yet the ceiling
// height is still taken from below.
TEST(Storeys, NothingToStandOnGivesAnEmptyStorey) {
    OpeningSketch loose;
    loose.wall({0, 0}, {5, 0}, WallKind::partition);
    Project project = Project::init(Uuid::random(), "Maison", {loose.level});
    project.levels[0].ceilingHeight = 3;
    EXPECT_EQ(addStorey(project, "Étage"), 1u);
    EXPECT_TRUE(project.levels[1].walls.empty());
    EXPECT_TRUE(project.levels[1].points.empty());
    EXPECT_DOUBLE_EQ(project.levels[1].ceilingHeight, 3);

    Project empty = Project::init(Uuid::random(), "Vide", {});
    // The first storey of an empty project gets index 0 and the default ceiling of 2.5 m.
    EXPECT_EQ(addStorey(empty, "Rez-de-chaussée"), 0u);
    ASSERT_EQ(empty.levels.size(), 1u);
    EXPECT_EQ(empty.levels[0].name, "Rez-de-chaussée");
    EXPECT_DOUBLE_EQ(empty.levels[0].ceilingHeight, 2.5);
}

} // namespace
} // namespace tavrelo
