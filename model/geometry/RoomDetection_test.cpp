#include "geometry/RoomDetection.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "core/Enum.hpp"
#include "core/Ring.hpp"
#include "document/OutdoorZone.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/testing/PlanSketch.hpp"

namespace tavrelo {
namespace {

using testing::drawChain;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PlanSketch;
using ::testing::SizeIs;

TEST(Rooms, SquareOfEveryKindButGardenKindsIsOneRoom) {
    for (const WallKind kind : allCases<WallKind>()) {
        PlanSketch plan;
        plan.ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, kind);
        const auto found = rooms(plan.level);
        if (isGardenType(kind)) {
            EXPECT_THAT(found, IsEmpty()) << rawValue(kind);
            continue;
        }
        ASSERT_THAT(found, SizeIs(1)) << rawValue(kind);
        EXPECT_DOUBLE_EQ(found[0].area, 12) << rawValue(kind);
        EXPECT_EQ(found[0].centroid, (Vec2{2, 1.5})) << rawValue(kind);
        EXPECT_EQ(found[0].id, 0);
        EXPECT_FALSE(found[0].name);
    }
}

TEST(Rooms, OrderFollowsThePointListAndTheAngleAroundEachPoint) {
    // Two rooms side by side, the shared wall listed last. Walking from the first point, (0, 0), the first
    // half-edge by angle is towards (2, 0); the face on its left is the west room.
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(2, 0), c = plan.point(5, 0);
    const Uuid d = plan.point(5, 2), e = plan.point(2, 2), f = plan.point(0, 2);
    plan.wall(a, b);
    plan.wall(b, c);
    plan.wall(c, d);
    plan.wall(d, e);
    plan.wall(e, f);
    plan.wall(f, a);
    const Uuid shared = plan.wall(b, e);

    const auto found = rooms(plan.level);

    ASSERT_THAT(found, SizeIs(2));
    EXPECT_THAT(found[0].polygon, ElementsAre(Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 2}, Vec2{0, 2}));
    EXPECT_THAT(found[1].polygon, ElementsAre(Vec2{2, 0}, Vec2{5, 0}, Vec2{5, 2}, Vec2{2, 2}));
    EXPECT_EQ(found[1].id, 1);
    EXPECT_DOUBLE_EQ(found[1].area, 6);
    EXPECT_EQ(rooms(plan.level), found);

    EXPECT_THAT(roomsAlongWall(plan.level, *findWall(plan.level, shared), found), SizeIs(2));
    const auto alongEast = roomsAlongWall(plan.level, plan.level.walls[2], found);
    ASSERT_THAT(alongEast, SizeIs(1));
    EXPECT_EQ(alongEast[0].id, 1);
    Wall dangling = plan.level.walls[0];
    dangling.end = Uuid::random();
    EXPECT_THAT(roomsAlongWall(plan.level, dangling, found), IsEmpty());

    const LevelIndex index(plan.level);
    for (const Wall& wall : plan.level.walls)
        EXPECT_EQ(roomsAlongWall(index, wall, found), roomsAlongWall(plan.level, wall, found));
    EXPECT_THAT(roomsAlongWall(index, dangling, found), IsEmpty());
}

TEST(Rooms, DrawnAsASpiralOrWithADanglingWallStillOneRoom) {
    struct Case {
        const char* what;
        std::vector<Vec2> chain;
        std::size_t outlineSize;
    };
    const std::vector<Case> cases{
        // The last wall runs back along the first one and stops where it started.
        {"spiral over its start", {{1, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 0}}, 6},
        // The last wall runs on past the first corner into the garden.
        {"spiral out through a corner", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, -1}}, 4},
        // A wall from the corner ends freely inside: a spike there and back.
        {"dangling wall inside", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}, {2, 2}}, 6},
    };
    for (const Case& c : cases) {
        Level level;
        drawChain(level, c.chain);

        const auto found = rooms(level);
        ASSERT_THAT(found, SizeIs(1)) << c.what;
        EXPECT_DOUBLE_EQ(found[0].area, 16) << c.what;
        EXPECT_EQ(found[0].centroid, (Vec2{2, 2})) << c.what;
        EXPECT_THAT(found[0].polygon, SizeIs(c.outlineSize)) << c.what;
    }
}

TEST(Rooms, FreeStandingLoopInsideARoomIsARoomOfItsOwn) {
    PlanSketch plan;
    plan.ring({{0, 0}, {6, 0}, {6, 6}, {0, 6}});
    plan.ring({{2, 2}, {3, 2}, {3, 3}, {2, 3}}, WallKind::partition);
    plan.label("Séjour", {1, 1});
    plan.label("Placard", {2.5, 2.5});

    const auto found = rooms(plan.level);

    ASSERT_THAT(found, SizeIs(2));
    EXPECT_DOUBLE_EQ(found[0].area, 36); // rooms have no holes
    EXPECT_EQ(found[0].name, "Séjour");  // both labels lie inside its outline; the first one names it
    EXPECT_DOUBLE_EQ(found[1].area, 1);
    EXPECT_EQ(found[1].name, "Placard");
    EXPECT_DOUBLE_EQ(totalRoomArea(plan.level), 37);
}

