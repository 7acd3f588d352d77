/*
 * Each test builds a small level, runs one wall-graph edit on it and compares the points and walls
 * that result. Levels sketched with PlanSketch are filled directly, so their starting state does
 * not depend on the edits being tested; other tests begin with an empty Level and let the edits
 * fill it. Ids are random, so expectations use the ids handed back or an entry's index, which
 * makes list order part of the checked behaviour. Where walls get cut, graphProblems and
 * uncutCrossings examine the whole level for doubled walls, unused points and missed crossings.
 * Refused edits are compared with a copy taken beforehand.
 */
#include "geometry/WallGraph.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/RoomDetection.hpp"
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
using testing::uncutCrossings;

// NaN fails every ordered comparison, so it slips past range checks written the wrong way round;
// the tests feed it in as a size and as a coordinate.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(AddWall, CrossingCutsBothWallsAtOneSharedPoint) {
    PlanSketch plan;
    const Uuid west = plan.point(0, 2), east = plan.point(4, 2);
    const Uuid crossed = plan.wall(west, east);
    // Paint and the existing flag are set by hand so that the test can tell what the cut-off piece
    // inherits from the crossed wall and what the new wall must not pick up.
    plan.level.walls[0].paint = "brique";
    plan.level.walls[0].existing = true;
    const Uuid north = plan.point(1, 0), south = plan.point(1, 4);

    const auto pieces = addWall(plan.level, north, south, WallKind::partition, 0.1, 2.5);

    ASSERT_THAT(pieces, SizeIs(2));
    ASSERT_THAT(plan.level.points, SizeIs(5));
    // The sketch made four points, so index 4 is the one point that the cut appended. A second one
    // would mean that the two walls do not really join.
    const Uuid crossing = plan.level.points[4].id;
    EXPECT_EQ(positionOf(plan.level, crossing), (Vec2{1, 2}));
    // The crossed wall keeps its id from its start; its far piece comes next, then the new wall's pieces.
    ASSERT_THAT(plan.level.walls, SizeIs(4));
    const Wall& first = plan.level.walls[0];
    const Wall& second = plan.level.walls[1];
    EXPECT_EQ(first.id, crossed);
    EXPECT_EQ(first.start, west);
    EXPECT_EQ(first.end, crossing);
    EXPECT_NE(second.id, crossed);
    EXPECT_EQ(second.start, crossing);
    EXPECT_EQ(second.end, east);
    EXPECT_EQ(second.paint, "brique");
    EXPECT_EQ(second.existing, true);
    // Bearing is the sketch's default kind. The far piece takes it from the wall it was cut from,
    // not from the partition being added.
    EXPECT_EQ(second.kind, WallKind::bearing);
    EXPECT_EQ(plan.level.walls[2].id, pieces[0]);
    EXPECT_EQ(plan.level.walls[2].start, north);
    EXPECT_EQ(plan.level.walls[2].end, crossing);
    EXPECT_EQ(plan.level.walls[3].id, pieces[1]);
    EXPECT_EQ(plan.level.walls[3].start, crossing);
    EXPECT_EQ(plan.level.walls[3].end, south);
    EXPECT_EQ(plan.level.walls[3].kind, WallKind::partition);
    EXPECT_FALSE(plan.level.walls[3].paint);
    EXPECT_FALSE(plan.level.walls[3].existing);
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(AddWall, CrossingSeveralWallsCutsThemInOrderAlongTheNewWall) {
    PlanSketch plan;
    // Listed east first, so the pieces must follow the new wall, not the wall list.
    plan.wall(plan.point(3, 0), plan.point(3, 2));
    plan.wall(plan.point(1, 0), plan.point(1, 2));
    const Uuid a = plan.point(0, 1), b = plan.point(4, 1);

    const auto pieces = addWall(plan.level, a, b, WallKind::bearing, 0.2, 2.5);

    ASSERT_THAT(pieces, SizeIs(3));
    // The start of each piece shows the order along the new wall: its own start at x = 0, then the
    // crossings at 1 and 3.
    std::vector<double> xs;
    for (const Uuid& id : pieces) xs.push_back(positionOf(plan.level, findWall(plan.level, id)->start).x);
    EXPECT_THAT(xs, ElementsAre(0, 1, 3));
    // Six points were sketched, so the crossings are at indices 6 and 7. They are created in
    // wall-list order, x = 3 before x = 1, even though the returned pieces are sorted along the
    // new wall.
    EXPECT_EQ(positionOf(plan.level, plan.level.points[6].id), (Vec2{3, 1}));
    EXPECT_EQ(positionOf(plan.level, plan.level.points[7].id), (Vec2{1, 1}));
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(AddWall, CrossingsCloserThanTheToleranceCutEveryCrossedWall) {
    // Two walls leave a point 0.2 mm above the new wall's line, so they cross it 4 µm apart: the second
    // crossing takes the point made for the first, which is not on the second wall.
    PlanSketch plan;
    // The 0.2 mm has to stay above the 0.1 mm within which a new wall runs through an existing
    // point. Any closer and the wall would pass through this point instead of crossing the two
    // walls below it.
    const Uuid top = plan.point(1, 1.0002);
    plan.wall(top, plan.point(0.99, 0));
    const Uuid second = plan.wall(top, plan.point(1.01, 0));
    const Uuid a = plan.point(0, 1), b = plan.point(2, 1);

    const auto pieces = addWall(plan.level, a, b, WallKind::bearing, 0.2, 2.5);

    // The second wall now leaves from the crossing: from there up to the point it shared with the first wall,
    // the first wall's piece already runs.
    ASSERT_THAT(pieces, SizeIs(2));
    const Uuid crossing = findWall(plan.level, pieces[0])->end;
    EXPECT_EQ(findWall(plan.level, second)->start, crossing);
    // Five walls are two pieces of the new wall, two of the first wall and one of the second,
    // whose short upper stretch would have doubled the first wall's piece.
    EXPECT_THAT(plan.level.walls, SizeIs(5));
    EXPECT_THAT(uncutCrossings(plan.level), IsEmpty());
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(AddWall, DenseDrawingWithTheEditorsTolerancesKeepsItsRooms) {
    struct Stroke {
        WallKind kind;
        Vec2 from, to;
    };
    const Stroke strokes[] = {
        {WallKind::bearing, {8, 4.6}, {1.4, 7.1}},     {WallKind::partition, {0, 7.6}, {2.3, 3.3}},
        {WallKind::bearing, {2.5, 0.5}, {2.1, 5.2}},   {WallKind::invisible, {2.8, 5.2}, {0.9, 2.8}},
        {WallKind::invisible, {0.4, 2.9}, {7.6, 4.9}}, {WallKind::invisible, {3.4, 6}, {2.4, 1.3}},
    };
    Level level;
    for (const Stroke& stroke : strokes) {
        // Both ends are resolved before the wall is added, as when drawing by hand: with a reach
        // of 0.15, an end may join an earlier point or cut an earlier wall. The results can be
        // dereferenced because all the positions are finite.
        const Uuid from = *pointForPosition(level, stroke.from, 0.15);
        const Uuid to = *pointForPosition(level, stroke.to, 0.15);
        const WallSize size = defaultSize(stroke.kind);
        addWall(level, from, to, stroke.kind, size.thickness, size.height);
        // An end point may have been made for a wall that then adds nothing, and graphProblems
        // reports points that no wall uses.
        removeUnusedPoints(level);
    }
    EXPECT_THAT(uncutCrossings(level), IsEmpty());
    EXPECT_THAT(graphProblems(level), IsEmpty());
    // The room count catches damage to the topology that the two pairwise checks could miss, such
    // as a piece that was dropped.
    EXPECT_THAT(rooms(level), SizeIs(3));
}

TEST(AddWall, StopsAtAPointOnItsWay) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(4, 0);
    const Uuid onTheWay = plan.point(2, 0.00009); // within 0.1 mm of the line
    plan.wall(onTheWay, plan.point(2, 3));

    const auto pieces = addWall(plan.level, a, b, WallKind::bearing, 0.2, 2.5);

    ASSERT_THAT(pieces, SizeIs(2));
    // The joint is the existing point itself, 0.09 mm off the line, and not a new point at (2, 0).
    EXPECT_EQ(findWall(plan.level, pieces[0])->end, onTheWay);
    EXPECT_EQ(findWall(plan.level, pieces[1])->start, onTheWay);
    // The four points are a, b, the point on the way and the far end of its wall, so nothing was
    // created.
    EXPECT_THAT(plan.level.points, SizeIs(4));
}

TEST(AddWall, PassesAPointFartherThanTheCrossingTolerance) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(4, 0);
    // At 0.2 mm the point is outside the 0.1 mm reach, and its wall runs upwards from there
    // without meeting the line, so there is nothing to stop at.
    plan.wall(plan.point(2, 0.0002), plan.point(2, 3));
    EXPECT_THAT(addWall(plan.level, a, b, WallKind::bearing, 0.2, 2.5), SizeIs(1));
}

