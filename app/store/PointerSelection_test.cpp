/*
 * Checks how clicks, storey switches and the selection getters behave on one shared plan whose
 * objects overlap on purpose. ClickPlan builds the plan and keeps the ids, and each test starts a
 * store on it. The click table covers the order of precedence and the reach limits; the other
 * tests cover clicks that a group or path edit takes over, what a storey switch clears, the plan
 * bounds, and selections whose object cannot be found.
 */
#include <gtest/gtest.h>

#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;

// Ground floor: a 6 × 4 m room with a door in its south wall, a table inside, a sideboard over the south
// wall, two people side by side; a mound and a lawn inside a plot outside it. Upper floor: the same room,
// empty.
struct ClickPlan {
    Project project;
    Uuid southWall, eastWall, door, table, sideboard, personA, personB, mound, plot, lawn;

    // The ids are read back from the finished objects, so the expectations name exactly what the
    // project holds.
    ClickPlan() {
        PlanSketch ground;
        // The walls follow the corners in order: the first runs along y = 0 and the second along x
        // = 6.
        const auto walls = ground.ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}});
        southWall = walls[0];
        eastWall = walls[1];
        Opening opening = Opening::init(Uuid::random(), southWall, OpeningKind::door, 1.0);
        door = opening.id;
        ground.level.openings.push_back(opening);
        ground.level.furniture.push_back(Furniture::init(Uuid::random(), "table", {4, 2}, 0, 1, 1, 0.75, 0));
        ground.level.furniture.push_back(
            Furniture::init(Uuid::random(), "buffet", {3, 0.1}, 0, 1, 0.5, 0.9, 0));
        table = ground.level.furniture[0].id;
        sideboard = ground.level.furniture[1].id;
        // With 0.2 m between them both people are within reach of a click in the middle, which is
        // how the table tests that the later one wins.
        for (const double x : {2.0, 2.2})
            ground.level.people.push_back(Person::init(Uuid::random(), PersonKind::man, {x, 2}, 0,
                                                       PersonActivity::stand, {}, std::nullopt));
        personA = ground.level.people[0].id;
        personB = ground.level.people[1].id;
        project = testing::projectWith(ground.level);

        PlanSketch upper;
        upper.ring({{0, 0}, {6, 0}, {6, 4}, {0, 4}});
        // A level id of its own keeps the two storeys distinguishable.
        upper.level.id = Uuid::random();
        upper.level.name = "Étage";
        project.levels.push_back(upper.level);

        project.relief.push_back(Mound::init(Uuid::random(), {10, 10}, 4, 1));
        mound = project.relief[0].id;
        // The plot comes first and encloses the lawn, so a click on the lawn lies in both zones
        // and shows which of them is preferred.
        project.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, {-5, -5}, {20, 20}));
        project.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::lawn, {8, -2}, {12, 2}));
        plot = project.zones[0].id;
        lawn = project.zones[1].id;
    }
};

class PointerSelection : public testing::StoreTest {
protected:
    ClickPlan plan;
};

