/*
 * Checks the scene that an editor store's project is turned into for export, against solids built
 * directly from the same project. Most tests make a project, open a store on it, ask for the scene
 * and read the nodes' names, positions and bounds. Two work on smaller pieces: one converts a
 * hand-made solid, the other adds the lights to an empty scene. Heights are on y, and the plan's
 * second coordinate becomes z.
 */
#include "export/ExportScene.hpp"

#include <set>

#include <gtest/gtest.h>

#include "core/Enum.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/SceneBuild.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"

namespace tavrelo {
namespace {

// The generator is seeded before a test draws its ids, so they repeat from one run to the next.
class ExportSceneTest : public ::testing::Test {
protected:
    ExportSceneTest() { Uuid::seedThreadGenerator(33); }
    TestEnvironment environment_;
};

TEST_F(ExportSceneTest, NodesFollowTheSolidsNamedByRoleAndCentredOnTheHouse) {
    const Project sample = EditorStore::makeSampleProject();
    EditorStore store(environment_.environment(), sample);
    // The reference list has to come from the same project and include the ground, because the
    // loop below pairs solids and nodes by index.
    const std::vector<Solid> solids = SceneBuilder::build(sample, 99, [] {
        SceneOptions options = SceneOptions::init(std::nullopt);
        return options;
    }());
    const ExportScene withGround = Export::sceneKitScene(store, std::nullopt, true, 0.0, false);
    const ExportScene without = Export::sceneKitScene(store, std::nullopt, false, 0.0, false);

    ASSERT_EQ(withGround.nodes.size(), solids.size());
    const auto box = buildingBox(sample.levels.front());
    ASSERT_TRUE(box);
    // The plan's y is the scene's z, so center.y is taken off z below while heights stay as they
    // are.
    const Vec2 center{(box->min.x + box->max.x) / 2, (box->min.y + box->max.y) / 2};
    EXPECT_EQ(withGround.center, center);
    std::size_t grounds = 0;
    for (std::size_t i = 0; i < solids.size(); ++i) {
        const ExportNode& node = withGround.nodes[i];
        EXPECT_EQ(node.name, rawValue(solids[i].role));
        EXPECT_EQ(node.indices, solids[i].indices);
        ASSERT_EQ(node.positions.size(), solids[i].positions.size());
        EXPECT_FLOAT_EQ(node.positions[0].x, float(solids[i].positions[0].x - center.x));
        EXPECT_FLOAT_EQ(node.positions[0].y, float(solids[i].positions[0].y));
        EXPECT_FLOAT_EQ(node.positions[0].z, float(solids[i].positions[0].z - center.y));
        EXPECT_EQ(node.normals.size(), solids[i].normals.size());
        // These three roles are the ones whose faces can be seen from both sides; a node of
        // another name has to stay single-sided.
        EXPECT_EQ(node.material.doubleSided, node.name == "roof" || node.name == "roofEdge" || node.name == "gable")
            << node.name;
        EXPECT_FLOAT_EQ(node.material.opacity, float(solids[i].opacity));
        EXPECT_LE(node.boundsMin.x(), node.positions[0].x);
        EXPECT_GE(node.boundsMax.y(), node.positions[0].y);
        // The comparison adds 1 for a ground node and 0 otherwise, which gives the number of nodes
        // the scene without ground must lack.
        grounds += node.name == "ground";
    }
    EXPECT_GT(grounds, 0u);
    EXPECT_EQ(without.nodes.size(), solids.size() - grounds);
    for (const ExportNode& node : without.nodes) EXPECT_NE(node.name, "ground");
    EXPECT_TRUE(withGround.lights.empty());
    EXPECT_FALSE(withGround.background);
}

// The triangle lies in the plane z = 1 with its first corner at x = 1, so centring on (1, 1)
// brings that corner to the origin and leaves round numbers to compare.
TEST_F(ExportSceneTest, SolidNodeCarriesTheMaterialAndBothFacesOnlyForRoofRoles) {
    Solid solid = Solid::init(Solid::Role::wall, RGB{0.2, 0.4, 0.6}, 0.4);
    solid.roughness = 0.3;
    solid.metallic = 0.7;
    solid.addTriangle({1, 0, 1}, {3, 0, 1}, {1, 2, 1});
    // The loop changes the solid itself, so the node made after it carries the last role listed,
    // and the material expected there is that role's single-sided one.
    for (const auto role : allCases<Solid::Role>()) {
        solid.role = role;
        const ExportNode node = Export::solidNode(solid, 1, 1);
        const bool roofLike = role == Solid::Role::roof || role == Solid::Role::roofEdge || role == Solid::Role::gable;
        EXPECT_EQ(node.material.doubleSided, roofLike) << node.name;
    }
    const ExportNode node = Export::solidNode(solid, 1, 1);
    EXPECT_EQ(node.material, (ExportMaterial{RGB{0.2, 0.4, 0.6}, 0.4f, 0.3f, 0.7f, false}));
    // The second corner (3, 0, 1) less the centre (1, 1) on x and z gives (2, 0, 0). Over the
    // three corners x then runs from 0 to 2, y from 0 to 2, and z stays 0.
    EXPECT_EQ(node.positions[1], (Float3{2, 0, 0}));
    EXPECT_EQ(node.boundsMin, QVector3D(0, 0, 0));
    EXPECT_EQ(node.boundsMax, QVector3D(2, 2, 0));
    EXPECT_FALSE(node.hidden);
    // The solid's 0.4 goes into the material alone; the node's own opacity starts at 1, so the two
    // can be changed independently.
    EXPECT_EQ(node.opacity, 1.0f);
}

// The level has no walls, so there is no house to centre on even though the terrace has an extent
// of its own.
TEST_F(ExportSceneTest, WithoutABuildingBoxNothingIsShifted) {
    Level level;
    level.id = Uuid::random();
    level.name = "Rez-de-chaussée";
    level.ceilingHeight = 2.5;
    Project project = Project::init(Uuid::random(), "Vide", {level});
    project.zones.push_back(OutdoorZone::init(Uuid::random(), OutdoorKind::terrace, {{5, 5}, {9, 5}, {9, 8}}));
    EditorStore store(environment_.environment(), project);
    const ExportScene scene = Export::sceneKitScene(store, std::nullopt, true, std::nullopt, false);
    EXPECT_EQ(scene.center, (Vec2{0, 0}));
    float maxX = -1e9f;
    // Starting far below any real coordinate makes a scene without nodes fail the check instead of
    // passing by accident.
    for (const ExportNode& node : scene.nodes) maxX = std::max(maxX, node.boundsMax.x());
    // Centring on the terrace instead, whose middle is at x = 7, would bring its far edge from 9
    // to 2.
    EXPECT_GE(maxX, 9.0f); // the terrace stays where the plan puts it
}

// The second storey is a copy of the first under a new id, so both have the same wall heights and
// only the storey's base makes the difference.
TEST_F(ExportSceneTest, ACutHeightKeepsTheStoreysUpToTheCurrentOne) {
    Project project = EditorStore::makeSampleProject();
    Level upper = project.levels.front();
    upper.id = Uuid::random();
    upper.name = "Étage";
    project.levels.push_back(upper);
    EditorStore store(environment_.environment(), project);
    // Only walls count, so a roof or the ground can't decide the result.
    const auto highest = [](const ExportScene& scene) {
        float top = -1e9f;
        for (const ExportNode& node : scene.nodes)
            if (node.name == "wall") top = std::max(top, node.boundsMax.y());
        return top;
    };
    const ExportScene all = Export::sceneKitScene(store, std::nullopt, true, 0.0, false);
    const ExportScene cut = Export::sceneKitScene(store, 1.3, true, 0.0, false);
    EXPECT_GT(highest(all), 4.0f);
    EXPECT_LT(highest(cut), 1.4f);
    // The cut is measured from the current storey's floor. With the first storey current, walls
    // end below 1.4; with the second, they pass 2.7 and end below 2.7 + 1.4 = 4.1, which shows
    // that the storey underneath doesn't lower the cut.
    store.setLevelIndex(1);
    const ExportScene cutUpper = Export::sceneKitScene(store, 1.3, true, 0.0, false);
    EXPECT_GT(highest(cutUpper), 2.7f);
    EXPECT_LT(highest(cutUpper), 2.7f + 1.4f);
}

TEST_F(ExportSceneTest, SceneLightsAndBackground) {
    ExportScene scene;
    Export::addSceneLights(scene);
    ASSERT_TRUE(scene.background);
    EXPECT_EQ(*scene.background, (RGB{0.953, 0.945, 0.925}));
    ASSERT_EQ(scene.lights.size(), 3u);
    EXPECT_EQ(scene.lights[0], (ExportLight{ExportLight::Kind::directional, 650, {6, 10, 8}}));
    EXPECT_EQ(scene.lights[1], (ExportLight{ExportLight::Kind::directional, 300, {-8, 6, -4}}));
    // The ambient light is compared by kind and intensity only, since it has no direction to
    // check.
    EXPECT_EQ(scene.lights[2].kind, ExportLight::Kind::ambient);
    EXPECT_EQ(scene.lights[2].intensity, 280);
}

} // namespace
} // namespace tavrelo
