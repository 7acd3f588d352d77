/*
 * Checks where openings end up after the walls under them were cut, welded, moved, shortened,
 * deleted or given another end point. The tests build a plan, copy its level, edit the level and
 * then hand both to reattachOpenings. The copy has to be taken before the edit, because it is the
 * only record of where the openings stood. A piece made by a cut has an id the test can't know
 * beforehand, so such pieces are found by the end position they kept.
 */
#include "geometry/OpeningPlacement.hpp"
#include "geometry/OpeningReattach.hpp"
#include "geometry/PointWelding.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/testing/OpeningSketch.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace tavrelo {
namespace {

using testing::OpeningSketch;
using testing::openingWithId;

void expectCentreAt(const Level& level, const Uuid& openingId, Vec2 expected) {
    // The fatal assertion returns from this helper only: it protects the dereference below, while
    // the calling test carries on.
    const auto centre = openingCentre(level, openingWithId(level, openingId));
    ASSERT_TRUE(centre);
    testing::expectNear(*centre, expected);
}

// The wall that now runs from the position towards the other; absent when none does.
std::optional<Uuid> wallEndingAt(const Level& level, Vec2 end) {
    for (const Wall& wall : level.walls) {
        const auto ends = wallEnds(level, wall);
        // The comparison is exact, so it suits ends that the edit left untouched. Either end
        // counts, which makes the wall's direction irrelevant, and the first match in wall order
        // wins.
        if (ends && (ends->first == end || ends->second == end)) return wall.id;
    }
    return std::nullopt;
}

TEST(OpeningReattach, CuttingAWallBetweenTwoWindowsGivesEachItsPiece) {
    struct Case {
        const char* what;
        std::function<void(Level&, const Uuid&)> cut;
    };
    const Case cases[] = {
        {"a point placed on it",
         [](Level& level, const Uuid&) {
             // The position lies 2 cm off the wall, inside the 5 cm tolerance, so it has to cut
             // the wall at (4, 0) like the other two cases.
             pointForPosition(level, {4, 0.02}, 0.05);
         }},
        {"a split", [](Level& level, const Uuid& wall) { splitWall(level, wall); }},
        {"a wall drawn across it",
         [](Level& level, const Uuid&) {
             addWall(level, *pointForPosition(level, {4, -2}, 0.05), *pointForPosition(level, {4, 2}, 0.05),
                     WallKind::partition, 0.1, 2.5);
         }},
    };
    for (const Case& c : cases) {
        OpeningSketch plan;
        const Uuid wall = plan.wall({0, 0}, {8, 0});
        const Uuid first = plan.opening(wall, 1.5);
        const Uuid second = plan.opening(wall, 5.5);
        const Level before = plan.level;

        c.cut(plan.level, wall);
        reattachOpenings(plan.level, before);

        ASSERT_EQ(plan.level.openings.size(), 2u) << c.what;
        EXPECT_EQ(plan.level.openings[0].id, first); // the order is kept
        EXPECT_EQ(openingWithId(plan.level, first).wallID, wall) << c.what;
        // The first piece keeps the wall's id and start point, so its offset must come through
        // unchanged. The second is measured anew from the cut, 5.5 - 4 = 1.5, and is compared with
        // a tolerance.
        EXPECT_DOUBLE_EQ(openingWithId(plan.level, first).offset, 1.5) << c.what;
        expectCentreAt(plan.level, first, {1.5, 0});
        const auto rest = wallEndingAt(plan.level, {8, 0});
        ASSERT_TRUE(rest) << c.what;
        EXPECT_NE(*rest, wall) << c.what;
        EXPECT_EQ(openingWithId(plan.level, second).wallID, *rest) << c.what;
        EXPECT_NEAR(openingWithId(plan.level, second).offset, 1.5, 1e-12) << c.what;
        expectCentreAt(plan.level, second, {5.5, 0});
    }
}

TEST(OpeningReattach, CuttingAReversedWallMeasuresTheNewPieceFromTheCut) {
    OpeningSketch plan;
    // The wall is 6 m long and its middle is (0, 0). The far door stands at y = 3 - 4.2 = -1.2,
    // which is 4.2 - 3 = 1.2 from the cut; measuring from the wall's other end would give 1.8
    // instead.
    const Uuid wall = plan.wall({0, 3}, {0, -3}); // runs north
    const Uuid near = plan.opening(wall, 1, 0.8, OpeningKind::door);
    const Uuid far = plan.opening(wall, 4.2, 0.8, OpeningKind::door);
    const Level before = plan.level;

    splitWall(plan.level, wall);
    reattachOpenings(plan.level, before);

    EXPECT_EQ(openingWithId(plan.level, near).wallID, wall);
    EXPECT_EQ(openingWithId(plan.level, far).wallID, wallEndingAt(plan.level, {0, -3}));
    EXPECT_NEAR(openingWithId(plan.level, far).offset, 1.2, 1e-12);
    expectCentreAt(plan.level, far, {0, -1.2});
}

TEST(OpeningReattach, AWallEndWeldedOntoAnotherWallCutsItUnderItsOpenings) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {8, 0});
    const Uuid first = plan.opening(wall, 2);
    const Uuid second = plan.opening(wall, 6);
    plan.wall({4, 3}, {4, 1}, WallKind::partition);
    // The partition was added last, so the end of the last wall is its point at (4, 1).
    const Uuid dragged = plan.level.walls.back().end;
    const Level before = plan.level;

    // Moving only changes the position; the weld then cuts the long wall, as the point lies 5 mm
    // from it and the tolerance is 10 mm. Reattaching comes last because it needs the finished
    // pieces.
    movePoint(plan.level, dragged, {4, 0.005});
    weldMovedPoints(plan.level, {dragged}, 0.01);
    reattachOpenings(plan.level, before);

    EXPECT_EQ(openingWithId(plan.level, first).wallID, wall);
    EXPECT_EQ(openingWithId(plan.level, second).wallID, wallEndingAt(plan.level, {8, 0}));
    // Both pieces now slant by 5 mm over 4 m.
    testing::expectNear(*openingCentre(plan.level, openingWithId(plan.level, first)), {2, 0.0025}, 1e-5);
    // Each opening sits halfway along its 4 m piece, hence half of the 5 mm. The slant lengthens a
    // piece by about 3 micrometres, which the tolerance of 1e-5 absorbs.
    testing::expectNear(*openingCentre(plan.level, openingWithId(plan.level, second)), {6, 0.0025}, 1e-5);
}

