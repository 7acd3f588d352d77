/*
 * Runs the house step and the build animation without showing a window. The HouseStep cases change
 * the store, call rebuildHouse on an entity of their own and look at its children, its position
 * and the view's build count. A build request has to be in the store before that call, since the
 * call is what hands the pieces to the director. The BuildAnimation cases then feed the director
 * times by hand, so start times, fades and the end are checked at exact instants and nothing waits
 * for a real clock.
 */
#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

#include "geometry/SampleHouse.hpp"
#include "scene/ProjectShots.hpp"
#include "scene/TestFixtures.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/SceneBudgetNotice.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;

// Members are built in this order and destroyed in reverse: the store takes its environment from
// env, and the view holds a reference to the store. The house is the test's own entity, outside
// the view's stage, so a case can swap it for an empty one.
struct HouseStep : ::testing::Test {
    TestEnvironment env;
    EditorStore store{env.environment(), sampleHouse()};
    Model3DView view{store};
    EntityPtr house = Entity::make("maison");

    std::vector<Entity*> pieces() const {
        std::vector<Entity*> list;
        for (const EntityPtr& child : house->children()) list.push_back(child.get());
        return list;
    }
    // Looks at direct children only, by exact name; a piece nested deeper would not be found.
    bool has(const std::string& name) const {
        return std::any_of(house->children().begin(), house->children().end(),
                           [&](const EntityPtr& child) { return child->name == name; });
    }
    // Whether the house step built the house again (its unchanged solids keep their entities, so the
    // children alone cannot tell).
    bool rebuilds() {
        // Asking also does the work: after a true answer the house is up to date, so a second call
        // without a change in between answers false.
        const int before = view.houseBuilds();
        view.rebuildHouse(*house);
        return view.houseBuilds() != before;
    }
};

// The first build stores the key that the later calls are compared with, so it has to come before
// the changes.
TEST_F(HouseStep, CameraAndSunLeaveTheHouseSelectingAWallRebuilds) {
    view.rebuildHouse(*house);
    ASSERT_FALSE(house->children().empty());
    EXPECT_TRUE(has("wall") && has("floor"));
    view.orbit.yaw += 40;
    view.orbit.zoom = 2;
    store.editOptions([](DisplayOptions& o) { o.sunHour = 17.5; });
    EXPECT_FALSE(rebuilds());
    // Selecting a room leaves the key alone, whereas selecting a wall changes it.
    store.setSelection(Selection::roomAt(0));
    EXPECT_FALSE(rebuilds());
    store.setSelection(Selection::wall(store.project().levels[0].walls[0].id));
    EXPECT_TRUE(rebuilds());
    // The key holds which wall is selected, not just that one is: going from the first wall to the
    // second builds again.
    store.setSelection(Selection::wall(store.project().levels[0].walls[1].id));
    EXPECT_TRUE(rebuilds());
    // A new, empty house is built even though nothing changed.
    house = Entity::make("maison");
    view.rebuildHouse(*house);
    EXPECT_FALSE(house->children().empty());
}

TEST_F(HouseStep, AProjectTooLargeForTheSceneDrawsItsLowerStoreysAndSaysSo) {
    // A storey of 30,000 windows (tens of millions of triangles) over the sample house, and one more above.
    Project project = sampleHouse();
    Level windows = emptyLevel();
    windows.name = "Étage des fenêtres";
    // 6000 walls of 5 m stand end to end from x = 20, with five windows each at 0.5 to 4.5, which
    // gives the 30,000 openings counted at the end.
    for (int k = 0; k < 6000; ++k) {
        // The reference is used only until the next wall is added, because growing the level's
        // list could move its elements.
        const Wall& wall = addWall(windows, {20.0 + 5 * k, 0}, {25.0 + 5 * k, 0}, WallKind::bearing);
        for (int j = 0; j < 5; ++j)
            windows.openings.push_back(Opening::init(Uuid::random(), wall.id, OpeningKind::window, 0.5 + j, 0.6));
    }
    project.levels.push_back(windows);
    // This empty storey and the roof give the notice something to report above the storey that is
    // cut: they account for storeysAbove and roof in the expected text.
    project.levels.push_back(emptyLevel());
    project.roof = Roof::init(RoofKind::gable, 35, 0.5);
    store.setProject(project);
    store.setLevelIndex(2);

    view.rebuildHouse(*house);
    EXPECT_TRUE(has("wall") && has("floor")); // the ground floor
    EXPECT_FALSE(has("roof"));
    // isHidden reads the card's own flag. isVisible would be false whatever the card does, because
    // the view around it is never shown.
    ASSERT_FALSE(view.budgetNotice()->isHidden());
    // The expected sentence comes from the same text function, so this checks which storey and
    // parts are reported, not the wording.
    EXPECT_EQ(view.budgetNotice()->findChild<QLabel*>()->text(),
              SceneBudgetNotice::text({.fromStorey = QStringLiteral("Étage des fenêtres"),
                                       .storeysAbove = true,
                                       .roof = true}));
    EXPECT_EQ(store.project().levels[1].openings.size(), 30000u); // the plan keeps them all
}

