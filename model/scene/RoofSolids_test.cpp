#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/PieceCount.hpp"
#include "scene/RoofSolids.hpp"
#include "scene/RoofTiles.hpp"
#include "scene/TestFixtures.hpp"
#include "scene/TestSolids.hpp"

namespace tavrelo::SceneBuilder {
namespace {

using testing::boxLevel;
using testing::Extent;
using testing::extentOf;

constexpr RGB facade = RGB::fromBytes(200, 100, 50);

Roof roofOf(RoofKind kind, double overhang = 0, double pitch = 45) {
    return Roof::init(kind, pitch, overhang);
}

std::size_t triangles(const TileSolids& tiles) {
    return tiles[0].triangleCount() + tiles[1].triangleCount() + tiles[2].triangleCount();
}

TEST(FlatRoof, IsOneSlabReachingTheOverhangWithAtMostSixSkylights) {
    Roof roof = roofOf(RoofKind::flat, 0.5);
    roof.skylights = 8;
    const auto solids = roofSolids(roof, boxLevel(0, 0, 10, 8), true, 2.5, facade);
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].role, Solid::Role::roof);
    EXPECT_EQ(solids[0].color, roof.coverColor());
    EXPECT_EQ(solids[0].triangleCount(), 12u);
    const Extent slab = extentOf(solids[0]);
    EXPECT_NEAR(slab.min.x, -0.5, 1e-12);
    EXPECT_NEAR(slab.max.x, 10.5, 1e-12);
    EXPECT_NEAR(slab.min.z, -0.5, 1e-12);
    EXPECT_NEAR(slab.max.z, 8.5, 1e-12);
    EXPECT_NEAR(slab.min.y, 2.5, 1e-12);
    EXPECT_NEAR(slab.max.y, 2.75, 1e-12);

    const Solid& glass = solids[1];
    EXPECT_EQ(glass.role, Solid::Role::glass);
    EXPECT_EQ(glass.opacity, 0.6);
    EXPECT_EQ(glass.triangleCount(), 6u * 4u); // six squares, each seen from both sides
    const double firstCentre = 10 * (0.25 + 0.5 * 0.5 / 6);
    EXPECT_NEAR(extentOf(glass).min.x, firstCentre - 0.45, 1e-12);
    for (const Vec3& p : glass.positions) {
        EXPECT_NEAR(p.y, 2.76, 1e-12);
        EXPECT_NEAR(std::abs(p.z - 4), 0.45, 1e-12);
    }
}

TEST(FlatRoof, ACustomRoofWithoutPositiveSidesIsFlatAndNoBoxGivesNoRoof) {
    Roof custom = roofOf(RoofKind::custom, 0.3);
    custom.sides = std::vector<double>{0, -5, 0, -1};
    const auto solids = roofSolids(custom, boxLevel(0, 0, 6, 4), true, 3, facade);
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].triangleCount(), 12u);
    EXPECT_TRUE(solids[1].isEmpty());
    EXPECT_TRUE(roofSolids(roofOf(RoofKind::hip), Level{}, true, 3, facade).empty());
}

TEST(SlopingRoof, GableOverAWideBoxHasTwoFacesAndTwoBrokenGableWalls) {
    const Level level = boxLevel(0, 0, 10, 8);
    const auto solids = roofSolids(roofOf(RoofKind::gable), level, true, 2.5, facade);
    ASSERT_EQ(solids.size(), 8u);
    const std::vector<Solid::Role> roles{Solid::Role::roof,     Solid::Role::roofEdge, Solid::Role::gable,
                                         Solid::Role::glass,    Solid::Role::roofEdge, Solid::Role::roofEdge,
                                         Solid::Role::roofEdge, Solid::Role::roofEdge};
    for (std::size_t i = 0; i < roles.size(); ++i) EXPECT_EQ(solids[i].role, roles[i]) << i;
    EXPECT_EQ(solids[0].triangleCount(), 2u * 2u * 2u); // two quad faces, fanned and seen from both sides

    const Solid& gable = solids[2];
    EXPECT_EQ(gable.color, facade);
    // Over sides 1 and 3, two pieces each (broken at the ridge), two faces each, each seen from both sides.
    EXPECT_EQ(gable.triangleCount(), 2u * 2u * 2u * 2u * 2u);
    const Extent e = extentOf(gable);
    EXPECT_NEAR(e.max.y, 2.5 + 4, 1e-9); // up to the roof's underside at the ridge
    EXPECT_NEAR(e.min.y, 2.5, 1e-12);
    EXPECT_NEAR(e.min.x, -0.1, 1e-12); // as thick as the bearing walls
    EXPECT_NEAR(e.max.x, 10.1, 1e-12);
    for (const Vec3& n : gable.normals) EXPECT_NEAR(std::abs(n.x), 1, 1e-12);

    const auto attic = roofSolids(roofOf(RoofKind::gable), level, false, 2.5, facade);
    EXPECT_TRUE(attic[2].isEmpty());
}