TEST(Rooms, TwoBuildingsGiveTheRoomsOfBothAndNoOutside) {
    PlanSketch plan;
    plan.ring({{0, 0}, {3, 0}, {3, 3}, {0, 3}});
    plan.ring({{10, 0}, {12, 0}, {12, 2}, {10, 2}});
    const auto found = rooms(plan.level);
    ASSERT_THAT(found, SizeIs(2));
    EXPECT_DOUBLE_EQ(found[0].area, 9);
    EXPECT_DOUBLE_EQ(found[1].area, 4);
}

TEST(Rooms, IgnoresBrokenRepeatedAndTinyWalls) {
    PlanSketch plan;
    plan.ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    const Uuid a = plan.level.walls[0].start, b = plan.level.walls[0].end;
    plan.wall(b, a);                             // a second wall between the same points
    plan.wall(a, a);                             // a wall closed on one point
    plan.wall(a, Uuid::random());                // a wall to a point that does not exist
    plan.ring({{5, 5}, {5.001, 5}, {5, 5.001}}); // 5e-7 m²: no room

    const auto found = rooms(plan.level);

    ASSERT_THAT(found, SizeIs(1));
    EXPECT_THAT(found[0].polygon, SizeIs(4));
    EXPECT_DOUBLE_EQ(found[0].area, 4);
    EXPECT_THAT(rooms(Level{}), IsEmpty());
    EXPECT_EQ(totalRoomArea(Level{}), 0);
}

TEST(Rooms, FirstLabelInsideNamesTheRoom) {
    PlanSketch plan;
    plan.ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    plan.label("Dehors", {5, 5});
    plan.label("", {1, 1});
    plan.label("Bureau", {2, 2});

    const auto found = rooms(plan.level);

    ASSERT_THAT(found, SizeIs(1));
    EXPECT_EQ(found[0].name, ""); // an empty name still names the room
    const auto label = labelInRoom(plan.level, found[0]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->id, plan.level.labels[1].id);
    EXPECT_EQ(Room::firstContaining(found, {3, 3}), found[0]);
    EXPECT_FALSE(Room::firstContaining(found, {5, 1}));
}

TEST(Rooms, LaterPointWithTheSameIdGivesThePosition) {
    PlanSketch plan;
    plan.ring({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    plan.level.points.push_back(PlanPoint::init(plan.level.points[2].id, {4, 4}));
    const auto found = rooms(plan.level);
    ASSERT_THAT(found, SizeIs(1));
    EXPECT_DOUBLE_EQ(found[0].area, 8);
}

TEST(PolygonRoutines, AreaCentroidAndContainment) {
    const std::vector<Vec2> triangle{{0, 0}, {3, 0}, {0, 3}};
    EXPECT_DOUBLE_EQ(ringSignedArea(triangle), 4.5);
    EXPECT_DOUBLE_EQ(ringSignedArea({{0, 0}, {0, 3}, {3, 0}}), -4.5);
    EXPECT_EQ(ringSignedArea({{0, 0}, {3, 3}}), 0);
    const Vec2 centroid = polygonCentroid(triangle, 4.5);
    EXPECT_DOUBLE_EQ(centroid.x, 1);
    EXPECT_DOUBLE_EQ(centroid.y, 1);

    // A polygon of no area has the mean of its vertices as centre, never a number that is not finite.
    EXPECT_EQ(polygonCentroid({{0, 0}, {2, 0}, {4, 0}}, 0), (Vec2{2, 0}));
    EXPECT_EQ(polygonCentroid({}, 0), (Vec2{0, 0}));
    // The same mean as a zone's centroid: the sum divided by the count, to the last digit.
    const std::vector<Vec2> line{{0.1, 0}, {0.2, 0}, {0.3, 0}};
    EXPECT_EQ(polygonCentroid(line, 0), OutdoorZone::init(Uuid::random(), OutdoorKind::lawn, line).centroid());
    EXPECT_EQ(polygonCentroid(line, 0).x, (0.1 + 0.2 + 0.3) / 3);
    const Vec2 tiny = polygonCentroid({{0, 0}, {1e300, 0}, {0, 1e300}}, 1e-320);
    EXPECT_TRUE(std::isfinite(tiny.x) && std::isfinite(tiny.y));

    EXPECT_TRUE(ringContains(triangle, {1, 1}));
    EXPECT_FALSE(ringContains(triangle, {2, 2}));
    EXPECT_FALSE(ringContains({}, {0, 0}));
}

} // namespace
} // namespace tavrelo
