/*
 * Checks how roof shapes are made, then their heights, faces, outlines and ridge keys. The helpers
 * build box storeys with a corner at the plan origin, mostly 10 by 8 m, so expected values can be
 * worked out by hand. Tests of making go through makeRoofShape and a two-storey project, except
 * the flat roof case; the geometry tests use shapeOver, which skips the project and its attic
 * rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/RoofShape.hpp"
#include "scene/TestFixtures.hpp"

namespace tavrelo::SceneBuilder {
namespace {

using testing::boxLevel;
using testing::projectWith;

double tanDegrees(double degrees) {
    return std::tan(degrees * std::numbers::pi / 180);
}

// Leaving out kneeWall keeps the field unset, which is what exercises the default height; passing
// 0 is a different case.
Roof atticRoof(RoofKind kind, double pitch = 40, std::optional<double> kneeWall = std::nullopt) {
    Roof roof = Roof::init(kind, pitch, 0.5);
    roof.attic = true;
    roof.kneeWall = kneeWall;
    return roof;
}

// Only the lower storey's 2.5 m enters the eaves height, since the attic floor lies on top of it;
// the upper storey supplies the box.
Project atticHouse(Roof roof, double width = 10, double depth = 8) {
    Project project = projectWith({boxLevel(0, 0, width, depth, 2.5), boxLevel(0, 0, width, depth, 2.4)});
    project.roof = roof;
    return project;
}

// At 45 degrees each sloping side has a tangent of 1, so height above the eaves equals depth in
// metres. The eaves are at 3. The result is dereferenced unchecked, which relies on boxLevel
// giving a building box.
RoofShape shapeOver(RoofKind kind, double width, double depth, double overhang = 0) {
    Roof roof = Roof::init(kind, 45, overhang);
    return *roofShapeForLevel(roof, boxLevel(0, 0, width, depth), 3);
}

TEST(RoofShapeMaking, GableAtticOverAWideStorey) {
    const auto shape = makeRoofShape(atticHouse(atticRoof(RoofKind::gable)));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->x0, 0);
    EXPECT_EQ(shape->x1, 10);
    EXPECT_EQ(shape->z0, 0);
    EXPECT_EQ(shape->z1, 8);
    EXPECT_DOUBLE_EQ(shape->tangents[0], tanDegrees(40));
    // The box is wider than deep, so the ridge runs along x and sides 1 and 3 are the upright
    // gable ends.
    EXPECT_EQ(shape->tangents[1], 0);
    EXPECT_DOUBLE_EQ(shape->tangents[2], tanDegrees(40));
    EXPECT_EQ(shape->tangents[3], 0);
    EXPECT_DOUBLE_EQ(shape->top, 2.5 + 0.2 + 1); // attic floor plus the default knee wall
    EXPECT_EQ(shape->overhang, 0.5);
    EXPECT_EQ(roofShape(atticHouse(atticRoof(RoofKind::gable))), shape);
}

TEST(RoofShapeMaking, KneeWallAndOverhangAreKeptInRange) {
    const std::vector<std::pair<double, double>> kneeWalls{{3, 2.5}, {-1, 0}, {0, 0}, {1.7, 1.7}};
    for (const auto& [given, used] : kneeWalls) {
        // 2.7 is the attic floor, 2.5 + 0.2, and the knee wall in use is added to it.
        EXPECT_DOUBLE_EQ(makeRoofShape(atticHouse(atticRoof(RoofKind::hip, 40, given)))->top, 2.7 + used)
            << given;
    }
    Roof deep = atticRoof(RoofKind::hip);
    deep.overhang = 3;
    EXPECT_EQ(makeRoofShape(atticHouse(deep))->overhang, 2);
    deep.overhang = -1;
    EXPECT_EQ(makeRoofShape(atticHouse(deep))->overhang, 0);
}

TEST(RoofShapeMaking, OnlyASlopingAtticRoofOverABoxHasAShape) {
    EXPECT_FALSE(makeRoofShape(atticHouse(atticRoof(RoofKind::flat))));
    Roof flatCustom = atticRoof(RoofKind::custom);
    // A negative pitch counts as no slope, so this custom roof is as flat as one with four zeros.
    flatCustom.sides = std::vector<double>{0, -3, 0, 0};
    EXPECT_FALSE(makeRoofShape(atticHouse(flatCustom)));
    Roof noAttic = atticRoof(RoofKind::gable);
    noAttic.attic = std::nullopt;
    EXPECT_FALSE(makeRoofShape(atticHouse(noAttic)));
    noAttic.attic = false;
    EXPECT_FALSE(makeRoofShape(atticHouse(noAttic)));
    Project bare = atticHouse(atticRoof(RoofKind::gable));
    bare.roof.reset();
    EXPECT_FALSE(makeRoofShape(bare));
    EXPECT_FALSE(makeRoofShape(projectWith({})));
    Project gardenOnly = atticHouse(atticRoof(RoofKind::gable));
    // Only the top storey's walls are changed: the box has to come from that storey, and the
    // intact one below does not stand in for it.
    for (Wall& wall : gardenOnly.levels.back().walls) wall.kind = WallKind::low;
    EXPECT_FALSE(makeRoofShape(gardenOnly));
}

// Unlike makeRoofShape, roofShapeForLevel returns a shape for a flat roof. The 30 degree pitch has
// no effect here, and height is the eaves height everywhere.
TEST(RoofShapeMaking, AFlatRoofOverALevelHasFourZeroTangents) {
    const auto shape = roofShapeForLevel(Roof::init(RoofKind::flat, 30, 0.4), boxLevel(1, 2, 5, 6), 2.5);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->tangents, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(shape->height(3, 4), 2.5);
    EXPECT_TRUE(shape->sideFace(0).empty());
    EXPECT_TRUE(shape->outline(1.8, 0).empty());
}

TEST(RoofShapeHeights, TheLowestPlaneWinsAndKeepsFallingIntoTheOverhang) {
    const RoofShape hip = shapeOver(RoofKind::hip, 10, 8); // tangents 1: the rise equals the depth
    EXPECT_NEAR(hip.height(5, 4), 3 + 4, 1e-12);           // the ridge line, 4 m from sides 0 and 2
    EXPECT_NEAR(hip.height(1, 4), 3 + 1, 1e-12);           // nearest to side 3
    EXPECT_NEAR(hip.height(5, 0), 3, 1e-12);
    EXPECT_NEAR(hip.height(5, -0.5), 2.5, 1e-12);
    const RoofShape gable = shapeOver(RoofKind::gable, 10, 8);
    EXPECT_NEAR(gable.height(0, 4), 7, 1e-12); // the gable end does not slope
    // Moving 3 m past the gable end changes nothing, as side 3 has no plane; only the 1 m depth
    // from side 0 counts, giving 3 + 1.
    EXPECT_NEAR(gable.height(-3, 1), 4, 1e-12);
}

// Shoelace formula; the absolute value makes the result independent of the direction the corners
// run in.
double polygonArea(const std::vector<Vec2>& p) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec2 a = p[i];
        const Vec2 b = p[(i + 1) % p.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum) / 2;
}

TEST(RoofShapeFaces, HipFacesAreTrapezoidsAndTrianglesThatTileTheRoof) {
    const RoofShape hip = shapeOver(RoofKind::hip, 10, 8, 0.5);
    const auto front = hip.sideFace(0);
    ASSERT_EQ(front.size(), 4u);
    EXPECT_NEAR(polygonArea(front), (11 + 2) / 2.0 * 4.5, 1e-9); // from the 11 m eave up to the 2 m ridge
    const auto end = hip.sideFace(1);
    ASSERT_EQ(end.size(), 3u);
    double total = 0;
    for (int side = 0; side < 4; ++side) total += polygonArea(hip.sideFace(side));
    // The faces add up to the whole 11 by 9 m rectangle with overhang, so a gap or an overlap
    // between them would change the sum.
    EXPECT_NEAR(total, 11 * 9, 1e-9);

    // On a square the ridge shrinks to a point at (3, 3). Corners lying exactly on a cut are kept
    // once, so no fourth corner appears.
    const RoofShape square = shapeOver(RoofKind::hip, 6, 6);
    for (int side = 0; side < 4; ++side) EXPECT_EQ(square.sideFace(side).size(), 3u) << side;
}

TEST(RoofShapeFaces, GableEndsHaveNoFace) {
    const RoofShape wide = shapeOver(RoofKind::gable, 10, 8);
    EXPECT_TRUE(wide.sideFace(1).empty());
    EXPECT_TRUE(wide.sideFace(3).empty());
    EXPECT_NEAR(polygonArea(wide.sideFace(0)), 10 * 4, 1e-9);
    // Here the box is deeper than wide, so the slopes move to sides 1 and 3.
    const RoofShape deep = shapeOver(RoofKind::gable, 6, 9);
    EXPECT_TRUE(deep.sideFace(0).empty());
    EXPECT_TRUE(deep.sideFace(2).empty());
    EXPECT_FALSE(deep.sideFace(1).empty());
    // A side number outside 0 to 3 gives an empty face.
    EXPECT_TRUE(deep.sideFace(4).empty());
}

TEST(RoofShapeOutline, TracesTheLineAtAHeightInsideTheSlopes) {
    const RoofShape hip = shapeOver(RoofKind::hip, 10, 8); // eaves at 3, tangents 1
    // 1.8 above a floor at 2.2 is 4: one metre in from every side.
    const auto segments = hip.outline(1.8, 2.2);
    ASSERT_EQ(segments.size(), 4u);
    double length = 0;
    for (const auto& [a, b] : segments) {
        length += Vec2::distance(a, b);
        for (const Vec2& p : {a, b}) EXPECT_NEAR(hip.height(p), 4, 1e-9);
    }
    // One metre in from each side of a 10 by 8 m box leaves 8 by 6 m.
    EXPECT_NEAR(length, 2 * (8 + 6), 1e-9);

    const RoofShape gable = shapeOver(RoofKind::gable, 10, 8);
    const auto lines = gable.outline(1.8, 2.2);
    ASSERT_EQ(lines.size(), 2u); // along the two slopes; the gable ends keep the box edge and are left out
    for (const auto& [a, b] : lines) EXPECT_NEAR(std::abs(b.x - a.x), 10, 1e-9);

    // The height asked for is 2.5 against eaves at 3, so all insets are 0 and all four box edges
    // are dropped.
    EXPECT_TRUE(hip.outline(0.5, 2).empty());  // below the eaves: every edge lies on a sloping box side
    // Height 11.8 needs 8.8 m of depth from each side, more than the box has, so the cuts leave no
    // polygon.
    EXPECT_TRUE(hip.outline(1.8, 10).empty()); // above the ridge
}

TEST(RoofShapeKeys, RoundToFiveCentimetresAwayFromZero) {
    EXPECT_EQ(RoofShape::ridgeKey(0.5, -0.26), "10:-5");
    EXPECT_EQ(RoofShape::ridgeKey(1.03, 0), "21:0");
    // 20 × 0.025 is 0.5, and lround takes halves away from zero, hence 1 and -1.
    EXPECT_EQ(RoofShape::ridgeKey(0.025, -0.025), "1:-1");
    EXPECT_EQ(RoofShape::ridgeKey(2.01, 3.0), RoofShape::ridgeKey(1.99, 2.98));
}

} // namespace
} // namespace tavrelo::SceneBuilder
