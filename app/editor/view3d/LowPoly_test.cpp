/*
 * Checks the mesh builder and its helpers on small solids whose result can be worked out by hand.
 * Most cases feed one or a few triangles to lowPolyMesh and look at the counts, normals and shades
 * that come out; the others call the colour, noise, terrain and ramp functions directly. Where
 * noise sets the exact outcome, the tests assert bounds or recompute the same formula.
 */
#include <gtest/gtest.h>

#include <set>

#include "view3d/LowPoly.hpp"

namespace tavrelo {
namespace {

// lowPolyMesh doesn't read the colour, so the grey given here has no bearing on the mesh.
Solid triangleSolid(Solid::Role role, Vec3 a, Vec3 b, Vec3 c) {
    Solid solid = Solid::init(role, {0.5, 0.5, 0.5});
    solid.addTriangle(a, b, c);
    return solid;
}

TEST(LowPoly, GradeColorByRole) {
    struct Case {
        Solid::Role role;
        RGB in;
        RGB out;
    };
    // A grey equals its own luminance, so the first two rows leave saturation out and show only
    // warmth and darkening: the roof's red is 0.5 × 1.03 × 0.96 = 0.4944. The pure red row runs
    // into the clamp at both ends.
    const Case cases[] = {
        {Solid::Role::wall, {0.5, 0.5, 0.5}, {0.515, 0.5, 0.475}},
        {Solid::Role::roof, {0.5, 0.5, 0.5}, {0.4944, 0.48, 0.456}},
        {Solid::Role::floor, {1, 0, 0}, {1, 0, 0}},
        {Solid::Role::person, {0.9098, 0.7451, 0.6118}, {0.9665, 0.7375, 0.5460}},
    };
    for (const Case& c : cases) {
        const RGB graded = gradeColor(c.role, c.in);
        EXPECT_NEAR(graded.r, c.out.r, 1e-4) << rawValue(c.role);
        EXPECT_NEAR(graded.g, c.out.g, 1e-4) << rawValue(c.role);
        EXPECT_NEAR(graded.b, c.out.b, 1e-4) << rawValue(c.role);
    }
}

TEST(LowPoly, WallFacetsSplitAbove115cmAndStopAfterSevenGenerations) {
    struct Case {
        double edge;
        std::size_t minFacets;
        std::size_t maxFacets;
    };
    // A flat triangle whose longest edge, along x, is `edge`.
    const Case cases[] = {{1.0, 1, 1}, {1.15, 1, 1}, {1.16, 2, 128}, {40, 65, 128}};
    for (const Case& c : cases) {
        const Solid solid = triangleSolid(Solid::Role::wall, {0, 0, 0}, {c.edge, 0, 0}, {c.edge / 2, 0.3, 0});
        const MeshLists mesh = lowPolyMesh(solid);
        const std::size_t facets = mesh.indices.size() / 3;
        EXPECT_GE(facets, c.minFacets) << c.edge;
        EXPECT_LE(facets, c.maxFacets) << c.edge;
        EXPECT_EQ(mesh.positions.size(), 3 * facets);
        // No vertex is shared between triangles, so the indices simply count up.
        for (std::size_t i = 0; i < mesh.indices.size(); ++i) EXPECT_EQ(mesh.indices[i], i);
    }
    // One facet of a short triangle takes its shade from its centroid.
    const Solid small = triangleSolid(Solid::Role::gable, {0, 0, 0}, {0.8, 0, 0}, {0, 0.8, 0});
    const MeshLists one = lowPolyMesh(small);
    ASSERT_EQ(one.uvs.size(), 3u);
    EXPECT_FLOAT_EQ(one.uvs[0].u, hashNoise3({0.8f / 3, 0.8f / 3, 0}, 3.1f) * 0.92f + 0.04f);
    EXPECT_FLOAT_EQ(one.uvs[0].v, 0.5f);
}

// 1e39 already exceeds the largest float, about 3.4e38, so edge lengths stop being finite and the
// split loop ends at once.
TEST(LowPoly, FacetsBeyondTheReachOfFloatsStayWhole) {
    // Finite in the plan, infinite once in the mesh's floats: nothing to split, nothing to shade apart.
    for (const double far : {1e39, 1e300}) {
        const Solid solid = triangleSolid(Solid::Role::wall, {0, 0, 0}, {far, 0, 0}, {far / 2, 0.3, 0});
        EXPECT_EQ(lowPolyMesh(solid).indices.size(), 3u) << far;
    }
}

TEST(LowPoly, CoplanarFloorTrianglesShareAShade) {
    Solid floor = Solid::init(Solid::Role::floor, {0.8, 0.8, 0.8});
    floor.addQuad({0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0});
    // Apart from the first quad but on the same plane: the shade must follow the plane, not the
    // position on it.
    floor.addQuad({10, 0, 0}, {10, 0, 4}, {14, 0, 4}, {14, 0, 0});
    floor.addQuad({0, 0.1, 0}, {0, 0.1, 4}, {4, 0.1, 4}, {4, 0.1, 0}); // a plane 10 cm higher
    const MeshLists mesh = lowPolyMesh(floor);
    ASSERT_EQ(mesh.uvs.size(), 18u);
    std::set<float> firstPlane;
    // Each quad makes two triangles, so six vertices: 0 to 11 belong to the two level quads and 12
    // starts the raised one. Its 0.1 m is four offset steps of 2.5 cm.
    for (std::size_t i = 0; i < 12; ++i) firstPlane.insert(mesh.uvs[i].u);
    EXPECT_EQ(firstPlane.size(), 1u);
    EXPECT_NE(mesh.uvs[12].u, mesh.uvs[0].u);
    for (const Float3& n : mesh.normals) EXPECT_FLOAT_EQ(n.y, 1);
    const float shade = planeShade({0, 1, 0}, 0);
    EXPECT_GE(shade, 0.03f);
    EXPECT_LE(shade, 0.97f);
    EXPECT_EQ(mesh.uvs[0].u, shade);
}

TEST(LowPoly, BadIndicesAndShortListsGiveNothing) {
    Solid solid = Solid::init(Solid::Role::floor, {1, 1, 1});
    EXPECT_TRUE(lowPolyMesh(solid).positions.empty());
    solid.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    solid.indices = {0, 1};
    EXPECT_TRUE(lowPolyMesh(solid).indices.empty());
    // Index 7 is past the three positions; the triple 0, 0, 1 has two equal corners and so no
    // area. Each is skipped alone, without ending the loop.
    solid.indices = {0, 1, 7, 0, 0, 1}; // out of range, then degenerate
    EXPECT_TRUE(lowPolyMesh(solid).indices.empty());
    solid.indices = {0, 2, 1, 0}; // a trailing incomplete group is ignored
    EXPECT_EQ(lowPolyMesh(solid).indices.size(), 3u);
}

TEST(LowPoly, VertexNormalsAgainstTheWindingFlipTheFaceNormal) {
    Solid solid = triangleSolid(Solid::Role::roof, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}); // winding faces up
    for (Vec3& n : solid.normals) n = {0, -1, 0};
    const MeshLists mesh = lowPolyMesh(solid);
    ASSERT_EQ(mesh.positions.size(), 3u);
    // Only the normal turns over; the second vertex is still the second one given.
    EXPECT_EQ(mesh.positions[1], (Float3{0, 0, 1}));
    EXPECT_FLOAT_EQ(mesh.normals[0].y, -1);
}

TEST(LowPoly, NoiseAndHills) {
    EXPECT_DOUBLE_EQ(hashNoise2(1, 2, 3), [] {
        const double v = std::sin(1 * 12.9898 + 2 * 78.233 + 3) * 43758.5453;
        return v - std::floor(v);
    }());
    const SiteRect site{0, 0, 12, 10};
    EXPECT_DOUBLE_EQ(siteDistance(-3, 5, site), 3);
    // 2 m beyond in x and 3 m in z give 3, the larger of the two, not the diagonal of about 3.6.
    EXPECT_DOUBLE_EQ(siteDistance(14, 13, site), 3);
    EXPECT_DOUBLE_EQ(siteDistance(12, 5, site), 0);
    EXPECT_DOUBLE_EQ(siteDistance(6, 5, site), -5);
    for (double x : {-5.0, 0.0, 3.3, 12.0}) EXPECT_EQ(rollingHeight(x, 2 * x, 0, 12, 84), 0);
    // A distance of 100 is past the reach of 84, so the growth factor is 1 and only the waves
    // vary: between 0.1 and 1.9 times the extent, here 1.2 to 22.8.
    const double far = rollingHeight(100, 100, 100, 12, 84);
    EXPECT_GE(far, 0.1 * 12);
    EXPECT_LE(far, 1.9 * 12);
}

TEST(LowPoly, ShadingRampRunsFromGreyToWhiteAndIsShared) {
    const TexturePtr ramp = shadingTexture();
    ASSERT_TRUE(ramp);
    // Compares pointers: the second call must return the same texture, not an equal copy.
    EXPECT_EQ(ramp, shadingTexture());
    EXPECT_EQ(ramp->image.size(), QSize(64, 4));
    // The first column is 0.8 × 255 = 204.
    EXPECT_EQ(qRed(ramp->image.pixel(0, 2)), 204);
    EXPECT_EQ(qRed(ramp->image.pixel(63, 0)), 255);
    EXPECT_TRUE(ramp->mipmaps);
}

} // namespace
} // namespace tavrelo