TEST(SlopingRoof, HipOverASquareHasFourTrianglesAndNoGable) {
    const auto solids = roofSolids(roofOf(RoofKind::hip), boxLevel(0, 0, 6, 6), true, 2.5, facade);
    ASSERT_EQ(solids.size(), 8u);
    EXPECT_EQ(solids[0].triangleCount(), 4u * 2u);
    EXPECT_TRUE(solids[2].isEmpty());
    EXPECT_NEAR(extentOf(solids[0]).max.y, 2.5 + 3, 1e-9);
}

TEST(SlopingRoof, UpperSurfaceLiesAFaceThicknessAboveTheUnderside) {
    const Level level = boxLevel(0, 0, 9, 7);
    const auto shape = roofShapeForLevel(roofOf(RoofKind::hip, 0.6, 35), level, 2.7);
    const auto solids = roofSolids(roofOf(RoofKind::hip, 0.6, 35), level, true, 2.7, facade);
    for (const Vec3& p : solids[0].positions) EXPECT_NEAR(p.y, shape->height(p.x, p.z), 1e-9);
    std::size_t onTop = 0;
    for (const Vec3& p : solids[1].positions) {
        const double lift = p.y - shape->height(p.x, p.z);
        EXPECT_TRUE(std::abs(lift) < 1e-9 || std::abs(lift - 0.22) < 1e-9) << lift;
        if (std::abs(lift - 0.22) < 1e-9) ++onTop;
    }
    EXPECT_GT(onTop, 0u);
    // The rims reach down to the underside along the overhang too.
    EXPECT_NEAR(extentOf(solids[1]).min.x, -0.6, 1e-12);
}

TEST(SlopingRoof, SkylightsGoOnTheFirstFaceOnlyAndOnlyWhereTheyFit) {
    Roof roof = roofOf(RoofKind::hip);
    roof.skylights = 3;
    const auto solids = roofSolids(roof, boxLevel(0, 0, 10, 8), true, 2.5, facade);
    const Solid& glass = solids[3];
    EXPECT_EQ(glass.triangleCount(), 3u * 4u);
    for (const Vec3& p : glass.positions) EXPECT_LT(p.z, 4); // on the face of side 0

    // Over a square, the outer skylights would cross the hips and are left out.
    roof.skylights = 6;
    const auto square = roofSolids(roof, boxLevel(0, 0, 6, 6), true, 2.5, facade);
    EXPECT_GT(square[3].triangleCount(), 0u);
    EXPECT_LT(square[3].triangleCount(), 6u * 4u);

    // A face at most 0.8 deep gets none.
    const auto shallow = roofSolids(roof, boxLevel(0, 0, 6, 1.5), true, 2.5, facade);
    EXPECT_TRUE(shallow[3].isEmpty());
}