TEST_F(PointerSelection, AClickSelectsTheFirstHitInOrderOfPrecedence) {
    struct Case {
        const char* what;
        int level;
        Vec2 at;
        double tolerance;
        bool furnitureShown;
        std::optional<Selection> expected;
    };
    const ClickPlan& p = plan;
    // Positions sit close to the limits. Person B stands at x = 2.2, so x = 2.5 is 0.3 m away and
    // inside the 0.35 m reach, while x = 2.6 is 0.4 m away and falls through to the room. The
    // mound has radius 4, so its reach is 1.4 m: y = 11.39 hits it and y = 12 needs the tolerance
    // of 2.
    const Case cases[] = {
        {"the later of two people", 0, {2.1, 2}, 0.1, true, Selection::person(p.personB)},
        {"a person 0.3 m away (0.35 m reach)", 0, {2.5, 2}, 0.1, true, Selection::person(p.personB)},
        {"0.4 m from the nearest person: the room", 0, {2.6, 2}, 0.1, true, Selection::roomAt(0)},
        {"a person within a wide tolerance", 0, {2.9, 2}, 0.75, true, Selection::person(p.personB)},
        {"furniture", 0, {4.2, 2.3}, 0.1, true, Selection::furniture(p.table)},
        {"furniture over a wall", 0, {3, 0.1}, 0.1, true, Selection::furniture(p.sideboard)},
        {"the wall under hidden furniture", 0, {3, 0.1}, 0.1, false, Selection::wall(p.southWall)},
        {"hidden furniture in a room", 0, {4, 2}, 0.1, false, Selection::roomAt(0)},
        {"an opening before its wall", 0, {1, 0.05}, 0.1, true, Selection::opening(p.door)},
        {"a wall", 0, {5.95, 3}, 0.1, true, Selection::wall(p.eastWall)},
        {"a room", 0, {5, 3}, 0.1, true, Selection::roomAt(0)},
        {"a mound up to 0.35 of its radius", 0, {10, 11.39}, 0.1, true, Selection::mound(p.mound)},
        {"beyond the mound: the plot", 0, {10, 12}, 0.1, true, Selection::zone(p.plot)},
        {"a mound within the tolerance", 0, {10, 12}, 2, true, Selection::mound(p.mound)},
        {"a zone over the plot", 0, {10, 0}, 0.1, true, Selection::zone(p.lawn)},
        {"the plot alone", 0, {15, 15}, 0.1, true, Selection::zone(p.plot)},
        {"nothing", 0, {30, 30}, 0.1, true, std::nullopt},
        {"a room upstairs", 1, {3, 2}, 0.1, true, Selection::roomAt(0)},
        {"no mound upstairs", 1, {10, 10}, 0.1, true, std::nullopt},
        {"no zone upstairs", 1, {10, 0}, 0.1, true, std::nullopt},
        {"no person of another storey", 1, {2.1, 2}, 0.1, true, Selection::roomAt(0)},
    };
    for (const Case& c : cases) {
        // Each case gets a newly started store, so neither options nor selection carry over from
        // the one before.
        EditorStore& s = start(p.project);
        s.setLevelIndex(c.level);
        s.editOptions([&](DisplayOptions& o) { o.furniture = c.furnitureShown; });
        // Starting from an unrelated selection proves that a click on nothing clears it and does
        // not merely leave it empty.
        s.setSelection(Selection::wall(Uuid::random()));
        s.select(c.at, c.tolerance);
        EXPECT_EQ(s.selection(), c.expected) << c.what;
        // Selecting is not an edit, so it must add no undo step.
        EXPECT_FALSE(s.canUndo()) << c.what;
    }
}

TEST_F(PointerSelection, GroupEditingClicksToggleMembersAndLeaveTheSelection) {
    EditorStore& s = start(plan.project);
    const Uuid group = Uuid::random();
    s.setSelection(Selection::furniture(plan.sideboard));
    s.setGroupEditing(group);

    s.select({4, 2}, 0.1); // the table joins
    EXPECT_EQ(s.currentLevel().furniture[0].group, group);
    s.select({4, 2}, 0.1); // and leaves
    EXPECT_FALSE(s.currentLevel().furniture[0].group);
    // Joining and leaving are two separate edits.
    EXPECT_EQ(s.undoDepth(), 2u);
    EXPECT_EQ(s.selection(), Selection::furniture(plan.sideboard));

    // Both people are within reach here, yet the click neither selects one nor adds an undo step.
    s.select({2.1, 2}, 0.1); // a person is no furniture: the group editing ends
    EXPECT_FALSE(s.groupEditing());
    EXPECT_EQ(s.selection(), Selection::furniture(plan.sideboard));
    EXPECT_EQ(s.undoDepth(), 2u);
}

TEST_F(PointerSelection, PathEditingClicksExtendThePathAsOneStep) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::person(plan.personA));
    s.setPathEditing(plan.personA);
    // The coordinates lie off the 0.1 m grid on purpose: the stored point is expected at (1.3,
    // 2.0).
    s.select({1.26, 2.04}, 0.1);
    const Person& person = s.currentLevel().people[0];
    ASSERT_EQ(person.path.size(), 1u);
    EXPECT_NEAR(person.path[0].x, 1.3, 1e-12);
    EXPECT_NEAR(person.path[0].y, 2.0, 1e-12);
    // The person was created standing, so the first path point also changes the activity. Both
    // belong to the single undo step.
    EXPECT_EQ(person.activity, PersonActivity::walk);
    EXPECT_EQ(s.undoDepth(), 1u);
    EXPECT_EQ(s.selection(), Selection::person(plan.personA));
    s.undo();
    // The person is fetched anew, because undo may have replaced what the earlier reference
    // pointed to.
    EXPECT_TRUE(s.currentLevel().people[0].path.empty());
}