// No option is set before the first build, so this also relies on the realistic render being on by
// default.
TEST_F(HouseStep, RealisticToggleAddsAndRemovesTerrainAndShadows) {
    view.rebuildHouse(*house);
    EXPECT_TRUE(has("terre"));
    EXPECT_TRUE(has("ombres"));
    store.editOptions([](DisplayOptions& o) { o.realisticRender = false; });
    EXPECT_TRUE(rebuilds());
    EXPECT_FALSE(has("terre"));
    EXPECT_FALSE(has("ombres"));
    // std::get throws if the wall's first material is of another kind, so a change of material
    // type fails here too.
    const auto& wallMaterial = std::get<PbrMaterial>(house->findChild("wall")->model->materials[0]);
    EXPECT_FALSE(wallMaterial.baseColor); // flat colour, no facets
}

TEST_F(HouseStep, InteriorCutsAt130cmUpToTheCurrentLevel) {
    Project project = twoStoreyHouse();
    store.setProject(project);
    store.setLevelIndex(0);
    view.rebuildHouse(*house);
    // The current storey is 0, yet the whole house is built up to the last one, index 1, until the
    // interior option is set.
    EXPECT_EQ(view.topLevel(), 1);
    EXPECT_FALSE(view.sceneOptions().cutHeight);
    // Measured in the house's own space, and before the second build replaces the walls it
    // measures.
    const float fullTop = house->visualBounds(house.get()).max.y();
    store.editOptions([](DisplayOptions& o) {
        o.interior = true;
        o.realisticRender = false;
    });
    EXPECT_EQ(view.topLevel(), 0);
    EXPECT_EQ(view.sceneOptions().cutHeight, 1.3);
    view.rebuildHouse(*house);
    for (const EntityPtr& child : house->children()) {
        if (child->name == "wall") {
            // The cut is at 1.3 m; the extra centimetre absorbs float rounding in the mesh.
            EXPECT_LT(child->visualBounds(house.get()).max.y(), 1.31f);
        }
    }
    EXPECT_GT(fullTop, 5.0f);
    // A visit or a clip removes the cut.
    view.isPlaying = true;
    EXPECT_FALSE(view.sceneOptions().cutHeight);
    EXPECT_TRUE(view.sceneOptions().openDoors);
    EXPECT_EQ(view.topLevel(), 1);
}

TEST_F(HouseStep, AStoreyChangeRecentresTheHouse) {
    // A ground floor of points only: the framing centre then follows the current storey.
    Level ground = emptyLevel();
    ground.points.push_back(PlanPoint::init(Uuid::random(), {0, 0}));
    ground.points.push_back(PlanPoint::init(Uuid::random(), {4, 2}));
    Level upper = emptyLevel();
    addLoop(upper, rectangle(10, 10, 20, 16), WallKind::bearing);
    store.setProject(projectWith({ground, upper}));
    store.setLevelIndex(0);
    view.rebuildHouse(*house);
    // The points span (0, 0) to (4, 2), so the centre is (2, 1) and the house moves by its
    // negative; plan y becomes scene z.
    EXPECT_EQ(house->position, QVector3D(-2, 0, -1));
    store.setLevelIndex(1);
    EXPECT_TRUE(rebuilds());
    // The upper rectangle runs from (10, 10) to (20, 16), centre (15, 13). A rebuild that kept the
    // old offset would leave this storey off centre.
    EXPECT_EQ(house->position, QVector3D(-15, 0, -13));
}

