/*
 * Checks initFromScan by handing it walls and openings of known size and comparing the level it
 * returns with the plan they came from. A Device turns and shifts plan positions into what a
 * scanner would record, so the tests that use one need the turn and the shift taken out again.
 * scannedRing leads in, from corners to walls, and positions leads out, from the level's points to
 * a plain list. Other tests give raw coordinates just inside or outside a limit, such as the weld
 * radius or the gap reach, so a change to those constants means working out the expected numbers
 * again.
 */
#include "geometry/OpeningPlacement.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/RoomScan.hpp"
#include "geometry/testing/OpeningSketch.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace tavrelo {
namespace {

using testing::expectNear;
using testing::graphProblems;

// Where a device facing another way, standing elsewhere, would measure a plan position.
struct Device {
    double degrees = 0;
    Vec2 origin;
    // The turn is about the plan's origin and comes before the shift, so origin is added as it
    // stands, not turned.
    Vec2 operator()(Vec2 p) const { return rotated(p, degrees) + origin; }
};

// The corners are given without repeating the first: the modulo closes the ring, so with 4 corners
// the last wall runs from corner 3 to corner 0. Neighbouring walls share exactly the same end,
// which leaves no gap to weld.
std::vector<ScannedWall> scannedRing(const Device& device, const std::vector<Vec2>& corners,
                                     double height = 2.5) {
    std::vector<ScannedWall> walls;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        walls.push_back(
            ScannedWall::init(device(corners[i]), device(corners[(i + 1) % corners.size()]), height));
    }
    return walls;
}

// Keeps the order of the level's point list; the tests that compare the result unsorted rely on
// it.
std::vector<Vec2> positions(const Level& level) {
    std::vector<Vec2> result;
    for (const PlanPoint& point : level.points)
        result.push_back(point.position);
    return result;
}

// The comparison is exact on purpose: 4.35 * 100 falls just under 435, rounds to 435, and 435 /
// 100 is the same double as 4.35. A value one bit away fails.
bool onCentimetres(double v) {
    return v == std::round(v * 100) / 100;
}

TEST(RoomScan, ATurnedRectangleComesOutSquareAtTheOrigin) {
    const Device device{30, {12.5, -3.25}};
    const Level level =
        initFromScan(scannedRing(device, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 2.43), {}, "Salon");

    EXPECT_EQ(level.name, "Salon");
    // Either 4 m wall may count as the longest, to the last bit: the plan may come out turned half a turn.
    std::vector<Vec2> corners = positions(level);
    // Sorting by x, then y, makes the check independent of the corner the point list starts from.
    std::sort(corners.begin(), corners.end(), [](Vec2 a, Vec2 b) {
        return std::pair{a.x, a.y} < std::pair{b.x, b.y};
    });
    EXPECT_EQ(corners, (std::vector<Vec2>{{0, 0}, {0, 3}, {4, 0}, {4, 3}}));
    ASSERT_EQ(level.walls.size(), 4u);
    for (const Wall& wall : level.walls) {
        EXPECT_EQ(wall.kind, WallKind::bearing);
        EXPECT_DOUBLE_EQ(wall.thickness, 0.2);
        EXPECT_DOUBLE_EQ(wall.height, 2.43);
    }
    EXPECT_DOUBLE_EQ(level.ceilingHeight, 2.43);
    const auto found = rooms(level);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_DOUBLE_EQ(found[0].area, 12);
}

TEST(RoomScan, ARoughScanAtAnyAngleIsWeldedSquaredAndRounded) {
    // An L-shaped flat measured with ends that miss each other by a few centimetres.
    const std::vector<Vec2> corners{{0, 0}, {7, 0}, {7, 4}, {3, 4}, {3, 6}, {0, 6}};
    // One end at a corner is moved by plus the jitter and the other by minus it, so they lie twice
    // its length apart, at most about 0.117 m for {0.03, 0.05}. That is within the 0.3 m weld
    // radius, and their mean is the true corner. The longest wall still tilts by 0.01 m over 7.01
    // m, which is left for the squaring to remove.
    const Vec2 jitter[] = {{0.04, -0.03},  {-0.05, 0.02}, {0.03, 0.05},
                           {-0.02, -0.04}, {0.05, 0.01},  {-0.03, 0.04}};
    for (const double degrees : {0.0, 17.0, 90.0, 137.5, -73.2, 200.0}) {
        const Device device{degrees, {-4.2, 8.9}};
        std::vector<ScannedWall> walls;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::size_t next = (i + 1) % corners.size();
            walls.push_back(
                ScannedWall::init(device(corners[i] + jitter[i]), device(corners[next] - jitter[next]), 2.5));
        }
        const Level level = initFromScan(walls, {}, "Appartement");

        EXPECT_TRUE(graphProblems(level).empty()) << degrees;
        ASSERT_EQ(level.points.size(), 6u) << degrees;
        ASSERT_EQ(level.walls.size(), 6u) << degrees;
        double minX = 1e9, minY = 1e9;
        for (const PlanPoint& point : level.points) {
            EXPECT_TRUE(onCentimetres(point.position.x) && onCentimetres(point.position.y)) << degrees;
            minX = std::min(minX, point.position.x);
            minY = std::min(minY, point.position.y);
        }
        // The lowest x and the lowest y are found separately, as in lowestCorner, so they may
        // belong to different points.
        EXPECT_EQ(minX, 0) << degrees;
        EXPECT_EQ(minY, 0) << degrees;
        for (const Wall& wall : level.walls) {
            const auto [a, b] = *wallEnds(level, wall);
            // Exact equality holds because squaring gives both ends the same coordinate before
            // rounding.
            EXPECT_TRUE(a.x == b.x || a.y == b.y) << degrees << ": a slanted wall";
        }
        const auto found = rooms(level);
        ASSERT_EQ(found.size(), 1u) << degrees;
        // The L is 7 × 4 plus 3 × 2, so 34 m².
        EXPECT_NEAR(found[0].area, 34, 0.6) << degrees;
    }
}

