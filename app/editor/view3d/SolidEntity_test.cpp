/*
 * Checks how a solid becomes an entity: which floor image, tint, surface values and mesh it gets,
 * and when it gets none. The floor texture tests come first, since the entity tests rely on the
 * same periods to predict texture coordinates. Small solids are then passed to makeSolidEntity
 * with or without a texture cache and a Realism, the two arguments that switch the floor images
 * and the realistic look on. Expected tints and vertex counts of the realistic look are taken from
 * gradeColor and lowPolyMesh instead of being written out.
 */
#include <gtest/gtest.h>

#include "view3d/LowPoly.hpp"
#include "view3d/Realism.hpp"
#include "view3d/SolidEntity.hpp"

namespace tavrelo {
namespace {

// A floor 3.2 on each side whose texture coordinates are replaced by x and z themselves, so that a
// test can work out the scaled coordinates from the positions alone.
Solid floorSolid(std::optional<std::string> material, double opacity = 1) {
    Solid solid = Solid::init(Solid::Role::floor, {0.6, 0.5, 0.4}, opacity, std::move(material));
    solid.addQuad({0, 0, 0}, {0, 0, 3.2}, {3.2, 0, 3.2}, {3.2, 0, 0});
    solid.uvs.clear();
    for (const Vec3& p : solid.positions) solid.uvs.push_back({p.x, p.z});
    return solid;
}

// Throws when the entity has no material or its first one is of another kind, which fails the test
// at that point.
const PbrMaterial& pbr(const EntityPtr& entity) { return std::get<PbrMaterial>(entity->model->materials.at(0)); }

// A period is the length after which the image repeats: eight planks of 0.14 give 1.12 for oak,
// two tiles of 0.6 give 1.2. Plain and unknown materials give no entry.
TEST(FloorTextures, PeriodsByPatternAndOneTexturePerMaterial) {
    FloorTextures textures;
    struct Case {
        const char* id;
        std::optional<double> period;
    };
    // oak: planks of 0.14 m; tile-light: tiles of 0.6 m; concrete is plain; "marbre" is no material.
    for (const Case& c : {Case{"oak", 8 * 0.14}, Case{"tile-light", 1.2}, Case{"tomette", 0.4},
                          Case{"concrete", std::nullopt}, Case{"marbre", std::nullopt}}) {
        const auto entry = textures.texture(c.id);
        ASSERT_EQ(entry.has_value(), c.period.has_value()) << c.id;
        if (entry) {
            EXPECT_DOUBLE_EQ(entry->period, *c.period) << c.id;
        }
    }
    // Five ids were asked for, but only the three with a pattern count; a second request for oak
    // then returns the same resource.
    EXPECT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures.texture("oak")->resource, textures.texture("oak")->resource);
}

// Reads single pixels of the 512 × 512 images. With a red of 1 the plank joint is 0.72 × 255,
// rounded to 184; green starts from 0.5, so the two planks of row 0 give 128 and 115.
TEST(FloorTextures, PatternsDrawJointsPlanksAndTiles) {
    const FloorMaterial planks{"p", {}, {1, 0.5, 0.25}, FloorMaterial::Pattern::planks, 0.2};
    const QImage wood = floorPatternImage(planks);
    ASSERT_EQ(wood.size(), QSize(512, 512));
    EXPECT_EQ(qRed(wood.pixel(100, 0)), qRound(0.72 * 255));            // joint between rows
    EXPECT_EQ(qGreen(wood.pixel(100, 30)), qRound(0.5 * 255));          // row 0, left plank, shade 1
    EXPECT_EQ(qGreen(wood.pixel(400, 30)), qRound(0.9 * 0.5 * 255));    // row 0, right plank, S[3]
    EXPECT_EQ(qRed(wood.pixel(179, 30)), qRound(0.72 * 255));           // the split at 512 × 0.35
    // One line across two tiles: x = 100 lies in the first at 0.8 × 255 = 204, x = 400 in the
    // second, darkened by 0.965 to 197, and x = 256 on the joint between them, at 147.
    const FloorMaterial tiles{"t", {}, {0.8, 0.8, 0.8}, FloorMaterial::Pattern::tiles, 0.6};
    const QImage tile = floorPatternImage(tiles);
    EXPECT_EQ(qRed(tile.pixel(100, 100)), qRound(0.8 * 255));
    EXPECT_EQ(qRed(tile.pixel(400, 100)), qRound(0.965 * 0.8 * 255));
    EXPECT_EQ(qRed(tile.pixel(256, 100)), qRound(0.72 * 0.8 * 255));
    EXPECT_TRUE(floorPatternImage({"c", {}, {1, 1, 1}, FloorMaterial::Pattern::plain, 1}).isNull());
}

TEST(SolidEntity, FloorsWithAndWithoutTexture) {
    FloorTextures textures;
    const EntityPtr oak = makeSolidEntity(floorSolid("oak"), &textures, nullptr);
    ASSERT_TRUE(oak);
    EXPECT_EQ(oak->model->mesh->name(), "floor");
    EXPECT_EQ(pbr(oak).baseColor, textures.texture("oak")->resource);
    // The tint is white so that the image shows its own colours; the solid's colour would darken
    // it.
    EXPECT_EQ(pbr(oak).tint, (RGB{1, 1, 1}));
    const MeshLists& lists = oak->model->mesh->lists();
    ASSERT_EQ(lists.uvs.size(), lists.positions.size());
    // The coordinates are divided by oak's period of 1.12, so the 3.2 floor shows about 2.86
    // repeats of the image.
    for (std::size_t i = 0; i < lists.uvs.size(); ++i)
        EXPECT_FLOAT_EQ(lists.uvs[i].u, static_cast<float>(lists.positions[i].x / 1.12));

    // Concrete has no image, so the entity falls back to the solid's own colour and its mesh
    // carries no texture coordinates.
    const EntityPtr concrete = makeSolidEntity(floorSolid("concrete"), &textures, nullptr);
    EXPECT_TRUE(concrete->model->mesh->lists().uvs.empty());
    EXPECT_FALSE(pbr(concrete).baseColor);
    EXPECT_EQ(pbr(concrete).tint, (RGB{0.6, 0.5, 0.4}));
    // Without a texture cache (as the people pass), floor ids are ignored.
    EXPECT_TRUE(makeSolidEntity(floorSolid("oak"), nullptr, nullptr)->model->mesh->lists().uvs.empty());
    // In the realistic mode a textured floor keeps its white tint and its own geometry.
    Realism realism;
    const EntityPtr real = makeSolidEntity(floorSolid("oak"), &textures, &realism);
    EXPECT_EQ(pbr(real).tint, (RGB{1, 1, 1}));
    EXPECT_EQ(real->model->mesh->lists().uvs.size(), lists.positions.size());
    EXPECT_EQ(pbr(real).roughness, 1);
}

// Each row gives a role, opacity and metallic value, then the surface expected from a solid of
// roughness 0.7. The standard look keeps that 0.7 except on glass, while the realistic look
// replaces it in these rows except on the metallic furniture.
TEST(SolidEntity, MaterialTable) {
    Realism realism;
    using Role = Solid::Role;
    struct Case {
        Role role;
        double opacity;
        double metallic;
        bool realistic;
        float roughness, clearcoat, clearcoatRoughness, specular;
        bool lowPoly;
    };
    // The see-through floor is the one floor here and takes a clear coat in the realistic look.
    // Glass and persons keep their own mesh there, hence the false in their last column.
    const Case cases[] = {
        {Role::wall, 1, 0, false, 0.7f, 0, 0, 0.5f, false},  {Role::glass, 0.3, 0, false, 0.1f, 0, 0, 0.5f, false},
        {Role::floor, 0.5, 0, true, 0.06f, 1, 0.05f, 0.5f, true}, {Role::wall, 1, 0, true, 1, 0, 0, 0.5f, true},
        {Role::furniture, 1, 0.6, true, 0.7f, 0, 0, 0.5f, true}, {Role::glass, 0.3, 0, true, 0.04f, 1, 0.03f, 0.9f, false},
        {Role::person, 1, 0, true, 1, 0, 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        Solid solid = Solid::init(c.role, {0.5, 0.4, 0.3}, c.opacity);
        solid.roughness = 0.7;
        solid.metallic = c.metallic;
        solid.addQuad({0, 0, 0}, {0, 2, 0}, {3, 2, 0}, {3, 0, 0});
        const EntityPtr entity = makeSolidEntity(solid, nullptr, c.realistic ? &realism : nullptr);
        ASSERT_TRUE(entity);
        const PbrMaterial& m = pbr(entity);
        const std::string label = std::string(rawValue(c.role)) + (c.realistic ? " realistic" : "");
        EXPECT_FLOAT_EQ(m.roughness, c.roughness) << label;
        EXPECT_FLOAT_EQ(m.clearcoat, c.clearcoat) << label;
        EXPECT_FLOAT_EQ(m.clearcoatRoughness, c.clearcoatRoughness) << label;
        EXPECT_FLOAT_EQ(m.specular, c.specular) << label;
        EXPECT_EQ(m.blending, c.opacity < 1 ? Blending::transparent : Blending::opaque) << label;
        // The shading texture goes with the low-poly mesh: a row has both or neither.
        EXPECT_EQ(m.baseColor == shadingTexture(), c.lowPoly) << label;
        const RGB expectedTint = c.realistic ? gradeColor(c.role, solid.color) : solid.color;
        EXPECT_EQ(m.tint, expectedTint) << label;
        EXPECT_EQ(entity->model->mesh->lists().positions.size(),
                  c.lowPoly ? lowPolyMesh(solid).positions.size() : solid.positions.size())
            << label;
    }
}

// The limit is exactly 1: an opacity of 0.999 already needs blending, with no tolerance for nearly
// opaque solids.
TEST(SolidEntity, OpacityJustBelowOneIsTransparent) {
    for (const auto& [opacity, blending] :
         std::vector<std::pair<double, Blending>>{{1, Blending::opaque}, {0.999, Blending::transparent}}) {
        Solid solid = Solid::init(Solid::Role::furniture, {1, 0, 0}, opacity);
        solid.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        EXPECT_EQ(pbr(makeSolidEntity(solid, nullptr, nullptr)).blending, blending);
    }
}

TEST(SolidEntity, BrokenSolidsGiveNoEntity) {
    Realism realism;
    Solid solid = Solid::init(Solid::Role::wall, {1, 1, 1});
    solid.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    solid.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    // With three positions the valid indices are 0 to 2. The lists are in turn empty, too short
    // for a triangle, out of range, and one good triangle followed by a bad one; without realism a
    // single bad index refuses the whole solid.
    for (const std::vector<std::uint32_t>& indices :
         std::vector<std::vector<std::uint32_t>>{{}, {0, 1}, {0, 1, 3}, {0, 1, 2, 0, 1, 9}}) {
        solid.indices = indices;
        EXPECT_FALSE(makeSolidEntity(solid, nullptr, nullptr)) << indices.size();
        if (indices.size() < 3) {
            EXPECT_FALSE(makeSolidEntity(solid, nullptr, &realism)) << indices.size();
        }
    }
    // In the realistic mode the bad triangle is dropped and the good one stays.
    solid.indices = {0, 1, 2, 0, 1, 9};
    EXPECT_TRUE(makeSolidEntity(solid, nullptr, &realism));
}

} // namespace
} // namespace tavrelo
