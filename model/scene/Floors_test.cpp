/*
 * Checks the floor and slab builders by counting triangles and reading corner positions back out
 * of the finished solids. The floor tests detect the rooms of a small storey, hand one to
 * roomFloor and compare its top with what the holes should leave. Reading the top back depends on
 * the order in which roomFloor appends: the top first, then two quads for each side of the room.
 * The slab tests call lowerSlabs, which works out its rooms itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "catalog/Materials.hpp"
#include "core/Ring.hpp"
#include "geometry/PlanVectors.hpp"
#include "scene/Floors.hpp"
#include "scene/TestProjects.hpp"
#include "scene/TestSolids.hpp"

namespace tavrelo {
namespace {

using namespace testing;

const RGB defaultFloor = RGB::fromBytes(228, 217, 198);

// The top's quads, by row (their smaller z), each as its x span; the edge's quads come after them.
std::map<long, std::vector<std::pair<double, double>>> cellRuns(const Solid& solid, std::size_t edgeCount) {
    std::map<long, std::vector<std::pair<double, double>>> runs;
    // Four corners make a quad, and the last edgeCount * 2 quads are the slab's edge. The count is
    // right only for a top made of cells, since a triangulated top stores three corners a face. A
    // four-sided room with 15 runs holds 23 quads, 15 of them in the top.
    const std::size_t topQuads = solid.positions.size() / 4 - edgeCount * 2;
    for (std::size_t q = 0; q < topQuads; ++q) {
        const Vec3& a = solid.positions[q * 4];
        const Vec3& c = solid.positions[q * 4 + 2];
        // Row starts are sums of 0.1 m steps, so rounding absorbs the error they gather: a z of
        // about 0.5 becomes row 5.
        runs[std::lround(a.z * 10)].push_back({a.x, c.x});
    }
    return runs;
}

// The point must lie in one of the rooms, because the search result is dereferenced directly. The
// reference points into the given vector, which has to outlive it.
const Room& roomContaining(const std::vector<Room>& rooms, Vec2 point) {
    return *std::find_if(rooms.begin(), rooms.end(),
                         [&](const Room& r) { return ringContains(r.polygon, point); });
}

TEST(Floors, MaterialComesFromTheRoomsLabel) {
    const Level ground = twoStoreyHouse().levels[0];
    const auto found = rooms(ground);
    ASSERT_EQ(found.size(), 2u);
    // Picking each room by a point inside it keeps the test independent of the order in which
    // rooms are found.
    const Solid living = SceneBuilder::roomFloor(roomContaining(found, {1, 1}), ground, 0, {}, 0.2);
    EXPECT_EQ(living.color, Materials::findFloor("oak")->color);
    EXPECT_EQ(living.floor, "oak");
    const Solid kitchen = SceneBuilder::roomFloor(roomContaining(found, {5, 1}), ground, 0, {}, 0.2);
    EXPECT_EQ(kitchen.color, defaultFloor);
    EXPECT_FALSE(kitchen.floor);
    const Level upper = twoStoreyHouse().levels[1];
    const Solid unlabelled = SceneBuilder::roomFloor(rooms(upper).front(), upper, 2.7, {}, 0.2);
    EXPECT_EQ(unlabelled.color, defaultFloor);
    EXPECT_FALSE(unlabelled.floor);
    EXPECT_EQ(unlabelled.role, Solid::Role::floor);
    EXPECT_EQ(unlabelled.opacity, 1);
}

TEST(Floors, TopAtBaseFacingUpAndEdgeGoingDownByTheThickness) {
    const Level upper = twoStoreyHouse().levels[1];
    const Room room = rooms(upper).front();
    const Solid floor = SceneBuilder::roomFloor(room, upper, 2.7, {}, 0.2);
    const std::size_t edges = room.polygon.size();
    ASSERT_EQ(floor.triangleCount(), (edges - 2) + edges * 2 * 2);
    // The top's corners come first, three to a triangle. Their height is compared exactly because
    // base is passed through unchanged, while the lower rim is the result of a subtraction and
    // needs a tolerance.
    for (std::size_t v = 0; v < (edges - 2) * 3; ++v) {
        EXPECT_EQ(floor.positions[v].y, 2.7);
        EXPECT_EQ(floor.normals[v], (Vec3{0, 1, 0}));
    }
    EXPECT_EQ(extentOf(floor).max.y, 2.7);
    EXPECT_NEAR(extentOf(floor).min.y, 2.5, 1e-12);
}

TEST(Floors, HolesSwitchTheTopToCellRunsOnlyWhenTheyTouchTheRoomsBox) {
    Level level = emptyLevel();
    drawChain(level, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    const Room room = rooms(level).front();
    const auto top = [&](const std::vector<std::vector<Vec2>>& holes) {
        return cellRuns(SceneBuilder::roomFloor(room, level, 0, holes, 0.2), 4);
    };
    // A hole far away leaves the top as two triangles.
    EXPECT_EQ(SceneBuilder::roomFloor(room, level, 0, {rectangle(3, 3, 4, 4)}, 0.2).triangleCount(), 2u + 16);

    // A hole across the upper half: rows 0 to 4 whole, rows 5 to 9 split around it.
    const auto split = top({rectangle(0.3, 0.5, 0.7, 1.5)});
    // A cell is floor or hole by its centre. Row 5 has its centre at z 0.55, inside the hole, and
    // the cells with centres from x 0.35 to 0.65 drop out, which leaves the runs 0 to 0.3 and 0.7
    // to 1.
    ASSERT_EQ(split.size(), 10u);
    for (const auto& [row, runs] : split) {
        ASSERT_EQ(runs.size(), row < 5 ? 1u : 2u) << row;
        EXPECT_NEAR(runs.front().first, 0, 1e-9);
        EXPECT_NEAR(runs.back().second, 1, 1e-9);
        if (row >= 5) {
            EXPECT_NEAR(runs[0].second, 0.3, 1e-9);
            EXPECT_NEAR(runs[1].first, 0.7, 1e-9);
        }
    }
    // A hole over the last two rows, one corner on the box's edge: those rows get no run.
    const auto cut = top({rectangle(-0.5, 0.8, 1, 1.5)});
    // The centres of rows 8 and 9, at 0.85 and 0.95, are covered over the full width. A row
    // without runs has no entry in the map, so the size falls to 8.
    EXPECT_EQ(cut.size(), 8u);
    EXPECT_FALSE(cut.contains(8));
    // A corner in the box that does not overlap the room still switches to cells, all of them floor.
    const auto touching = top({rectangle(1, 1, 2, 2)});
    EXPECT_EQ(touching.size(), 10u);
    for (const auto& [row, runs] : touching) EXPECT_EQ(runs.size(), 1u) << row;
}

TEST(Floors, RoomsTooLargeOrTooFarForCellsKeepTheirTopWhole) {
    // The first room would need 100 million cells, over the limit. The second needs only about
    // 3200, but at 1e16 adding 0.1 to a double changes nothing, so stepping along x would never
    // end.
    for (const auto& corners : {rectangle(0, 0, 1000, 1000), rectangle(1e16, 0, 1e16 + 8, 4)}) {
        Level level = emptyLevel();
        drawChain(level, {corners[0], corners[1], corners[2], corners[3], corners[0]}, 1e-3);
        const auto found = rooms(level);
        ASSERT_EQ(found.size(), 1u);
        // The hole starts at the room's own corner, so it counts as touching and only the cell
        // limit can keep the top whole.
        const std::vector<std::vector<Vec2>> hole{
            {corners[0], corners[0] + Vec2{1, 0}, corners[0] + Vec2{1, 1}}};
        EXPECT_EQ(SceneBuilder::roomFloor(found[0], level, 0, hole, 0.2).triangleCount(), 2u + 4 * 2 * 2);
    }
}

TEST(Floors, StairHolesAreTheFootprintsOfPiecesNamedStairs) {
    Level level = emptyLevel();
    level.furniture = {Furniture::init(Uuid::random(), "stairs-straight", {4.5, 1.5}, 0, 1, 2, 2.7, 0),
                       Furniture::init(Uuid::random(), "Stairs", {0, 0}, 0, 1, 1, 1, 0),
                       Furniture::init(Uuid::random(), "table", {0, 0}, 0, 1, 1, 1, 0),
                       Furniture::init(Uuid::random(), "spiral-stairs", {0, 0}, 90, 2, 1, 3, 0)};
    const auto holes = SceneBuilder::stairHoles(level);
    // The search for "stairs" is case-sensitive and matches anywhere in the id, so "Stairs" is
    // passed over and "spiral-stairs" is taken.
    ASSERT_EQ(holes.size(), 2u);
    EXPECT_EQ(holes[0], rectangle(4, 0.5, 5, 2.5));
    // Turned by 90 degrees, the 2 by 1 piece reaches 0.5 along x and 1 along y from its centre.
    const Box2 turned = *boundingBox(holes[1]);
    EXPECT_NEAR(turned.min.x, -0.5, 1e-12);
    EXPECT_NEAR(turned.max.y, 1, 1e-12);
}

TEST(Floors, StairsOfTheStoreyBelowLeaveAHoleInTheFloorAbove) {
    const Project house = twoStoreyHouse();
    const Level& upper = house.levels[1];
    const Solid floor = SceneBuilder::roomFloor(rooms(upper).front(), upper, 2.7,
                                                SceneBuilder::stairHoles(house.levels[0]), 0.2);
    const auto runs = cellRuns(floor, 4);
    ASSERT_EQ(runs.size(), 40u);
    double area = 0;
    for (const auto& [row, spans] : runs) {
        for (const auto& [xs, xe] : spans) area += (xe - xs) * 0.1;
    }
    // The room covers 24 square metres and the stairs take 2; each run contributes its length
    // times the 0.1 m depth of a row.
    EXPECT_NEAR(area, 24 - 2, 1e-6);
    EXPECT_EQ(runs.at(10).size(), 2u); // z = 1.0 crosses the hole
    EXPECT_EQ(runs.at(30).size(), 1u);
}

TEST(Floors, SlabsCloseEveryRoomOfTheStoreyBelow) {
    const Project house = twoStoreyHouse();
    const auto slabs =
        SceneBuilder::lowerSlabs(house.levels[0], SceneBuilder::stairHoles(house.levels[0]), 2.7);
    ASSERT_EQ(slabs.size(), 2u);
    std::size_t withCells = 0;
    for (const Solid& slab : slabs) {
        EXPECT_EQ(slab.color, defaultFloor); // labels are not read for slabs
        EXPECT_FALSE(slab.floor);
        // The top is 2.7 less the 4 mm gap, and 0.196 below that is 2.5, where a 0.2 m floor at
        // 2.7 also ends.
        EXPECT_NEAR(extentOf(slab).max.y, 2.696, 1e-12);
        EXPECT_NEAR(extentOf(slab).min.y, 2.5, 1e-12);
        if (slab.triangleCount() > 2 + 16) ++withCells;
    }
    EXPECT_EQ(withCells, 1u); // only the kitchen, under the hole
    // Each call gives its walls and points fresh random ids, so equal positions show that neither
    // the geometry nor the slab order depends on them.
    const auto again =
        SceneBuilder::lowerSlabs(house.levels[0], SceneBuilder::stairHoles(house.levels[0]), 2.7);
    EXPECT_EQ(again[0].positions, slabs[0].positions);
    EXPECT_EQ(again[1].positions, slabs[1].positions);
}

TEST(Floors, SlabsWithoutRoomsCoverTheBuildingBoxOrNothing) {
    Level open = emptyLevel();
    // Two walls enclose no room, so the slab falls back to the box around them, 5 by 3 m.
    drawChain(open, {{0, 0}, {5, 0}, {5, 3}});
    drawChain(open, {{-1, 7}, {9, 7}}, 0.05, WallKind::garden); // not part of the building box
    const auto slabs = SceneBuilder::lowerSlabs(open, {}, 2.7);
    ASSERT_EQ(slabs.size(), 1u);
    EXPECT_EQ(slabs[0].triangleCount(), 2u + 4 * 2 * 2);
    for (const Vec3& p : slabs[0].positions) {
        EXPECT_TRUE(p.x == 0 || p.x == 5);
        EXPECT_TRUE(p.z == 0 || p.z == 3);
    }
    Level garden = emptyLevel();
    // A closed ring of hedge gives neither a room nor a building box, so there is nothing to
    // cover.
    drawChain(garden, {{0, 0}, {5, 0}, {5, 3}, {0, 3}, {0, 0}}, 0.05, WallKind::hedge);
    EXPECT_TRUE(SceneBuilder::lowerSlabs(garden, {}, 2.7).empty());
}

} // namespace
} // namespace tavrelo
