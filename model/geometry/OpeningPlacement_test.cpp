/*
 * Exercises the placing, fitting, adding, duplicating, moving, resizing and hit testing of
 * openings on small plans. Each test builds its level with OpeningSketch, runs one operation on it
 * and reads the opening back from the level by id or position in the list. Refused operations are
 * checked as closely as successful ones: the list must keep its size, or the opening must equal a
 * snapshot taken before. Several expected numbers depend on the 0.05 m end margin, the 0.4 m
 * smallest width and the default sizes, so changing any of those means working them out again.
 */
#include "geometry/OpeningPlacement.hpp"
#include "geometry/testing/OpeningSketch.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace tavrelo {
namespace {

using testing::OpeningSketch;
using testing::openingWithId;

// The slanted wall shows that offsets run along the wall and not along an axis. The centre is (1,
// 1) + 2.5 × (0.6, 0.8) = (2.5, 3.0), and the ends lie at 2.0 and 3.0 m from the start.
TEST(OpeningPlacement, CentreAndEndsFollowTheWallDirection) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({1, 1}, {4, 5}); // 5 m long, direction (0.6, 0.8)
    const Uuid id = plan.opening(wall, 2.5, 1.0);
    const Opening& opening = openingWithId(plan.level, id);

    const auto centre = openingCentre(plan.level, opening);
    ASSERT_TRUE(centre);
    testing::expectNear(*centre, {2.5, 3.0});
    const auto ends = openingEnds(plan.level, opening);
    ASSERT_TRUE(ends);
    testing::expectNear(ends->first, {2.2, 2.6});
    testing::expectNear(ends->second, {2.8, 3.4});
}

TEST(OpeningPlacement, NoCentreWithoutAWallOfSomeLength) {
    OpeningSketch plan;
    const Uuid pointWall = plan.wall({2, 2}, {2, 2});
    const Uuid brokenWall = plan.wall({0, 0}, {3, 0});
    // Points the wall just added at an id that no point has, so the wall exists but one of its
    // ends can't be found.
    plan.level.walls.back().end = Uuid::random();
    for (const Uuid& wallId : {pointWall, brokenWall, Uuid::random()}) {
        const Opening opening = Opening::init(Uuid::random(), wallId, OpeningKind::door, 0.5);
        EXPECT_FALSE(openingCentre(plan.level, opening));
        EXPECT_FALSE(openingEnds(plan.level, opening));
    }
    // Finding the wall needs neither its points nor a length, so the zero-length wall is still
    // returned; only the unknown id gives nothing.
    EXPECT_TRUE(wallOfOpening(plan.level, pointWall));
    EXPECT_FALSE(wallOfOpening(plan.level, Uuid::random()));
}

// The pull-back rows follow from margin plus half width: 0.05 + 0.6 = 0.65 at the start and 4 -
// 0.65 = 3.35 at the end. The last two rows share a wall with 0.39 m of room: a 0.3 m opening
// stays as it is, while a 1.0 m one would have to be narrowed below 0.4 m and is refused without a
// change.
TEST(OpeningPlacement, FitNarrowsToTheCentimetreAndPullsBackWithinTheMargins) {
    struct Case {
        double wallLength, offset, width;
        bool fits;
        double fittedOffset, fittedWidth;
    };
    const Case cases[] = {
        {4, 0.3, 1.2, true, 0.65, 1.2},   // pulled away from the start
        {4, 3.9, 1.2, true, 3.35, 1.2},   // and from the end
        {4, 2.0, 1.2, true, 2.0, 1.2},    // already fits
        {1.2, 0.6, 1.2, true, 0.6, 1.09}, // (1.2 - 0.1) floored in double precision
        {0.5, 0.1, 1.0, true, 0.25, 0.4}, // the narrowest opening a wall can take
        {0.49, 0.2, 0.3, true, 0.2, 0.3}, // a narrow opening needs no narrowing
        {0.49, 0.2, 1.0, false, 0.2, 1.0},
    };
    for (const Case& c : cases) {
        OpeningSketch plan;
        plan.opening(plan.wall({0, 0}, {c.wallLength, 0}), c.offset, c.width);
        EXPECT_EQ(fitOpeningToWall(plan.level, 0), c.fits) << c.wallLength << " " << c.width;
        // Checked for the refused row too, where the expected numbers are the ones passed in.
        EXPECT_DOUBLE_EQ(plan.level.openings[0].offset, c.fittedOffset) << c.wallLength << " " << c.width;
        EXPECT_DOUBLE_EQ(plan.level.openings[0].width, c.fittedWidth) << c.wallLength << " " << c.width;
    }

    // The opening is in the list but its wall is not, which must be refused separately from a bad
    // index.
    OpeningSketch orphan;
    orphan.opening(Uuid::random(), 1, 1);
    EXPECT_FALSE(fitOpeningToWall(orphan.level, 0));
    // An index past the list names no opening: nothing to fit, and nothing read outside the list.
    EXPECT_FALSE(fitOpeningToWall(orphan.level, 1));
    // With no openings at all, even index 0 is past the end, although the level has a wall.
    OpeningSketch bare;
    bare.wall({0, 0}, {4, 0});
    EXPECT_FALSE(fitOpeningToWall(bare.level, 0));
}

