/*
 * Builds small projects in memory, passes them through SceneBuilder::zones or groundSampler, and
 * compares the triangles, vertices and heights that come back with numbers worked out by hand.
 * Slab tests come first, then the pool's coping, the relief terrain and the ground probe. A zone's
 * slab precedes its extras, so the pool tests read solids[0] as the water and solids[1] to
 * solids[3] as the three coping shades. Many comparisons are exact on purpose: surfaces that meet
 * must agree to the last bit. A tolerance appears where the expected number is itself rounded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/PieceCount.hpp"
#include "scene/TestProjects.hpp"
#include "scene/TestSolids.hpp"
#include "scene/Zones.hpp"

namespace tavrelo {
namespace {

using namespace testing;

Project projectWithZones(std::vector<OutdoorZone> zones) {
    Project project = projectWith({emptyLevel()});
    project.zones = std::move(zones);
    return project;
}

TEST(Zones, EachKindHasItsDepthColourAndMaterial) {
    struct Case {
        OutdoorKind kind;
        double top, bottom;
        RGB color;
        double opacity;
        Solid::Role role;
        bool rough;
    };
    // The plot's top, −0.16, is the bottom of each other kind, so those slabs stand on the plot
    // without a gap. Their thickness therefore follows from the top alone: 0.14 m for the terrace,
    // 0.02 m for the lawn.
    const std::vector<Case> cases{
        {OutdoorKind::plot, -0.16, -0.45, RGB::fromBytes(141, 176, 111), 1, Solid::Role::ground, true},
        {OutdoorKind::terrace, -0.02, -0.16, RGB::fromBytes(156, 116, 80), 1, Solid::Role::floor, false},
        {OutdoorKind::paving, -0.04, -0.16, RGB::fromBytes(221, 210, 188), 1, Solid::Role::floor, true},
        {OutdoorKind::driveway, -0.12, -0.16, RGB::fromBytes(201, 183, 154), 1, Solid::Role::floor, true},
        {OutdoorKind::gravel, -0.12, -0.16, RGB::fromBytes(212, 200, 176), 1, Solid::Role::floor, true},
        {OutdoorKind::lawn, -0.14, -0.16, RGB::fromBytes(127, 168, 98), 1, Solid::Role::floor, true},
        {OutdoorKind::flowerbed, -0.08, -0.16, RGB::fromBytes(107, 79, 58), 1, Solid::Role::floor, false},
        {OutdoorKind::pool, -0.1, -0.16, RGB::fromBytes(61, 191, 208), 0.85, Solid::Role::floor, true},
    };
    for (const Case& c : cases) {
        const auto solids = SceneBuilder::zones(projectWithZones({zone(c.kind, rectangle(0, 0, 6, 4))}));
        ASSERT_EQ(solids.size(), c.kind == OutdoorKind::pool ? 4u : 1u) << rawValue(c.kind);
        const Solid& slab = solids.front();
        EXPECT_EQ(slab.role, c.role) << rawValue(c.kind);
        EXPECT_EQ(slab.color, c.color) << rawValue(c.kind);
        EXPECT_EQ(slab.opacity, c.opacity) << rawValue(c.kind);
        EXPECT_EQ(slab.floor,
                  c.kind == OutdoorKind::terrace ? std::optional<std::string>("terrace") : std::nullopt);
        EXPECT_EQ(slab.roughness, 0.85);
        EXPECT_NEAR(extentOf(slab).min.y, c.bottom, 1e-12) << rawValue(c.kind);
        // The rim: two quads per edge; the rest is the top, two triangles when flat, many more when uneven.
        const std::size_t topTriangles = slab.triangleCount() - 4 * 2 * 2;
        if (c.rough) {
            EXPECT_GT(topTriangles, 2u) << rawValue(c.kind);
        } else {
            EXPECT_EQ(topTriangles, 2u) << rawValue(c.kind);
        }
        // Inner points of an uneven top are passed over because noise moves them. Points on the
        // outline must keep the exact height even there, otherwise the top would part from the
        // rim. The bottom corners of the rim are told apart by their height.
        for (std::size_t v = 0; v < slab.positions.size(); ++v) {
            const Vec3& p = slab.positions[v];
            const bool onBoundary = p.x == 0 || p.x == 6 || p.z == 0 || p.z == 4;
            const bool onTop = p.y > c.bottom + 1e-9;
            if (onTop && (onBoundary || !c.rough)) {
                EXPECT_EQ(p.y, c.top) << rawValue(c.kind);
            }
        }
    }
}

TEST(Zones, TopFacesUpAndTheRimShowsFromBothSides) {
    const auto solids =
        SceneBuilder::zones(projectWithZones({zone(OutdoorKind::terrace, {{0, 0}, {0, 2}, {3, 0}})}));
    ASSERT_EQ(solids.size(), 1u);
    const Solid& slab = solids.front();
    ASSERT_EQ(slab.triangleCount(), 1u + 3 * 2 * 2);
    EXPECT_EQ(slab.normals.front(), (Vec3{0, 1, 0}));
    // Each pair of rim quads shares its corners and has opposite normals.
    for (std::size_t quad = 0; quad < 6; quad += 2) {
        // The top's single triangle takes the first 3 vertices and each rim quad has 4 of its own,
        // so the two faces of one edge start 4 apart: 3 and 7, 11 and 15, 19 and 23. The second
        // face lists the first two corners in swapped order, which is why vertex first matches
        // first + 5.
        const std::size_t first = 3 + quad * 4;
        EXPECT_EQ(slab.normals[first] + slab.normals[first + 4], (Vec3{0, 0, 0}));
        EXPECT_EQ(slab.positions[first], slab.positions[first + 5]);
    }
}

TEST(Zones, UnevenTopMovesInnerMidpointsByTheNoise) {
    const auto solids =
        SceneBuilder::zones(projectWithZones({zone(OutdoorKind::paving, rectangle(0, 0, 1, 1))}));
    const Solid& slab = solids.front();
    // The noise depends on the plan point alone, so triangles that share a midpoint move it
    // equally and no crack opens. The fraction of v lies in [0, 1); less a half and doubled it
    // spans −1 to 1, which keeps the paving within 5 mm of −0.04.
    const double v = std::sin(127.1 * 0.5 + 311.7 * 0.5) * 43758.5453;
    const double expected = -0.04 + (v - std::floor(v) - 0.5) * 2 * 0.005;
    // The centre of the unit square is the midpoint of its diagonal, so the first split creates
    // it, and 0.5 is exact in binary, so comparing with == finds it.
    const auto centre = std::find_if(slab.positions.begin(), slab.positions.end(),
                                     [](const Vec3& p) { return p.x == 0.5 && p.z == 0.5; });
    ASSERT_NE(centre, slab.positions.end());
    EXPECT_DOUBLE_EQ(centre->y, expected);
}

TEST(Zones, UnevenTopSplitsATriangleFiveLevelsDeepAtMost) {
    // Each level turns one triangle into four, and 4^5 = 1024. After five halvings the 100 m legs
    // are still 3.125 m long, so it is the depth limit that ends the splitting here.
    const auto solids =
        SceneBuilder::zones(projectWithZones({zone(OutdoorKind::pool, {{0, 0}, {100, 0}, {0, 100}})}));
    EXPECT_EQ(solids.front().triangleCount(), 1024u + 3 * 2 * 2);
}

TEST(Zones, FollowTheProjectsOrderAndSkipZonesWithoutArea) {
    const auto solids = SceneBuilder::zones(projectWithZones({
        zone(OutdoorKind::lawn, rectangle(0, 0, 1, 1)),
        zone(OutdoorKind::terrace, {{0, 0}, {1, 0}}),
        zone(OutdoorKind::pool, rectangle(2, 2, 4, 3)),
        zone(OutdoorKind::flowerbed, rectangle(5, 5, 6, 6)),
    }));
    // The two-point terrace leaves no solid at all, not even an empty one, so the pool's water
    // follows the lawn at index 1, its coping takes 2 to 4 and the flowerbed 5.
    ASSERT_EQ(solids.size(), 1u + 1 + 3 + 1);
    EXPECT_EQ(solids[0].color, RGB::fromBytes(127, 168, 98));
    EXPECT_EQ(solids[1].opacity, 0.85);
    EXPECT_EQ(solids[2].color, RGB::fromBytes(232, 224, 204));
    EXPECT_EQ(solids[3].color, RGB::fromBytes(220, 210, 186));
    EXPECT_EQ(solids[4].color, RGB::fromBytes(207, 196, 170));
    EXPECT_EQ(solids[5].color, RGB::fromBytes(107, 79, 58));
}

TEST(Zones, PoolCopingLaysStonesAlongEveryEdge) {
    // Edges of 1 m take two stones of 0.644 m, edges of 0.2 m one of 0.504 m.
    const auto solids =
        SceneBuilder::zones(projectWithZones({zone(OutdoorKind::pool, rectangle(0, 0, 1, 0.2))}));
    ASSERT_EQ(solids.size(), 4u);
    // Shades run 1, 2 along the first edge, then 1, then 1, 1, then 2.
    EXPECT_EQ(solids[1].triangleCount(), 0u);
    // A stone is a box of 12 triangles. Of the six stones, shade 1 takes four and shade 2 two;
    // shade 0 gets none but keeps its empty solid, so a pool's count stays at four.
    EXPECT_EQ(solids[2].triangleCount(), 4 * 12u);
    EXPECT_EQ(solids[3].triangleCount(), 2 * 12u);
    // The first stone: 0.16 m beyond the pool's corner plus half a gap, centred on the edge, its top at
    // −0.008.
    const Solid& shade1 = solids[2];
    EXPECT_EQ(shade1.positions.front(), (Vec3{-0.152, -0.16, -0.16}));
    EXPECT_TRUE(boxesOf(shade1).front().near(box(-0.152, -0.152 + 0.644, -0.16, -0.008, -0.16, 0.16), 1e-12));
    // The stone of the 0.2 m side runs along z.
    const Vec3 sideStart = shade1.positions[24], sideEnd = shade1.positions[24 + 3];
    EXPECT_NEAR(sideEnd.z - sideStart.z, 0.504, 1e-12);
}

TEST(Zones, PoolCopingSkipsEdgesOfHalfACentimetre) {
    const auto solids =
        SceneBuilder::zones(projectWithZones({zone(OutdoorKind::pool, {{0, 0}, {2, 0}, {2, 0.005}})}));
    // Stones are summed over the three shades because the shade changes from stone to stone. Both
    // long edges are about 2 m and take four each; the 0.005 m edge between them takes none.
    std::size_t stones = 0;
    for (std::size_t s = 1; s < 4; ++s) stones += solids[s].triangleCount() / 12;
    EXPECT_EQ(stones, 4u + 0 + 4);
}

Project reliefProject(std::vector<Vec2> plot) {
    Project project = projectWithZones({zone(OutdoorKind::plot, std::move(plot))});
    project.relief.push_back(mound({5, 5}, 3, 1));
    return project;
}

TEST(Zones, PlotWithReliefBecomesATerrainGrid) {
    struct Case {
        std::vector<Vec2> plot;
        std::size_t cells;
    };
    // Half-metre cells below 45 m; 90 cells along a longer side; a last column clamped to the box; cells
    // whose centre lies outside a triangular plot left out.
    for (const Case& c : {Case{rectangle(0, 0, 10, 5), 20 * 10}, Case{rectangle(0, 0, 90, 9), 90 * 9},
                          Case{rectangle(0, 0, 10.3, 1), 21 * 2}, Case{{{0, 0}, {4.1, 0}, {0, 4.1}}, 36}}) {
        const Project project = reliefProject(c.plot);
        const auto solids = SceneBuilder::zones(project);
        ASSERT_EQ(solids.size(), 1u);
        const Solid& terrain = solids.front();
        EXPECT_EQ(terrain.role, Solid::Role::ground);
        EXPECT_EQ(terrain.triangleCount(), 2 * c.cells);
        for (std::size_t v = 0; v < terrain.positions.size(); ++v) {
            const Vec3& p = terrain.positions[v];
            EXPECT_EQ(p.y, reliefHeight(project, p.x, p.z) - 0.16);
            EXPECT_NEAR(terrain.normals[v].length(), 1, 1e-12);
            EXPECT_GT(terrain.normals[v].y, 0);
            EXPECT_EQ(terrain.uvs[v], (Vec2{p.x, p.z}));
            // The second corner has the largest x in each case. Without the clamp, 21 columns of
            // 0.5 m would end at 10.5 instead of 10.3.
            EXPECT_LE(p.x, c.plot[1].x);
        }
    }
}

TEST(Zones, APlotTooWideToMeasureHasNoTerrainCells) {
    // Its width overflows to infinity, and so would its cell size.
    const auto solids = SceneBuilder::zones(reliefProject(rectangle(-1e308, -1e308, 1e308, 1e308)));
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_TRUE(solids.front().isEmpty());
}

TEST(Zones, ReliefNormalLeansDownhill) {
    const Project project = reliefProject(rectangle(0, 0, 10, 10));
    const ReliefField relief(project);
    // The point is 1.5 m from the mound's centre along +x, where the ground falls towards +x, so
    // the normal tilts that way. The samples on either side in z are level with each other and
    // cancel.
    const Vec3 flank = SceneBuilder::reliefNormal(relief, 6.5, 5, 0.5);
    EXPECT_GT(flank.x, 0);
    EXPECT_NEAR(flank.z, 0, 1e-12);
    EXPECT_NEAR(flank.length(), 1, 1e-12);
    EXPECT_EQ(SceneBuilder::reliefNormal(relief, 1, 1, 0.5), (Vec3{0, 1, 0}));
}

TEST(Zones, EveryPlotGetsItsOwnTerrainOrFlatSlab) {
    Project project = reliefProject(rectangle(0, 0, 10, 10));
    // This plot lies far from the mound and still becomes a grid, of 5 / 0.5 = 10 cells each way:
    // relief anywhere in the project is enough. With the relief cleared, plots go back to slabs
    // with a bottom at −0.45.
    project.zones.push_back(zone(OutdoorKind::plot, rectangle(20, 0, 25, 5)));
    EXPECT_EQ(SceneBuilder::zones(project).size(), 2u);
    EXPECT_EQ(SceneBuilder::zones(project)[1].triangleCount(), 10u * 10 * 2);
    project.relief.clear();
    const auto flat = SceneBuilder::zones(project);
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_NEAR(extentOf(flat[1]).min.y, -0.45, 1e-12);
}

// The two-storey house on a 30 m plot with a hill, a lawn in the garden and a terrace reaching under the
// house.
Project gardenHouse() {
    Project project = twoStoreyHouse();
    // The plot is listed first and contains the other two zones, so an answer of −0.14 or −0.02
    // shows that the probe prefers a zone to the plot whatever their order.
    project.zones = {zone(OutdoorKind::plot, rectangle(-10, -10, 20, 20)),
                     zone(OutdoorKind::lawn, rectangle(8, 0, 12, 4)),
                     zone(OutdoorKind::terrace, rectangle(-3, 1, 2, 3))};
    project.relief = {mound({0, 15}, 4, 1.5)};
    return project;
}

TEST(GroundSampler, AnswersTheSurfaceUnderThePoint) {
    const Project project = gardenHouse();
    const auto ground = SceneBuilder::groundSampler(project);
    EXPECT_EQ(ground(1, 2), 0);      // in a room, above the terrace
    EXPECT_EQ(ground(-2, 2), -0.02); // on the terrace
    EXPECT_EQ(ground(10, 2), -0.14); // on the lawn, inside the plot
    EXPECT_EQ(ground(15, 2), -0.16); // on the plot, where the hill does not reach
    EXPECT_EQ(ground(0, 15), reliefHeight(project, 0, 15) - 0.16);
    EXPECT_NEAR(ground(0, 15), 1.5 - 0.16, 1e-12);
    EXPECT_EQ(ground(30, 30), 0); // beyond the plot, level with the floors
}

TEST(GroundSampler, EveryKindReportsItsTop) {
    struct Case {
        OutdoorKind kind;
        double top;
    };
    for (const Case& c : {Case{OutdoorKind::terrace, -0.02}, Case{OutdoorKind::paving, -0.04},
                          Case{OutdoorKind::driveway, -0.12}, Case{OutdoorKind::gravel, -0.12},
                          Case{OutdoorKind::lawn, -0.14}, Case{OutdoorKind::flowerbed, -0.08},
                          Case{OutdoorKind::pool, -0.1}, Case{OutdoorKind::plot, -0.16}}) {
        // Without levels there are no rooms to answer 0 first. The probe gives the nominal top,
        // without the noise: paving answers exactly −0.04 at the very point where its drawn
        // surface is displaced.
        Project project = projectWith({});
        project.zones = {zone(c.kind, rectangle(0, 0, 1, 1))};
        EXPECT_EQ(SceneBuilder::groundSampler(project)(0.5, 0.5), c.top) << rawValue(c.kind);
    }
}

TEST(GroundSampler, KeepsTheProjectAsItWasWhenMade) {
    Project project = gardenHouse();
    const auto ground = SceneBuilder::groundSampler(project);
    project.zones.clear();
    project.levels.clear();
    // A probe that read the emptied project would answer 0 everywhere, so the lawn and the terrace
    // are the telling points. The room point would give the terrace's −0.02 if only the levels
    // were lost.
    EXPECT_EQ(ground(10, 2), -0.14);
    EXPECT_EQ(ground(1, 2), 0);
    EXPECT_EQ(ground(-2, 2), -0.02);
}

TEST(Zones, PoolCopingOfAnAbsurdEdgeKeepsABoundedNumberOfLongerStones) {
    const auto solids =
        SceneBuilder::zones(projectWithZones({zone(OutdoorKind::pool, rectangle(0, 0, 6000, 1))}));
    std::size_t stones = 0;
    for (std::size_t s = 1; s < 4; ++s) stones += solids[s].triangleCount() / 12;
    // The cap applies to each edge separately, so the two 6000 m edges reach it while the short
    // ones are laid as usual. Stones on a capped edge grow longer to share its 6000.32 m.
    EXPECT_EQ(stones, 2 * SceneBuilder::mostPieces + 2 + 2); // the 1 m edges keep their two stones each
    // The first stone still starts 0.16 m before the corner and the stones still cover the long edge.
    const Extent first = boxesOf(solids[2]).front();
    EXPECT_NEAR(first.min.x, -0.152, 1e-9);
    EXPECT_NEAR(first.max.x - first.min.x, 6000.32 / SceneBuilder::mostPieces - 0.016, 1e-9);
}

} // namespace
} // namespace tavrelo