TEST_F(HouseStep, OldRequestsAreClearedWithoutAnimating) {
    const Date now = env.clock.now();
    store.setBuildAnimation(Uuid::random());
    // 25 s is past the 20 s within which a request is still animated.
    store.setBuildAnimationDate(Date{now.seconds - 25});
    view.rebuildHouse(*house);
    EXPECT_TRUE(view.director.pieces.empty());
    EXPECT_TRUE(store.buildAnimation()); // cleared later, on the main thread
    // Runs the queued clearing, which drops the previous project together with the request.
    QCoreApplication::processEvents();
    EXPECT_FALSE(store.buildAnimation());
    EXPECT_FALSE(store.buildPrevious());

    // A recent request animates every piece but the ground, terrain and shadows.
    store.setBuildAnimation(Uuid::random());
    store.setBuildAnimationDate(now);
    store.editOptions([](DisplayOptions& o) { o.roof = false; });
    view.rebuildHouse(*house);
    ASSERT_FALSE(view.director.pieces.empty());
    for (const Piece& piece : view.director.pieces) {
        EXPECT_NE(piece.entity->name, "terre");
        EXPECT_NE(piece.entity->name, "ombres");
        EXPECT_NE(piece.entity->name, "ground");
        // Pieces are hidden as soon as the build is prepared and appear only when their own start
        // comes.
        EXPECT_FALSE(piece.entity->enabled);
    }
    // A rebuild in the middle of it leaves nothing hidden or faded.
    view.director.advanceBuild(Date{now.seconds + 0.6});
    store.editOptions([](DisplayOptions& o) { o.roof = true; });
    // No events have run since the last rebuild, so the request may still be in the store; the
    // same request must not start a second animation.
    view.rebuildHouse(*house);
    EXPECT_TRUE(view.director.pieces.empty());
    for (const EntityPtr& child : house->children()) {
        EXPECT_TRUE(child->enabled);
        EXPECT_FALSE(child->opacity);
    }
}

TEST_F(HouseStep, OnlyChangedPiecesCountAsNew) {
    store.editOptions([](DisplayOptions& o) { o.realisticRender = false; });
    Project before = store.project();
    Project after = before;
    after.levels[0].furniture.push_back(Furniture::init(Uuid::random(), "sofa3", {3, 3}, 0, 2, 0.9, 0.8, 0));
    store.setProject(after);
    // The previous project is what the new solids are compared with; without one, as in the case
    // above, the unchanged walls would be animated too.
    store.setBuildPrevious(before);
    store.setBuildAnimation(Uuid::random());
    store.setBuildAnimationDate(env.clock.now());
    view.rebuildHouse(*house);
    ASSERT_FALSE(view.director.pieces.empty()); // the sofa's solids, one per colour
    for (const Piece& piece : view.director.pieces) {
        EXPECT_EQ(piece.entity->name, "furniture");
        EXPECT_EQ(piece.style, 2);
    }
}

// One flat triangle is enough, since only the name and the bounds matter here. The place is baked
// into the vertices and the entity keeps its default transform, so the bounds start at the given
// point.
EntityPtr boxPiece(const char* name, QVector3D at) {
    MeshLists lists;
    lists.positions = {{at.x(), at.y(), at.z()}, {at.x() + 1, at.y(), at.z()}, {at.x(), at.y() + 1, at.z()}};
    lists.indices = {0, 1, 2};
    EntityPtr e = Entity::make(name);
    e->model = ModelComponent{Mesh::make(name, lists), {PbrMaterial{}}, {}};
    return e;
}

