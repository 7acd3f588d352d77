/*
 * Builds small storeys of furniture and compares the solids that come out with colours, counts and
 * coordinates worked out by hand. The helpers make catalogue items from boxes or single-triangle
 * meshes and pieces of one fixed size; a Scene holds them with the options, and its build() looks
 * the items up and makes the solids afresh on each call. A test can therefore change the scene
 * between two builds and compare both results. Plan coordinates (x, y) appear in the solids as (x,
 * z), with y pointing up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "scene/FurnitureSolids.hpp"
#include "scene/TestProjects.hpp"
#include "scene/TestSolids.hpp"

namespace tavrelo {
namespace {

using namespace testing;

// The mesh stays at its default, so the item is drawn from its parts. A part lists its left, back
// and bottom edge, then width, depth and height, as fractions of the piece, and its colour last.
CatalogItem boxItem(std::string id, std::vector<CatalogPart> parts) {
    CatalogItem item;
    item.id = std::move(id);
    item.parts = std::move(parts);
    return item;
}

// The mesh is set even when there are no groups, which is how a test tells an empty mesh from none
// at all.
CatalogItem meshItem(std::string id, std::vector<MeshGroup> groups, std::vector<CatalogPart> parts = {}) {
    CatalogItem item = boxItem(std::move(id), std::move(parts));
    item.mesh = CatalogMesh{std::move(groups)};
    return item;
}

// One triangle along the piece's underside: the left back corner, the right back corner, the left front.
MeshGroup triangleGroup(std::int64_t color, std::optional<std::string> finish = std::nullopt) {
    MeshGroup group;
    group.color = color;
    // Triples of width, depth and height in thousandths: the third vertex lies at the full depth
    // and at half the height.
    group.v = {0, 0, 0, 1000, 0, 0, 0, 1000, 500};
    group.i = {0, 1, 2};
    group.finish = std::move(finish);
    return group;
}

// Each piece is 1.2 wide, 0.6 deep and 0.8 high, centred on its position: unturned at (2, 1) it
// covers x 1.4 to 2.6 and z 0.7 to 1.3. The expected numbers below rest on these sizes.
Furniture piece(std::string item, Vec2 position, double rotation = 0, double elevation = 0) {
    return Furniture::init(Uuid::random(), std::move(item), position, rotation, 1.2, 0.6, 0.8, elevation);
}

// The catalogue has to stay alive and unmoved during build(), because the map made there holds
// pointers to its items.
struct Scene {
    std::vector<CatalogItem> catalogue;
    Level level = emptyLevel();
    SceneOptions options = SceneOptions::init(std::nullopt);

    std::vector<Solid> build(std::optional<double> cut = std::nullopt,
                             const SceneBuilder::GroundProbe& probe = {}, double base = 0) const {
        return SceneBuilder::furniture(level, SceneBuilder::itemsById(catalogue, {}), cut, options, probe,
                                       base);
    }
};

TEST(FurnitureSolids, PiecesOfOneItemShareASolidPerColourInAscendingOrder) {
    Scene scene;
    // The larger colour comes first in the item, so the order checked below can't come from the
    // order of the parts.
    scene.catalogue = {boxItem("chaise", {{0, 0, 0, 1, 1, 0.5, 0x445566}, {0, 0.9, 0, 1, 0.1, 1, 0x112233}})};
    scene.level.furniture = {piece("chaise", {0, 0}), piece("chaise", {3, 0})};
    const auto solids = scene.build();
    ASSERT_EQ(solids.size(), 2u);
    EXPECT_EQ(solids[0].color, RGB::initHex(0x112233));
    EXPECT_EQ(solids[1].color, RGB::initHex(0x445566));
    for (const Solid& solid : solids) {
        EXPECT_EQ(solid.role, Solid::Role::furniture);
        // Two pieces with one box of this colour each, at 12 triangles a box.
        EXPECT_EQ(solid.triangleCount(), 2u * 12);
    }
}

TEST(FurnitureSolids, AMissingItemIsAGreyBoxOfThePiecesSize) {
    Scene scene;
    scene.level.furniture = {piece("inconnu", {2, 1})};
    const auto solids = scene.build();
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].color, RGB::fromBytes(181, 181, 181));
    const Extent extent = extentOf(solids[0].positions);
    EXPECT_TRUE(extent.near({{1.4, 0, 0.7}, {2.6, 0.8, 1.3}}));
}

TEST(FurnitureSolids, PartsFollowThePiecesFrame) {
    Scene scene;
    // The left half of the width, the whole depth and the upper half of the height, so a turn the
    // wrong way or a swapped axis moves the box.
    scene.catalogue = {boxItem("meuble", {{0, 0, 0.5, 0.5, 1, 0.5, 0x777777}})};
    struct Case {
        double rotation;
        Extent expected;
    };
    // Turned by 90°, the width runs along +z: the part's left edge starts at z = P.y − W/2 and its depth runs
    // towards −x.
    for (const Case& c :
         {Case{0, {{1.4, 0.4, 0.7}, {2.0, 0.8, 1.3}}}, Case{90, {{1.7, 0.4, 0.4}, {2.3, 0.8, 1.0}}},
          Case{180, {{2.0, 0.4, 0.7}, {2.6, 0.8, 1.3}}}}) {
        scene.level.furniture = {piece("meuble", {2, 1}, c.rotation)};
        const Solid solid = scene.build().at(0);
        EXPECT_TRUE(extentOf(solid.positions).near(c.expected, 1e-12)) << c.rotation;
        const Vec3 centre = (c.expected.min + c.expected.max) * 0.5;
        // Vertices come four to a face, so the midpoint of the first and third is the face's
        // centre; the normal has to point from the box's centre towards it.
        for (std::size_t v = 0; v < solid.positions.size(); v += 4) {
            const Vec3 faceCentre = (solid.positions[v] + solid.positions[v + 2]) * 0.5;
            EXPECT_GT(Vec3::dot(solid.normals[v], faceCentre - centre), 0) << c.rotation;
        }
    }
}

TEST(FurnitureSolids, PiecesRestOnTheGroundOrTheirFloor) {
    Scene scene;
    scene.level.furniture = {piece("inconnu", {2, 1}, 0, 0.3)};
    // The probe gives -0.14 at the piece's centre and 99 anywhere else, so a height taken at a
    // corner would fail the test.
    const auto probe = [](double x, double z) { return x == 2 && z == 1 ? -0.14 : 99.0; };
    EXPECT_NEAR(extentOf(scene.build(std::nullopt, probe).at(0).positions).min.y, 0.3 - 0.14, 1e-12);
    // Without a probe the piece stands on the base: 2.7 + 0.3 = 3.0.
    EXPECT_NEAR(extentOf(scene.build(std::nullopt, {}, 2.7).at(0).positions).min.y, 3.0, 1e-12);
}

TEST(FurnitureSolids, TheCutLeavesOutPiecesAtOrAboveIt) {
    Scene scene;
    // One piece above the cut, one exactly at it and one below; only the last may remain.
    scene.level.furniture = {piece("inconnu", {0, 0}, 0, 1.5), piece("inconnu", {2, 0}, 0, 1),
                             piece("inconnu", {4, 0}, 0, 0)};
    // Made taller than the cut at 1.0, to show that only the elevation decides and that the piece
    // isn't trimmed.
    scene.level.furniture[2].height = 1.4;
    const auto solids = scene.build(1.0);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_EQ(solids[0].triangleCount(), 12u);
    EXPECT_NEAR(extentOf(solids[0].positions).max.y, 1.4, 1e-12); // drawn whole above the cut
    EXPECT_EQ(scene.build().at(0).triangleCount(), 3 * 12u);
}

TEST(FurnitureSolids, FinishesHaveTheirOwnSolidsAndMaterials) {
    Scene scene;
    // The groups are listed out of order, and "satin" is a finish without a material of its own,
    // so its triangle joins the plain grey of the box.
    scene.catalogue = {meshItem("lampe", {triangleGroup(0x808080, "metal"), triangleGroup(0x808080, "paint"),
                                          triangleGroup(0x808080, "glass"), triangleGroup(0x808080, "gloss"),
                                          triangleGroup(0x808080, "satin"), triangleGroup(0x101010)}),
                       boxItem("socle", {{0, 0, 0, 1, 1, 1, 0x808080}})};
    scene.level.furniture = {piece("lampe", {0, 0}), piece("socle", {2, 0})};
    const auto solids = scene.build();
    struct Expected {
        RGB color;
        std::size_t triangles;
        double roughness, metallic;
    };
    // Keys: 0x101010, 0x808080 (the box, and the unknown finish), then paint, glass, gloss and metal.
    const RGB grey = RGB::initHex(0x808080);
    const std::vector<Expected> expected{{RGB::initHex(0x101010), 1, 0.85, 0},
                                         {grey, 12 + 1, 0.85, 0},
                                         {grey, 1, 0.25, 0.3},
                                         {grey, 1, 0.08, 0.2},
                                         {grey, 1, 0.2, 0},
                                         {grey, 1, 0.3, 0.9}};
    ASSERT_EQ(solids.size(), expected.size());
    for (std::size_t s = 0; s < expected.size(); ++s) {
        EXPECT_EQ(solids[s].color, expected[s].color) << s;
        EXPECT_EQ(solids[s].triangleCount(), expected[s].triangles) << s;
        EXPECT_EQ(solids[s].roughness, expected[s].roughness) << s;
        EXPECT_EQ(solids[s].metallic, expected[s].metallic) << s;
    }
}

TEST(FurnitureSolids, TheSelectedPieceComesFirstInTheAccentWithoutFinishes) {
    Scene scene;
    scene.catalogue = {meshItem("lampe", {triangleGroup(0x808080, "metal"), triangleGroup(0x202020)})};
    scene.level.furniture = {piece("lampe", {0, 0}), piece("inconnu", {2, 0}), piece("lampe", {4, 0})};
    scene.options.selectedFurniture = scene.level.furniture[0].id;
    scene.options.accent = RGB{0.1, 0.2, 0.3};
    const auto solids = scene.build();
    // The accent solid, the plain colours of the other lamp and of the grey box, then the metal.
    ASSERT_EQ(solids.size(), 1u + 3);
    EXPECT_EQ(solids[0].color, (RGB{0.1, 0.2, 0.3}));
    // Both groups of the selected lamp share the accent solid, although one has a finish.
    EXPECT_EQ(solids[0].triangleCount(), 2u);
    EXPECT_EQ(solids[0].roughness, 0.85);
    EXPECT_EQ(solids[0].metallic, 0);
    EXPECT_EQ(solids[3].metallic, 0.9); // the other lamp keeps its finish
}

TEST(FurnitureSolids, MeshesReplaceThePartsAndReadWholeTrianglesOnly) {
    MeshGroup seven = triangleGroup(0x303030);
    // A fourth vertex, so that index 3 in the second triangle exists.
    seven.v.insert(seven.v.end(), {1000, 1000, 1000});
    seven.i = {0, 1, 2, 2, 1, 3, 0};
    MeshGroup outside = triangleGroup(0x404040);
    outside.i = {0, 1, 2, 0, 1, 9};
    MeshGroup shortNormals = triangleGroup(0x505050);
    // Two normals for three vertices.
    shortNormals.n = std::vector<std::int32_t>{0, 0, 1, 0, 0, 1};
    Scene scene;
    // The mesh has no groups but the item has a part: the part's colour must not appear, since a
    // mesh replaces the parts even when it is empty.
    scene.catalogue = {meshItem("vide", {}, {{0, 0, 0, 1, 1, 1, 0x111111}}),
                       meshItem("maillage", {seven, outside, shortNormals})};
    scene.level.furniture = {piece("vide", {0, 0}), piece("maillage", {2, 0})};
    const auto solids = scene.build();
    // One solid for each group of the second item and none for the empty mesh; a group whose only
    // triangle is skipped still yields its solid.
    ASSERT_EQ(solids.size(), 3u);
    EXPECT_EQ(solids[0].triangleCount(), 2u); // the seventh index is ignored
    EXPECT_EQ(solids[1].triangleCount(), 1u); // the triangle naming vertex 9 is skipped
    EXPECT_EQ(solids[2].triangleCount(), 0u); // the third vertex has no normal
}

TEST(FurnitureSolids, MeshVerticesAreThousandthsOfThePieceAndNormalsTurnWithIt) {
    MeshGroup group = triangleGroup(0x606060);
    // Along the width, along the depth at five times unit length, and zero. They come out turned
    // and at length 1, and the zero normal becomes straight up.
    group.n = std::vector<std::int32_t>{1, 0, 0, 0, 5, 0, 0, 0, 0};
    Scene scene;
    scene.catalogue = {meshItem("maillage", {group})};
    scene.level.furniture = {piece("maillage", {2, 1}, 90)};
    const Solid solid = scene.build().at(0);
    ASSERT_EQ(solid.positions.size(), 3u);
    // Width 1.2 along +z from z = 0.4, depth 0.6 along −x from x = 2.3, height 0.8.
    const std::vector<Vec3> expected{{2.3, 0, 0.4}, {2.3, 0, 1.6}, {1.7, 0.4, 0.4}};
    const std::vector<Vec3> normals{{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}};
    for (std::size_t v = 0; v < 3; ++v) {
        EXPECT_NEAR((solid.positions[v] - expected[v]).length(), 0, 1e-12) << v;
        EXPECT_NEAR((solid.normals[v] - normals[v]).length(), 0, 1e-12) << v;
        // Texture coordinates are the plan position in the scene, not a place within the piece.
        EXPECT_EQ(solid.uvs[v], (Vec2{solid.positions[v].x, solid.positions[v].z}));
    }
    EXPECT_EQ(solid.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

TEST(FurnitureSolids, LaterItemsOfTheSameIdWin) {
    // The id "b" is in both lists. Comparing addresses below also shows that the map points into
    // the lists and holds no copies.
    const std::vector<CatalogItem> builtIn{boxItem("a", {}), boxItem("b", {})};
    const std::vector<CatalogItem> extra{boxItem("b", {{0, 0, 0, 1, 1, 1, 1}}), boxItem("c", {})};
    const auto items = SceneBuilder::itemsById(builtIn, extra);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items.at("a"), &builtIn[0]);
    EXPECT_EQ(items.at("b"), &extra[0]);
}

} // namespace
} // namespace tavrelo