TEST(AddWall, DegenerateOrExistingWallsAddNothing) {
    PlanSketch plan;
    // The twin has its own id but lies exactly on b, which separates the check on ids from the
    // check on positions.
    const Uuid a = plan.point(0, 0), b = plan.point(3, 0), twin = plan.point(3, 0);
    plan.wall(a, b);
    // Comparing the whole level also catches a point or a cut made before the edit gave up. The
    // cases can share one plan because each must leave it as it was.
    const Level before = plan.level;
    struct Case {
        const char* what;
        Uuid from, to;
        double thickness;
    };
    for (const Case& c :
         {Case{"one point at both ends", a, a, 0.2}, Case{"two points at one position", b, twin, 0.2},
          Case{"the wall as drawn", a, b, 0.2}, Case{"the wall drawn backwards", b, a, 0.2},
          Case{"a point that does not exist", a, Uuid::random(), 0.2},
          Case{"a thickness that is not a number", a, twin, nan}}) {
        EXPECT_THAT(addWall(plan.level, c.from, c.to, WallKind::bearing, c.thickness, 2.5), IsEmpty())
            << c.what;
        EXPECT_EQ(plan.level, before) << c.what;
    }
}

TEST(AddWall, OverlappingWallIsCutOnlyByItsEndsAndNotDoubled) {
    PlanSketch plan;
    const Uuid p = plan.point(1, 0), q = plan.point(3, 0);
    plan.wall(p, q);
    const Uuid a = plan.point(0, 0), b = plan.point(4, 0);

    const auto pieces = addWall(plan.level, a, b, WallKind::bearing, 0.2, 2.5);

    // The stretch p–q is already a wall, so only the two outer pieces are new.
    ASSERT_THAT(pieces, SizeIs(2));
    EXPECT_EQ(findWall(plan.level, pieces[0])->start, a);
    EXPECT_EQ(findWall(plan.level, pieces[0])->end, p);
    EXPECT_EQ(findWall(plan.level, pieces[1])->start, q);
    EXPECT_EQ(findWall(plan.level, pieces[1])->end, b);
    // The cuts fall on p and q, which exist already, so no points are added.
    EXPECT_THAT(plan.level.points, SizeIs(4));
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(AddWall, NearlyParallelWallIsNotCrossed) {
    PlanSketch plan;
    // Slope 1e-7 over 4 m: the cross product stays below the parallel limit.
    plan.wall(plan.point(-1, 0), plan.point(5, 4e-7));
    const Uuid a = plan.point(0, 1e-8), b = plan.point(4, 0);
    EXPECT_THAT(addWall(plan.level, a, b, WallKind::bearing, 0.2, 2.5), SizeIs(1));
    // Both ends of the new wall lie less than a micrometre from the long one, yet that wall stays
    // in one piece and the new one is added beside it.
    EXPECT_THAT(plan.level.walls, SizeIs(2));
}

TEST(AddWall, TJunctionPlacedOnAWallCutsItOnceAndFindsNoFurtherCrossing) {
    PlanSketch plan;
    const Uuid hostStart = plan.point(0, 0);
    const Uuid host = plan.wall(hostStart, plan.point(4, 0));
    // The position is 0.03 from the wall, within the reach of 0.05, so this call already cuts the
    // host at (2, 0), before any wall is added.
    const Uuid foot = *pointForPosition(plan.level, {2, 0.03}, 0.05);
    ASSERT_THAT(plan.level.walls, SizeIs(2));
    EXPECT_EQ(positionOf(plan.level, foot), (Vec2{2, 0}));
    EXPECT_EQ(findWall(plan.level, host)->end, foot);

    const auto pieces = addWall(plan.level, foot, plan.point(2, 3), WallKind::partition, 0.1, 2.5);

    EXPECT_THAT(pieces, SizeIs(1));
    // Two halves of the host and the new wall make three. Touching the host at the shared foot
    // must not count as another crossing.
    EXPECT_THAT(plan.level.walls, SizeIs(3));
    EXPECT_THAT(graphProblems(plan.level), IsEmpty());
}

TEST(PointForPosition, ChoosesAPointThenAWallThenANewPoint) {
    PlanSketch plan;
    const Uuid start = plan.point(0, 0), end = plan.point(4, 0);
    const Uuid wall = plan.wall(start, end);
    // The point is 0.1 above the wall. The query at y = 0.04 is then 0.04 from the wall and 0.06
    // from the point, both within 0.07.
    const Uuid loose = plan.point(2, 0.1);

    // Within the tolerance of a point, the point wins even with the wall nearer.
    EXPECT_EQ(pointForPosition(plan.level, {2, 0.04}, 0.07), loose);
    EXPECT_THAT(plan.level.points, SizeIs(3));

    // The foot of the perpendicular lies within the tolerance of the wall's end: a free point, no cut.
    const Uuid free = *pointForPosition(plan.level, {3.97, 0.045}, 0.05);
    EXPECT_EQ(positionOf(plan.level, free), (Vec2{3.97, 0.045}));
    EXPECT_THAT(plan.level.walls, SizeIs(1));

    // Near the wall's interior: the wall is cut at the foot, which is not rounded.
    const Uuid cut = *pointForPosition(plan.level, {1.2345678, -0.03}, 0.05);
    EXPECT_EQ(positionOf(plan.level, cut), (Vec2{1.2345678, 0}));
    ASSERT_THAT(plan.level.walls, SizeIs(2));
    EXPECT_EQ(plan.level.walls[0].id, wall);
    EXPECT_EQ(plan.level.walls[0].end, cut);
    EXPECT_EQ(plan.level.walls[1].start, cut);
    EXPECT_EQ(plan.level.walls[1].end, end);
}

TEST(PointForPosition, OnlyTheFirstWallWithinReachIsCut) {
    PlanSketch plan;
    const Uuid lower = plan.wall(plan.point(0, 0), plan.point(4, 0));
    const Uuid upper = plan.wall(plan.point(0, 0.06), plan.point(4, 0.06));
    // The upper wall is nearer, 0.02 against 0.04, but both are within 0.05 and the lower one
    // comes first in the list. The order of the walls decides here, not the distance.
    const Uuid id = *pointForPosition(plan.level, {2, 0.04}, 0.05);
    EXPECT_EQ(positionOf(plan.level, id), (Vec2{2, 0}));
    EXPECT_EQ(findWall(plan.level, lower)->end, id);
    EXPECT_NE(findWall(plan.level, upper)->end, id);
    // Three walls are the two halves of the lower one and the untouched upper one.
    EXPECT_THAT(plan.level.walls, SizeIs(3));
}

TEST(PointForPosition, EmptyLevelTakesTheExactPositionAndNonFiniteNone) {
    Level level;
    const Uuid id = *pointForPosition(level, {1.23456789, -2}, 0.1);
    EXPECT_EQ(positionOf(level, id), (Vec2{1.23456789, -2}));
    EXPECT_FALSE(pointForPosition(level, {nan, 0}, 0.1));
    EXPECT_FALSE(pointForPosition(level, {std::numeric_limits<double>::infinity(), 0}, 0.1));
    // The one point is from the first call; the refused positions left nothing behind.
    EXPECT_THAT(level.points, SizeIs(1));
}

TEST(ConnectPoints, JoinsWithoutCuttingAndNeverTwice) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 1), b = plan.point(4, 1), twin = plan.point(4, 1);
    // This wall crosses the line from a to b at (2, 1). addWall would cut both there, whereas
    // connectPoints leaves the crossing alone.
    plan.wall(plan.point(2, 0), plan.point(2, 2));

    const auto id = connectPoints(plan.level, a, b, WallKind::low, 0.1, 1);
    ASSERT_TRUE(id);
    EXPECT_EQ(plan.level.walls.back(), Wall::init(*id, a, b, 0.1, 1, WallKind::low));
    EXPECT_THAT(plan.level.walls, SizeIs(2));

    const Level before = plan.level;
    // Refused in turn: the same pair in reverse, one point at both ends, an unknown point, and two
    // ids at one position.
    EXPECT_FALSE(connectPoints(plan.level, b, a, WallKind::low, 0.1, 1));
    EXPECT_FALSE(connectPoints(plan.level, a, a, WallKind::low, 0.1, 1));
    EXPECT_FALSE(connectPoints(plan.level, a, Uuid::random(), WallKind::low, 0.1, 1));
    EXPECT_FALSE(connectPoints(plan.level, b, twin, WallKind::low, 0.1, 1));
    EXPECT_EQ(plan.level, before);
}

