#include <gtest/gtest.h>

#include "catalog/Materials.hpp"
#include "scene/PieceCount.hpp"
#include "scene/TestFixtures.hpp"
#include "scene/TestSolids.hpp"
#include "scene/WallSolids.hpp"

namespace tavrelo::SceneBuilder {
namespace {

using testing::addWall;
using testing::box;
using testing::boxesOf;
using testing::boxLevel;
using testing::expectBoxes;
using testing::Extent;
using testing::extentOf;

// The eleven solids of a wall, by their place in the result.
enum Part {
    body,
    cap,
    leaf,
    glass,
    post,
    gateLeaf,
    lightStone,
    shutter,
    darkStone,
    panel,
    frame,
    partsPerWall
};

const Solid& part(const std::vector<Solid>& solids, std::size_t wall, Part p) {
    return solids[wall * partsPerWall + p];
}

std::vector<Solid> build(const Level& level, double base = 0, std::optional<double> cut = std::nullopt,
                         bool levelAbove = false, double extra = 0,
                         const SceneOptions& options = SceneOptions{},
                         const std::optional<RoofShape>& roof = std::nullopt) {
    return walls(level, cut, options, levelAbove, roof, base, extra);
}

Opening& addOpening(Level& level, const Wall& wall, OpeningKind kind, double offset, double width,
                    double height, double sill) {
    level.openings.push_back(Opening::init(Uuid::random(), wall.id, kind, offset));
    Opening& opening = level.openings.back();
    opening.width = width;
    opening.height = height;
    opening.sill = sill;
    return opening;
}

// The quoins of one end of a 2.5 m front wall along x (outside towards −z): eight courses, long stones first,
// 3 cm out of the outer face and 1 cm short of the inner one.
std::vector<Extent> quoinCourses(bool atStart, double length) {
    std::vector<Extent> courses;
    for (int j = 0; j < 8; ++j) {
        const double y = 0.32 * j;
        const double stone = j % 2 == 0 ? 0.52 : 0.28;
        const double top = std::min(2.5, y + 0.305);
        courses.push_back(atStart ? box(-0.13, stone, y, top, -0.13, 0.09)
                                  : box(length - stone, length + 0.13, y, top, -0.13, 0.09));
    }
    return courses;
}

TEST(WallSolids, ABearingFacadeWithOneDoor) {
    Level level = boxLevel(0, 0, 6, 5);
    addOpening(level, level.walls[0], OpeningKind::door, 3, 0.9, 2.1, 0);
    const auto solids = build(level);
    ASSERT_EQ(solids.size(), 4u * partsPerWall);

    // The body: the wall up to the door, the wall over it, the wall after it, then the buried foot.
    expectBoxes(part(solids, 0, body),
                {box(-0.1, 2.55, 0, 2.5, -0.1, 0.1), box(2.55, 3.45, 2.1, 2.5, -0.1, 0.1),
                 box(3.45, 6.1, 0, 2.5, -0.1, 0.1), box(-0.1, 6.1, -0.25, 0, -0.1, 0.1)});
    expectBoxes(part(solids, 0, leaf), {box(2.55, 3.45, 0, 2.1, -0.02, 0.02)});
    const double q = (2.1 - 0.4) / 3;
    expectBoxes(part(solids, 0, panel), {box(2.64, 3.36, 0.1, 0.1 + q, -0.0375, 0.0375),
                                         box(2.64, 3.36, 0.2 + q, 0.2 + 2 * q, -0.0375, 0.0375),
                                         box(2.64, 3.36, 0.3 + 2 * q, 0.3 + 3 * q, -0.0375, 0.0375)});
    // Doorstep, surrounds and lintel: the wall's top is too close above the door for an arch.
    expectBoxes(part(solids, 0, lightStone),
                {box(2.49, 3.51, 0, 0.04, -0.18, 0.18), box(2.41, 2.55, 0.04, 2.1, -0.135, 0.135),
                 box(3.45, 3.59, 0.04, 2.1, -0.135, 0.135), box(2.37, 3.63, 2.1, 2.26, -0.145, 0.145)});
    // The keystone, then the quoins at both corners.
    std::vector<Extent> dark{box(2.91, 3.09, 2.08, 2.3, -0.165, 0.165)};
    for (const Extent& course : quoinCourses(true, 6)) dark.push_back(course);
    for (const Extent& course : quoinCourses(false, 6)) dark.push_back(course);
    expectBoxes(part(solids, 0, darkStone), dark);
    for (const Part p : {cap, glass, post, gateLeaf, shutter, frame})
        EXPECT_TRUE(part(solids, 0, p).isEmpty()) << p;

    EXPECT_EQ(part(solids, 0, body).color, RGB::fromBytes(239, 221, 184));
    EXPECT_EQ(part(solids, 0, glass).opacity, 0.35);
    EXPECT_EQ(part(solids, 0, shutter).color, RGB::fromBytes(143, 175, 208));
    // The other walls are whole, with their quoins.
    EXPECT_EQ(boxesOf(part(solids, 1, body)).size(), 2u);
    EXPECT_EQ(boxesOf(part(solids, 1, darkStone)).size(), 16u);
}

// Corner stones dress the facades: seen from a room, no stone stands out of the wall it belongs to. Every
// corner of each rectangle gets quoins from both of its walls.
TEST(WallSolids, QuoinsStayBehindTheInnerFacesOfTheRooms) {
    struct Case {
        double x0, y0, x1, y1, thickness;
    };
    for (const Case& c : {Case{0, 0, 6, 5, 0.2}, Case{-3, 2, 9, 4, 0.35}, Case{0, 0, 12, 9, 0.12}}) {
        Level level = testing::emptyLevel();
        testing::addLoop(level, testing::rectangle(c.x0, c.y0, c.x1, c.y1), WallKind::bearing, c.thickness);
        const auto solids = build(level);
        ASSERT_EQ(solids.size(), 4u * partsPerWall);
        const double inside = c.thickness / 2;
        for (std::size_t wall = 0; wall < 4; ++wall) {
            const Solid& stones = part(solids, wall, darkStone);
            ASSERT_EQ(boxesOf(stones).size(), 16u) << wall;
            const Extent extent = extentOf(stones);
            // Still 3 cm out of the facade and past the corners.
            EXPECT_NEAR(std::min(extent.min.x - c.x0, extent.min.z - c.y0), -inside - 0.03, 1e-9) << wall;
            EXPECT_NEAR(std::max(extent.max.x - c.x1, extent.max.z - c.y1), inside + 0.03, 1e-9) << wall;
            for (const Vec3& p : stones.positions) {
                const bool inRoom = p.x > c.x0 + inside + 1e-9 && p.x < c.x1 - inside - 1e-9 &&
                                    p.z > c.y0 + inside + 1e-9 && p.z < c.y1 - inside - 1e-9;
                ASSERT_FALSE(inRoom) << "wall " << wall << ": a stone reaches (" << p.x << ", " << p.z
                                     << ") inside the room";
            }
        }
    }
}

TEST(WallSolids, WallsThatAreNotDrawn) {
    Level level = testing::emptyLevel();
    addWall(level, {0, 0}, {4, 0}, WallKind::invisible);
    addWall(level, {0, 0}, {0.0005, 0}, WallKind::bearing);
    Wall& orphan = addWall(level, {0, 1}, {4, 1}, WallKind::bearing);
    orphan.end = Uuid::random();
    EXPECT_TRUE(build(level).empty());
}

TEST(WallSolids, APartitionUpstairsIsOneBoxAndTheGroundFloorAddsTheFoot) {
    Level level = testing::emptyLevel();
    addWall(level, {0, 0}, {0, 4}, WallKind::partition, 0.1, 2.6);
    const auto upstairs = build(level, 2.7);
    ASSERT_EQ(upstairs.size(), 11u);
    expectBoxes(upstairs[body], {box(-0.05, 0.05, 2.7, 5.2, -0.05, 4.05)});
    for (std::size_t i = 1; i < 11; ++i) EXPECT_TRUE(upstairs[i].isEmpty()) << i;
    const auto ground = build(level, 0);
    expectBoxes(ground[body],
                {box(-0.05, 0.05, 0, 2.5, -0.05, 4.05), box(-0.05, 0.05, -0.25, 0, -0.05, 4.05)});
}

TEST(WallSolids, HeightsOfTheWallKinds) {
    struct Case {
        WallKind kind;
        double wallHeight, ceiling, extra;
        std::optional<double> cut;
        double expectedTop;
    };
    const std::vector<Case> cases{
        {WallKind::low, 2, 2.5, 0.2, std::nullopt, 1},
        {WallKind::hedge, 1.8, 1.5, 0.2, std::nullopt, 1.8},
        {WallKind::partition, 3, 2.5, 0, std::nullopt, 2.5},
        {WallKind::partition, 3, 2.5, 0.2, std::nullopt, 2.7}, // below the current storey: through the slab
        {WallKind::partition, 2, 2.5, 0.2, std::nullopt, 2},   // not full height: stays
        {WallKind::partition, 3, 2.5, 0.2, 1.2, 1.2},
        {WallKind::bearing, 2.5, 2.5, 0, 1.2, 1.2},
        {WallKind::garden, 1, 2.5, 0, 1.2, 1},
    };
    for (const Case& c : cases) {
        Level level = testing::emptyLevel(c.ceiling);
        addWall(level, {0, 0}, {4, 0}, c.kind, 0.2, c.wallHeight);
        const auto solids = build(level, 3, c.cut, false, c.extra);
        EXPECT_NEAR(extentOf(solids[body]).max.y - 3, c.expectedTop, 1e-12) << rawValue(c.kind);
    }
}

TEST(WallSolids, ACutWallGetsADarkCapButAGardenWallDoesNot) {
    Level level = boxLevel(0, 0, 6, 5);
    addWall(level, {0, -3}, {6, -3}, WallKind::garden, 0.2, 1);
    const auto solids = build(level, 0, 1.2);
    expectBoxes(part(solids, 0, cap), {box(-0.1, 6.1, 1.2, 1.22, -0.1, 0.1)});
    EXPECT_EQ(part(solids, 0, cap).color, RGB::fromBytes(57, 62, 74));
    EXPECT_TRUE(part(solids, 4, cap).isEmpty());
    EXPECT_NEAR(extentOf(part(solids, 4, body)).min.y, 0, 1e-12); // no foot for garden walls
}

TEST(WallSolids, RoomsWithTheirOwnHeightRaiseThePartitionBetweenThem) {
    Level level = testing::emptyLevel();
    testing::addLoop(level, {{0, 0}, {3, 0}, {6, 0}, {6, 5}, {3, 5}, {0, 5}}, WallKind::bearing, 0.2);
    level.walls.push_back(
        Wall::init(Uuid::random(), level.points[1].id, level.points[4].id, 0.1, 2.5, WallKind::partition));
    RoomLabel tall = RoomLabel::init(Uuid::random(), "Séjour", {1.5, 2.5});
    tall.height = 3.2;
    level.labels.push_back(tall);
    level.labels.push_back(RoomLabel::init(Uuid::random(), "Cuisine", {4.5, 2.5}));
    const std::size_t partition = 6;
    EXPECT_NEAR(extentOf(part(build(level, 2.7), partition, body)).max.y, 2.7 + 3.2, 1e-12);
    EXPECT_NEAR(extentOf(part(build(level, 2.7, std::nullopt, true), partition, body)).max.y, 2.7 + 2.5,
                1e-12);
    // The wall on the kitchen's side only keeps the storey's height.
    EXPECT_NEAR(extentOf(part(build(level, 2.7), 2, body)).max.y, 2.7 + 2.5, 1e-12);
}

TEST(WallSolids, OverlappingOpeningsBothCutAndTheWallResumesAfterTheLastPlaced) {
    Level level = testing::emptyLevel();
    const Wall& wall = addWall(level, {0, 0}, {5, 0}, WallKind::partition, 0.1, 2.5);
    addOpening(level, wall, OpeningKind::passage, 1.2, 0.4, 2, 0);
    addOpening(level, wall, OpeningKind::passage, 1, 2, 2, 0); // sorted first: its start lies before the wall
    const auto solids = build(level, 2.7);
    // The wall up to the first hole, over each hole its lintel, and the wall resumes at 1.4, inside the
    // first.
    expectBoxes(solids[body], {box(-0.05, 0, 2.7, 5.2, -0.05, 0.05), box(0, 2, 4.7, 5.2, -0.05, 0.05),
                               box(1, 1.4, 4.7, 5.2, -0.05, 0.05), box(1.4, 5.05, 2.7, 5.2, -0.05, 0.05)});
    // An opening starting at the wall's extended start leaves no piece before it.
    level.openings[1].offset = 0.95;
    EXPECT_NEAR(boxesOf(build(level, 2.7)[body]).front().min.x, -0.05, 1e-12);
    EXPECT_NEAR(boxesOf(build(level, 2.7)[body]).front().max.x, 1.95, 1e-12);
}

TEST(WallSolids, WireFencesArePostsAndSeeThroughMesh) {
    Level level = testing::emptyLevel();
    const Wall& fence = addWall(level, {0, 0}, {10, 0}, WallKind::wireFence, 0.05, 1.5);
    const auto solids = build(level);
    EXPECT_EQ(solids[body].opacity, 0.32);
    const auto posts = boxesOf(solids[post]);
    ASSERT_EQ(posts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(posts[i].near(box(2.5 * i - 0.04, 2.5 * i + 0.04, 0, 1.55, -0.04, 0.04))) << i;
    }
    addOpening(level, fence, OpeningKind::wicket, 5.5, 1, 1.5, 0); // clears 4.9 to 6.1: the post at 5 goes
    const auto withGate = boxesOf(build(level)[post]);
    ASSERT_EQ(withGate.size(), 2u + 4u); // the wicket's own two posts come first
    EXPECT_NEAR(withGate[4].min.x, 7.5 - 0.04, 1e-12);
}

TEST(WallSolids, ASelectedWallShowsTheAccentAndAPaintedOneItsPaint) {
    Level level = boxLevel(0, 0, 6, 5);
    const Paint& paint = Materials::paints().at(2);
    level.walls[0].paint = paint.id;
    level.walls[1].paint = paint.id;
    level.walls[2].paint = "nothing-by-this-name";
    SceneOptions options;
    options.selectedWall = level.walls[0].id;
    const auto solids = build(level, 0, std::nullopt, false, 0, options);
    EXPECT_EQ(part(solids, 0, body).color, options.accent);
    EXPECT_EQ(part(solids, 0, darkStone).color, RGB::fromBytes(211, 198, 168));
    EXPECT_EQ(part(solids, 1, body).color, paint.color);
    EXPECT_EQ(part(solids, 2, body).color, RGB::fromBytes(239, 221, 184));
}

TEST(WallSolids, RoundAndArchedHolesAreCutInTwelveGlazedSlices) {
    for (const OpeningKind kind : {OpeningKind::roundWindow, OpeningKind::archedWindow}) {
        Level level = testing::emptyLevel();
        const Wall& wall = addWall(level, {0, 0}, {4, 0}, WallKind::bearing, 0.2, 2.5);
        addOpening(level, wall, kind, 2, 1.2, 0.8, 1.2);
        const auto solids = build(level, 2.7);
        const auto panes = boxesOf(solids[glass]);
        ASSERT_EQ(panes.size(), 12u) << rawValue(kind);
        EXPECT_EQ(boxesOf(solids[body]).size(), 2u + 24u);
        for (const Part p : {leaf, frame, lightStone, shutter}) EXPECT_TRUE(solids[p].isEmpty());
        // The middle slices reach nearly the full height, the outer ones much less (round) or full-height
        // sides under a rounded top (arched).
        const double middle = panes[6].max.y - panes[6].min.y;
        const double outer = panes[0].max.y - panes[0].min.y;
        EXPECT_GT(middle, 0.79);
        if (kind == OpeningKind::roundWindow) {
            const double q = (1.4 + 0.05 - 2) / 0.6;
            EXPECT_NEAR(outer, 0.8 * std::sqrt(1 - q * q), 1e-9);
        } else {
            EXPECT_NEAR(panes[0].min.y, 2.7 + 1.2, 1e-12);
            EXPECT_LT(outer, middle);
        }
    }
}

TEST(WallSolids, UnderAnAtticRoofWallsStopUnderTheRoofButGardenWallsKeepTheirHeight) {
    const RoofShape roof{0, 6, 0, 5, 3.7, {1, 0, 1, 0}, 0.3};
    Level level = boxLevel(0, 0, 6, 5);
    addWall(level, {-4, -4}, {10, -4}, WallKind::garden, 0.2, 1.8);
    const auto solids = build(level, 2.7, std::nullopt, false, 0, SceneOptions{}, roof);
    // The gable end (side 1) rises to the ridge, 3 cm under the roof measured on the wall's faces.
    EXPECT_NEAR(extentOf(part(solids, 1, body)).max.y, 3.7 + 2.5 - 0.03, 0.13);
    EXPECT_LT(extentOf(part(solids, 1, body)).max.y, 3.7 + 2.5 - 0.03 + 1e-9);
    // An eaves wall stops under the roof where it meets the outer face, 0.1 m outside the eaves line.
    EXPECT_NEAR(extentOf(part(solids, 0, body)).max.y, 3.7 - 0.1 - 0.03, 1e-9);
    EXPECT_TRUE(part(solids, 0, darkStone).isEmpty()); // no quoins under an attic roof
    expectBoxes(part(solids, 4, body), {box(-4.1, 10.1, 2.7, 4.5, -4.1, -3.9)});
}

TEST(WallSolids, AnAbsurdlyLongWireFenceKeepsABoundedNumberOfPosts) {
    Level level = testing::emptyLevel();
    addWall(level, {0, 0}, {20000, 0}, WallKind::wireFence, 0.05, 1.5);
    const auto posts = boxesOf(build(level)[post]);
    ASSERT_EQ(posts.size(), mostPieces + 1);
    EXPECT_NEAR(posts.front().min.x, -0.04, 1e-9);
    EXPECT_NEAR(posts.back().max.x, 20000.04, 1e-6);
}

} // namespace
} // namespace tavrelo::SceneBuilder
