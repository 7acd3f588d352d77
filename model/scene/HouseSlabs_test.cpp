#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "catalog/Materials.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallGraph.hpp"
#include "scene/Ceilings.hpp"
#include "scene/Floors.hpp"
#include "scene/TestProjects.hpp"
#include "scene/TestSolids.hpp"

namespace tavrelo {
namespace {

using namespace testing;

// The plan area covered by the solid's faces that look straight up.
double upwardArea(const Solid& solid) {
    double area = 0;
    for (std::size_t t = 0; t < solid.indices.size(); t += 3) {
        const Vec3& a = solid.positions[solid.indices[t]];
        const Vec3& b = solid.positions[solid.indices[t + 1]];
        const Vec3& c = solid.positions[solid.indices[t + 2]];
        const Vec3 n = Vec3::cross(b - a, c - a);
        if (n.y > 0 && std::fabs(n.x) < 1e-12 && std::fabs(n.z) < 1e-12) area += n.y / 2;
    }
    return area;
}

std::vector<Solid> floorsOf(const Level& level, double base,
                            const std::vector<std::vector<Vec2>>& holes = {}) {
    std::vector<Solid> floors;
    for (const Room& room : rooms(level))
        floors.push_back(SceneBuilder::roomFloor(room, level, base, holes, 0.2));
    return floors;
}

// The sample house with a first floor over the same outer walls, and straight stairs in the entrance hall.
Project sampleHouseWithUpperStorey() {
    Project project = sampleHouse();
    Level upper = emptyLevel();
    drawChain(upper, {{0, 0}, {12, 0}, {12, 9}, {0, 9}, {0, 0}});
    drawChain(upper, {{6.4, 0}, {6.4, 9}}, 0.05, WallKind::partition);
    project.levels.push_back(upper);
    project.levels[0].furniture.push_back(
        Furniture::init(Uuid::random(), "stairs-straight", {8.2, 4.5}, 90, 1.6, 1.0, 2.7, 0));
    return project;
}

TEST(HouseSlabs, SampleHouseFloorsCoverEveryRoomAtGroundLevel) {
    Project house = sampleHouse();
    house.levels[0].labels[0].floor = "oak"; // the living room
    const auto floors = floorsOf(house.levels[0], 0);
    ASSERT_EQ(floors.size(), 6u);
    double total = 0;
    std::size_t oak = 0;
    for (const Solid& floor : floors) {
        EXPECT_TRUE(wellFormed(floor));
        EXPECT_EQ(extentOf(floor).max.y, 0);
        EXPECT_NEAR(extentOf(floor).min.y, -0.2, 1e-12);
        if (floor.floor == std::optional<std::string>("oak")) {
            ++oak;
            EXPECT_NEAR(upwardArea(floor), 6.4 * 5.4, 1e-9);
        } else {
            EXPECT_EQ(floor.color, Materials::defaultFloorColor);
        }
        total += upwardArea(floor);
    }
    EXPECT_EQ(oak, 1u);
    EXPECT_NEAR(total, 12 * 9, 1e-9);
    EXPECT_TRUE(SceneBuilder::lowerSlabs(Level{}, {}, 0).empty());
}

TEST(HouseSlabs, SampleHouseCeilingsCloseEveryRoomAtTheStoreysHeight) {
    const Level ground = sampleHouse().levels[0];
    const auto ceilings = SceneBuilder::ceilings(ground, false, 0);
    ASSERT_EQ(ceilings.size(), 6u);
    double total = 0;
    for (const Solid& ceiling : ceilings) {
        EXPECT_TRUE(wellFormed(ceiling));
        EXPECT_EQ(extentOf(ceiling).min.y, 2.5);
        EXPECT_EQ(extentOf(ceiling).max.y, 2.5);
        total += upwardArea(ceiling);
    }
    EXPECT_NEAR(total, 12 * 9, 1e-9); // and as much again facing down
}

TEST(HouseSlabs, UpperStoreyStandsOnSlabsWithTheStairHoleOpen) {
    const Project house = sampleHouseWithUpperStorey();
    const double base = levelElevation(house, 1);
    ASSERT_EQ(base, 2.7);
    const auto holes = SceneBuilder::stairHoles(house.levels[0]);
    ASSERT_EQ(holes.size(), 1u);

    // The stairs are 1.6 m by 1 m, turned so that their width runs along y, aligned with the 0.1 m cells.
    const auto floors = floorsOf(house.levels[1], base, holes);
    ASSERT_EQ(floors.size(), 2u);
    double floorArea = 0;
    for (const Solid& floor : floors) floorArea += upwardArea(floor);
    EXPECT_NEAR(floorArea, 12 * 9 - 1.6, 1e-6);

    const auto slabs = SceneBuilder::lowerSlabs(house.levels[0], holes, base);
    ASSERT_EQ(slabs.size(), 6u); // one per room of the ground floor
    double slabArea = 0;
    for (const Solid& slab : slabs) {
        EXPECT_TRUE(wellFormed(slab));
        EXPECT_NEAR(extentOf(slab).max.y, base - 0.004, 1e-12);
        EXPECT_NEAR(extentOf(slab).min.y, base - 0.2, 1e-12);
        slabArea += upwardArea(slab);
    }
    EXPECT_NEAR(slabArea, 12 * 9 - 1.6, 1e-6);

    // The ground floor's own floors keep no hole; ceilings below a storey stay at the storey's height.
    double groundArea = 0;
    for (const Solid& floor : floorsOf(house.levels[0], 0)) groundArea += upwardArea(floor);
    EXPECT_NEAR(groundArea, 12 * 9, 1e-9);
    for (const Solid& ceiling : SceneBuilder::ceilings(house.levels[0], true, 0)) {
        EXPECT_EQ(extentOf(ceiling).max.y, 2.5);
    }
}

TEST(HouseSlabs, ARoomWithAPartitionStandingIntoItKeepsItsWholeFloorAndCeiling) {
    // A 4.5 m × 3 m room from the room tool with a partition from (0, 1) to (2.5, 1): its outline runs along
    // the partition and back.
    for (const double degrees : {0.0, 17.0, 30.0}) {
        Level level = emptyLevel();
        addRectangleRoom(level, {0, 0}, {4.5, 3}, 0.05, 0.1);
        const Uuid from = *pointForPosition(level, {0, 1}, 0.05),
                   to = *pointForPosition(level, {2.5, 1}, 0.05);
        addWall(level, from, to, WallKind::partition, 0.1, 2.5);
        for (PlanPoint& point : level.points) point.position = rotated(point.position, degrees);
        const std::vector<Room> found = rooms(level);
        ASSERT_EQ(found.size(), 1u) << degrees << "°";
        EXPECT_NEAR(upwardArea(SceneBuilder::roomFloor(found[0], level, 0, {}, 0.2)), 13.5, 1e-9)
            << degrees << "°";
        const std::vector<Solid> ceilings = SceneBuilder::ceilings(level, false, 0);
        ASSERT_EQ(ceilings.size(), 1u);
        EXPECT_NEAR(upwardArea(ceilings[0]), 13.5, 1e-9) << degrees << "°";
        double slabArea = 0; // under a storey above
        for (const Solid& slab : SceneBuilder::lowerSlabs(level, {}, 2.7)) slabArea += upwardArea(slab);
        EXPECT_NEAR(slabArea, 13.5, 1e-9) << degrees << "°";
    }
}

} // namespace
} // namespace tavrelo