TEST(BuildAnimation, StartsAreCompressedIntoTheLeadInWindow) {
    const Project project = sampleHouse();
    Director director;
    const Date t0{1000};
    // One piece: at the lead-in.
    Entity house("maison");
    house.addChild(boxPiece("wall", {1, 0, 1}));
    // The predicate accepts each piece as new, which leaves only the timing to test.
    director.prepareBuild(house, project, [](const Entity*) { return true; }, t0);
    ASSERT_EQ(director.pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(director.pieces[0].start, 0.25);
    EXPECT_EQ(director.buildStart.seconds, 1000);
    // Puts the first house's piece back to normal before the director takes on another house.
    director.resetPieces();

    // A floor and a piece of furniture, far apart in time: spread over the 1.2 s window.
    Entity two("maison");
    two.addChild(boxPiece("floor", {1, 0, 1}));
    two.addChild(boxPiece("furniture", {0.999f, 0, 1}));
    director.prepareBuild(two, project, [](const Entity*) { return true; }, t0);
    ASSERT_EQ(director.pieces.size(), 2u);
    EXPECT_DOUBLE_EQ(director.pieces[0].start, 0.25);
    // The earliest start maps to the 0.25 s lead-in and the latest to 0.25 + 1.2 = 1.45 s.
    EXPECT_NEAR(director.pieces[1].start, 1.45, 1e-9);
}

// Stretching so small a spread over the window would send the second wall to 1.45 s although the
// two stand almost in one place; near-equal starts are therefore not stretched.
TEST(BuildAnimation, TwoStartsApartByLessThanAMillisecondBothStartAtTheLeadIn) {
    // Two walls beside each other on the same side: their starts differ by less than 0.001 s.
    Director director;
    Entity house("maison");
    house.addChild(boxPiece("wall", {1, 0, 1}));
    house.addChild(boxPiece("wall", {1.0001f, 0, 1}));
    director.prepareBuild(house, sampleHouse(), [](const Entity*) { return true; }, Date{0});
    ASSERT_EQ(director.pieces.size(), 2u);
    EXPECT_NEAR(director.pieces[0].start, 0.25, 1e-3);
    EXPECT_NEAR(director.pieces[1].start, 0.25, 1e-3);
}

TEST(BuildAnimation, TheSampleHouseAppearsWithinTheWindowAndEndsAfterAbout215s) {
    TestEnvironment env;
    EditorStore store(env.environment(), sampleHouse());
    store.editOptions([](DisplayOptions& o) { o.realisticRender = false; });
    Model3DView view(store);
    EntityPtr house = Entity::make("maison");
    store.setBuildAnimation(Uuid::random());
    store.setBuildAnimationDate(env.clock.now());
    view.rebuildHouse(*house);
    Director& director = view.director;
    ASSERT_FALSE(director.pieces.empty());
    // The latest start decides the end of the whole animation, so it is collected here for the
    // checks below.
    double last = 0;
    for (const Piece& piece : director.pieces) {
        EXPECT_GE(piece.start, 0.25 - 1e-9);
        EXPECT_LE(piece.start, 1.45 + 1e-9);
        last = std::max(last, piece.start);
    }
    // Floors settle first.
    const auto firstFloor = std::find_if(director.pieces.begin(), director.pieces.end(),
                                         [](const Piece& p) { return p.entity->name == "floor"; });
    // Has to stop the test on failure, because the iterator is dereferenced next.
    ASSERT_NE(firstFloor, director.pieces.end());
    EXPECT_DOUBLE_EQ(firstFloor->start, 0.25);
    const double start = director.buildStart.seconds;
    // The floor is 0.05 s into its fade: already enabled, but with an opacity below 1.
    director.advanceBuild(Date{start + 0.3});
    EXPECT_TRUE(firstFloor->entity->enabled);
    EXPECT_LT(*firstFloor->entity->opacity, 1);
    // Each piece takes 0.7 s, so 0.01 s before and after the last one's end brackets the moment
    // the list is emptied. The floor's iterator is invalid from then on.
    director.advanceBuild(Date{start + last + 0.69});
    EXPECT_FALSE(director.pieces.empty());
    director.advanceBuild(Date{start + last + 0.71});
    EXPECT_TRUE(director.pieces.empty());
    EXPECT_NEAR(last + 0.7, 2.15, 0.01);
    for (const EntityPtr& child : house->children()) {
        EXPECT_TRUE(child->enabled);
        EXPECT_EQ(child->scale, QVector3D(1, 1, 1));
        // At the end the opacity is removed, not set to 1.
        EXPECT_FALSE(child->opacity);
    }
}

TEST(BuildAnimation, SolidKeysFollowRoleSizeAndBox) {
    Solid a = Solid::init(Solid::Role::wall, {1, 1, 1});
    a.addTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    Solid b = a;
    b.color = {0, 0, 0};
    EXPECT_EQ(solidKey(a), solidKey(b)); // colour is not part of it
    // Coordinates are rounded to the centimetre: 1.004 falls back to 1.00, while 1.02 stays apart.
    b.positions[1].x = 1.004;            // below the centimetre
    EXPECT_EQ(solidKey(a), solidKey(b));
    b.positions[1].x = 1.02;
    EXPECT_NE(solidKey(a), solidKey(b));
    // Copying again restores colour and position, so the role is the only difference left.
    b = a;
    b.role = Solid::Role::gable;
    EXPECT_NE(solidKey(a), solidKey(b));
    // A solid without triangles has no box and therefore no key.
    EXPECT_FALSE(solidKey(Solid::init(Solid::Role::wall, {1, 1, 1})));
    const Entity one, other;
    const SolidKeys keys{{&one, *solidKey(a)}};
    // With no previous project a piece counts as new even if it has no key.
    EXPECT_TRUE(isNewPiece(&other, std::nullopt, keys));
    EXPECT_FALSE(isNewPiece(&one, std::set<SolidKey>{*solidKey(a)}, keys));
    EXPECT_TRUE(isNewPiece(&one, std::set<SolidKey>{}, keys));
    // With a previous project, even an empty one, a piece without a key is not new: nothing shows
    // that it changed.
    EXPECT_FALSE(isNewPiece(&other, std::set<SolidKey>{}, keys));
}

} // namespace
} // namespace tavrelo