TEST_F(PointerSelection, SwitchingStoreysClearsTheSelectionAndTheMeasure) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::wall(plan.southWall));
    s.setMeasure(Measure{{0, 0}, {1, 1}});
    // The current storey, one below the range and one above it: all three are ignored, and the
    // selection stays.
    for (const int index : {0, -1, 2}) {
        s.selectLevel(index);
        EXPECT_EQ(s.levelIndex(), 0);
        EXPECT_TRUE(s.selection());
    }
    // An open wall chain is set up so that the switch has one to end.
    s.setChainStart(plan.project.levels[0].points[0].id);
    s.selectLevel(1);
    EXPECT_EQ(s.levelIndex(), 1);
    EXPECT_FALSE(s.selection());
    EXPECT_FALSE(s.measure());
    EXPECT_FALSE(s.chainStart());
}

TEST_F(PointerSelection, TheLevelBelowAndThePlanBounds) {
    EditorStore& s = start(plan.project);
    EXPECT_EQ(s.levelBelow(), nullptr);
    const auto ground = s.currentPlanBounds().value();
    // The plot alone sets these bounds, as the room and the lawn lie within it.
    EXPECT_EQ(ground.min, (Vec2{-5, -5}));
    EXPECT_EQ(ground.max, (Vec2{20, 20}));
    s.selectLevel(1);
    ASSERT_NE(s.levelBelow(), nullptr);
    EXPECT_EQ(s.levelBelow()->id, s.project().levels[0].id);
    EXPECT_EQ(s.currentPlanBounds().value().max, (Vec2{6, 4})); // zones belong to the ground floor
    s.editOptions([](DisplayOptions& o) { o.levelBelow = false; });
    EXPECT_EQ(s.levelBelow(), nullptr);

    // Neither level has points, so the bounds on the ground floor come from the lawn alone, and
    // upstairs there are none.
    Project empty = testing::projectWith(Level{});
    empty.levels.push_back(empty.levels[0]);
    empty.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::lawn, {1, 2}, {3, 5}));
    EditorStore& e = start(empty);
    EXPECT_EQ(e.currentPlanBounds().value().min, (Vec2{1, 2}));
    e.selectLevel(1);
    EXPECT_FALSE(e.currentPlanBounds());
}

TEST_F(PointerSelection, GettersGiveNothingForAStaleOrMismatchedSelection) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::furniture(plan.table));
    EXPECT_EQ(s.selectedFurniture().value().id, plan.table);
    EXPECT_FALSE(s.selectedWall());
    EXPECT_FALSE(s.selectedWallID());
    s.setSelection(Selection::furniture(Uuid::random()));
    EXPECT_FALSE(s.selectedFurniture());
    // The door's id under the wrong kind: the opening getter refuses the kind, and the wall getter
    // finds no wall with that id.
    s.setSelection(Selection::wall(plan.door));
    EXPECT_FALSE(s.selectedOpening());
    EXPECT_FALSE(s.selectedWall());
    EXPECT_TRUE(s.selectedWallID()); // the id of a wall selection, whether or not the wall is there
    s.setSelection(Selection::zone(plan.lawn));
    EXPECT_TRUE(s.selectedZone());
    s.setSelection(Selection::mound(plan.mound));
    // The index is set directly because selectLevel() would clear the selection under test.
    s.setLevelIndex(1);
    EXPECT_TRUE(s.selectedMound()); // mounds are found from any storey
    s.setSelection(Selection::zone(plan.lawn));
    EXPECT_FALSE(s.selectedZone());
    s.setSelection(Selection::person(plan.personA));
    EXPECT_FALSE(s.selectedPerson()); // another storey's person
}

} // namespace
} // namespace tavrelo