TEST(RoomScan, NearEndsWeldAtTheirMeanAndFartherOnesMeetAcrossTheGap) {
    const Level welded = initFromScan(
        {ScannedWall::init({0, 0}, {3.95, 0}, 2.5), ScannedWall::init({4.05, 0}, {4, 3}, 2.5)}, {}, "Coin");
    EXPECT_EQ(positions(welded), (std::vector<Vec2>{{0, 0}, {4, 0}, {4, 3}}));
    EXPECT_EQ(welded.walls.size(), 2u);

    // 0.35 m apart: not welded; the open ends meet where the walls cross, not halfway.
    const Level extended = initFromScan(
        {ScannedWall::init({0, 0}, {4, 0}, 2.5), ScannedWall::init({4.35, 0}, {4.35, 3}, 2.5)}, {}, "Coin");
    // The crossing is 1.0875 times the first wall's 4 m from its far end, so x is 4.35; halfway
    // would have given 4.175.
    EXPECT_EQ(positions(extended), (std::vector<Vec2>{{0, 0}, {4.35, 0}, {4.35, 3}}));
}

TEST(RoomScan, OpenEndsCloseWithinReach) {
    struct Case {
        const char* what;
        ScannedWall first, second;
        // In point list order: the joined end keeps the place of the first wall's end and the
        // other's place drops out. The crossing therefore comes first in the first case, while the
        // halfway point comes second in the next.
        std::vector<Vec2> points;
        std::size_t walls;
    };
    // In the first case the open ends are about 1.41 m apart, within the 1.5 m reach, and the
    // crossing at the origin is 1 m from each, within the 2 m extension.
    const Case cases[] = {
        {"an open corner grows to the crossing",
         ScannedWall::init({1, 0}, {4, 0}, 2.5),
         ScannedWall::init({0, 1}, {0, 3}, 2.5),
         {{0, 0}, {4, 0}, {0, 3}},
         2},
        {"parallel ends meet halfway",
         ScannedWall::init({0, 0}, {4, 0}, 2.5),
         ScannedWall::init({5, 0}, {9, 0}, 2.5),
         {{0, 0}, {4.5, 0}, {9, 0}},
         2},
        {"ends 1.6 m apart stay open",
         ScannedWall::init({0, 0}, {4, 0}, 2.5),
         ScannedWall::init({5.6, 0}, {9, 0}, 2.5),
         {{0, 0}, {4, 0}, {5.6, 0}, {9, 0}},
         2},
    };
    for (const Case& c : cases) {
        const Level level = initFromScan({c.first, c.second}, {}, "Pièce");
        EXPECT_EQ(positions(level), c.points) << c.what;
        EXPECT_EQ(level.walls.size(), c.walls) << c.what;
        EXPECT_TRUE(graphProblems(level).empty()) << c.what;
    }
}

