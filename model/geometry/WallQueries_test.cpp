/*
 * Settles the cases where a query has to choose: which walls count as the house, which of several
 * equal candidates wins, and whether a distance equal to the tolerance is a hit. Plans are
 * sketched directly, so the first candidate is the one drawn first.
 */
#include "geometry/WallQueries.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "geometry/testing/PlanSketch.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;

TEST(BuildingBox, CountsOnlyTheWallsOfTheHouse) {
    PlanSketch plan;
    plan.wall(plan.point(-5, -5), plan.point(20, -5), WallKind::fence);
    plan.wall(plan.point(-3, 0), plan.point(0, 9), WallKind::low);
    // Only a fence and a low wall exist so far, so there is no building to box, although their
    // points already span a points box.
    EXPECT_FALSE(buildingBox(plan.level));
    EXPECT_EQ(pointsBox(plan.level), (Box2{{-5, -5}, {20, 9}}));

    plan.wall(plan.point(1, 2), plan.point(4, 1), WallKind::invisible);
    plan.wall(plan.point(2, 3), Uuid::random(), WallKind::partition);
    // The partition's far end is missing, but its known end at (2, 3) still raises the top of the
    // box from 2 to 3.
    EXPECT_EQ(buildingBox(plan.level), (Box2{{1, 1}, {4, 3}}));
    EXPECT_FALSE(pointsBox(Level{}));

    // Of two points with one id, the first places the wall end, as everywhere else.
    const Uuid twice = plan.point(6, 3);
    plan.level.points.push_back(PlanPoint::init(twice, {50, 50}));
    plan.wall(plan.point(4, 2), twice, WallKind::bearing);
    EXPECT_EQ(buildingBox(plan.level), (Box2{{1, 1}, {6, 3}}));
}

TEST(NearestWall, FirstOfEqualsWithinTheTolerance) {
    PlanSketch plan;
    const Uuid below = plan.wall(plan.point(0, 1), plan.point(4, 1));
    plan.wall(plan.point(0, -1), plan.point(4, -1));
    plan.wall(plan.point(2, 0), Uuid::random()); // a missing end: never hit

    // Both walls are exactly 1 away, which equals the tolerance and still counts.
    EXPECT_EQ(nearestWall(plan.level, {2, 0}, 1)->id, below);
    EXPECT_FALSE(nearestWall(plan.level, {2, 0}, 0.99));
    // A wall of no length measures to its start.
    const Uuid dot = plan.point(10, 10);
    const Uuid stub = plan.wall(dot, dot);
    EXPECT_EQ(nearestWall(plan.level, {10.5, 10}, 0.5)->id, stub);
}

TEST(NearestPoint, FirstOfEqualsAndTheToleranceIncluded) {
    PlanSketch plan;
    const Uuid left = plan.point(0, 0);
    plan.point(2, 0);
    EXPECT_EQ(nearestPoint(plan.level, {1, 0}, 1)->id, left);
    EXPECT_FALSE(nearestPoint(plan.level, {1, 0}, 0.999));
}

TEST(ClosestPointOnSegment, ClampsToTheEnds) {
    EXPECT_EQ(closestPointOnSegment({-3, 1}, {0, 0}, {4, 0}).point, (Vec2{0, 0}));
    EXPECT_EQ(closestPointOnSegment({9, 1}, {0, 0}, {4, 0}).t, 1);
    const auto middle = closestPointOnSegment({1, 5}, {0, 0}, {4, 0});
    EXPECT_EQ(middle.point, (Vec2{1, 0}));
    EXPECT_EQ(middle.t, 0.25);
    // Both ends coincide, so the answer is that point, with no division by zero.
    EXPECT_EQ(closestPointOnSegment({1, 5}, {2, 2}, {2, 2}).point, (Vec2{2, 2}));
}

} // namespace
} // namespace tavrelo