// The first rows tell the height rules apart: the window's default 1.25 m fits under a 2.5 m wall
// but is cut to 1.2 m by a 1.3 m one, a low wall caps the door at 0.8 m although it is 1.0 m high,
// and gates and wickets take the full wall height. The refused rows cover both mismatches and the
// invisible wall, and their height of 0 is never read.
TEST(OpeningPlacement, KindsGoOnlyOnTheWallsThatTakeThemWithTheirCappedHeights) {
    struct Case {
        OpeningKind kind;
        WallKind wall;
        double wallHeight;
        bool added;
        double height;
    };
    const Case cases[] = {
        {OpeningKind::window, WallKind::bearing, 2.5, true, 1.25},
        {OpeningKind::window, WallKind::bearing, 1.3, true, 1.2}, // wall height - 0.1
        {OpeningKind::door, WallKind::low, 1.0, true, 0.8},
        {OpeningKind::bay, WallKind::partition, 2.5, true, 2.15},
        {OpeningKind::gate, WallKind::fence, 1.5, true, 1.5},
        {OpeningKind::wicket, WallKind::hedge, 1.6, true, 1.6},
        {OpeningKind::door, WallKind::fence, 1.5, false, 0},
        {OpeningKind::gate, WallKind::bearing, 2.5, false, 0},
        {OpeningKind::gate, WallKind::invisible, 2.5, false, 0},
        {OpeningKind::window, WallKind::invisible, 2.5, false, 0},
    };
    for (const Case& c : cases) {
        OpeningSketch plan;
        const Uuid wall = plan.wall({0, 0}, {8, 0}, c.wall, c.wallHeight);
        // The position is 0.1 m off the middle of an 8 m wall, within the tolerance and far from
        // the ends, so the fit leaves offset and width alone and any difference comes from the
        // kind.
        const auto id = addOpening(plan.level, c.kind, {4, 0.1}, 0.3);
        ASSERT_EQ(id.has_value(), c.added) << rawValue(c.kind) << " on " << rawValue(c.wall);
        if (!id) {
            EXPECT_TRUE(plan.level.openings.empty());
            continue;
        }
        const Opening& opening = openingWithId(plan.level, *id);
        const OpeningSize defaults = defaultSize(c.kind);
        EXPECT_EQ(opening.wallID, wall);
        EXPECT_EQ(opening.kind, c.kind);
        EXPECT_DOUBLE_EQ(opening.offset, 4);
        EXPECT_DOUBLE_EQ(opening.width, defaults.width);
        EXPECT_DOUBLE_EQ(opening.sill, defaults.sill);
        EXPECT_DOUBLE_EQ(opening.height, c.height) << rawValue(c.kind) << " on " << rawValue(c.wall);
        EXPECT_FALSE(opening.flipped);
        EXPECT_FALSE(opening.reversed);
    }
}

