/*
 * Checks the shadow mesh by its raw vertex list, then the surface table and the shadow texture's
 * pixels. Shadow quads are four vertices each and are appended in a fixed order, the house first
 * and then furniture level by level, so the tests find a given shadow by its vertex offset. The
 * furniture test puts pieces on both sides of each exclusion rule and counts the quads that
 * remain.
 */
#include <gtest/gtest.h>

#include "geometry/testing/PlanSketch.hpp"
#include "scene/TestProjects.hpp"
#include "view3d/Realism.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;

// Four bearing walls with one corner at the origin, so the expected centre of the shadow is half
// the width and half the depth.
Project boxHouse(double width, double depth) {
    Level ground = emptyLevel();
    addLoop(ground, rectangle(0, 0, width, depth), WallKind::bearing);
    return projectWith({ground});
}

struct Quad {
    float minX, maxX, minZ, maxZ, y;
};

Quad quadAt(const MeshLists& lists, std::size_t first) {
    // The extremes start beyond any real coordinate so that the first corner replaces them. The
    // height is read from one corner only, as a quad is flat.
    Quad q{1e9f, -1e9f, 1e9f, -1e9f, lists.positions[first].y};
    for (std::size_t i = first; i < first + 4; ++i) {
        q.minX = std::min(q.minX, lists.positions[i].x);
        q.maxX = std::max(q.maxX, lists.positions[i].x);
        q.minZ = std::min(q.minZ, lists.positions[i].z);
        q.maxZ = std::max(q.maxZ, lists.positions[i].z);
    }
    return q;
}

TEST(Realism, HouseShadowSpreadsByTheShorterSide) {
    struct Case {
        double width, depth, spread;
    };
    // The first case divides by the shorter side, 1 + 2.4 / 8. The second falls under the minimum
    // side of 1, so 1 + 2.4 / 1 = 3.4 and the shadow is 1.7 wide instead of 2.9.
    for (const Case& c : {Case{10, 8, 1.3}, Case{0.5, 0.5, 3.4}}) {
        Realism realism;
        const EntityPtr shadow = realism.shadowEntity(boxHouse(c.width, c.depth), 0, true);
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->name, "ombres");
        const MeshLists& lists = shadow->model->mesh->lists();
        ASSERT_EQ(lists.positions.size(), 4u);
        EXPECT_EQ(lists.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}));
        const Quad q = quadAt(lists, 0);
        EXPECT_NEAR(q.maxX - q.minX, c.width * c.spread, 1e-4);
        EXPECT_NEAR(q.maxZ - q.minZ, c.depth * c.spread, 1e-4);
        // Spreading happens about the centre, so the middle must not move.
        EXPECT_NEAR((q.minX + q.maxX) / 2, c.width / 2, 1e-5);
        EXPECT_NEAR(q.y, 0.012, 1e-6);
        const auto& material = std::get<UnlitMaterial>(shadow->model->materials[0]);
        EXPECT_EQ(material.blending, Blending::transparent);
        // Comparing the pointers shows that the material uses the cached texture and not a fresh
        // copy.
        EXPECT_EQ(material.texture, realism.loadShadowTexture());
    }
}

