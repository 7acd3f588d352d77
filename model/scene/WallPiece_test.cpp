#include <gtest/gtest.h>

#include "scene/PieceCount.hpp"
#include "scene/TestSolids.hpp"
#include "scene/WallPiece.hpp"

namespace tavrelo::SceneBuilder {
namespace {

using testing::box;
using testing::boxesOf;
using testing::extentOf;

TEST(WallFrames, TheOutwardSideFacesAwayFromTheBuilding) {
    const Box2 house{{0, 0}, {10, 8}};
    EXPECT_EQ(wallFrame({0, 0}, {10, 0}, 0.2, 0, house).outward, -1); // n points in, towards +y
    EXPECT_EQ(wallFrame({10, 0}, {0, 0}, 0.2, 0, house).outward, 1);  // n points out
    EXPECT_EQ(wallFrame({0, 8}, {10, 8}, 0.2, 0, house).outward, 1);
    EXPECT_EQ(wallFrame({5, 0}, {5, 8}, 0.2, 0, house).outward, 1); // through the centre: +1
    EXPECT_EQ(wallFrame({0, 0}, {10, 0}, 0.2, 0, std::nullopt).outward, 1);
    const WallFrame f = wallFrame({1, 1}, {1, 4}, 0.2, 2.7, house);
    EXPECT_EQ(f.length, 3);
    const Vec3 p = f.point(1, 0.1, 0.5);
    EXPECT_NEAR(p.x, 0.9, 1e-12);
    EXPECT_NEAR(p.y, 3.2, 1e-12);
    EXPECT_NEAR(p.z, 2, 1e-12);
}

TEST(WallPieces, WithoutARoofAPieceIsOneBoxOnTheAxis) {
    const WallFrame f = wallFrame({0, 0}, {0, 4}, 0.1, 2.7, std::nullopt);
    Solid solid;
    wallPiece(solid, f, -0.05, 4.05, 0, 2.5, 0.1, std::nullopt);
    const auto boxes = boxesOf(solid);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].near(box(-0.05, 0.05, 2.7, 5.2, -0.05, 4.05)));
    for (std::size_t i = 0; i < solid.positions.size(); i += 4) {
        // Every face points away from the box's centre.
        const Vec3 toFace = solid.positions[i] - Vec3{0, 3.95, 2};
        EXPECT_GT(Vec3::dot(solid.normals[i], toFace), 0);
    }
    Solid thin;
    wallPiece(thin, f, 1, 1.0001, 0, 2.5, 0.1, std::nullopt);
    wallPiece(thin, f, 1, 2, 1, 1.00005, 0.1, std::nullopt);
    EXPECT_TRUE(thin.isEmpty());
}

TEST(WallPieces, UnderARoofColumnsFollowTheRoofThreeCentimetresBelow) {
    // Side 0 slopes at 45 degrees from eaves at 3 along z = 0; the wall runs across the slope, along +z.
    const RoofShape roof{0, 10, 0, 8, 3, {1, 0, 0, 0}, 0};
    const WallFrame f = wallFrame({5, 0.5}, {5, 1.5}, 0.2, 0, std::nullopt);
    Solid solid;
    wallPiece(solid, f, 0, 1, 0, 20, 0.2, roof);
    // Four columns of 25 cm, each a box of six faces.
    ASSERT_EQ(solid.positions.size(), 4u * 24u);
    for (const Vec3& p : solid.positions) {
        if (p.y > 0) {
            EXPECT_NEAR(p.y, 3 + p.z - 0.03, 1e-9);
        }
    }
    EXPECT_NEAR(extentOf(solid).max.y, 3 + 1.5 - 0.03, 1e-9);

    // Measured on both faces: a wall along the eave takes the lower of its two faces.
    const WallFrame along = wallFrame({2, 1}, {3, 1}, 0.2, 0, std::nullopt);
    Solid flat;
    wallPiece(flat, along, 0, 1, 0, 20, 0.05, roof);
    EXPECT_NEAR(extentOf(flat).max.y, 3 + 0.9 - 0.03, 1e-9);

    // Where the roof is below the level's floor, nothing is drawn; the level's base counts.
    const WallFrame upstairs = wallFrame({5, 0}, {5, 4}, 0.2, 5, std::nullopt);
    Solid partly;
    wallPiece(partly, upstairs, 0, 4, 0, 20, 0.2, roof);
    EXPECT_NEAR(extentOf(partly).min.z, 2 - 0.1 + 0.03, 0.25 + 1e-9); // columns start near z = 2.13
    EXPECT_GT(extentOf(partly).min.z, 1.74);
    const RoofShape low{0, 10, 0, 8, -1, {1, 0, 0, 0}, 0};
    Solid none;
    wallPiece(none, wallFrame({5, 0}, {5, 0.9}, 0.2, 0, std::nullopt), 0, 0.9, 0, 20, 0.2, low);
    EXPECT_TRUE(none.isEmpty());
}

TEST(WallPieces, AColumnThatRisesFromNothingHasNoEndFaceThere) {
    const RoofShape roof{0, 10, 0, 8, 0.03, {1, 0, 0, 0}, 0}; // 3 cm under it is the floor at the eave
    const WallFrame f = wallFrame({5, 0.1}, {5, 0.35}, 0.02, 0, std::nullopt);
    Solid solid;
    wallPiece(solid, f, -0.1, 0.15, 0, 20, 0.02,
              roof); // one column from z = 0 to 0.25 (the first end is at 0)
    EXPECT_EQ(solid.positions.size(), 5u * 4u);
}

TEST(WallPieces, AnAbsurdlyLongWallUnderARoofKeepsABoundedNumberOfColumns) {
    const RoofShape roof{0, 3000, 0, 8, 3, {1, 0, 1, 0}, 0};
    const WallFrame f = wallFrame({0, 4}, {3000, 4}, 0.2, 0, std::nullopt);
    Solid solid;
    wallPiece(solid, f, 0, 2000, 0, 20, 0.2, roof);
    const auto columns = boxesOf(solid);
    ASSERT_EQ(columns.size(), mostPieces);
    EXPECT_NEAR(columns.front().min.x, 0, 1e-9);
    EXPECT_NEAR(columns.back().max.x, 2000, 1e-6);
}

} // namespace
} // namespace tavrelo::SceneBuilder