// The window's centre is pointed at 0.3 but needs 0.05 m of margin plus half its 1.2 m width, so
// it lands at 0.65. The short wall has just under 1.1 m of room in double arithmetic, which floors
// to 1.09.
TEST(OpeningPlacement, AddedOpeningFitsItsWallFromWherePointed) {
    OpeningSketch plan;
    plan.wall({0, 0}, {4, 0});
    const auto window = addOpening(plan.level, OpeningKind::window, {0.3, 0.05}, 0.2);
    ASSERT_TRUE(window);
    EXPECT_DOUBLE_EQ(openingWithId(plan.level, *window).offset, 0.65);

    const auto door = addOpening(plan.level, OpeningKind::door, {2.3449, -0.1}, 0.2);
    ASSERT_TRUE(door);
    EXPECT_DOUBLE_EQ(openingWithId(plan.level, *door).offset, 2.34); // rounded to the centimetre

    OpeningSketch narrow;
    const Uuid shortWall = narrow.wall({0, 0}, {1.2, 0});
    const auto narrowed = addOpening(narrow.level, OpeningKind::window, {0.6, 0}, 0.1);
    ASSERT_TRUE(narrowed);
    EXPECT_DOUBLE_EQ(openingWithId(narrow.level, *narrowed).width, 1.09);
    EXPECT_EQ(openingWithId(narrow.level, *narrowed).wallID, shortWall);

    OpeningSketch tooLong; // its length overflows: an offset on it could not be saved
    tooLong.wall({-1e308, 0}, {1e308, 0});
    EXPECT_FALSE(addOpening(tooLong.level, OpeningKind::door, {0, 0}, 0.1));
    EXPECT_TRUE(tooLong.level.openings.empty());

    // The room is 0.49 - 0.1 = 0.39 m, below the smallest width, so the opening added for the fit
    // must be taken out again.
    OpeningSketch tooShort;
    tooShort.wall({0, 0}, {0.49, 0});
    EXPECT_FALSE(addOpening(tooShort.level, OpeningKind::roundWindow, {0.2, 0}, 0.1));
    EXPECT_TRUE(tooShort.level.openings.empty());
}

// The invisible wall and the fence lie nearer the position than either ordinary wall, so the door
// cases fail if the nearest wall is chosen before asking whether it takes the kind.
TEST(OpeningPlacement, AddingPicksTheNearestWallThatTakesTheKind) {
    OpeningSketch plan;
    const Uuid above = plan.wall({0, 0}, {6, 0});
    const Uuid below = plan.wall({0, 1}, {6, 1});
    plan.wall({0, 0.4}, {6, 0.4}, WallKind::invisible);
    const Uuid fence = plan.wall({0, 0.45}, {6, 0.45}, WallKind::fence, 1.5);

    const auto tie = addOpening(plan.level, OpeningKind::door, {3, 0.5}, 0.5);
    ASSERT_TRUE(tie);
    EXPECT_EQ(openingWithId(plan.level, *tie).wallID, above); // equal distances: the first listed

    // Now the lower wall is 0.4 m away and the upper one 0.6 m, outside the tolerance.
    const auto nearer = addOpening(plan.level, OpeningKind::door, {3, 0.6}, 0.5);
    ASSERT_TRUE(nearer);
    EXPECT_EQ(openingWithId(plan.level, *nearer).wallID, below);

    // The invisible wall is only 0.01 m away and the fence 0.04 m; the gate must pass over the
    // first and take the second.
    const auto gate = addOpening(plan.level, OpeningKind::gate, {3, 0.41}, 0.5);
    ASSERT_TRUE(gate);
    EXPECT_EQ(openingWithId(plan.level, *gate).wallID, fence);

    // The nearest wall is 1.1 m away, just out of reach. The NaN position after it must fail the
    // distance test and not match the first wall.
    EXPECT_FALSE(addOpening(plan.level, OpeningKind::door, {3, 2.1}, 1.0));
    EXPECT_FALSE(addOpening(plan.level, OpeningKind::door, {3, std::nan("")}, 1.0));
}

// The source spans 1.55 to 2.45. The fourth case blocks both neighbouring places with spans 3.0 to
// 4.0 and 0.3 to 1.1, so the first free centre is 4.0 + 0.1 + 0.45 = 4.55. In the last, a copy
// would need a centre of at least 1.35 to clear the other opening and at most 1.0 to clear the
// source, so none exists.
TEST(OpeningPlacement, DuplicateGoesBesideTheSourceThenToTheNearestFreePlace) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> others; // offset, width
        double wallLength;
        std::optional<double> copyOffset;
    };
    const Case cases[] = {
        {"after it, 0.2 m away", {}, 6, 3.1},
        {"before it when after is taken", {{3.5, 1.0}}, 6, 0.9},
        {"before it when after is off the wall", {}, 3.5, 0.9},
        {"the nearest grid place clear of both", {{3.5, 1.0}, {0.7, 0.8}}, 6, 4.55},
        {"nowhere on a full wall", {{0.5, 0.6}}, 2.3, std::nullopt},
    };
    for (const Case& c : cases) {
        OpeningSketch plan;
        const Uuid wall = plan.wall({0, 0}, {c.wallLength, 0});
        const Uuid door = plan.opening(wall, 2, 0.9, OpeningKind::door);
        // The door is the first opening added, hence index 0. Setting a flag away from its default
        // shows that the copy takes over more than the sizes.
        plan.level.openings[0].flipped = true;
        for (const auto& [offset, width] : c.others)
            plan.opening(wall, offset, width);
        plan.opening(plan.wall({0, 1}, {6, 1}), 3.1, 1.0); // another wall's openings leave this one free
        const std::size_t before = plan.level.openings.size();

        const auto copy = duplicateOpening(plan.level, door);
        ASSERT_EQ(copy.has_value(), c.copyOffset.has_value()) << c.what;
        if (!copy) {
            EXPECT_EQ(plan.level.openings.size(), before) << c.what;
            continue;
        }
        ASSERT_EQ(plan.level.openings.size(), before + 1);
        const Opening& made = plan.level.openings.back();
        EXPECT_EQ(made.id, *copy);
        EXPECT_NE(made.id, door);
        EXPECT_NEAR(made.offset, *c.copyOffset, 1e-9) << c.what;
        // Builds the expected copy from the source with only id and offset replaced, so any other
        // field that differs fails the comparison.
        Opening expected = openingWithId(plan.level, door);
        expected.id = made.id;
        expected.offset = made.offset;
        EXPECT_EQ(made, expected) << c.what;
    }
    OpeningSketch empty;
    EXPECT_FALSE(duplicateOpening(empty.level, Uuid::random()));
}