TEST(Realism, FurnitureShadowsOfLowPiecesOnShownLevels) {
    Project project = boxHouse(10, 8);
    Level& ground = project.levels[0];
    // Elevation 0.3 is exactly the limit and still casts a shadow; the cabinet's 0.31 is just past
    // it.
    ground.furniture.push_back(Furniture::init(Uuid::random(), "sofa3", {3, 3}, 90, 2, 1, 0.8, 0.3));
    ground.furniture.push_back(Furniture::init(Uuid::random(), "cabinet", {5, 3}, 0, 1, 0.4, 0.6, 0.31));
    // The two loungers differ only in position: y = 3 falls in the pool zone, which spans 1 to 5,
    // and y = 6 in the terrace, which spans 5 to 8.
    ground.furniture.push_back(Furniture::init(Uuid::random(), "lounger", {14, 3}, 0, 2, 0.7, 0.4, 0));
    ground.furniture.push_back(Furniture::init(Uuid::random(), "lounger", {14, 6}, 0, 2, 0.7, 0.4, 0));
    project.zones.push_back(zone(OutdoorKind::pool, rectangle(12, 1, 16, 5)));
    project.zones.push_back(zone(OutdoorKind::terrace, rectangle(12, 5, 16, 8)));
    Level upper = emptyLevel();
    upper.furniture.push_back(Furniture::init(Uuid::random(), "bed2", {3, 3}, 0, 1.6, 2, 0.5, 0));
    project.levels.push_back(upper);

    Realism realism;
    struct Case {
        int top;
        bool furniture;
        std::size_t quads;
    };
    // House, sofa and the lounger on the terrace; the cabinet is too high and the other lounger in the pool.
    for (const Case& c : {Case{0, true, 3}, Case{1, true, 4}, Case{1, false, 1}}) {
        const EntityPtr shadow = realism.shadowEntity(project, c.top, c.furniture);
        ASSERT_TRUE(shadow);
        EXPECT_EQ(shadow->model->mesh->lists().positions.size(), 4 * c.quads) << c.top << c.furniture;
    }
    const MeshLists& lists = realism.shadowEntity(project, 1, true)->model->mesh->lists();
    // Vertices 0 to 3 belong to the house, 4 to 7 to the sofa, 8 to 11 to the terrace lounger and
    // 12 to 15 to the bed. Skipped pieces leave no gap.
    const Quad sofa = quadAt(lists, 4);
    EXPECT_NEAR(sofa.maxX - sofa.minX, 1.28, 1e-4); // turned a quarter: its depth runs along x
    EXPECT_NEAR(sofa.maxZ - sofa.minZ, 2.56, 1e-4);
    // The sofa's elevation of 0.3 does not show up here, because the shadow lies on the floor.
    EXPECT_NEAR(sofa.y, 0.016, 1e-6);
    const Quad lounger = quadAt(lists, 8);
    // The ground under the terrace lounger is sampled at -0.02, so its shadow ends up slightly
    // below zero.
    EXPECT_NEAR(lounger.y, -0.02 + 0.016, 1e-6);
    const Quad bed = quadAt(lists, 12);
    // A loose bound: it only shows that the upper level's elevation has been added.
    EXPECT_GT(bed.y, 2.5);
}

TEST(Realism, NothingToShadeGivesNoEntity) {
    Realism realism;
    EXPECT_FALSE(realism.shadowEntity(projectWith({}), 0, true));
    // A level without walls has no building box, so it gives no house quad either.
    EXPECT_FALSE(realism.shadowEntity(projectWith({emptyLevel()}), 0, true));
}

TEST(Realism, SurfaceOfEachRole) {
    using Role = Solid::Role;
    using S = Realism::Surface;
    struct Case {
        Role role;
        double opacity;
        std::optional<std::string> floor;
        std::optional<S> surface;
    };
    // The first three rows cover the floor's branches: see-through with a finish, opaque without
    // one and opaque with one. The glass row shows that low opacity means water for floors only.
    const Case cases[] = {
        {Role::floor, 0.5, "oak", S::water}, {Role::floor, 1, std::nullopt, S::grain},
        {Role::floor, 1, "oak", std::nullopt}, {Role::wall, 1, {}, S::plaster},
        {Role::gable, 1, {}, S::plaster},    {Role::trim, 1, {}, S::plaster},
        {Role::roof, 1, {}, S::tiles},       {Role::roofEdge, 1, {}, S::tiles},
        {Role::ground, 1, {}, S::grass},     {Role::ceiling, 1, {}, std::nullopt},
        {Role::wallCap, 1, {}, std::nullopt}, {Role::opening, 1, {}, std::nullopt},
        {Role::glass, 0.3, {}, std::nullopt}, {Role::furniture, 1, {}, std::nullopt},
        {Role::person, 1, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Solid solid = Solid::init(c.role, {1, 1, 1}, c.opacity, c.floor);
        EXPECT_EQ(Realism::surface(solid), c.surface) << rawValue(c.role);
    }
}

TEST(Realism, TheShadowTextureIsASoftSquare) {
    Realism realism;
    const TexturePtr texture = realism.loadShadowTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, realism.loadShadowTexture());
    const QImage& image = texture->image;
    EXPECT_EQ(image.size(), QSize(128, 128));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    // The middle lies past both ramps, so its alpha is 0.42 * 255 = 107.1, cut to 107.
    EXPECT_EQ(qAlpha(image.pixel(64, 64)), 107);
    // Halfway along one axis but on the border of the other: the two ramps are multiplied, so one
    // zero is enough to clear the pixel.
    EXPECT_EQ(qAlpha(image.pixel(64, 0)), 0);
    EXPECT_EQ(qRed(image.pixel(64, 64)), 0);
    // Row 20 is still inside the ramp, which ends at about row 43 of 127.
    EXPECT_LT(qAlpha(image.pixel(64, 20)), 107);
}

} // namespace
} // namespace tavrelo