TEST(DeleteWall, DropsThePointsNoWallUsesAnyMore) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), corner = plan.point(4, 0), c = plan.point(4, 3);
    const Uuid first = plan.wall(a, corner);
    const Uuid second = plan.wall(corner, c);

    deleteWall(plan.level, first);

    // The corner survives because the second wall still uses it; only a loses its last wall.
    EXPECT_THAT(plan.level.walls, ElementsAre(::testing::Field(&Wall::id, second)));
    EXPECT_THAT(plan.level.points,
                ElementsAre(::testing::Field(&PlanPoint::id, corner), ::testing::Field(&PlanPoint::id, c)));
}

TEST(DeleteWall, UnknownIdChangesNothing) {
    PlanSketch plan;
    plan.wall(plan.point(0, 0), plan.point(1, 0));
    plan.point(5, 5); // unused, but not ours to remove
    const Level before = plan.level;
    deleteWall(plan.level, Uuid::random());
    EXPECT_EQ(plan.level, before);
}

TEST(SplitWall, CutsAtTheRoundedMidpointOfWallsLongEnough) {
    PlanSketch plan;
    const Uuid a = plan.point(0, 0), b = plan.point(0.39, 0);
    const Uuid shortWall = plan.wall(a, b);
    // The shortest wall that can be split is longer than 0.39, and the wall of exactly 0.4 below
    // is accepted, so the limit itself is included.
    EXPECT_FALSE(splitWall(plan.level, shortWall));
    EXPECT_FALSE(splitWall(plan.level, Uuid::random()));

    const Uuid c = plan.point(1.0005, 0.4);
    const Uuid wall = plan.wall(a, c);
    const auto middle = splitWall(plan.level, wall);
    ASSERT_TRUE(middle);
    EXPECT_EQ(positionOf(plan.level, *middle), (Vec2{0.5, 0.2})); // 0.50025 rounded to the millimetre
    // The original id stays with the half at the wall's start, and the new half is appended at the
    // end of the list.
    EXPECT_EQ(findWall(plan.level, wall)->end, *middle);
    EXPECT_EQ(plan.level.walls.back().start, *middle);
    EXPECT_EQ(plan.level.walls.back().end, c);

    const Uuid exact = plan.wall(plan.point(0, 5), plan.point(0.4, 5));
    EXPECT_TRUE(splitWall(plan.level, exact));

    // Far out, the sum of the two ends would overflow, and so would the scaling to millimetres.
    const double far = 0.9 * std::numeric_limits<double>::max();
    // Both ends share their x, so the difference is 0 and the length is 1, enough for a split
    // although the coordinates are huge.
    const auto farMiddle = splitWall(plan.level, plan.wall(plan.point(far, 0), plan.point(far, 1)));
    ASSERT_TRUE(farMiddle);
    // The x must come back exactly as it went in, since rounding it to millimetres would give
    // infinity.
    EXPECT_EQ(positionOf(plan.level, *farMiddle), (Vec2{far, 0.5}));
}