TEST(RoomScan, ScrapsAndBadNumbersAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The door lies right on the 0.19 m scrap, yet with no wall kept the level is returned before
    // openings are looked at.
    const std::vector<ScannedOpening> door{ScannedOpening::init({0.05, 0}, 0.9, 2, 0, true)};
    const Level scraps =
        initFromScan({ScannedWall::init({0, 0}, {0.19, 0}, 2.5), ScannedWall::init({0, 0}, {nan, 4}, 2.5),
                      ScannedWall::init({0, 0}, {infinity, 0}, 2.5), ScannedWall::init({0, 0}, {0, 4}, nan)},
                     door, "Vide");
    EXPECT_EQ(scraps.name, "Vide");
    EXPECT_TRUE(scraps.points.empty());
    EXPECT_TRUE(scraps.walls.empty());
    EXPECT_TRUE(scraps.openings.empty());
    EXPECT_DOUBLE_EQ(scraps.ceilingHeight, 2.5);

    // A wall of 0.2 m is no scrap: its height counts.
    const ScannedWall wall = ScannedWall::init({0, 0}, {5, 0}, 2.5);
    // Both ends of the 0.2 m wall weld into one cluster, so it adds no wall to the plan, but the
    // median is taken over the kept walls. Of the sorted heights 2.5 and 3, index 2 / 2 = 1 picks
    // 3.
    EXPECT_DOUBLE_EQ(initFromScan({wall, ScannedWall::init({0, 3}, {0.2, 3}, 3)}, {}, "Bout").ceilingHeight,
                     3);
    EXPECT_DOUBLE_EQ(initFromScan({wall, ScannedWall::init({0, 3}, {0.19, 3}, 3)}, {}, "Bout").ceilingHeight,
                     2.5);
}

TEST(RoomScan, TheCeilingIsTheMedianWallHeightWithinBounds) {
    struct Case {
        std::vector<double> heights;
        double ceiling;
    };
    // An even count takes the upper of the two middle heights, not their mean: 2.4 and 2.6 give
    // 2.6. The last two cases are clamped to 2 and 5.
    const Case cases[] = {{{3.1, 2.4, 2.6}, 2.6}, {{2.4, 2.6}, 2.6}, {{2.456}, 2.46}, {{1.2}, 2}, {{6}, 5}};
    for (const Case& c : cases) {
        std::vector<ScannedWall> walls;
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            // Walls 2 m apart are beyond both the weld radius and the gap reach, so they stay
            // separate.
            const double y = 2.0 * static_cast<double>(i);
            walls.push_back(ScannedWall::init({0, y}, {5, y}, c.heights[i]));
        }
        const Level level = initFromScan(walls, {}, "Étage");
        EXPECT_DOUBLE_EQ(level.ceilingHeight, c.ceiling) << c.heights.size();
        for (const Wall& wall : level.walls)
            EXPECT_DOUBLE_EQ(wall.height, c.ceiling);
    }
}

TEST(RoomScan, OpeningsTakeTheirScannedSizesOnTheWallUnderThem) {
    const Device device{-41, {3, 3}};
    const std::vector<Vec2> corners{{0, 0}, {5, 0}, {5, 4}, {0, 4}};
    const std::vector<ScannedOpening> openings{
        ScannedOpening::init(device({2.5, 0.1}), 1.004, 1.137, 0.953, false),
        ScannedOpening::init(device({5, 2}), 0.9, 2.1, 0.4, true),    // doors stand on the floor
        ScannedOpening::init(device({2, 4}), 0.8, 1.0, -0.2, false),  // a sill below the floor
        ScannedOpening::init(device({1.2, 0}), 6.0, 1.0, 1.0, false), // wider than its wall
        ScannedOpening::init(device({1, 3}), 0.8, 2.0, 0, true),      // no wall within 0.5 m
        ScannedOpening::init(device({3.5, 4}), std::nan(""), 1.0, 1.0, false),
    };
    const Level level = initFromScan(scannedRing(device, corners), openings, "Chambre");
    ASSERT_EQ(level.openings.size(), 5u);

    struct Expected {
        // The place in level.openings, not in the scan: the opening with no wall near it takes no
        // place, so the one with the unreadable width is at 4.
        std::size_t index;
        OpeningKind kind;
        double width, height, sill;
        Vec2 centre;
    };
    const Expected expected[] = {
        {0, OpeningKind::window, 1.0, 1.14, 0.95, {2.5, 0}},
        {1, OpeningKind::door, 0.9, 2.1, 0, {5, 2}},
        {2, OpeningKind::window, 0.8, 1.0, 0, {2, 4}},
        {3, OpeningKind::window, 1.2, 1.25, 0.9, {1.2, 0}}, // the default window, where it was added
    };
    for (const Expected& e : expected) {
        const Opening& opening = level.openings[e.index];
        EXPECT_EQ(opening.kind, e.kind) << e.index;
        EXPECT_DOUBLE_EQ(opening.width, e.width) << e.index;
        EXPECT_DOUBLE_EQ(opening.height, e.height) << e.index;
        EXPECT_DOUBLE_EQ(opening.sill, e.sill) << e.index;
        expectNear(*openingCentre(level, opening), e.centre, 0.011); // the plan is rounded to the centimetre
    }
    EXPECT_DOUBLE_EQ(level.openings[4].width, 1.2); // an unreadable width keeps the default size
}

} // namespace
} // namespace tavrelo