// The width of 0.83 m puts the grid places on half centimetres, the first at 0.465, so rounding
// shifts them. Six copies of one source use up both places beside it and go on to the grid, where
// the rounded offsets must still keep margins and clearance.
TEST(OpeningPlacement, GridPlacesKeepTheirDistanceFromEveryOpening) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {10, 0});
    const Uuid source = plan.opening(wall, 5, 0.83, OpeningKind::door);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(duplicateOpening(plan.level, source));
    for (const Opening& a : plan.level.openings) {
        EXPECT_GE(a.offset - a.width / 2, 0.05 - 1e-9);
        EXPECT_LE(a.offset + a.width / 2, 10 - 0.05 + 1e-9);
        EXPECT_DOUBLE_EQ(a.offset, std::round(a.offset * 100) / 100);
        for (const Opening& b : plan.level.openings) {
            if (&a == &b) continue;
            // All the openings have the same width, so their edges are at least 0.1 m apart
            // exactly when their centres are at least a width plus 0.1 m apart.
            EXPECT_GE(std::abs(a.offset - b.offset), a.width + 0.1 - 1e-9);
        }
    }
}

// The moves run in sequence on the same door, each starting from where the last one left it, so
// their order matters.
TEST(OpeningPlacement, MovingSlidesAlongTheWallOrJumpsToAnotherNearby) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {6, 0});
    const Uuid fence = plan.wall({0, 2}, {6, 2}, WallKind::fence, 1.5);
    plan.wall({0, -2}, {6, -2}, WallKind::invisible);
    const Uuid shortWall = plan.wall({10, 0}, {10, 0.45});
    const Uuid door = plan.opening(wall, 2, 0.9, OpeningKind::door);
    // The lambda returns a copy, so a result kept in a variable is a true snapshot that later
    // moves don't alter.
    const auto placed = [&] { return openingWithId(plan.level, door); };

    moveOpening(plan.level, door, {3.456, 0.1}, 0.3);
    EXPECT_EQ(placed().wallID, wall);
    EXPECT_DOUBLE_EQ(placed().offset, 3.46);

    // Half of 0.9 m plus the margin is 0.5, the nearest to the start that the door's centre can
    // be.
    moveOpening(plan.level, door, {0.1, 0.2}, 0.3);
    EXPECT_DOUBLE_EQ(placed().offset, 0.5); // pulled back within the wall

    // The position is 1.9 m from the door's own wall, so another wall is sought; the invisible one
    // is turned down and the door slides to x = 4 on its own wall.
    moveOpening(plan.level, door, {4, -1.9}, 0.3); // near an invisible wall only
    EXPECT_EQ(placed().wallID, wall);
    EXPECT_DOUBLE_EQ(placed().offset, 4);

    moveOpening(plan.level, door, {5, 1.8}, 0.3); // a door may be carried onto a fence
    EXPECT_EQ(placed().wallID, fence);
    EXPECT_DOUBLE_EQ(placed().offset, 5);

    const Opening before = placed();
    // The 0.45 m wall leaves 0.35 m of room. The door is assigned to it before the fit refuses, so
    // equality with the snapshot proves that the wall id was restored along with the offset.
    moveOpening(plan.level, door, {10.1, 0.2}, 0.3); // a wall too short for it
    EXPECT_EQ(placed(), before);
    EXPECT_NE(placed().wallID, shortWall);

    moveOpening(plan.level, Uuid::random(), {1, 0}, 0.3);
    EXPECT_EQ(placed(), before);
}

