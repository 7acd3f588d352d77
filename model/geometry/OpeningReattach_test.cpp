#include "geometry/OpeningReattach.hpp"

#include <gtest/gtest.h>

#include "geometry/OpeningPlacement.hpp"
#include "geometry/testing/OpeningSketch.hpp"

namespace tavrelo {
namespace {

using testing::OpeningSketch;
using testing::openingWithId;

void movePointTo(Level& level, const Uuid& pointId, Vec2 position) {
    for (PlanPoint& point : level.points) {
        if (point.id == pointId) point.position = position;
    }
}

// Cuts the wall at a new point, as the wall graph edits do: the wall keeps its id up to the cut, and a copy
// with a new id runs on to the old end. Returns the copy's id.
Uuid cutWall(Level& level, const Uuid& wallId, Vec2 at) {
    const PlanPoint cut = PlanPoint::init(Uuid::random(), at);
    level.points.push_back(cut);
    Wall* wall = nullptr;
    for (Wall& candidate : level.walls) {
        if (candidate.id == wallId) wall = &candidate;
    }
    Wall rest = *wall;
    rest.id = Uuid::random();
    rest.start = cut.id;
    wall->end = cut.id;
    level.walls.push_back(rest);
    return rest.id;
}

void expectCentreAt(const Level& level, const Uuid& openingId, Vec2 expected) {
    const auto centre = openingCentre(level, openingWithId(level, openingId));
    ASSERT_TRUE(centre);
    testing::expectNear(*centre, expected);
}

TEST(OpeningReattach, CuttingAWallBetweenTwoWindowsGivesEachItsPiece) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {8, 0});
    const Uuid first = plan.opening(wall, 1.5);
    const Uuid second = plan.opening(wall, 5.5);
    const Level before = plan.level;

    const Uuid rest = cutWall(plan.level, wall, {4, 0});
    reattachOpenings(plan.level, before);

    ASSERT_EQ(plan.level.openings.size(), 2u);
    EXPECT_EQ(openingWithId(plan.level, first).wallID, wall);
    EXPECT_DOUBLE_EQ(openingWithId(plan.level, first).offset, 1.5);
    expectCentreAt(plan.level, first, {1.5, 0});
    EXPECT_EQ(openingWithId(plan.level, second).wallID, rest);
    EXPECT_DOUBLE_EQ(openingWithId(plan.level, second).offset, 1.5);
    expectCentreAt(plan.level, second, {5.5, 0});
    EXPECT_EQ(plan.level.openings[0].id, first); // the order is kept
}

TEST(OpeningReattach, CuttingAReversedWallMeasuresTheNewPieceFromTheCut) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 3}, {0, -3}); // runs north
    const Uuid near = plan.opening(wall, 1, 0.8, OpeningKind::door);
    const Uuid far = plan.opening(wall, 4.2, 0.8, OpeningKind::door);
    const Level before = plan.level;

    const Uuid rest = cutWall(plan.level, wall, {0, 0.5});
    reattachOpenings(plan.level, before);

    EXPECT_EQ(openingWithId(plan.level, near).wallID, wall);
    EXPECT_EQ(openingWithId(plan.level, far).wallID, rest);
    EXPECT_NEAR(openingWithId(plan.level, far).offset, 1.7, 1e-12);
    expectCentreAt(plan.level, far, {0, -1.2});
}

TEST(OpeningReattach, AWallThatMovesCarriesItsOpeningsAtTheirOffsets) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {4, 0});
    const Uuid door = plan.opening(wall, 1, 0.9, OpeningKind::door);
    const Level before = plan.level;

    movePointTo(plan.level, plan.level.walls[0].end, {6, 0}); // lengthened along itself
    reattachOpenings(plan.level, before);
    EXPECT_DOUBLE_EQ(openingWithId(plan.level, door).offset, 1);

    const Level lengthened = plan.level;
    movePointTo(plan.level, plan.level.walls[0].start, {0, 2}); // both ends dragged away
    movePointTo(plan.level, plan.level.walls[0].end, {6, 2});
    reattachOpenings(plan.level, lengthened);
    EXPECT_EQ(openingWithId(plan.level, door).wallID, wall);
    EXPECT_DOUBLE_EQ(openingWithId(plan.level, door).offset, 1);
}

TEST(OpeningReattach, AWallDraggedShortNarrowsThenDropsItsOpening) {
    struct Case {
        double newLength;
        bool kept;
        double offset, width;
    };
    const Case cases[] = {
        {2.0, true, 1.35, 1.2}, // pulled back within the wall
        {1.0, true, 0.5, 0.9},  // narrowed to (1 - 0.1) floored
        {0.45, false, 0, 0},
    };
    for (const Case& c : cases) {
        OpeningSketch plan;
        const Uuid window = plan.opening(plan.wall({0, 0}, {4, 0}), 3, 1.2);
        const Level before = plan.level;
        movePointTo(plan.level, plan.level.walls[0].end, {c.newLength, 0});
        reattachOpenings(plan.level, before);
        ASSERT_EQ(plan.level.openings.size(), c.kept ? 1u : 0u) << c.newLength;
        if (!c.kept) continue;
        EXPECT_DOUBLE_EQ(openingWithId(plan.level, window).offset, c.offset) << c.newLength;
        EXPECT_DOUBLE_EQ(openingWithId(plan.level, window).width, c.width) << c.newLength;
    }
}

TEST(OpeningReattach, DeletedWallsHandTheirOpeningsToAWallUnderTheirCentre) {
    OpeningSketch plan;
    const Uuid doomed = plan.wall({0, 0}, {6, 0});
    const Uuid beside = plan.wall({0, 0.04}, {3, 0.04}); // within 5 cm of the first opening only
    plan.wall({3, -0.03}, {6, -0.03}, WallKind::invisible);
    const Uuid carried = plan.opening(doomed, 1.5, 1.0);
    plan.opening(doomed, 4.5, 1.0); // only an invisible wall runs under it
    const Level before = plan.level;

    plan.level.walls.erase(plan.level.walls.begin());
    reattachOpenings(plan.level, before);

    ASSERT_EQ(plan.level.openings.size(), 1u);
    EXPECT_EQ(plan.level.openings[0].id, carried);
    EXPECT_EQ(plan.level.openings[0].wallID, beside);
    EXPECT_DOUBLE_EQ(plan.level.openings[0].offset, 1.5);
}

TEST(OpeningReattach, AWallThatChangedOneEndPlacesItsOpeningsByTheirOldCentre) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {4, 0});
    const Uuid under = plan.wall({2, 0.03}, {6, 0.03});
    const Uuid window = plan.opening(wall, 3, 1.0);
    const Uuid door = plan.opening(wall, 1, 0.8, OpeningKind::door);
    const Level before = plan.level;

    plan.level.walls[0].end = plan.point({4, 3}); // the end welded onto another point
    reattachOpenings(plan.level, before);

    EXPECT_EQ(openingWithId(plan.level, window).wallID, under); // a wall runs under its old centre
    EXPECT_NEAR(openingWithId(plan.level, window).offset, 1, 1e-12);
    EXPECT_EQ(openingWithId(plan.level, door), openingWithId(before, door)); // none does: it follows its wall
}

TEST(OpeningReattach, NothingChangesWhenNoWallMoved) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {4, 0});
    plan.opening(wall, 1);
    plan.opening(wall, 3, 0.8, OpeningKind::door);
    plan.level.points.push_back(PlanPoint::init(Uuid::random(), {9, 9}));
    const Level before = plan.level;
    reattachOpenings(plan.level, before);
    EXPECT_EQ(plan.level, before);
}

} // namespace
} // namespace tavrelo