TEST(RoofTiles, AGableFaceIsTiledRowByRowWithFullSizeTiles) {
    const RoofShape shape = *roofShapeForLevel(roofOf(RoofKind::gable), boxLevel(0, 0, 10, 8), 2.5);
    TileSolids tiles;
    roofTiles(shape, 0, shape.sideFace(0), tiles, 0.22);
    // 10 rows of 0.42 over the 4 m face; 30 columns of 0.34 over 10 m, the last one too short for its falling
    // half; each half a quad fanned into two triangles seen from both sides.
    EXPECT_EQ(triangles(tiles), 10u * 59u * 4u);
    for (const Solid& solid : tiles) {
        EXPECT_FALSE(solid.isEmpty()); // all three colours occur
        for (const Vec3& p : solid.positions) {
            const double above = p.y - shape.height(p.x, p.z) - 0.22;
            EXPECT_GE(above, 0.01 - 1e-9);
            EXPECT_LE(above, 0.01 + 0.045 + 0.05 + 1e-9);
        }
    }
    TileSolids again;
    roofTiles(shape, 0, shape.sideFace(0), again, 0.22);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(tiles[i].positions, again[i].positions);
}

TEST(RoofTiles, LargeFacesGetLargerTilesAndFlatSpansNone) {
    const RoofShape big = *roofShapeForLevel(roofOf(RoofKind::gable), boxLevel(0, 0, 200, 100), 2.5);
    TileSolids tiles;
    roofTiles(big, 0, big.sideFace(0), tiles, 0.22);
    const double tileCount = static_cast<double>(triangles(tiles)) / 8;
    EXPECT_GT(tileCount, 2400);
    EXPECT_LT(tileCount, 2750);

    TileSolids none;
    roofTiles(big, 0, {{0, 0}, {10, 0.05}, {0, 0.05}}, none, 0.22);
    roofTiles(big, 0, {}, none, 0.22);
    EXPECT_EQ(triangles(none), 0u);
}

TEST(RidgeCaps, EveryInnerEdgeIsCappedOnceInAlternatingColours) {
    constexpr std::size_t perPiece = 12; // two slopes and two ends, each seen from both sides
    struct Case {
        double width, depth, overhang;
        RoofKind kind;
        std::size_t pieces;
    };
    const std::vector<Case> cases{
        {10, 8, 0, RoofKind::gable, 22},      // one 10 m ridge: 10 / 0.46 = 21.7
        {10, 8, 0.5, RoofKind::gable, 24},    // the ridge runs over the overhang: 11 m
        {4.6, 2, 0, RoofKind::gable, 10},     // 10 pieces of 0.44
        {0.3, 0.2, 0, RoofKind::gable, 1},    // a short ridge still gets one piece
        {0.2, 0.1, 0, RoofKind::gable, 0},    // 0.2 m or less: no cap
        {6, 6, 0, RoofKind::hip, 4 * 9},      // four hips of 4.24 m, each shared by two faces
        {10, 6, 0, RoofKind::hip, 4 * 9 + 9}, // four hips and a 4 m ridge
    };
    for (const Case& c : cases) {
        const RoofShape shape =
            *roofShapeForLevel(roofOf(c.kind, c.overhang), boxLevel(0, 0, c.width, c.depth), 2.5);
        TileSolids tiles;
        ridgeCaps(shape, tiles, 0.22);
        EXPECT_EQ(triangles(tiles), c.pieces * perPiece) << c.width << " x " << c.depth;
        if (c.pieces >= 3) {
            EXPECT_EQ(tiles[0].triangleCount(), (c.pieces + 2) / 3 * perPiece);
            EXPECT_FALSE(tiles[2].isEmpty());
        }
    }
}

TEST(RidgeCaps, PiecesFollowTheRidgeAndDipTowardsTheirEnd) {
    const RoofShape shape = *roofShapeForLevel(roofOf(RoofKind::gable), boxLevel(0, 0, 4.6, 2), 2.5);
    TileSolids tiles;
    ridgeCaps(shape, tiles, 0.22);
    const double ridge = 2.5 + 1 + 0.22;
    const Extent e = extentOf(tiles[0]);
    EXPECT_NEAR(e.max.y, ridge + 0.21, 1e-9);
    EXPECT_NEAR(e.min.y, ridge, 1e-9);
    EXPECT_NEAR(e.min.z, 1 - 0.19, 1e-9);
    EXPECT_NEAR(e.max.z, 1 + 0.19, 1e-9);
    // The first piece, in the first colour, spans 0.44 from the start of the ridge (in either direction).
    double lowX = 1e9, highX = -1e9;
    for (std::size_t i = 0; i < 28; ++i) { // the vertices of one piece
        lowX = std::min(lowX, tiles[0].positions[i].x);
        highX = std::max(highX, tiles[0].positions[i].x);
    }
    EXPECT_NEAR(highX - lowX, 0.44, 1e-9);
}

