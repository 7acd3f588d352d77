/*
 * Checks moving points and repairing the wall graph on small plans whose results can be worked out
 * by hand. A typical weld case draws points and walls through PlanSketch, keeps the ids it gets
 * back, moves points, welds those same ids once, then looks the ids up again to see which elements
 * survived and where they now end. graphProblems serves as the general consistency check after the
 * specific expectations. The rotation and length cases stop before the weld and look only at the
 * new positions and the returned ids.
 */
#include "geometry/PointWelding.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "geometry/WallQueries.hpp"
#include "geometry/testing/PlanSketch.hpp"

namespace tavrelo {
namespace {

using ::testing::ElementsAre;
using testing::graphProblems;
using ::testing::IsEmpty;
using testing::PlanSketch;
using testing::positionOf;
using ::testing::SizeIs;

// One centimetre, in metres. The drops below miss their targets by 4 to 8 mm, so they count as
// hits without being exact.
constexpr double weldTolerance = 0.01;

// The move comes first because the weld is given only ids and works from the positions the points
// already have.
void drag(Level& level, const Uuid& pointId, Vec2 to) {
    movePoint(level, pointId, to);
    weldMovedPoints(level, {pointId}, weldTolerance);
}

TEST(Weld, PointDroppedOnAnotherMergesIntoIt) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(3, 0), c = plan.point(5, 2), d = plan.point(8, 2);
    const Uuid left = plan.wall(a, b);
    const Uuid right = plan.wall(c, d);

    // The drop is sqrt(0.005² + 0.004²), about 0.0064 m, from c. Only b moved, so b goes and c
    // keeps its exact position, not a mean of the two.
    drag(plan.level, b, {5.005, 2.004});

    EXPECT_FALSE(findPoint(plan.level, b));
    EXPECT_EQ(positionOf(plan.level, c), (Vec2{5, 2}));
    // Both walls at the merged point are laid again, in wall order, so they keep their order and ids.
    ASSERT_THAT(plan.level.walls, SizeIs(2));
    EXPECT_EQ(plan.level.walls[0].id, left);
    EXPECT_EQ(plan.level.walls[0].start, a);
    EXPECT_EQ(plan.level.walls[0].end, c);
    EXPECT_EQ(plan.level.walls[1].id, right);
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(Weld, WallsThatBecomeDoublesLeaveTheFirst) {
    // A triangle a-b-c; dragging c onto b makes b-c collapse and c-a double a-b.
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(4, 0), c = plan.point(2, 3);
    const Uuid ab = plan.wall(a, b);
    plan.wall(b, c);
    plan.wall(c, a);

    drag(plan.level, c, {4, 0.005});

    ASSERT_THAT(plan.level.walls, SizeIs(1));
    // After the merge c-a reads b-a, the reverse of a-b. Direction does not matter for a double,
    // and the wall earlier in the list stays.
    EXPECT_EQ(plan.level.walls[0].id, ab);
    EXPECT_THAT(plan.level.points, SizeIs(2));
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(Weld, PointDroppedOnAWallCutsIt) {
    PlanSketch plan;
    const Uuid hostStart = plan.point(0, 0), hostEnd = plan.point(4, 0);
    const Uuid host = plan.wall(hostStart, hostEnd);
    const Uuid free = plan.point(2, 3);
    const Uuid stem = plan.wall(plan.point(2, 5), free);

    // The nearest place on the host is (2, 0), 0.008 m away and 2 m from either end, so this is a
    // cut and not a merge.
    drag(plan.level, free, {2, 0.008});

    EXPECT_EQ(positionOf(plan.level, free), (Vec2{2, 0.008})); // the point is not pulled onto the wall
    const Wall* kept = findWall(plan.level, host);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->start, hostStart);
    EXPECT_EQ(kept->end, free);
    // Two pieces of the host and the stem.
    EXPECT_THAT(wallsAtPoint(plan.level, free), SizeIs(3));
    EXPECT_TRUE(findWall(plan.level, stem));
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(Weld, WallMovedAcrossAnotherCutsBothAndKeepsItsLook) {
    PlanSketch plan;
    const Uuid crossedStart = plan.point(0, 2), crossedEnd = plan.point(4, 2);
    const Uuid crossed = plan.wall(crossedStart, crossedEnd);
    const Uuid anchor = plan.point(1, 0), moving = plan.point(1, 1);
    const Uuid wall = plan.wall(anchor, moving);
    // Index 1 is the wall drawn second, the one about to move.
    plan.level.walls[1].paint = "ocre";
    plan.level.walls[1].existing = false;

    drag(plan.level, moving, {1, 4});

    // One new point at the crossing, shared by the four pieces.
    ASSERT_THAT(plan.level.points, SizeIs(5));
    // The four drawn points hold indices 0 to 3, so the point added by the weld is at 4.
    const Uuid crossing = plan.level.points[4].id;
    EXPECT_EQ(positionOf(plan.level, crossing), (Vec2{1, 2}));
    EXPECT_EQ(findWall(plan.level, crossed)->end, crossing);
    const Wall* first = findWall(plan.level, wall);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->start, anchor);
    EXPECT_EQ(first->end, crossing);
    const auto atMoved = wallsAtPoint(plan.level, moving);
    ASSERT_THAT(atMoved, SizeIs(1));
    // The pieces keep the direction of the wall: anchor to crossing, then crossing to moving.
    EXPECT_EQ(atMoved[0].start, crossing);
    for (const Wall& piece : {*first, atMoved[0]}) {
        EXPECT_EQ(piece.paint, "ocre");
        EXPECT_EQ(piece.existing, false);
    }
    EXPECT_THAT(wallsAtPoint(plan.level, crossing), SizeIs(4));
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(Weld, TwoMovedPointsThatMeetMergeAndTheirWallGoes) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(1, 0), c = plan.point(3, 0), d = plan.point(4, 0);
    plan.wall(a, b);
    const Uuid between = plan.wall(b, c);
    plan.wall(c, d);

    // Both points move before the single weld. Welding after the first move would find c still at
    // (3, 0), and nothing would meet.
    movePoint(plan.level, b, {2, 1});
    movePoint(plan.level, c, {2.004, 1});
    weldMovedPoints(plan.level, {b, c}, weldTolerance);

    // b comes first in the point list, so c merges into it.
    EXPECT_FALSE(findWall(plan.level, between));
    EXPECT_FALSE(findPoint(plan.level, c));
    EXPECT_EQ(positionOf(plan.level, b), (Vec2{2, 1}));
    EXPECT_THAT(wallsAtPoint(plan.level, b), SizeIs(2));
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(Weld, IdsThatNameNothingChangeNothing) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(2, 0);
    plan.wall(a, b);
    plan.wall(b, a); // a double, and an unused point: not the weld's to tidy without a move
    plan.point(7, 7);
    // The whole level is compared, so even tidying the double or the unused point would show.
    const Level before = plan.level;
    weldMovedPoints(plan.level, {Uuid::random()}, weldTolerance);
    weldMovedPoints(plan.level, {}, weldTolerance);
    EXPECT_EQ(plan.level, before);
}

TEST(Weld, WallToAMissingPointStaysAsItIs) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0);
    const Uuid broken = plan.wall(a, Uuid::random());
    plan.wall(a, plan.point(0, 3));
    // The moved point is an end of the broken wall, whose other end has no position. The weld must
    // carry such a wall through rather than drop it.
    drag(plan.level, a, {0.5, 0});
    EXPECT_TRUE(findWall(plan.level, broken));
}