TEST(OpeningPlacement, SizeChangesAreClampedAndRefitted) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {3, 0});
    const Uuid window = plan.opening(wall, 1.5, 1.0);
    const auto placed = [&] { return openingWithId(plan.level, window); };

    // One call pushes the width below its limit, the height above it and the sill below zero, so
    // all three are clamped together.
    updateOpeningSizes(plan.level, window, 0.1, 5.0, -1.0);
    EXPECT_DOUBLE_EQ(placed().width, 0.4);
    EXPECT_DOUBLE_EQ(placed().height, 3.0);
    EXPECT_DOUBLE_EQ(placed().sill, 0);

    updateOpeningSizes(plan.level, window, 10.0, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(placed().width, 2.9); // setSize's 6 m, then narrowed to the wall
    EXPECT_DOUBLE_EQ(placed().height, 3.0);

    // A direct change doesn't pass through setSize, so the floors applied after it are what raise
    // these values. The offset of 0 is then pulled to 0.05 + 0.2 = 0.25, using the raised width.
    updateOpening(plan.level, window, [](Opening& opening) {
        opening.width = 0.2;
        opening.height = 0.1;
        opening.sill = -0.5;
        opening.offset = 0;
    });
    EXPECT_DOUBLE_EQ(placed().width, 0.4);
    EXPECT_DOUBLE_EQ(placed().height, 0.3);
    EXPECT_DOUBLE_EQ(placed().sill, 0);
    EXPECT_DOUBLE_EQ(placed().offset, 0.25);

    // Three changes that must be undone, each for its own reason: an infinite sill, which the fit
    // doesn't look at, an offset that is not a number, and a wall id that names no wall.
    const Opening fitted = placed();
    updateOpening(plan.level, window,
                  [](Opening& opening) { opening.sill = std::numeric_limits<double>::infinity(); });
    EXPECT_EQ(placed(), fitted);
    updateOpening(plan.level, window, [](Opening& opening) { opening.offset = std::nan(""); });
    EXPECT_EQ(placed(), fitted);
    updateOpening(plan.level, window, [](Opening& opening) { opening.wallID = Uuid::random(); });
    EXPECT_EQ(placed(), fitted);
}

// The sketch puts a 0.6 m opening on a wall with 0.35 m of room, a state the fit would not
// produce. Asking for 0.5 m still doesn't fit, so the new height and sill are dropped with the
// width.
TEST(OpeningPlacement, AnOpeningOnAWallTooShortKeepsItsSizes) {
    OpeningSketch plan;
    const Uuid window = plan.opening(plan.wall({0, 0}, {0.45, 0}), 0.2, 0.6);
    const Opening before = openingWithId(plan.level, window);
    updateOpeningSizes(plan.level, window, 0.5, 1.0, 0.5);
    EXPECT_EQ(openingWithId(plan.level, window), before);
}

// The openings span 1.5 to 2.5 and 3.5 to 4.5, leaving a metre between them for the tie at x = 3.
// The two 10 m wide ones would cover that gap, but one has no wall and the other a wall without
// length, so neither has ends to measure to.
TEST(OpeningPlacement, HitTestTakesTheNearestOpeningFirstOfEquals) {
    OpeningSketch plan;
    const Uuid wall = plan.wall({0, 0}, {10, 0});
    const Uuid left = plan.opening(wall, 2, 1.0);
    const Uuid right = plan.opening(wall, 4, 1.0);
    plan.opening(Uuid::random(), 3, 10.0); // no wall: never hit
    plan.opening(plan.wall({3, 3}, {3, 3}), 0, 10.0);

    const auto hit = [&](Vec2 p, double tolerance) -> std::optional<Uuid> {
        const auto found = openingAt(plan.level, p, tolerance);
        if (!found) return std::nullopt;
        return found->id;
    };
    EXPECT_EQ(hit({2.2, 0.1}, 0.2), left);
    EXPECT_EQ(hit({3.45, 0}, 0.1), right);
    EXPECT_EQ(hit({3, 0}, 0.5), left); // both 0.5 m away: the first listed
    EXPECT_EQ(hit({3, 0}, 0.4), std::nullopt);
    EXPECT_EQ(hit({2.5, 0.3}, 0.3), left); // a distance equal to the tolerance is within it
}

} // namespace
} // namespace tavrelo