TEST(UpdateWall, ClampsThicknessAndHeight) {
    struct Case {
        double thickness, height, storedThickness, storedHeight;
    };
    // Thickness is held to 0.05–0.6 and height to 0.3–6. Values inside pass unchanged, and NaN
    // ends at the lower bound, so it is never stored.
    for (const Case& c : {Case{0.02, 10, 0.05, 6}, Case{0.7, 0.1, 0.6, 0.3}, Case{0.15, 2.7, 0.15, 2.7},
                          Case{nan, nan, 0.05, 0.3}}) {
        PlanSketch plan;
        const Uuid id = plan.wall(plan.point(0, 0), plan.point(1, 0));
        // The callback writes raw values straight into the wall; the limits apply to what it
        // leaves behind. The kind passes through as set.
        updateWall(plan.level, id, [&](Wall& wall) {
            wall.thickness = c.thickness;
            wall.height = c.height;
            wall.kind = WallKind::low;
        });
        EXPECT_EQ(plan.level.walls[0].thickness, c.storedThickness) << c.thickness;
        EXPECT_EQ(plan.level.walls[0].height, c.storedHeight) << c.height;
        EXPECT_EQ(plan.level.walls[0].kind, WallKind::low);
    }
}

TEST(AddRectangleRoom, FourPartitionsOnAnEmptyLevel) {
    Level level;
    // The corners are given far one first. The points still start at the smallest x and y and go
    // round through (4, 0), (4, 3) and (0, 3).
    addRectangleRoom(level, {4, 3}, {0, 0}, 0.15, 0.1);

    ASSERT_THAT(level.points, SizeIs(4));
    EXPECT_EQ(level.points[0].position, (Vec2{0, 0}));
    EXPECT_EQ(level.points[1].position, (Vec2{4, 0}));
    EXPECT_EQ(level.points[2].position, (Vec2{4, 3}));
    EXPECT_EQ(level.points[3].position, (Vec2{0, 3}));
    ASSERT_THAT(level.walls, SizeIs(4));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(level.walls[i].start, level.points[i].id);
        // The modulo closes the ring: for i = 3 the wall ends at point 0 again.
        EXPECT_EQ(level.walls[i].end, level.points[(i + 1) % 4].id);
        EXPECT_EQ(level.walls[i].kind, WallKind::partition);
        EXPECT_EQ(level.walls[i].thickness, 0.1);
        EXPECT_EQ(level.walls[i].height, 2.5);
    }
}