TEST(RotateWall, TurnsAboutTheMiddleAndRounds) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(2, 0);
    const Uuid wall = plan.wall(a, b);

    // The set lists ids in their own order, which is unrelated to the order of drawing, hence min
    // and max.
    EXPECT_THAT(rotateWall(plan.level, wall, 90), ElementsAre(std::min(a, b), std::max(a, b)));
    // The midpoint is (1, 0); the offset of a, (-1, 0), turns to (0, -1).
    EXPECT_EQ(positionOf(plan.level, a), (Vec2{1, -1}));
    EXPECT_EQ(positionOf(plan.level, b), (Vec2{1, 1}));

    // The angle adds to the present direction: the offset (0, -1) turns to (0.5, -0.8660), and the
    // sum is rounded to (1.5, -0.866).
    rotateWall(plan.level, wall, 30);
    EXPECT_EQ(positionOf(plan.level, a), (Vec2{1.5, -0.866}));
    EXPECT_THAT(rotateWall(plan.level, Uuid::random(), 90), IsEmpty());
    EXPECT_THAT(rotateWall(plan.level, wall, std::numeric_limits<double>::quiet_NaN()), IsEmpty());
    EXPECT_EQ(positionOf(plan.level, a), (Vec2{1.5, -0.866}));
}

TEST(SetWallLength, MovesTheEndAlongTheWall) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(4, 0);
    const Uuid wall = plan.wall(a, b);
    const Uuid twin = plan.point(9, 9);
    // Both ends lie at (9, 9), so there is no direction in which to lengthen the wall.
    const Uuid collapsed = plan.wall(twin, plan.point(9, 9));

    // The limit itself is refused, not just lengths below it.
    EXPECT_THAT(setWallLength(plan.level, wall, 0.01), IsEmpty());
    EXPECT_THAT(setWallLength(plan.level, collapsed, 2), IsEmpty());
    EXPECT_THAT(setWallLength(plan.level, wall, std::numeric_limits<double>::infinity()), IsEmpty());
    EXPECT_EQ(positionOf(plan.level, b), (Vec2{4, 0}));

    EXPECT_THAT(setWallLength(plan.level, wall, 2.5), ElementsAre(b));
    EXPECT_EQ(positionOf(plan.level, a), (Vec2{0, 0}));
    EXPECT_EQ(positionOf(plan.level, b), (Vec2{2.5, 0}));
}

TEST(MovePoint, TakesThePositionExactlyAndRefusesNonFinite) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0);
    // More digits than a millimetre holds: rounding as rotateWall does would give 1.235.
    movePoint(plan.level, a, {1.23456, 2});
    movePoint(plan.level, a, {std::numeric_limits<double>::quiet_NaN(), 2});
    EXPECT_EQ(positionOf(plan.level, a), (Vec2{1.23456, 2}));
}

TEST(RemoveDegenerateWalls, KeepsTheFirstWallBetweenTwoPoints) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(1, 0), c = plan.point(1, 1);
    const Uuid first = plan.wall(a, b);
    plan.wall(a, a);
    plan.wall(b, a);
    const Uuid other = plan.wall(b, c);
    plan.wall(a, b);
    // Of five walls, a-a closes on itself, and b-a and the last a-b repeat the first. The two left
    // keep their order.
    removeDegenerateWalls(plan.level);
    EXPECT_THAT(plan.level.walls,
                ElementsAre(::testing::Field(&Wall::id, first), ::testing::Field(&Wall::id, other)));
}

} // namespace
} // namespace tavrelo
