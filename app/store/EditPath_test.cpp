/*
 * Checks from outside what the store's edits, undo and redo record, write, signal and keep
 * selected. Most tests load a small room, edit it through mutateCurrentLevel, editProject or a
 * placing call, and compare depths, write counts and projects. The last one runs long random
 * sequences beside two plain lists of full project copies, which say what the histories must give
 * back. Undo and redo give the project a new date, so restored projects are compared without it,
 * while the stored snapshots are compared exactly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "geometry/Storeys.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"
#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;
using testing::sameButDate;
using testing::SignalCount;

// A 4 × 3 m room with a door in its first wall.
Project roomWithDoor() {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    // The opening refers to its wall by id, so the outline has to be drawn first.
    sketch.level.openings.push_back(
        Opening::init(Uuid::random(), sketch.level.walls.front().id, OpeningKind::door, 2.0));
    return testing::projectWith(sketch.level);
}

void setFirstWallThickness(EditorStore& s, double thickness) {
    // Passing the thickness the wall already has makes this an edit without effect, which the
    // first test uses.
    s.mutateCurrentLevel([&](Level& level) { level.walls.front().thickness = thickness; });
}

class EditPath : public testing::StoreTest {};

TEST_F(EditPath, AnEditThatChangesNothingRecordsAndWritesNothing) {
    EditorStore& s = start(roomWithDoor());
    setFirstWallThickness(s, 0.1); // a size to redo later
    s.undo();
    ASSERT_TRUE(s.canRedo());
    const std::size_t written = writes();
    // The counters are created after the preparation, so they start at zero and see only the edits
    // below.
    SignalCount project(s, &EditorStore::projectChanged);
    SignalCount undo(s, &EditorStore::undoStackChanged);

    // Five ways to change nothing: an empty level edit, deleting a wall that does not exist,
    // assigning a value already there, an empty project edit, and recording the live project as
    // its own predecessor.
    s.mutateCurrentLevel([](Level&) {});
    s.mutateCurrentLevel([](Level& level) { deleteWall(level, Uuid::random()); });
    setFirstWallThickness(s, s.currentLevel().walls.front().thickness);
    s.editProject([](Project&) {});
    s.pushUndo(s.project());

    EXPECT_EQ(writes(), written);
    EXPECT_EQ(project(), 0);
    EXPECT_EQ(undo(), 0);
    // The one step made above was undone, so a step here could only come from the edits under
    // test.
    EXPECT_FALSE(s.canUndo());
    EXPECT_TRUE(s.canRedo()); // the redo history is left alone
}

TEST_F(EditPath, AnEditOrAHistoryMoveSendsEachSignalOnce) {
    EditorStore& s = start(roomWithDoor());
    SignalCount project(s, &EditorStore::projectChanged);
    SignalCount undo(s, &EditorStore::undoStackChanged);
    SignalCount redo(s, &EditorStore::redoStackChanged);
    setFirstWallThickness(s, 0.3);
    EXPECT_EQ(project(), 1);
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(redo(), 0); // an empty redo history is not emptied again
    s.undo();
    EXPECT_EQ(project(), 2);
    EXPECT_EQ(undo(), 2);
    EXPECT_EQ(redo(), 1);
    setFirstWallThickness(s, 0.4); // empties the redo history
    EXPECT_EQ(redo(), 2);
    // One write each for the first edit, the undo and the second edit.
    EXPECT_EQ(writes(), 3u);
}

TEST_F(EditPath, AnEditLeavingANonFiniteNumberIsUndoneWithoutAStep) {
    EditorStore& s = start(roomWithDoor());
    const Project before = s.project();
    // A non-finite number arrives by three routes: a level edit, a project edit and a drawing
    // call. Each is rolled back before the step is recorded, so nothing is written either.
    setFirstWallThickness(s, std::numeric_limits<double>::quiet_NaN());
    s.editProject([](Project& p) { p.relief.push_back(Mound::init(Uuid::random(), {1, 1}, HUGE_VAL, 1)); });
    s.addRectangleRoom({0, 0}, {std::numeric_limits<double>::infinity(), 3}, 0.1);
    EXPECT_EQ(s.project(), before);
    EXPECT_FALSE(s.canUndo());
    EXPECT_EQ(writes(), 0u);
}

TEST_F(EditPath, AHundredAndOneStepsKeepTheLatestHundred) {
    EditorStore& s = start(roomWithDoor());
    for (int step = 1; step <= 101; ++step) {
        // The clock moves so that each step's project has its own date.
        env_.clock.advance(1);
        setFirstWallThickness(s, 0.05 + step * 0.001);
    }
    // The first of the 101 entries has been dropped, and it was the one leading back to the
    // original thickness. A hundred undos therefore stop at 0.05 + 0.001 = 0.051.
    EXPECT_EQ(s.undoDepth(), 100u);
    for (int i = 0; i < 100; ++i) s.undo();
    EXPECT_FALSE(s.canUndo());
    EXPECT_DOUBLE_EQ(s.currentLevel().walls.front().thickness, 0.051); // as after the first step
    const Project oldest = s.project();
    const std::size_t written = writes();
    // One undo too many: the project stays as it is and is not saved again.
    s.undo();
    EXPECT_EQ(s.project(), oldest);
    EXPECT_EQ(writes(), written);
    EXPECT_EQ(s.redoDepth(), 100u);
}

TEST_F(EditPath, UndoThenRedoGivesTheProjectBackButForItsDate) {
    EditorStore& s = start(roomWithDoor());
    s.placeZone(OutdoorZone::initRectangle(OutdoorKind::lawn, {5, 5}, {8, 8}));
    setFirstWallThickness(s, 0.3);
    const Project edited = s.project();
    // Time passes before each move, so the date checked below can come only from the redo and not
    // from the edit.
    env_.clock.advance(5);
    s.undo();
    EXPECT_DOUBLE_EQ(s.currentLevel().walls.front().thickness, 0.2);
    env_.clock.advance(5);
    s.redo();
    EXPECT_TRUE(sameButDate(s.project(), edited));
    EXPECT_EQ(s.project().updatedAt, env_.clock.now());

    s.undo();
    s.appendFurniture(Furniture::init(Uuid::random(), "chaise", {1, 1}, 0, 0.5, 0.5, 0.9, 0));
    EXPECT_FALSE(s.canRedo()); // a new step empties the redo history
    // Two steps, less the one undone, plus the new one.
    EXPECT_EQ(s.undoDepth(), 2u);
}

TEST_F(EditPath, UndoingTheCreationOfTheSelectedObjectClearsTheSelection) {
    struct Case {
        const char* name;
        // Makes one object in a fresh project and returns the selection that names it. Its last
        // step must be the one that creates the object, as the test undoes just once.
        std::function<Selection(EditorStore&)> create;
    };
    const Case cases[] = {
        {"furniture",
         [](EditorStore& s) {
             const Furniture item = Furniture::init(Uuid::random(), "chaise", {1, 1}, 0, 0.5, 0.5, 0.9, 0);
             s.appendFurniture(item);
             return Selection::furniture(item.id);
         }},
        {"person",
         [](EditorStore& s) {
             const Person person = Person::init(Uuid::random(), PersonKind::woman, {1, 1}, 0,
                                                PersonActivity::stand, {}, std::nullopt);
             s.appendPerson(person);
             return Selection::person(person.id);
         }},
        {"opening",
         [](EditorStore& s) {
             // The point lies on the left wall, which runs along x = 0 from y = 0 to y = 3. A
             // refused opening would make value() throw.
             return Selection::opening(s.placeOpening(OpeningKind::window, {0, 1.5}, 0.2).value());
         }},
        {"wall",
         [](EditorStore& s) {
             // This takes two steps, the first point and then the second point with the wall. The
             // single undo removes the wall, which is enough to clear its selection.
             const auto a = s.placeWallPoint({6, 0}, 0.05, std::nullopt).value();
             s.placeWallPoint({9, 0}, 0.05, a);
             return Selection::wall(s.currentLevel().walls.back().id);
         }},
        {"zone",
         [](EditorStore& s) {
             const OutdoorZone zone = OutdoorZone::initRectangle(OutdoorKind::terrace, {5, 0}, {7, 2});
             s.placeZone(zone);
             return Selection::zone(zone.id);
         }},
        {"mound",
         [](EditorStore& s) {
             const Mound mound = Mound::init(Uuid::random(), {10, 10}, 2, 1);
             s.placeMound(mound);
             return Selection::mound(mound.id);
         }},
    };
    for (const Case& c : cases) {
        EditorStore& s = start(roomWithDoor());
        const Selection selection = c.create(s);
        s.setSelection(selection);
        s.undo();
        EXPECT_FALSE(s.selection()) << c.name;
        s.redo();
        // The redo brings the object back under the same id, but history moves never restore a
        // selection, so it is set again by hand.
        s.setSelection(selection);
        s.redo(); // an empty history changes nothing
        EXPECT_EQ(s.selection(), selection) << c.name;
    }
}

TEST_F(EditPath, ARoomIndexStillInRangeStaysSelected) {
    EditorStore& s = start(roomWithDoor());
    s.setSelection(Selection::roomAt(0));
    setFirstWallThickness(s, 0.3);
    s.undo();
    EXPECT_EQ(s.selection(), Selection::roomAt(0));
    // The plan has one room, so 0 is the only valid index. After the redo the check finds no room
    // 1 and clears the selection.
    s.setSelection(Selection::roomAt(1));
    s.redo();
    EXPECT_FALSE(s.selection());
}

TEST_F(EditPath, AZoneSelectionGoesWithAnyHistoryMoveAboveTheGroundFloor) {
    Project project = roomWithDoor();
    addStorey(project, "Étage");
    const OutdoorZone zone = OutdoorZone::initRectangle(OutdoorKind::lawn, {5, 5}, {8, 8});
    // Added before the start, so the zone is in no step and the undo below does not remove it.
    project.zones.push_back(zone);
    EditorStore& s = start(project);
    s.setLevelIndex(1);
    // This edits the upper storey, so it relies on addStorey having given that storey walls.
    setFirstWallThickness(s, 0.3);
    s.setSelection(Selection::zone(zone.id));
    // The zone still exists after this; its selection goes because the current storey is not the
    // ground floor.
    s.undo();
    EXPECT_FALSE(s.selection());
}

TEST_F(EditPath, UndoingANewTopLevelMovesToTheNewLastLevel) {
    EditorStore& s = start(roomWithDoor());
    s.editProject([](Project& p) { addStorey(p, "Étage"); });
    s.setLevelIndex(1);
    // One storey is left, so index 1 is past the end and becomes 0.
    s.undo();
    EXPECT_EQ(s.levelIndex(), 0);
    s.redo();
    EXPECT_EQ(s.project().levels.size(), 2u);
    // The redo brings the storey back but not the view of it, as the level index is not part of
    // the history.
    EXPECT_EQ(s.levelIndex(), 0);
}

TEST_F(EditPath, TheChainStartGoesOnlyWithItsPoint) {
    EditorStore& s = start(roomWithDoor());
    const Uuid corner = s.currentLevel().points.front().id;
    // Placing this point is the only step, so the undo removes it and leaves the corner alone.
    const Uuid loose = s.placeWallPoint({6, 6}, 0.05, std::nullopt).value();
    s.setChainStart(loose);
    s.undo();
    EXPECT_FALSE(s.chainStart());
    s.setChainStart(corner);
    // The loose point comes back, and the corner was there all along, so the chain start has no
    // reason to go.
    s.redo();
    EXPECT_EQ(s.chainStart(), corner);
}

TEST_F(EditPath, HistoryMovesSaveEvenWhenTheProjectComesBackEqual) {
    EditorStore& s = start(roomWithDoor());
    const Project start = s.project();
    s.placeWallPoint({6, 6}, 0.05, std::nullopt); // a point with no wall
    s.finishWallChain();                          // removed again, outside the history
    // The project looks as it did at the start, yet the history still holds the step for the
    // placed point.
    EXPECT_TRUE(sameButDate(s.project(), start));
    const std::size_t written = writes();
    s.undo();
    EXPECT_EQ(writes(), written + 1);
    EXPECT_TRUE(sameButDate(s.project(), start));
    s.redo();
    EXPECT_EQ(writes(), written + 2);
    // Four corners and no fifth point: the history was rebased on the project without the loose
    // point, so the redo returns to that and not to the moment the point was placed.
    EXPECT_EQ(s.currentLevel().points.size(), 4u);
}

TEST_F(EditPath, AMoundInAProjectWithoutPlotBringsItsPlotAndOneUndoTakesBoth) {
    EditorStore& s = start(roomWithDoor());
    s.placeMound(Mound::init(Uuid::random(), {2, 2}, 3, 1));
    ASSERT_EQ(s.project().zones.size(), 1u);
    const OutdoorZone& plot = s.project().zones.front();
    EXPECT_EQ(plot.kind, OutdoorKind::plot);
    // The 4 × 3 room grown by 12 on each side: from (-12, -12) to (4 + 12, 3 + 12) = (16, 15).
    EXPECT_EQ(plot.polygon.front(), (Vec2{-12, -12}));
    EXPECT_EQ(plot.polygon[2], (Vec2{16, 15}));
    s.placeMound(Mound::init(Uuid::random(), {3, 3}, 3, 1));
    // The plot is already there, so the second mound adds none. The first undo removes that mound
    // alone, and the second removes the first mound together with the plot.
    EXPECT_EQ(s.project().zones.size(), 1u);
    s.undo();
    s.undo();
    EXPECT_TRUE(s.project().zones.empty());
    EXPECT_TRUE(s.project().relief.empty());

    // Without walls there is no building to surround, and the plot still comes, with an extent of
    // its own.
    EditorStore& empty = start(testing::projectWith(Level{}));
    empty.placeMound(Mound::init(Uuid::random(), {2, 2}, 3, 1));
    EXPECT_EQ(empty.project().zones.front().polygon[2], (Vec2{22, 20}));
}

TEST_F(EditPath, APlotReplacesEveryPlotAndGoesFirst) {
    EditorStore& s = start(roomWithDoor());
    s.placeZone(OutdoorZone::initRectangle(OutdoorKind::lawn, {0, 0}, {1, 1}));
    s.placeZone(OutdoorZone::initRectangle(OutdoorKind::plot, {-5, -5}, {9, 9}));
    const OutdoorZone plot = OutdoorZone::initRectangle(OutdoorKind::plot, {-6, -6}, {9, 9});
    s.placeZone(plot);
    // Three zones were placed and two remain: the second plot replaced the first and went ahead of
    // the older lawn.
    ASSERT_EQ(s.project().zones.size(), 2u);
    EXPECT_EQ(s.project().zones.front(), plot);
    EXPECT_EQ(s.project().zones.back().kind, OutdoorKind::lawn);
}

TEST_F(EditPath, WallToolPointsJoinTheChainWithTheKindsDefaultSize) {
    EditorStore& s = start(testing::projectWith(Level{}));
    // Set before the clicks, because the new wall takes its thickness and height from this kind.
    s.setNewWallKind(WallKind::hedge);
    const auto a = s.placeWallPoint({0, 0}, 0.05, std::nullopt);
    // Passing the first point as the chain start is what creates the wall; the call above, without
    // one, made only a point.
    const auto b = s.placeWallPoint({3, 0}, 0.05, a);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(s.currentLevel().walls.size(), 1u);
    EXPECT_EQ(s.currentLevel().walls.front().thickness, 0.5);
    EXPECT_EQ(s.currentLevel().walls.front().height, 1.6);
    // One step for the first point and one for the second point with its wall.
    EXPECT_EQ(s.undoDepth(), 2u);
    // The click is 0.01 from the first point, within the reach of 0.05, so that point's id is
    // returned.
    EXPECT_EQ(s.placeWallPoint({0.01, 0}, 0.05, std::nullopt), a); // an existing point records nothing
    EXPECT_EQ(s.undoDepth(), 2u);
}

TEST_F(EditPath, PathPointsAreRoundedToTheGridAndMakeThePersonWalk) {
    Project project = roomWithDoor();
    const Person person =
        Person::init(Uuid::random(), PersonKind::man, {1, 1}, 0, PersonActivity::stand, {}, std::nullopt);
    // The person is put in before the start, so the path point is the first step of the history.
    project.levels[0].people.push_back(person);
    EditorStore& s = start(project);
    s.appendPathPoint(person.id, {1.26, 2.04});
    ASSERT_EQ(s.currentLevel().people[0].path.size(), 1u);
    EXPECT_NEAR(s.currentLevel().people[0].path[0].x, 1.3, 1e-12);
    EXPECT_NEAR(s.currentLevel().people[0].path[0].y, 2.0, 1e-12);
    EXPECT_EQ(s.currentLevel().people[0].activity, PersonActivity::walk);
    EXPECT_EQ(s.undoDepth(), 1u);
    // No person has this id, so nothing changes and no step is recorded.
    s.appendPathPoint(Uuid::random(), {1, 1});
    EXPECT_EQ(s.undoDepth(), 1u);
}

// Random level and project edits, undos, redos, plain assignments and untracked changes, checked after each
// step against a history of full copies.
TEST_F(EditPath, BehavesAsAHistoryOfWholeCopies) {
    // The seeds are fixed, so a failure can be repeated from the seed and step it reports.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        std::mt19937_64 random(seed);
        EditorStore& s = start(roomWithDoor());
        // Full copies in the order undoSnapshots and redoSnapshots use: the one to be restored
        // next is at the back.
        std::vector<Project> undo, redo;
        SignalCount recorded(s, &EditorStore::undoStackChanged);
        // Gives 0 to n - 1. The range is invalid for n = 0, so callers check that a list is not
        // empty before picking from it.
        const auto pick = [&](std::size_t n) {
            return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
        };
        // The range goes beyond the 4 × 3 room on every side, so new points fall both inside and
        // outside it.
        const auto coordinate = [&] { return std::uniform_real_distribution<double>(-1, 9)(random); };

        for (int step = 0; step < 400; ++step) {
            // Each operation gets its own date, so a snapshot taken from the wrong step would
            // differ even with equal content.
            env_.clock.advance(1);
            const Project before = s.project();
            const int pushes = recorded();
            bool history = false;
            switch (pick(15)) {
            case 0:
                s.placeWallPoint({coordinate(), coordinate()}, 0.1, std::nullopt);
                break;
            case 1:
                if (!s.currentLevel().points.empty()) {
                    const Uuid from = s.currentLevel().points[pick(s.currentLevel().points.size())].id;
                    s.placeWallPoint({coordinate(), coordinate()}, 0.1, from);
                }
                break;
            case 2:
                if (!s.currentLevel().walls.empty()) {
                    const Uuid id = s.currentLevel().walls[pick(s.currentLevel().walls.size())].id;
                    s.mutateCurrentLevel([&](Level& level) { deleteWall(level, id); });
                }
                break;
            case 3:
                if (!s.currentLevel().walls.empty()) {
                    const std::size_t i = pick(s.currentLevel().walls.size());
                    // From 0.05 to 0.24 in steps of 0.01. The pick can match the present
                    // thickness, and then no step is expected.
                    const double t = 0.05 + 0.01 * static_cast<double>(pick(20));
                    s.mutateCurrentLevel([&](Level& level) { level.walls[i].thickness = t; });
                }
                break;
            case 4:
                s.appendFurniture(
                    Furniture::init(Uuid::random(), "lit", {coordinate(), coordinate()}, 0, 1, 2, 1, 0));
                break;
            case 5:
                s.placeZone(OutdoorZone::initRectangle(OutdoorKind::lawn, {coordinate(), 0}, {9, 9}));
                break;
            case 6:
                // One time in three a storey is added while there are fewer than four; otherwise
                // the second one is removed, or the project renamed if it has only one. The ground
                // floor is never erased.
                if (pick(3) == 0 && s.project().levels.size() < 4)
                    s.editProject([](Project& p) { addStorey(p, "Étage"); });
                else if (s.project().levels.size() > 1)
                    s.editProject([&](Project& p) { p.levels.erase(p.levels.begin() + 1); });
                else
                    s.editProject([&](Project& p) { p.name = "Nom " + std::to_string(step); });
                break;
            case 7:
                // The pick can be one past the last storey, so the store also has to cope with an
                // index that is too high.
                s.setLevelIndex(static_cast<int>(pick(s.project().levels.size() + 1)));
                break;
            case 8: {
                // A drag: live changes, then its start recorded once.
                const Project base = s.project();
                for (int move = 0; move < 3; ++move) {
                    s.changeProjectUntracked([&](Project& p) {
                        if (!p.levels[0].points.empty()) p.levels[0].points[0].position.x += 0.5;
                    });
                }
                // The three moves shift the point by 1.5 in all and make one step. If an untracked
                // change from an earlier round is still pending, the store's base is older than
                // `base`, and the histories have to be rebased onto it first. With no points on
                // the ground floor nothing moved, and no step is due.
                s.pushUndo(base);
                break;
            }
            case 9:
                s.finishWallChain(); // a plain change of the project, no step
                break;
            case 13: {
                // A cancelled drag: live changes, then its start assigned back; nothing recorded.
                const Project base = s.project();
                s.changeProjectUntracked(
                    [](Project& p) { p.relief.push_back(Mound::init(Uuid::random(), {}, 1, 1)); });
                s.setProject(base);
                break;
            }
            case 14:
                // An untracked change left in place: what follows (an undo, an edit) starts from it.
                s.changeProjectUntracked([&](Project& p) { p.name = "Glissé " + std::to_string(step); });
                break;
            case 12: {
                // The whole-project form as callers outside the store write it: copy, assign, record the
                // copy.
                const Project copy = s.project();
                // The copy stays untouched, since it is recorded as the state to return to after
                // the changed project has been assigned.
                Project changed = copy;
                if (pick(2) == 0 && !changed.levels[0].walls.empty()) changed.levels[0].walls.pop_back();
                changed.relief.push_back(Mound::init(Uuid::random(), {coordinate(), coordinate()}, 2, 1));
                s.setProject(changed);
                s.pushUndo(copy);
                break;
            }
            case 10:
            case 11:
                // Undo and redo send the same signal as a new step. Without this flag the check
                // after the switch would take them for one and add a second copy.
                history = true;
                if (pick(3) == 0) {
                    if (!redo.empty()) {
                        // The project being left goes onto the other list, as the store does with
                        // its delta. When the list is empty the store is not called.
                        undo.push_back(before);
                        Project restored = redo.back();
                        redo.pop_back();
                        s.redo();
                        EXPECT_TRUE(sameButDate(s.project(), restored))
                            << "seed " << seed << " step " << step;
                    }
                } else if (!undo.empty()) {
                    redo.push_back(before);
                    Project restored = undo.back();
                    undo.pop_back();
                    s.undo();
                    EXPECT_TRUE(sameButDate(s.project(), restored)) << "seed " << seed << " step " << step;
                }
                break;
            }
            // The signal tells whether the operation recorded anything, so edits that had no
            // effect need no prediction here.
            if (!history && recorded() != pushes) {
                // Exactly one step was recorded, holding the project from before the operation.
                undo.push_back(before);
                // Drops the oldest copy beyond 100, as the real history does.
                if (undo.size() > 100) undo.erase(undo.begin());
                redo.clear();
            }
            ASSERT_LE(s.undoDepth(), 100u);
            // Compared after each step and with dates included, so a wrong delta shows up at the
            // operation that produced it and not at a later undo.
            ASSERT_EQ(s.undoSnapshots(), undo) << "seed " << seed << " step " << step;
            ASSERT_EQ(s.redoSnapshots(), redo) << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
} // namespace tavrelo
