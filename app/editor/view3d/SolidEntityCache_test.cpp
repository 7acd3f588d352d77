// A rebuild keeps the entities (so the meshes and their GPU buffers) of the solids it gives back unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "geometry/SampleHouse.hpp"
#include "scene/SceneBuild.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/SolidEntity.hpp"

namespace tavrelo {
namespace {

// Held strongly, so that no new entity can take the address of a released one.
std::set<EntityPtr> childrenOf(const Entity& house) { return {house.children().begin(), house.children().end()}; }

// Counts by pointer, not by look: an entity made anew counts as a different one even when it
// equals the old one in every field.
std::size_t shared(const std::set<EntityPtr>& a, const std::set<EntityPtr>& b) {
    return static_cast<std::size_t>(std::count_if(a.begin(), a.end(), [&](const EntityPtr& e) { return b.contains(e); }));
}

// Each member is built from those above it: the environment serves the store, and the view reads
// the store, so the declaration order has to stay. The tests hand the same house entity to
// successive rebuilds, which is what lets them compare its children before and after.
struct Kept : ::testing::Test {
    TestEnvironment env;
    EditorStore store{env.environment(), sampleHouse()};
    Model3DView view{store, 1.0};
    EntityPtr house = Entity::make("maison");
};

// A selection changes the look of one wall, so more than half of the first build's entities must
// return, though not all.
TEST_F(Kept, AWallSelectionMakesOnlyTheChangedSolidsAgain) {
    view.rebuildHouse(*house);
    const std::set<EntityPtr> before = childrenOf(*house);
    store.setSelection(Selection::wall(store.currentLevel().walls.front().id));
    view.rebuildHouse(*house);
    const std::set<EntityPtr> after = childrenOf(*house);
    EXPECT_GT(shared(before, after), before.size() / 2);
    EXPECT_LT(shared(before, after), after.size()); // the selected wall's solid is new
    // Returned and new entities are checked alike: either way a child has to hang under this
    // house, enabled, without opacity and named.
    for (const EntityPtr& child : house->children()) {
        EXPECT_EQ(child->parent(), house.get());
        EXPECT_TRUE(child->enabled);
        EXPECT_FALSE(child->opacity);
        EXPECT_FALSE(child->name.empty());
    }
}

TEST_F(Kept, AnUntouchedStoreyIsNotBuiltAgain) {
    store.addLevel();
    // Copies the first storey over the current one, so that the walls selected further down exist
    // there too.
    store.mutateCurrentLevel([&](Level& level) { level = store.project().levels.front(); });
    store.selectLevel(0);
    view.rebuildHouse(*house);
    // The number of entities with the first storey current, used below as a rough size for what
    // must survive.
    const std::size_t ground = house->children().size();
    const std::set<EntityPtr> before = childrenOf(*house);
    // Selecting a wall of the upper storey while it is current changes that storey only.
    store.selectLevel(1);
    // The option is edited before the second snapshot is taken, so that `whole` and `selected`
    // differ by the wall selection alone.
    store.editOptions([](DisplayOptions& o) { o.interior = false; });
    view.rebuildHouse(*house);
    const std::set<EntityPtr> whole = childrenOf(*house);
    store.setSelection(Selection::wall(store.currentLevel().walls.front().id));
    view.rebuildHouse(*house);
    const std::set<EntityPtr> selected = childrenOf(*house);
    EXPECT_GE(shared(whole, selected), ground / 2);
    EXPECT_LT(shared(whole, selected), selected.size());
    // The cache lets go of what a build did not ask for, so an entity of the first build can be
    // here only if the second build used it as well.
    EXPECT_GT(shared(before, selected), 0u);
}

// Whether the look is realistic is part of the cache's key, so the same solids under the other
// look find nothing to reuse, and the shared count is exactly zero.
TEST_F(Kept, AnotherLookMakesEveryEntityAgain) {
    store.editOptions([](DisplayOptions& o) { o.realisticRender = false; });
    view.rebuildHouse(*house);
    const std::set<EntityPtr> standard = childrenOf(*house);
    store.editOptions([](DisplayOptions& o) { o.realisticRender = true; });
    view.rebuildHouse(*house);
    EXPECT_EQ(shared(standard, childrenOf(*house)), 0u);
}

TEST_F(Kept, AKeptEntityComesBackInItsMadeState) {
    view.rebuildHouse(*house);
    for (const EntityPtr& child : house->children()) {
        // Leaves on each child the kind of changes an animation makes: hidden, moved, shrunk and
        // faded. The second rebuild has to undo all four.
        child->enabled = false;
        child->position = {1, 2, 3};
        child->scale = {0.5f, 0.5f, 0.5f};
        child->opacity = 0.2f;
    }
    // Nothing in the store has changed since the first rebuild, so the remembered key is cleared
    // before the second one is asked for.
    view.director.builtKey.reset();
    view.rebuildHouse(*house);
    for (const EntityPtr& child : house->children()) {
        EXPECT_TRUE(child->enabled);
        EXPECT_EQ(child->position, QVector3D());
        EXPECT_EQ(child->scale, QVector3D(1, 1, 1));
        EXPECT_FALSE(child->opacity);
    }
}

// The selected wall is lit on the mesh its storey already had: nothing is made again, and it looks as the
// wall of a build with it selected.
TEST_F(Kept, ASelectedWallIsLitOnTheMeshItHad) {
    for (const bool realistic : {false, true}) {
        store.editOptions([&](DisplayOptions& o) { o.realisticRender = realistic; });
        // The second pass would otherwise start with the wall still selected from the first, and
        // the meshes gathered below would not be those of an unselected house.
        store.setSelection(std::nullopt);
        view.rebuildHouse(*house);
        std::set<const Mesh*> meshes;
        for (const EntityPtr& child : house->children()) {
            ASSERT_TRUE(child->model);
            meshes.insert(child->model->mesh.get());
        }

        store.setSelection(Selection::wall(store.currentLevel().walls[1].id));
        view.rebuildHouse(*house);
        const Solid* selected = nullptr;
        // Builds the solids directly with the selection in place, to find the selected wall by its
        // accent colour. `selected` points into this vector, which therefore has to outlive it.
        const std::vector<Solid> solids = SceneBuilder::build(store.project(), view.topLevel(), view.sceneOptions());
        for (const Solid& solid : solids)
            if (solid.role == Solid::Role::wall && solid.color == view.sceneOptions().accent) selected = &solid;
        ASSERT_TRUE(selected);
        // The reference entity is made outside the cache, so its tint and mesh show what a fresh
        // build would give.
        const EntityPtr expected = makeSolidEntity(*selected, nullptr, realistic ? &view.realism : nullptr);
        const RGB expectedTint = std::get<PbrMaterial>(expected->model->materials.front()).tint;
        std::vector<const Entity*> lit;
        for (const EntityPtr& child : house->children()) {
            EXPECT_TRUE(meshes.contains(child->model->mesh.get())) << child->name;
            const auto* material = std::get_if<PbrMaterial>(&child->model->materials.front());
            if (material && material->tint == expectedTint) lit.push_back(child.get());
        }
        // Exactly one child may carry the lit tint; comparing its positions and indices with the
        // reference then proves that it is the right wall.
        ASSERT_EQ(lit.size(), 1u) << realistic;
        EXPECT_EQ(lit.front()->name, "wall");
        EXPECT_EQ(lit.front()->model->mesh->lists().positions, expected->model->mesh->lists().positions);
        EXPECT_EQ(lit.front()->model->mesh->lists().indices, expected->model->mesh->lists().indices);
    }
}

} // namespace
} // namespace tavrelo
