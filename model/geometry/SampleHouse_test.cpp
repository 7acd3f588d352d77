/*
 * Checks the sample house through the same room detection and wall queries that work on other
 * levels, rather than by reading its tables. The first test compares the detected rooms with
 * hand-computed areas and centres, the second checks the wall graph and its dimensions, and the
 * third covers new ids and the number of labels. Several checks rely on the order in which points,
 * walls and labels are built.
 */
#include "geometry/SampleHouse.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/testing/PlanSketch.hpp"

namespace tavrelo {
namespace {

using testing::graphProblems;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Areas run between wall centre lines, with no thickness taken off: the first room is 6.4 × 5.4 =
// 34.56.
TEST(SampleHouse, SixRoomsWithTheirNamesAreasAndCentres) {
    const Project project = sampleHouse();
    ASSERT_THAT(project.levels, SizeIs(1));
    const Level& level = project.levels[0];
    EXPECT_EQ(project.name, "Maison de plain-pied");
    EXPECT_EQ(level.name, "Rez-de-chaussée");

    struct Expected {
        const char* name;
        double area;
        Vec2 centroid;
    };
    // In the order the rooms are found, which callers rely on to remember a room by its index.
    const std::vector<Expected> expected{
        {"Séjour", 34.56, {3.2, 2.7}},    {"Chambre 1", 20.16, {9.2, 1.8}},
        {"Cuisine", 23.04, {3.2, 7.2}},   {"Entrée", 10.08, {9.2, 4.5}},
        {"Chambre 2", 11.52, {8.0, 7.2}}, {"Salle de bain", 8.64, {10.8, 7.2}}};
    // Rooms are not found in label order: "Chambre 1" is found second but labelled third, so a
    // name must follow its label's position, not its index.
    const auto found = rooms(level);
    ASSERT_THAT(found, SizeIs(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(found[i].id, static_cast<int>(i));
        EXPECT_EQ(found[i].name, expected[i].name) << i;
        EXPECT_NEAR(found[i].area, expected[i].area, 1e-9) << expected[i].name;
        EXPECT_NEAR(found[i].centroid.x, expected[i].centroid.x, 1e-9) << expected[i].name;
        EXPECT_NEAR(found[i].centroid.y, expected[i].centroid.y, 1e-9) << expected[i].name;
    }
    // The six areas add up to the whole 12 × 9 rectangle, so no gap or overlap is left between
    // rooms.
    EXPECT_NEAR(totalRoomArea(level), 108, 1e-9);
}

TEST(SampleHouse, ConsistentGraphInsideItsBox) {
    // Copies the level, because the project it comes from is a temporary that ends with this
    // statement.
    const Level level = sampleHouse().levels[0];
    EXPECT_THAT(level.points, SizeIs(13));
    EXPECT_THAT(level.walls, SizeIs(18));
    EXPECT_THAT(graphProblems(level), IsEmpty());
    // At least two walls at each point means that no wall has a loose end.
    for (const PlanPoint& point : level.points) EXPECT_GE(wallsAtPoint(level, point.id).size(), 2u);
    EXPECT_EQ(buildingBox(level), (Box2{{0, 0}, {12, 9}}));
    for (std::size_t i = 0; i < level.walls.size(); ++i) {
        const Wall& wall = level.walls[i];
        // Holds because the ten exterior walls are added before the partitions; wall 10 is then
        // the partition from (6.4, 0) to (6.4, 3.6).
        const bool outside = i < 10;
        EXPECT_EQ(wall.kind, outside ? WallKind::bearing : WallKind::partition) << i;
        EXPECT_EQ(wall.thickness, outside ? 0.2 : 0.1) << i;
        EXPECT_EQ(wall.height, 2.5) << i;
    }
    // The partition between the living room and the first bedroom runs along both.
    EXPECT_THAT(roomsAlongWall(level, level.walls[10], rooms(level)), SizeIs(2));
}

TEST(SampleHouse, FreshIdsAndAsManyLabelsAsNames) {
    const Project first = sampleHouse("Maison", "RDC", {"A", "B"});
    const Project second = sampleHouse("Maison", "RDC", {"A", "B"});
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first.levels[0].id, second.levels[0].id);
    EXPECT_NE(first.levels[0].points[0].id, second.levels[0].points[0].id);
    EXPECT_EQ(first.levels[0].points[12].position, second.levels[0].points[12].position);
    ASSERT_THAT(first.levels[0].labels, SizeIs(2));
    EXPECT_EQ(first.levels[0].labels[1].name, "B");
    EXPECT_EQ(first.levels[0].labels[1].position, (Vec2{3.2, 7.2}));
    EXPECT_FALSE(first.roof);
    EXPECT_THAT(first.zones, IsEmpty());

    // Two names more than there are label positions; the surplus is dropped.
    const std::vector<std::string> many(8, "Pièce");
    EXPECT_THAT(sampleHouse("Maison", "RDC", many).levels[0].labels, SizeIs(6));
}

} // namespace
} // namespace tavrelo