TEST(AddRectangleRoom, BesideAnotherRoomSharesItsPointsAndCutsItsWall) {
    Level level;
    addRectangleRoom(level, {0, 0}, {4, 4}, 0.15, 0.1);
    // The west side at x = 4.1 is 0.1 from the first room's east wall at x = 4, within the reach
    // of 0.15, so its corners move onto that wall.
    addRectangleRoom(level, {4.1, 1}, {6, 3}, 0.15, 0.1);

    // The west corners land on the east wall, cutting it twice; the shared stretch is not doubled.
    EXPECT_THAT(level.points, SizeIs(8));
    // The first room has 4 walls, two cuts make them 6, and the second room adds only its 3 other
    // sides. The points are 4 corners, 2 cuts and the 2 new east corners.
    EXPECT_THAT(level.walls, SizeIs(9));
    EXPECT_THAT(graphProblems(level), IsEmpty());
}

TEST(AddRectangleRoom, TooSmallOrNotFiniteDoesNothing) {
    Level level;
    addRectangleRoom(level, {0, 0}, {0.49, 3}, 0.15, 0.1);
    addRectangleRoom(level, {0, 0}, {3, 0.49}, 0.15, 0.1);
    addRectangleRoom(level, {0, 0}, {nan, 3}, 0.15, 0.1);
    addRectangleRoom(level, {0, 0}, {3, 3}, 0.15, nan);
    // All four calls work on one level, so a single leftover point or wall from any of them would
    // show here.
    EXPECT_EQ(level, Level{});
}

} // namespace
} // namespace tavrelo