TEST(OpeningReattach, AWallThatMovesCarriesItsOpeningsAtTheirOffsets) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {4, 0});
    const Uuid door = plan.opening(wall, 1, 0.9, OpeningKind::door);
    const Level before = plan.level;

    movePoint(plan.level, plan.level.walls[0].end, {6, 0}); // lengthened along itself
    reattachOpenings(plan.level, before);
    EXPECT_DOUBLE_EQ(openingWithId(plan.level, door).offset, 1);

    // A fresh copy is needed for the second edit, since the first one still describes the 4 m
    // wall.
    const Level lengthened = plan.level;
    // The wall now lies 2 m from the door's old centre, so the door can only stay by following the
    // wall's id and unchanged end points, not by a search near that centre.
    movePoint(plan.level, plan.level.walls[0].start, {0, 2}); // both ends dragged away
    movePoint(plan.level, plan.level.walls[0].end, {6, 2});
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
    // An opening keeps 0.05 m free at both wall ends. On 2 m the 1.2 m window can reach 2 - 0.6 -
    // 0.05 = 1.35; on 1 m it shrinks to 0.9 and is centred; on 0.45 m only 0.35 would remain and
    // it is dropped.
    const Case cases[] = {
        {2.0, true, 1.35, 1.2}, // pulled back within the wall
        {1.0, true, 0.5, 0.9},  // narrowed to (1 - 0.1) floored
        {0.45, false, 0, 0},
    };
    for (const Case& c : cases) {
        OpeningSketch plan;
        const Uuid window = plan.opening(plan.wall({0, 0}, {4, 0}), 3, 1.2);
        const Level before = plan.level;
        movePoint(plan.level, plan.level.walls[0].end, {c.newLength, 0});
        reattachOpenings(plan.level, before);
        ASSERT_EQ(plan.level.openings.size(), c.kept ? 1u : 0u) << c.newLength;
        // A dropped opening can't be looked up, so the offset and width of that case are mere
        // fillers.
        if (!c.kept) continue;
        EXPECT_DOUBLE_EQ(openingWithId(plan.level, window).offset, c.offset) << c.newLength;
        EXPECT_DOUBLE_EQ(openingWithId(plan.level, window).width, c.width) << c.newLength;
    }
}

TEST(OpeningReattach, DeletedWallsHandTheirOpeningsToAWallUnderTheirCentre) {
    OpeningSketch plan;
    const Uuid doomed = plan.wall({0, 0}, {6, 0});
    const Uuid beside = plan.wall({0, 0.04}, {3, 0.04}); // within 5 cm of the first opening only
    // This wall is nearer to the second opening's centre than the 5 cm limit, at 3 cm, so only its
    // invisible kind can rule it out. The visible neighbour ends 1.5 m away, which leaves that
    // opening without a wall.
    plan.wall({3, -0.03}, {6, -0.03}, WallKind::invisible);
    const Uuid carried = plan.opening(doomed, 1.5, 1.0);
    plan.opening(doomed, 4.5, 1.0); // only an invisible wall runs under it
    const Level before = plan.level;

    deleteWall(plan.level, doomed);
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

    // Writing the wall's end replaces the point id, unlike movePoint, which keeps the id and
    // shifts the point. This is what makes the old centre count first: the window's, (3, 0), is 3
    // cm from the other wall and 3 - 2 = 1 along it, while the door's, (1, 0), is about 1 m from
    // that wall's nearest end.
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
    // No wall uses this point. Comparing whole levels afterwards also shows that reattaching
    // doesn't tidy such points away.
    plan.level.points.push_back(PlanPoint::init(Uuid::random(), {9, 9}));
    const Level before = plan.level;
    reattachOpenings(plan.level, before);
    EXPECT_EQ(plan.level, before);
}

} // namespace
} // namespace tavrelo
