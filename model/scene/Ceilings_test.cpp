/*
 * Checks ceiling solids for count, height and facing on small drawn levels, from a two-storey
 * house down to a level with no room.
 */
#include <gtest/gtest.h>

#include "scene/Ceilings.hpp"
#include "scene/TestProjects.hpp"

namespace tavrelo {
namespace {

using namespace testing;

TEST(Ceilings, OnePerRoomAtTheStoreysHeightSeenFromBothSides) {
    const Level ground = twoStoreyHouse().levels[0];
    const auto solids = SceneBuilder::ceilings(ground, true, 0);
    ASSERT_EQ(solids.size(), 2u); // never one for the space outside the rooms
    for (const Solid& ceiling : solids) {
        EXPECT_EQ(ceiling.role, Solid::Role::ceiling);
        EXPECT_EQ(ceiling.color, RGB::fromBytes(247, 246, 242));
        EXPECT_FALSE(ceiling.floor);
        ASSERT_EQ(ceiling.triangleCount(), 2u * 2);
        for (const Vec3& p : ceiling.positions) EXPECT_EQ(p.y, 2.5);
        // Normal 0 belongs to the first triangle and normal 3 to its reversed twin, so the
        // opposite directions cancel to zero.
        EXPECT_EQ(ceiling.normals[0] + ceiling.normals[3], (Vec3{0, 0, 0}));
    }
}

TEST(Ceilings, LabelHeightsRaiseOnlyTheTopStoreyAndLowerAnywhere) {
    struct Case {
        double labelHeight;
        bool levelAbove;
        double expected;
    };
    // The storey is 2.5 high and the base 2.7. A label of 3 lifts the ceiling to 5.7 on the top
    // storey but leaves it at 5.2 under another level; one of 2.2 gives 4.9 in both.
    for (const Case& c :
         {Case{3, false, 3}, Case{3, true, 2.5}, Case{2.2, false, 2.2}, Case{2.2, true, 2.2}}) {
        Level level = emptyLevel();
        drawChain(level, {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}});
        level.labels = {label("Chambre", {2, 1}, std::nullopt, c.labelHeight)};
        const auto solids = SceneBuilder::ceilings(level, c.levelAbove, 2.7);
        ASSERT_EQ(solids.size(), 1u);
        EXPECT_NEAR(solids[0].positions[0].y, 2.7 + c.expected, 1e-12)
            << c.labelHeight << " " << c.levelAbove;
    }
}

TEST(Ceilings, TriangularRoomGivesOneFaceInBothWindings) {
    Level level = emptyLevel();
    drawChain(level, {{0, 0}, {4, 0}, {0, 3}, {0, 0}});
    const auto solids = SceneBuilder::ceilings(level, false, 0);
    ASSERT_EQ(solids.size(), 1u);
    // The two windings share no corners, hence 6 positions for 2 triangles.
    EXPECT_EQ(solids[0].triangleCount(), 2u);
    EXPECT_EQ(solids[0].positions.size(), 6u);
    EXPECT_TRUE(SceneBuilder::ceilings(emptyLevel(), false, 0).empty());
}

} // namespace
} // namespace tavrelo
