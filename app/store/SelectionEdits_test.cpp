/*
 * Checks the store's edits of the selection, rooms, clips, reference plan and catalogue against
 * one shared sample project. A large table runs operations one at a time on a newly started store
 * and compares undo depth, project and write count with a baseline. The remaining tests look at
 * results in detail: positions, clamped values, group membership, and what is selected afterwards.
 * Several expectations depend on the order in which the fixture adds its walls, furniture, zones
 * and clips, so a change there has to be followed through the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "geometry/RoomDetection.hpp"
#include "core/Ring.hpp"
#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;
using testing::sameButDate;

// Stands for a bad numeric input; the cases that pass it expect the setter to return without
// recording a step.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Two rooms side by side (4 × 3 m each, sharing the wall at x = 4), a door in the south wall of the left one
// and a window filling its north wall; a table, a group of three chairs, a walking person; a plot, a lawn
// and a terrace, a mound, and two clips.
struct EditPlan {
    Project project;
    Uuid south, north, shared, door, window, table, chair, person, plot, lawn, terrace, mound, group;

    // The ids are random on each construction, so tests refer to objects through the stored
    // members and not through literal values.
    EditPlan() {
        PlanSketch s;
        const Uuid a = s.point(0, 0), b = s.point(4, 0), c = s.point(8, 0);
        const Uuid d = s.point(8, 3), e = s.point(4, 3), f = s.point(0, 3);
        south = s.wall(a, b);
        s.wall(b, c);
        s.wall(c, d);
        s.wall(d, e);
        north = s.wall(e, f);
        s.wall(f, a);
        shared = s.wall(b, e, WallKind::partition);
        // Walls are indexed in the order they were drawn: 1 is the wall from (4, 0) to (8, 0),
        // along the right room only, and 0 is the south wall of the left room. RoomStylesAndPaint
        // tells the rooms apart by these two paints.
        s.level.walls[1].paint = "rouge";
        s.level.walls[0].paint = "bleu";
        Opening doorOpening = Opening::init(Uuid::random(), south, OpeningKind::door, 2);
        // At 3.8 m on a 4 m wall the window leaves just 0.2 m free, so the case that copies it
        // finds no room for a second one.
        Opening windowOpening = Opening::init(Uuid::random(), north, OpeningKind::window, 2, 3.8);
        door = doorOpening.id;
        window = windowOpening.id;
        s.level.openings = {doorOpening, windowOpening};
        s.level.furniture.push_back(Furniture::init(Uuid::random(), "table", {2, 1.5}, 350, 1, 1, 0.75, 0));
        table = s.level.furniture.back().id;
        group = Uuid::random();
        // The chairs follow the table, so they take indices 1 to 3 of the furniture list. The
        // duplication test compares its copies with exactly these indices.
        for (const double x : {5.0, 6.0, 7.0}) {
            s.level.furniture.push_back(
                Furniture::init(Uuid::random(), "chaise", {x, 1}, 0, 0.5, 0.5, 0.9, 0));
            s.level.furniture.back().group = group;
        }
        chair = s.level.furniture[2].id; // the middle one
        s.level.people.push_back(Person::init(Uuid::random(), PersonKind::woman, {1, 1}, 0,
                                              PersonActivity::walk, {{1, 2}}, std::nullopt));
        person = s.level.people.back().id;
        project = testing::projectWith(s.level);
        // The plot comes first and the terrace last, so turning the terrace into a plot exercises
        // both the move to the front and the removal of the old plot.
        project.zones = {OutdoorZone::initRectangle(OutdoorKind::plot, {-10, -10}, {30, 30}),
                         OutdoorZone::initRectangle(OutdoorKind::lawn, {10, 0}, {14, 4}),
                         OutdoorZone::initRectangle(OutdoorKind::terrace, {0, 4}, {4, 6})};
        plot = project.zones[0].id;
        lawn = project.zones[1].id;
        terrace = project.zones[2].id;
        // Radius 2 and height 1 already lie within the limits, so setting the height to 1 again is
        // a true no-op that clamping does not disturb.
        project.relief.push_back(Mound::init(Uuid::random(), {20, 20}, 2, 1));
        mound = project.relief.back().id;
        // Each clip has a single key of 2 seconds. Setting 2 seconds again therefore changes
        // nothing, while removing the key is a real change.
        for (const char* name : {"Visite", "Jardin"})
            project.clips.push_back(
                Clip::init(Uuid::random(), name, {CameraKey::init(0, 0, 1.6, 1, 1, 1.6, 2)}));
    }
};

// GoogleTest builds a new fixture object for each test, so every test has its own plan with its
// own ids; the store exists only once start is called.
class SelectionEdits : public testing::StoreTest {
protected:
    EditPlan plan;
};

// Each operation on the fixture: the change it makes is exactly one undo step, and one undo gives the
// fixture back; an operation that changes nothing records nothing and writes nothing.
TEST_F(SelectionEdits, EachOperationIsOneUndoStepOrNothing) {
    // The flag changes selects the set of checks: true demands exactly one undo step and at least
    // one write, false demands no step, no write and an equal project.
    struct Case {
        const char* what;
        std::function<void(EditorStore&, const EditPlan&)> run;
        bool changes;
    };
    using S = EditorStore;
    using P = const EditPlan&;
    // Selecting is not an undo step. Cases may therefore select first and still expect a depth of
    // exactly one, or of none.
    const auto pick = [](S& s, Selection selection) { s.setSelection(selection); };
    // Editing the options records no step and writes nothing, which the locked-wall cases depend
    // on: they lock first and then expect an untouched history and write count.
    const auto lock = [](S& s) { s.editOptions([](DisplayOptions& o) { o.wallsLocked = true; }); };
    // Marks where the operation under test begins, after a setup that changed the project.
    Project baseline;
    std::size_t writesBefore = 0;
    // Clearing the history drops the steps of the setup, so the depth checked later counts the
    // tested operation alone. The baseline moves along with it, because one undo now returns to
    // the state after the setup.
    const auto mark = [&](S& s) {
        s.clearHistory();
        baseline = s.project();
        writesBefore = writes();
    };
    // The lambdas capture pick, lock and mark by reference, so those must outlive the table.
    // Inside the lambdas the comma operator runs the selection first and the operation second.
    const Case cases[] = {
        {"rotate furniture",
         [&](S& s, P p) { pick(s, Selection::furniture(p.table)), s.rotateSelection(15); }, true},
        {"rotate a wall", [&](S& s, P p) { pick(s, Selection::wall(p.south)), s.rotateSelection(10); }, true},
        {"rotate a room", [&](S& s, P) { pick(s, Selection::roomAt(0)), s.rotateSelection(10); }, false},
        {"rotate stale furniture",
         [&](S& s, P) { pick(s, Selection::furniture(Uuid::random())), s.rotateSelection(10); }, false},
        {"rotate by NaN",
         [&](S& s, P p) { pick(s, Selection::furniture(p.table)), s.rotateSelection(notANumber); }, false},
        {"widen the door",
         [&](S& s, P p) {
             pick(s, Selection::opening(p.door)), s.editSelectedOpening([](Opening& o) { o.width = 1.2; });
         },
         true},
        {"flip the door",
         [&](S& s, P p) {
             pick(s, Selection::opening(p.door)), s.editSelectedOpening([](Opening& o) { o.flipped = true; });
         },
         true},
        {"an opening change on a wall selection",
         [&](S& s, P p) {
             // The id is that of a real opening, but it is stored under the wall kind. Only a
             // check of the kind can reject it, since a lookup by id alone would find the door.
             pick(s, Selection::wall(p.door)), s.editSelectedOpening([](Opening& o) { o.width = 1.2; });
         },
         false},
        {"turn the person",
         [&](S& s, P p) {
             pick(s, Selection::person(p.person)), s.editSelectedPerson([](Person& x) { x.rotation = 45; });
         },
         true},
        {"a person change on furniture",
         [&](S& s, P p) {
             pick(s, Selection::furniture(p.table)), s.editSelectedPerson([](Person& x) { x.rotation = 45; });
         },
         false},
        {"an equal person",
         [&](S& s, P p) { pick(s, Selection::person(p.person)), s.editSelectedPerson([](Person&) {}); },
         false},
        {"set a wall's length",
         [&](S& s, P p) { pick(s, Selection::wall(p.north)), s.setSelectedWallLength(3); }, true},
        {"set a locked wall's length",
         [&](S& s, P p) { lock(s), pick(s, Selection::wall(p.north)), s.setSelectedWallLength(3); }, false},
        {"split a wall", [&](S& s, P p) { pick(s, Selection::wall(p.south)), s.splitSelectedWall(); }, true},
        {"split a locked wall",
         [&](S& s, P p) { lock(s), pick(s, Selection::wall(p.south)), s.splitSelectedWall(); }, false},
        {"thicken a locked wall",
         [&](S& s, P p) {
             // The lock covers edits that go through editSelectedWall, such as length and split.
             // Thickness goes through updateSelectedWall, which does not look at the lock, so a
             // change is expected here.
             lock(s), pick(s, Selection::wall(p.south)),
                 s.updateSelectedWall([](Wall& w) { w.thickness = 0.3; });
         },
         true},
        {"move furniture",
         [&](S& s, P p) {
             pick(s, Selection::furniture(p.table)),
                 s.editSelectedFurniture([](Furniture& f) { f.position.x = 3; });
         },
         true},
        {"furniture unchanged",
         [&](S& s, P p) {
             // The callback runs but alters nothing; the edit must then leave no undo step behind,
             // even though it went through mutateCurrentLevel.
             pick(s, Selection::furniture(p.table)), s.editSelectedFurniture([](Furniture&) {});
         },
         false},
        {"group an ungrouped item",
         [&](S& s, P p) { pick(s, Selection::furniture(p.table)), s.startGroupEditing(); }, true},
        {"edit an existing group",
         [&](S& s, P p) { pick(s, Selection::furniture(p.chair)), s.startGroupEditing(); }, false},
        {"finish a group of one",
         [&](S& s, P p) {
             // Starting on the ungrouped table gives it a new group, which is a step of its own.
             // After mark, only the dissolving of that group is counted, and undo must give back
             // the table with its group.
             pick(s, Selection::furniture(p.table));
             s.startGroupEditing();
             mark(s);
             s.finishGroupEditing();
         },
         true},
        {"finish an empty group",
         [&](S& s, P) {
             // No furniture carries this random group, so the member count is 0 and
             // finishGroupEditing returns after clearing the editor state. Only a count of exactly
             // 1 leads to a project change.
             s.setGroupEditing(Uuid::random());
             s.finishGroupEditing();
         },
         false},
        {"ungroup", [&](S& s, P p) { pick(s, Selection::furniture(p.chair)), s.ungroupSelection(); }, true},
        {"ungroup a lone item",
         [&](S& s, P p) { pick(s, Selection::furniture(p.table)), s.ungroupSelection(); }, false},
        {"make the lawn a pool",
         [&](S& s, P p) { pick(s, Selection::zone(p.lawn)), s.editSelectedZone(OutdoorKind::pool); }, true},
        {"the lawn's own kind",
         [&](S& s, P p) { pick(s, Selection::zone(p.lawn)), s.editSelectedZone(OutdoorKind::lawn); }, false},
        {"a stale zone",
         [&](S& s, P) { pick(s, Selection::zone(Uuid::random())), s.editSelectedZone(OutdoorKind::pool); },
         false},
        {"mound radius", [&](S& s, P p) { pick(s, Selection::mound(p.mound)), s.setSelectedMoundRadius(50); },
         true},
        {"mound radius NaN",
         [&](S& s, P p) { pick(s, Selection::mound(p.mound)), s.setSelectedMoundRadius(notANumber); }, false},
        {"mound height unchanged",
         [&](S& s, P p) { pick(s, Selection::mound(p.mound)), s.setSelectedMoundHeight(1); }, false},
        {"a mound change on a zone",
         [&](S& s, P p) { pick(s, Selection::zone(p.lawn)), s.setSelectedMoundHeight(3); }, false},
        {"delete a wall", [&](S& s, P p) { pick(s, Selection::wall(p.south)), s.deleteSelection(); }, true},
        {"delete an opening", [&](S& s, P p) { pick(s, Selection::opening(p.window)), s.deleteSelection(); },
         true},
        {"delete furniture", [&](S& s, P p) { pick(s, Selection::furniture(p.chair)), s.deleteSelection(); },
         true},
        {"delete a person", [&](S& s, P p) { pick(s, Selection::person(p.person)), s.deleteSelection(); },
         true},
        {"delete a zone", [&](S& s, P p) { pick(s, Selection::zone(p.terrace)), s.deleteSelection(); }, true},
        {"delete a mound", [&](S& s, P p) { pick(s, Selection::mound(p.mound)), s.deleteSelection(); }, true},
        {"delete a room", [&](S& s, P) { pick(s, Selection::roomAt(0)), s.deleteSelection(); }, false},
        {"delete a stale wall",
         [&](S& s, P) { pick(s, Selection::wall(Uuid::random())), s.deleteSelection(); }, false},
        {"copy the door", [&](S& s, P p) { pick(s, Selection::opening(p.door)), s.duplicateSelection(); },
         true},
        {"copy the window of a full wall",
         [&](S& s, P p) { pick(s, Selection::opening(p.window)), s.duplicateSelection(); }, false},
        {"copy furniture", [&](S& s, P p) { pick(s, Selection::furniture(p.table)), s.duplicateSelection(); },
         true},
        {"copy gone furniture",
         [&](S& s, P) { pick(s, Selection::furniture(Uuid::random())), s.duplicateSelection(); }, false},
        {"copy a zone", [&](S& s, P p) { pick(s, Selection::zone(p.lawn)), s.duplicateSelection(); }, true},
        {"copy a person", [&](S& s, P p) { pick(s, Selection::person(p.person)), s.duplicateSelection(); },
         true},
        {"copy a mound", [&](S& s, P p) { pick(s, Selection::mound(p.mound)), s.duplicateSelection(); },
         true},
        {"copy a wall", [&](S& s, P p) { pick(s, Selection::wall(p.south)), s.duplicateSelection(); }, false},
        {"copy a room", [&](S& s, P) { pick(s, Selection::roomAt(0)), s.duplicateSelection(); }, false},
        {"add a clip", [&](S& s, P) { s.addClip(Clip::init(Uuid::random(), "Nouveau", {})); }, true},
        {"add a key", [&](S& s, P) { s.updateSelectedClipAddKey(CameraKey::init(5, 5, 1.6, 0, 0, 1.6, 2)); },
         true},
        {"remove a key", [&](S& s, P) { s.updateSelectedClipRemoveKey(); }, true},
        {"remove a key from an empty clip",
         [&](S& s, P) {
             // A newly added clip becomes the selected one, so the removal meets this empty clip
             // and not the first clip of the fixture, which has a key to lose.
             s.addClip(Clip::init(Uuid::random(), "Vide", {}));
             mark(s);
             s.updateSelectedClipRemoveKey();
         },
         false},
        {"time between views", [&](S& s, P) { s.updateSelectedClipSetValue(3); }, true},
        {"the same time between views", [&](S& s, P) { s.updateSelectedClipSetValue(2); }, false},
        {"NaN seconds", [&](S& s, P) { s.updateSelectedClipSetValue(notANumber); }, false},
        {"delete a clip", [&](S& s, P) { s.deleteClip(); }, true},
        {"name a room",
         [&](S& s, P) {
             s.updateRoomLabels(rooms(s.currentLevel()), 0, [](RoomLabel& l) { l.name = "Salon"; });
         },
         true},
        {"name a room out of range",
         [&](S& s, P) {
             // The plan has two rooms, with indices 0 and 1, so 2 is the first index past the end.
             s.updateRoomLabels(rooms(s.currentLevel()), 2, [](RoomLabel& l) { l.name = "Salon"; });
         },
         false},
        {"paint a room", [&](S& s, P) { s.paintRoomWalls(0, std::string("vert")); }, true},
        {"paint a room out of range", [&](S& s, P) { s.paintRoomWalls(-1, std::string("vert")); }, false},
        {"copy a style", [&](S& s, P) { s.copyRoomStyle(0); }, false},
        {"lay a reference", [&](S& s, P) { s.setReference("plan-1", -1, -1, 12, 0.7); }, true},
        {"adjust a missing reference",
         [&](S& s, P) { s.adjustReference([](ReferencePlan& r) { r.width = 3; }); }, false},
        {"remove a missing reference", [&](S& s, P) { s.removeReference(); }, false},
        {"the same permit file", [&](S& s, P) { s.updatePermit(std::nullopt); }, false},
        {"a permit file", [&](S& s, P) { s.updatePermit(PermitFile{}); }, true},
    };
    for (const Case& c : cases) {
        // Each case starts its own store from the fixture project, so no selection, lock or
        // history carries over from the case before.
        EditorStore& s = start(plan.project);
        // Reset for every case, because an earlier one may have moved the baseline through mark.
        baseline = plan.project;
        writesBefore = writes();
        c.run(s, plan);
        if (c.changes) {
            EXPECT_EQ(s.undoDepth(), 1u) << c.what;
            // Checked before the undo: without it, an operation that did nothing visible but
            // recorded a step would still pass the comparison after the undo.
            EXPECT_FALSE(sameButDate(s.project(), baseline)) << c.what;
            EXPECT_GT(writes(), writesBefore) << c.what;
            s.undo();
            EXPECT_TRUE(sameButDate(s.project(), baseline)) << c.what;
        } else {
            EXPECT_FALSE(s.canUndo()) << c.what;
            // Plain equality is used here instead of sameButDate, since an operation that records
            // nothing must leave the whole project as it was.
            EXPECT_EQ(s.project(), baseline) << c.what;
            EXPECT_EQ(writes(), writesBefore) << c.what;
        }
    }
}

TEST_F(SelectionEdits, NoStepMeansNoWrite) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::wall(plan.south));
    s.editOptions([](DisplayOptions& o) { o.wallsLocked = true; });
    s.splitSelectedWall();
    s.setSelection(Selection::roomAt(0));
    s.deleteSelection();
    EXPECT_FALSE(s.duplicateSelection());
    s.updatePermit(std::nullopt);
    // An absolute count, not a difference as in the table: starting the store, selecting and
    // changing options must not write either.
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(s.project(), plan.project);
    EXPECT_EQ(s.selection(), Selection::roomAt(0)); // a room stays selected
}

// The chairs at (0, 0) and (2, 0) turn about (1, 0). For the first, dx is -1, so a quarter turn
// puts it at (1, -1); the second has dx 1 and lands at (1, 1). Both also gain 90 degrees of their
// own.
TEST_F(SelectionEdits, GroupsTurnAboutTheirCentreAndRotationsWrapBySign) {
    PlanSketch sketch;
    const Uuid group = Uuid::random();
    for (const double x : {0.0, 2.0}) {
        sketch.level.furniture.push_back(
            Furniture::init(Uuid::random(), "chaise", {x, 0}, 0, 0.5, 0.5, 0.9, 0));
        sketch.level.furniture.back().group = group;
    }
    EditorStore& s = start(testing::projectWith(sketch.level));
    s.setSelection(Selection::furniture(sketch.level.furniture[0].id));
    s.rotateSelection(90);
    const auto& items = s.currentLevel().furniture;
    EXPECT_EQ(items[0].position, (Vec2{1, -1}));
    EXPECT_EQ(items[1].position, (Vec2{1, 1}));
    EXPECT_EQ(items[0].rotation, 90);
    EXPECT_EQ(items[1].rotation, 90);
    EXPECT_EQ(s.undoDepth(), 1u);

    struct Case {
        double rotation, angle, expected;
    };
    // The sums are 365, -15, -365 and 360, which reduce to 5, -15, -5 and 0. The sign of the sum
    // is kept, so a negative angle is not shifted into the range from 0 to 360.
    for (const Case& c : {Case{350, 15, 5}, Case{0, -15, -15}, Case{-350, -15, -5}, Case{90, 270, 0}}) {
        EditorStore& t = start(plan.project);
        t.setSelection(Selection::furniture(plan.table));
        t.editSelectedFurniture([&](Furniture& f) { f.rotation = c.rotation; });
        t.rotateSelection(c.angle);
        EXPECT_EQ(t.selectedFurniture()->rotation, c.expected) << c.rotation << " + " << c.angle;
        EXPECT_EQ(t.selectedFurniture()->position, (Vec2{2, 1.5})); // a lone item turns in place
    }
}

TEST_F(SelectionEdits, RotatingAWallTurnsItAboutItsMidpointAndWeldsItsEnds) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::wall(plan.shared));
    s.rotateSelection(90); // (4, 0)–(4, 3) becomes (5.5, 1.5)–(2.5, 1.5)
    const auto wall = s.selectedWall();
    ASSERT_TRUE(wall);
    const auto ends = wallEnds(s.currentLevel(), *wall).value();
    // The absolute value makes the check independent of which end comes first. The midpoint is (4,
    // 1.5) and half the length is 1.5, so x runs from 2.5 to 5.5.
    EXPECT_NEAR(std::abs(ends.first.x - ends.second.x), 3, 1e-9);
    EXPECT_NEAR(ends.first.y, 1.5, 1e-9);
    EXPECT_EQ(s.undoDepth(), 1u);
}

TEST_F(SelectionEdits, MoundValuesAreClamped) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::mound(plan.mound));
    s.setSelectedMoundRadius(50);
    s.setSelectedMoundHeight(-10);
    // Exact comparison works because a clamped value is the bound itself. The first pair exceeds
    // the upper radius and the lower height; the second pair tests the opposite bounds.
    EXPECT_EQ(s.selectedMound()->radius, 30);
    EXPECT_EQ(s.selectedMound()->height, -4);
    s.setSelectedMoundRadius(0.2);
    s.setSelectedMoundHeight(12);
    EXPECT_EQ(s.selectedMound()->radius, 1);
    EXPECT_EQ(s.selectedMound()->height, 8);
}

TEST_F(SelectionEdits, GroupEditingStartsFinishesAndDissolvesAGroupOfOne) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::furniture(plan.table));
    s.startGroupEditing();
    const auto group = s.groupEditing();
    ASSERT_TRUE(group);
    // The group being edited and the group stored on the item must be the same id, or finishing
    // would count no members and leave the item grouped.
    EXPECT_EQ(s.selectedFurniture()->group, group);
    s.finishGroupEditing();
    EXPECT_FALSE(s.groupEditing());
    EXPECT_FALSE(s.selectedFurniture()->group); // a group of one is no group

    s.setSelection(Selection::furniture(plan.chair));
    s.ungroupSelection();
    // Covers the whole level: ungrouping one chair clears all three, and the table lost its own
    // group when group editing finished above.
    for (const Furniture& item : s.currentLevel().furniture) EXPECT_FALSE(item.group);
}

TEST_F(SelectionEdits, DuplicatesGetTheirOffsetsAndAreSelected) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::furniture(plan.chair));
    ASSERT_TRUE(s.duplicateSelection());
    const auto& items = s.currentLevel().furniture;
    // Four original items plus three copies, since duplicating one chair copies its whole group.
    // The copies are appended, so they sit at indices 4 to 6.
    ASSERT_EQ(items.size(), 7u);
    const auto newGroup = items[4].group;
    ASSERT_TRUE(newGroup);
    EXPECT_NE(*newGroup, plan.group);
    // Copy 4 + i belongs to original 1 + i, because index 0 is the table. The originals are read
    // from the fixture's project, which the store's edits leave alone.
    for (std::size_t i = 0; i < 3; ++i) {
        const Furniture& copy = items[4 + i];
        const Furniture& original = plan.project.levels[0].furniture[1 + i];
        EXPECT_EQ(copy.group, newGroup);
        EXPECT_NE(copy.id, original.id);
        EXPECT_NEAR(copy.position.x, original.position.x + 0.3, 1e-12);
        EXPECT_NEAR(copy.position.y, original.position.y + 0.3, 1e-12);
    }
    EXPECT_EQ(s.selection(), Selection::furniture(items[5].id)); // the copy of the middle chair
    EXPECT_EQ(s.undoDepth(), 1u);

    s.setSelection(Selection::furniture(plan.table));
    ASSERT_TRUE(s.duplicateSelection());
    // A copy of an ungrouped item stays ungrouped; a new group is made only when the original had
    // one.
    EXPECT_FALSE(s.selectedFurniture()->group);

    s.setSelection(Selection::mound(plan.mound));
    ASSERT_TRUE(s.duplicateSelection());
    EXPECT_EQ(s.selectedMound()->center, (Vec2{22.4, 20}));
    EXPECT_EQ(s.selectedMound()->radius, 2);

    s.setSelection(Selection::person(plan.person));
    ASSERT_TRUE(s.duplicateSelection());
    EXPECT_EQ(s.selectedPerson()->position, (Vec2{1.6, 1}));
    // The path moves by the same 0.6 m as the person, from (1, 2) to (1.6, 2), so the walk keeps
    // its shape relative to the start.
    EXPECT_EQ(s.selectedPerson()->path, (std::vector<Vec2>{{1.6, 2}}));

    s.setSelection(Selection::zone(plan.plot));
    ASSERT_TRUE(s.duplicateSelection());
    EXPECT_EQ(s.project().zones.back().kind, OutdoorKind::plot); // a copied plot goes last like any zone
    // The first corner moves from (-10, -10) by 1 m on both axes. Unlike a zone turned into a plot
    // by editSelectedZone, the copy does not displace the existing plot.
    EXPECT_EQ(s.project().zones.back().polygon.front(), (Vec2{-9, -9}));
    EXPECT_EQ(s.selection(), Selection::zone(s.project().zones.back().id));

    s.setSelection(Selection::furniture(Uuid::random()));
    EXPECT_FALSE(s.duplicateSelection()); // an item gone: nothing copied, and said so
}

TEST_F(SelectionEdits, AZoneMadeAPlotGoesFirstAndTheOldPlotGoes) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::zone(plan.terrace));
    s.editSelectedZone(OutdoorKind::plot);
    // Three zones become two: the old plot is dropped, the terrace takes its place at the front,
    // and the lawn keeps its position after it.
    ASSERT_EQ(s.project().zones.size(), 2u);
    EXPECT_EQ(s.project().zones[0].id, plan.terrace);
    EXPECT_EQ(s.project().zones[1].id, plan.lawn);
    EXPECT_EQ(s.undoDepth(), 1u);
}

TEST_F(SelectionEdits, DeletingAWallTakesItsDoorAndOneUndoBringsBothBack) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::wall(plan.south));
    s.deleteSelection();
    EXPECT_FALSE(s.selection());
    EXPECT_FALSE(findWall(s.currentLevel(), plan.south));
    // The window remains, as it sits on the north wall; only the opening on the deleted wall goes
    // with it.
    EXPECT_EQ(s.currentLevel().openings.size(), 1u);
    s.undo();
    EXPECT_TRUE(findWall(s.currentLevel(), plan.south));
    EXPECT_EQ(s.currentLevel().openings.size(), 2u);

    s.setSelection(Selection::person(plan.person));
    // Path editing refers to the person by id, so deleting that person has to end it as well.
    s.setPathEditing(plan.person);
    s.deleteSelection();
    EXPECT_FALSE(s.pathEditing());
}

TEST_F(SelectionEdits, SplittingKeepsTheSelectionOnTheFirstHalf) {
    EditorStore& s = start(plan.project);
    s.setSelection(Selection::wall(plan.south));
    s.splitSelectedWall();
    // One half keeps the id of the original wall, so the selection stays valid. The other half is
    // the additional wall counted below, making eight from seven.
    EXPECT_EQ(s.selection(), Selection::wall(plan.south));
    EXPECT_EQ(s.currentLevel().walls.size(), plan.project.levels[0].walls.size() + 1);
}

TEST_F(SelectionEdits, ReferenceWidthsAreClamped) {
    EditorStore& s = start(plan.project);
    s.setReference("plan-1", -1, -2, 12, 0.7);
    // The opacity of 0.5 is a starting value set by the store; it is not among the arguments
    // passed above.
    EXPECT_EQ(s.currentLevel().reference->opacity, 0.5);
    EXPECT_EQ(s.currentLevel().reference->origin, (Vec2{-1, -2}));
    s.adjustReference([](ReferencePlan& r) { r.width = 0.1; });
    EXPECT_EQ(s.currentLevel().reference->width, 0.5);
    s.adjustReference([](ReferencePlan& r) { r.width = 1000; });
    EXPECT_EQ(s.currentLevel().reference->width, 500);
    s.removeReference();
    EXPECT_FALSE(s.currentLevel().reference);
    // One step each for laying the plan, the two width changes and the removal. Clamping happens
    // within the step of the change that caused it.
    EXPECT_EQ(s.undoDepth(), 4u);
}

TEST_F(SelectionEdits, RoomStylesAndPaint) {
    EditorStore& s = start(plan.project);
    const auto found = rooms(s.currentLevel());
    ASSERT_EQ(found.size(), 2u);
    // The order in which rooms are found is not assumed: the left room is the one containing (1,
    // 1). With exactly two rooms, 1 - left gives the other index.
    const int left = ringContains(found[0].polygon, {1, 1}) ? 0 : 1;
    const int right = 1 - left;

    s.copyRoomStyle(left); // unlabelled: no floor; its first wall in wall order is painted "bleu"
    ASSERT_TRUE(s.copiedStyle());
    EXPECT_FALSE(s.copiedStyle()->floor);
    EXPECT_EQ(s.copiedStyle()->paint, "bleu");
    // A copied style is editor state, so it must not add a step; the three undos at the end of
    // this test count on that.
    EXPECT_FALSE(s.canUndo());

    s.updateRoomLabels(found, right, [](RoomLabel& label) { label.floor = "chene"; });
    ASSERT_EQ(s.currentLevel().labels.size(), 1u);
    // The room had no label, so updating it creates one at the room's centroid.
    EXPECT_EQ(s.currentLevel().labels[0].position, found[static_cast<std::size_t>(right)].centroid);
    s.copyRoomStyle(right); // first wall along the right room: the painted one, (4, 0)–(8, 0)
    EXPECT_EQ(s.copiedStyle()->floor, "chene");
    EXPECT_EQ(s.copiedStyle()->paint, "rouge");

    s.paintRoomWalls(left, std::string("vert"));
    EXPECT_EQ(findWall(s.currentLevel(), plan.shared)->paint, "vert"); // shared with the right room
    EXPECT_EQ(findWall(s.currentLevel(), plan.north)->paint, "vert");
    // Passing no paint clears the walls, including the shared one, so the right room loses that
    // paint too.
    s.paintRoomWalls(left, std::nullopt);
    EXPECT_FALSE(findWall(s.currentLevel(), plan.shared)->paint);
    // The three undos take back, in order, the clearing of the paint, the green paint and the
    // floor label.
    s.undo();
    s.undo();
    s.undo();
    EXPECT_TRUE(s.currentLevel().labels.empty()); // the label made for the room goes with its undo
}

TEST_F(SelectionEdits, ClipsFallBackToTheFirst) {
    EditorStore& s = start(plan.project);
    const CameraKey key = CameraKey::init(9, 9, 1.6, 0, 0, 1.6, 2);
    s.updateSelectedClipAddKey(key); // no choice: the first clip
    EXPECT_EQ(s.project().clips[0].keys.size(), 2u);
    EXPECT_EQ(s.project().clips[1].keys.size(), 1u);

    const Clip added = Clip::init(Uuid::random(), "Troisième", {});
    s.addClip(added);
    EXPECT_EQ(s.selectedClipID(), added.id);
    EXPECT_EQ(s.selectedClip()->id, added.id);
    // The undo removes the added clip while its id stays selected. selectedClip then finds no
    // match and falls back to the first clip, so the id and the clip may differ.
    s.undo();
    EXPECT_EQ(s.selectedClipID(), added.id); // editor state, not restored
    EXPECT_EQ(s.selectedClip()->id, plan.project.clips[0].id);
    // Brings the third clip back, so the deletions below start from three clips.
    s.redo();

    s.setSelectedClipID(plan.project.clips[1].id);
    s.updateSelectedClipSetValue(3);
    for (const CameraKey& k : s.project().clips[1].keys) EXPECT_EQ(k.seconds, 3);
    s.deleteClip(); // the second of three
    EXPECT_EQ(s.selectedClipID(), plan.project.clips[0].id);
    s.deleteClip();
    s.deleteClip();
    EXPECT_FALSE(s.selectedClipID());
    EXPECT_FALSE(s.selectedClip());
    // With no clips left there is nothing to fall back to, so adding a key and deleting must both
    // leave the depth unchanged.
    const std::size_t depth = s.undoDepth();
    s.updateSelectedClipAddKey(key);
    s.deleteClip();
    EXPECT_EQ(s.undoDepth(), depth);
}

TEST_F(SelectionEdits, CatalogueItemsComeFromTheBuiltInsThenThePacks) {
    EditorStore& s = start(plan.project);
    // Confirms that the id is not a built-in one; otherwise the lookup after setPacks would not
    // show that the item came from a pack.
    EXPECT_FALSE(s.catalogItem("rien-de-tel"));
    CatalogPack pack;
    pack.id = "perso";
    CatalogItem item;
    item.id = "rien-de-tel";
    item.width = 2;
    pack.items.push_back(item);
    // Both packs offer the same item id with different widths, 2 and 3, so the width found tells
    // which pack was searched first.
    CatalogPack second = pack;
    second.items[0].width = 3;
    s.setPacks({pack, second});
    ASSERT_TRUE(s.catalogItem("rien-de-tel"));
    EXPECT_EQ(s.catalogItem("rien-de-tel")->width, 2);
}

} // namespace
} // namespace tavrelo
