/*
 * Exercises how meshes are validated and how entities keep their parent links, bounds and
 * orientation. The mesh and bounds tests start from one triangle in the z = 0 plane, which each
 * case spoils or scales. The entity tests build small trees by hand and check them after a child
 * is moved or its parent is gone.
 */
#include <gtest/gtest.h>

#include "view3d/Scene.hpp"

namespace tavrelo {
namespace {

MeshLists triangle() {
    MeshLists lists;
    lists.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    lists.indices = {0, 1, 2};
    return lists;
}

TEST(Mesh, MakingChecksIndicesListsAndParts) {
    EXPECT_TRUE(Mesh::make("ok", triangle()));
    MeshLists bad = triangle();
    // Three positions allow the indices 0 to 2, so 3 is the first one out of range.
    bad.indices = {0, 1, 3};
    EXPECT_FALSE(Mesh::make("index", bad));
    bad = triangle();
    bad.indices = {0, 1};
    EXPECT_FALSE(Mesh::make("short", bad));
    bad = triangle();
    bad.normals = {{0, 0, 1}};
    EXPECT_FALSE(Mesh::make("normals", bad));
    EXPECT_FALSE(Mesh::make("part", triangle(), {{"p", 0, 6, 0}}));
    bad = triangle();
    // One influence for each of the three positions, so the count fits and only the skeleton is
    // missing.
    bad.influences.resize(3);
    EXPECT_FALSE(Mesh::make("no skeleton", bad));
    const MeshPtr whole = Mesh::make("whole", triangle());
    // An assertion that stops the test, because the next line reads the first part. A mesh made
    // without parts gets one over all its indices.
    ASSERT_EQ(whole->parts().size(), 1u);
    EXPECT_EQ(whole->parts()[0].indexCount, 3u);
}

TEST(Entity, BoundsRelativeToAnAncestorIncludeDisabledChildren) {
    const EntityPtr root = Entity::make("racine");
    const EntityPtr house = Entity::make("maison");
    house->position = {10, 0, 0};
    root->addChild(house);
    const EntityPtr piece = Entity::make("wall");
    piece->model = ModelComponent{Mesh::make("t", triangle()), {PbrMaterial{}}, {}};
    piece->scale = {2, 2, 2};
    piece->enabled = false;
    house->addChild(piece);
    // Relative to the house, its own offset of 10 does not count: the triangle's 0 to 1, doubled
    // by the piece's scale, gives 0 to 2.
    const Bounds inHouse = house->visualBounds(house.get());
    EXPECT_EQ(inHouse.min, QVector3D(0, 0, 0));
    EXPECT_EQ(inHouse.max, QVector3D(2, 2, 0));
    const Bounds inRoot = piece->visualBounds(root.get());
    EXPECT_EQ(inRoot.min, QVector3D(10, 0, 0));
    // The wall is a grandchild of the root here, so the search has to go below the direct
    // children.
    EXPECT_EQ(root->findChild("wall"), piece.get());
    // Moving a child to another parent takes it from the first.
    root->addChild(piece);
    EXPECT_TRUE(house->children().empty());
    EXPECT_EQ(piece->parent(), root.get());
}

TEST(Entity, LookTurnsMinusZTowardsTheTarget) {
    Entity camera;
    camera.look({0, 0, 0}, {10, 5, 0}, {0, 1, 0});
    EXPECT_EQ(camera.position, QVector3D(10, 5, 0));
    const QVector3D forward = camera.orientation.rotatedVector({0, 0, -1});
    const QVector3D expected = QVector3D(-10, -5, 0).normalized();
    EXPECT_NEAR((forward - expected).length(), 0, 1e-5);
    // The forward direction alone would also fit a camera rolled upside down.
    EXPECT_GT(camera.orientation.rotatedVector({0, 1, 0}).y(), 0);
}

// A child kept elsewhere (the house step's cache keeps its entities) outlives its parent: it must not point at it.
TEST(Entity, AChildOutlivingItsParentHasNone) {
    const EntityPtr child = Entity::make("wall");
    {
        const EntityPtr house = Entity::make("maison");
        house->addChild(child);
        ASSERT_EQ(child->parent(), house.get());
    }
    EXPECT_EQ(child->parent(), nullptr);
    const EntityPtr next = Entity::make("maison");
    next->addChild(child); // addChild takes the child from its former parent: there is none left to touch
    EXPECT_EQ(child->parent(), next.get());
    EXPECT_EQ(next->children().size(), 1u);
}

} // namespace
} // namespace tavrelo
