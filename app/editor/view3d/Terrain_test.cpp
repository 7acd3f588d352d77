/*
 * Checks the ground and its groves with fixed numbers, mostly on a site of 12 by 10 whose step is
 * 2.5 and reach 84. The grid lines are pinned first, and the mesh test then derives its triangle
 * count from them. Further tests cover extreme sites, corners on the edge, palette coordinates and
 * repeatability. The grove tests start from a fresh generator, since its sequence of draws decides
 * the plants.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "view3d/Groves.hpp"
#include "view3d/Terrain.hpp"

namespace tavrelo {
namespace {

TEST(Terrain, GridLinesWidenOutwardsAndSplitTheSiteEvenly) {
    const std::vector<double> lines = terrainGridLines(0, 12, 6, 2.5, 84);
    // The 44 lines are the two ends, four inner lines and 19 on each side.
    ASSERT_EQ(lines.size(), 44u);
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    // Values of the table: inner lines, the first cells out on both sides and the last ones.
    for (double expected : {2.4, 4.8, 7.2, 9.6, -2.5, -5.112, -7.84, -10.69, 14.5, 17.112, 19.84}) {
        const bool found = std::any_of(lines.begin(), lines.end(),
                                       [expected](double v) { return std::abs(v - expected) < 5e-4; });
        EXPECT_TRUE(found) << expected;
    }
    // The bound is the centre less the reach, 6 - 84 = -78. The next line would fall at about
    // -78.14, so the run stops at -72.404; the other side mirrors it, 12 + 72.404.
    EXPECT_NEAR(lines.front(), -72.404, 5e-4);
    EXPECT_NEAR(lines.back(), 84.404, 5e-4);
    // A site narrower than two steps is one cell wide.
    const std::vector<double> narrow = terrainGridLines(0, 3, 1.5, 2.5, 84);
    // 3 / 2.5 is 1.2, which rounds to one cell, so no line may lie strictly inside.
    EXPECT_EQ(std::count_if(narrow.begin(), narrow.end(), [](double v) { return v > 0 && v < 3; }), 0);
}

TEST(Terrain, FarOrOutsizedSitesGetATerrainOfTheUsualSize) {
    const struct {
        const char* what;
        SiteRect site;
        double extent;
    } cases[] = {
        // The ground floor 1e26 m wide under a 4 m upper storey: a step of 2.5 m across the site.
        {"a site far larger than its extent", {-1.2, -1.2, 1e26, 10}, 4},
        // So far east that a step of 2.5 m no longer moves along the axis.
        {"a site 1e17 m east", {1e17 - 1.2, -1.2, 1e17 + 13.2, 10.2}, 14.4},
        {"a site as wide as the largest number", {-1e308, -1.2, 1e308, 10}, 1e308},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.what);
        const TerrainGrid grid = TerrainGrid::init(entry.site, entry.extent);
        const std::vector<double> xs = terrainGridLines(
            entry.site.minX, entry.site.maxX, (entry.site.minX + entry.site.maxX) / 2, grid.step, grid.reach);
        // The bound adds the two ends, 64 outward lines on each side and 256 for the site's cells.
        EXPECT_LE(xs.size(), 2u + 2 * 64 + 256);
        EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
        EXPECT_LE(terrainMesh(grid).indices.size() / 3, 200'000u);
    }
}

TEST(Terrain, TheSiteIsAHoleOfItsOwnCells) {
    const TerrainGrid grid = TerrainGrid::init({0, 0, 12, 10}, 12);
    // 12 / 5 is 2.4, below the smallest step of 2.5, while the 40 wide site below gets its fifth,
    // 8.
    EXPECT_EQ(grid.step, 2.5);
    EXPECT_EQ(grid.reach, 84);
    EXPECT_EQ(TerrainGrid::init({0, 0, 40, 10}, 40).step, 8);
    const std::size_t columns = terrainGridLines(0, 12, 6, 2.5, 84).size() - 1;
    const std::size_t rows = terrainGridLines(0, 10, 5, 2.5, 84).size() - 1;
    const MeshLists mesh = terrainMesh(grid);
    // The hole has 5 by 4 cells, from 12 / 2.5 = 4.8 rounded to 5 and 10 / 2.5 = 4, and each
    // remaining cell gives two triangles.
    EXPECT_EQ(mesh.indices.size() / 3, 2 * (columns * rows - 20));
    // The corners are stored in threes, one group per triangle, so position i also finds the
    // normal of its facet.
    for (std::size_t i = 0; i < mesh.positions.size(); i += 3) {
        const Float3 c{(mesh.positions[i].x + mesh.positions[i + 1].x + mesh.positions[i + 2].x) / 3, 0,
                       (mesh.positions[i].z + mesh.positions[i + 1].z + mesh.positions[i + 2].z) / 3};
        EXPECT_FALSE(c.x > 0.01f && c.x < 11.99f && c.z > 0.01f && c.z < 9.99f) << c.x << " " << c.z;
        EXPECT_GT(mesh.normals[i].y, 0);
        // The stored normal and the corner order are checked separately: the first serves the
        // lighting, the second decides which side counts as the front.
        const Float3 n = cross(mesh.positions[i + 1] - mesh.positions[i], mesh.positions[i + 2] - mesh.positions[i]);
        EXPECT_GT(n.y, 0) << "winding faces up too";
    }
}

TEST(Terrain, EdgeCornersStayPutAndTheRestIsJitteredAndLowered) {
    const TerrainGrid grid = TerrainGrid::init({0, 0, 12, 10}, 12);
    // Two corners of the site and two inner grid lines where they meet its edge; equality is
    // exact, as even a tiny shift would open a gap.
    for (const auto& [x, z] : std::vector<std::pair<double, double>>{{0, 0}, {12, 10}, {4.8, 0}, {0, 7.5}}) {
        const Float3 v = terrainVertex(x, z, grid);
        EXPECT_EQ(v, (Float3{static_cast<float>(x), 0, static_cast<float>(z)}));
    }
    const Float3 out = terrainVertex(-2.5, 5, grid);
    EXPECT_NE(out.x, -2.5f);
    // The corner is a full step away, so the largest shift is 0.32 × 2.5 = 0.8, with a little room
    // for float rounding.
    EXPECT_LE(std::abs(out.x + 2.5f), 0.32f * 2.5f + 1e-5f);
    EXPECT_NE(out.z, 5.0f);
}

TEST(Terrain, PaletteUVsStayInsideTheTexture) {
    const TerrainGrid grid = TerrainGrid::init({0, 0, 12, 10}, 12);
    const MeshLists mesh = terrainMesh(grid);
    for (const Float2& uv : mesh.uvs) {
        EXPECT_GE(uv.u, 0.02f);
        EXPECT_LE(uv.u, 0.98f);
        EXPECT_GE(uv.v, 0.02f);
        EXPECT_LE(uv.v, 0.98f);
    }
    const TexturePtr palette = terrainTexture();
    ASSERT_TRUE(palette);
    // The same pointer must come back, which shows that the palette is built once and shared.
    EXPECT_EQ(palette, terrainTexture());
    // Row 0 is the pure palette: its first column the lush green (0.33, 0.55, 0.24).
    const QRgb lush = palette->image.pixel(0, 0);
    // The channels are the stop times 255: 0.33 gives 84, 0.55 gives 140 and 0.24 gives 61.
    EXPECT_NEAR(qRed(lush), 84, 1);
    EXPECT_NEAR(qGreen(lush), 140, 1);
    EXPECT_NEAR(qBlue(lush), 61, 1);
}

TEST(Terrain, TwoBuildsAreIdentical) {
    const EntityPtr first = makeTerrainEntity(-1, -2, 14, 9, 15);
    const EntityPtr second = makeTerrainEntity(-1, -2, 14, 9, 15);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->name, "terre");
    const MeshLists& a = first->model->mesh->lists();
    const MeshLists& b = second->model->mesh->lists();
    // Equality without tolerance: neither the ground nor the groves may carry random state over
    // from one build to the next.
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.uvs, b.uvs);
    ASSERT_EQ(first->children().size(), 1u);
    EXPECT_EQ(first->children()[0]->name, "bosquets");
    EXPECT_EQ(first->children()[0]->model->mesh->lists().positions,
              second->children()[0]->model->mesh->lists().positions);
}

TEST(Groves, TheGeneratorsFirstDrawsAndFirstCluster) {
    GroveGenerator random;
    // A braced list is evaluated from left to right, so the array holds the draws in the order of
    // the sequence.
    const double draws[] = {random.next(), random.next(), random.next(), random.next()};
    const double expected[] = {0.192915, 0.657729, 0.363121, 0.283338};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(draws[i], expected[i], 5e-7) << i;
    // The formulas here turn the draws into the first cluster's values: 0.192915 of a full turn is
    // 1.21212 radians, and 3 + 6 × 0.283338 = 4.70 is cut down to 4.
    EXPECT_NEAR(draws[0] * 2 * M_PI, 1.21212, 5e-6);
    EXPECT_NEAR(1.15 + 3.4 * std::pow(draws[1], 1.4), 3.04123, 5e-6);
    EXPECT_EQ(static_cast<int>(std::floor(3 + 6 * draws[3])), 4);
    EXPECT_LT(draws[2], 0.62); // broadleaf crowns in band 1
    EXPECT_GE(draws[2], 0.28);
}

TEST(Groves, PrimitivesFaceOutwardsWithinTheirBand) {
    GroveGenerator random;
    MeshLists out;
    // Sixty indices are the blob's 20 triangles. The spindle then appends 36 more to the same
    // lists, which must leave the first ones in place for the loop below.
    addBlob(3, random, out, {1, 2, 3}, {1, 0.7f, 1});
    ASSERT_EQ(out.indices.size(), 60u);
    addSpindle(6, 0, random, out, {0, 0, 0}, 0.5f, 4, 0.28f);
    ASSERT_EQ(out.indices.size(), 60u + 36u);
    for (std::size_t i = 0; i < 60; i += 3) {
        const Float3 c = (out.positions[i] + out.positions[i + 1] + out.positions[i + 2]) * (1.0f / 3);
        // The vector from the blob's centre to the facet's centre must point the same way as the
        // normal, otherwise the facet would face inwards.
        EXPECT_GT(dot(c - Float3{1, 2, 3}, out.normals[i]), 0);
        // Band 3 is the fourth of seven equal parts of the palette's width; the margin of 0.04
        // band on each side keeps the neighbouring colour out.
        EXPECT_GE(out.uvs[i].u, 3.04f / 7);
        EXPECT_LE(out.uvs[i].u, 3.96f / 7);
    }
}

TEST(Groves, PlantsKeepOutOfTheSiteAndScaleWithIt) {
    const SiteRect site{0, 0, 12, 10};
    const EntityPtr groves = makeGroveEntity(site, 12, site, 84, 12);
    ASSERT_TRUE(groves);
    EXPECT_EQ(groves->name, "bosquets");
    // Trees keep 2.5 s out (s = 0.8 for E = 12); only bushes may come closer, never onto the middle.
    for (const Float3& p : groves->model->mesh->lists().positions) EXPECT_FALSE(p.x > 3 && p.x < 9 && p.z > 3 && p.z < 7);
    const TexturePtr palette = plantTexture();
    ASSERT_TRUE(palette);
    // 112 columns give each of the seven bands 16.
    EXPECT_EQ(palette->image.size(), QSize(112, 4));
}

} // namespace
} // namespace tavrelo