std::vector<double> bracketCentres(const Solid& brackets, int perBracketVertices) {
    std::vector<double> xs;
    for (std::size_t i = 0; i < brackets.positions.size();
         i += static_cast<std::size_t>(perBracketVertices)) {
        double sum = 0;
        for (int k = 0; k < perBracketVertices; ++k)
            sum += brackets.positions[i + static_cast<std::size_t>(k)].x;
        xs.push_back(sum / perBracketVertices);
    }
    return xs;
}

TEST(EaveBrackets, StandAlongEveryEaveWhenTheOverhangIsDeepEnough) {
    constexpr int verticesPerBracket = 5 * 2 * 4; // five quads seen from both sides
    const auto built = [](double width, double overhang) {
        return roofSolids(roofOf(RoofKind::gable, overhang), boxLevel(0, 0, width, width * 0.8), true, 2.5,
                          facade)[4];
    };
    EXPECT_TRUE(built(10, 0.19).isEmpty());
    EXPECT_FALSE(built(10, 0.2).isEmpty());

    const Solid wide = built(10, 0.5); // an 11 m eave on each of the two faces: 18 gaps, 19 brackets
    EXPECT_EQ(wide.positions.size(), 2u * 19u * verticesPerBracket);
    const auto xs = bracketCentres(wide, verticesPerBracket);
    EXPECT_NEAR(xs.front(), -0.5 + 0.15, 1e-9);
    EXPECT_NEAR(xs[18], 10.5 - 0.15, 1e-9);
    const Extent e = extentOf(wide);
    EXPECT_NEAR(e.min.z, -0.5 + 0.03, 1e-9);

    const RoofShape narrow = *roofShapeForLevel(roofOf(RoofKind::gable, 0.2), boxLevel(0, 0, 0.6, 0.4), 2.5);
    Solid three = Solid::init(Solid::Role::roofEdge, facade);
    eaveBrackets(narrow, three); // a 1 m eave: two gaps, three brackets 0.35 apart
    const auto centres = bracketCentres(three, verticesPerBracket);
    ASSERT_EQ(centres.size(), 6u);
    EXPECT_NEAR(centres[1] - centres[0], 0.35, 1e-9);
    EXPECT_NEAR(centres[2] - centres[1], 0.35, 1e-9);

    const RoofShape tiny =
        *roofShapeForLevel(roofOf(RoofKind::gable, 0.2), boxLevel(0, 0, 0.1, 0.05), 2.5); // a 0.5 m eave
    Solid none = Solid::init(Solid::Role::roofEdge, facade);
    eaveBrackets(tiny, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(RoofCovering, AnAbsurdlyLongRoofKeepsABoundedNumberOfTilesCapsAndBrackets) {
    // A gable over a box 20 km long: one ridge and two eaves of 20 km.
    const RoofShape shape =
        *roofShapeForLevel(roofOf(RoofKind::gable, 0.5, 35), boxLevel(0, 0, 20000, 4), 2.5);
    TileSolids caps;
    ridgeCaps(shape, caps, 0.22);
    EXPECT_EQ(triangles(caps), mostPieces * 12);

    Solid brackets = Solid::init(Solid::Role::roofEdge, facade);
    eaveBrackets(shape, brackets);
    EXPECT_EQ(brackets.triangleCount(), 2 * (mostPieces + 1) * 5 * 2 * 2);

    // One row of tiles along the face: at most mostPieces + 1 columns, two halves of four triangles each.
    TileSolids tiles;
    roofTiles(shape, 0, shape.sideFace(0), tiles, 0.22);
    EXPECT_GT(triangles(tiles), 0u);
    EXPECT_LE(triangles(tiles), (mostPieces + 1) * 2 * 4);
}

} // namespace
} // namespace tavrelo::SceneBuilder
