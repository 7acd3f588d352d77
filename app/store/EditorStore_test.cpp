/*
 * Drives an EditorStore through its public setters and edits, then checks the resulting state, the
 * signals sent and what reached the storage and the defaults. Each test starts its store from a
 * small sketched project, and the fixture's env_ supplies a clock, defaults and storage that the
 * test can set and inspect. Signal counters are created after the setup steps, so they count only
 * the calls under test. Many cases assign a value twice, because whether an equal value still
 * notifies, writes or clears something differs from field to field.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "geometry/WallQueries.hpp"
#include "store/testing/StoreFixture.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;
using testing::SignalCount;

// A square room of four walls and one point that no wall uses.
Project squareWithDanglingPoint() {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    // The fifth point lies away from the four corners, so ending a wall chain has something to
    // remove and therefore something to save.
    sketch.point(8, 8);
    return testing::projectWith(sketch.level);
}

class StoreState : public testing::StoreTest {};

TEST_F(StoreState, StartsWithTheInitialValues) {
    EditorStore& s = start(squareWithDanglingPoint());
    EXPECT_EQ(s.levelIndex(), 0);
    EXPECT_EQ(s.tool(), EditorTool::select());
    EXPECT_EQ(s.mode(), ViewMode::split);
    EXPECT_FALSE(s.selection());
    // Exact equality holds because the test's clock moves only when a test advances it.
    EXPECT_EQ(s.aiStarted(), env_.clock.now());
    EXPECT_EQ(s.buildAnimationDate(), Date::distantPast());
    EXPECT_EQ(s.newWallKind(), WallKind::partition);
    EXPECT_EQ(s.options(), DisplayOptions{});
    EXPECT_EQ(s.cloudStatus(), CloudStatus::local());
    EXPECT_EQ(s.space(), "invite");
    // Pinned as a literal because the stored options are found again under this key, and the tests
    // below read and write it directly.
    EXPECT_EQ(std::string(EditorStore::optionsKey), "optionsAffichage");
    EXPECT_EQ(EditorStore::gridStep, 0.1);
    EXPECT_FALSE(s.canUndo());
    EXPECT_FALSE(s.canRedo());
}

// The tool is already select, so toolChanged must stay silent, yet the clean-up tied to choosing
// select must still run: the measure goes, the chain ends and the points drop from 5 to 4. The
// selection stays.
TEST_F(StoreState, AssigningSelectToSelectStillEndsTheChainAndClearsTheMeasure) {
    EditorStore& s = start(squareWithDanglingPoint());
    const Uuid wall = s.currentLevel().walls.front().id;
    s.setSelection(Selection::wall(wall));
    s.setMeasure(Measure{{0, 0}, {1, 0}});
    // The last point is the dangling one, added after the corners.
    s.setChainStart(s.currentLevel().points.back().id);
    SignalCount tool(s, &EditorStore::toolChanged);
    SignalCount measure(s, &EditorStore::measureChanged);
    SignalCount selection(s, &EditorStore::selectionChanged);

    s.setTool(EditorTool::select());

    EXPECT_EQ(tool(), 0);
    EXPECT_EQ(measure(), 1);
    EXPECT_FALSE(s.measure());
    EXPECT_EQ(selection(), 0);
    EXPECT_EQ(s.selection(), Selection::wall(wall));
    EXPECT_FALSE(s.chainStart());
    EXPECT_EQ(s.currentLevel().points.size(), 4u); // the dangling point is gone
    EXPECT_EQ(writes(), 1u);                       // and the project saved
    EXPECT_FALSE(s.canUndo());                     // without an undo step
}

// Checks both directions. Leaving select drops the selection and the group and path being edited;
// coming back drops the measure and the area points.
TEST_F(StoreState, LeavingAndReturningToSelectClearWhatTheToolsOwn) {
    EditorStore& s = start(squareWithDanglingPoint());
    const Uuid group = Uuid::random();
    s.setSelection(Selection::roomAt(0));
    s.setGroupEditing(group);
    s.setPathEditing(Uuid::random());
    s.setTool(EditorTool::measure());
    EXPECT_FALSE(s.selection());
    EXPECT_FALSE(s.groupEditing());
    EXPECT_FALSE(s.pathEditing());

    s.setMeasure(Measure{{0, 0}, {2, 0}});
    s.setAreaPoints({{0, 0}, {1, 0}});
    // Selected while the measure tool is active, to show that the return to select leaves a
    // selection alone.
    s.setSelection(Selection::roomAt(0));
    SignalCount tool(s, &EditorStore::toolChanged);
    s.setTool(EditorTool::select());
    EXPECT_EQ(tool(), 1);
    EXPECT_FALSE(s.measure());
    EXPECT_TRUE(s.areaPoints().empty());
    EXPECT_EQ(s.selection(), Selection::roomAt(0));
}

// The switch starts out false, so assigning false is no change and sends no signal of its own, but
// the measure and area points are cleared all the same. Assigning true then notifies once.
TEST_F(StoreState, AssigningTheSameAreaSwitchClearsTheMeasureWithoutItsOwnSignal) {
    EditorStore& s = start(squareWithDanglingPoint());
    s.setMeasure(Measure{{0, 0}, {2, 0}});
    s.setAreaPoints({{0, 0}, {1, 0}});
    SignalCount area(s, &EditorStore::measuresAreaChanged);
    s.setMeasuresArea(false);
    EXPECT_EQ(area(), 0);
    EXPECT_FALSE(s.measure());
    EXPECT_TRUE(s.areaPoints().empty());
    s.setMeasuresArea(true);
    EXPECT_EQ(area(), 1);
}

TEST_F(StoreState, OptionsAreWrittenWholeWhenTheyChangeAndOnlyThen) {
    EditorStore& s = start(squareWithDanglingPoint());
    SignalCount options(s, &EditorStore::optionsChanged);
    // Equal to the options the store starts with, so it neither writes nor notifies.
    s.setOptions(DisplayOptions{});
    EXPECT_EQ(env_.defaults.writes(), 0);
    EXPECT_EQ(options(), 0);

    s.editOptions([](DisplayOptions& o) { o.wallLengths = true; });
    EXPECT_EQ(env_.defaults.writes(), 1);
    EXPECT_EQ(options(), 1);
    const auto stored = nlohmann::json::parse(env_.defaults.data("optionsAffichage").value());
    // One switch was changed but twelve entries are stored: the options are written as a whole,
    // not as a difference from the defaults.
    EXPECT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored["wallLengths"], true);
    EXPECT_EQ(DisplayOptions::decode(stored.dump()), s.options());

    // An in-place change that changes nothing notifies, but writes nothing.
    s.editOptions([](DisplayOptions& o) { o.wallLengths = true; });
    EXPECT_EQ(options(), 2);
    EXPECT_EQ(env_.defaults.writes(), 1);

    // Goes through setOptions with a changed copy, where the edits above change the options in
    // place; a real change is written either way.
    DisplayOptions sun = s.options();
    sun.sunHour = 18;
    s.setOptions(sun);
    EXPECT_EQ(env_.defaults.writes(), 2);
    EXPECT_EQ(nlohmann::json::parse(env_.defaults.data("optionsAffichage").value())["sunHour"], 18);
}

TEST_F(StoreState, StoredOptionsAreRestoredWhenReadableAndIgnoredOtherwise) {
    struct Case {
        const char* what;
        std::optional<std::string> stored;
        bool wallLengths;
    };
    DisplayOptions lengths;
    lengths.wallLengths = true;
    auto eleven = nlohmann::json::parse(lengths.encode());
    // wallLengths is still true in this text. One missing entry makes the whole text unreadable,
    // so the store keeps its defaults and does not take over the eleven that are there.
    eleven.erase("roof");
    const Case cases[] = {
        {"nothing stored", std::nullopt, false},
        {"readable", lengths.encode(), true},
        {"eleven switches", eleven.dump(), false},
        {"not JSON", "{\"roomNames\":", false},
    };
    for (const Case& c : cases) {
        // New defaults for each case, so the write count starts again at zero and nothing is left
        // from the case before.
        env_.defaults = MemoryDefaults{};
        if (c.stored) env_.defaults.setData("optionsAffichage", *c.stored);
        EditorStore& s = start(squareWithDanglingPoint());
        SignalCount options(s, &EditorStore::optionsChanged);
        s.restoreOptions();
        EXPECT_EQ(s.options().wallLengths, c.wallLengths) << c.what;
        EXPECT_EQ(options(), c.wallLengths ? 1 : 0) << c.what;
        // Readable options differ from the defaults, so they are written back as they were read.
        EXPECT_EQ(env_.defaults.data("optionsAffichage"), c.stored) << c.what;
        // The first term is the test's own setData, the second the store writing restored options
        // back. Readable options give 1 + 1 = 2, the two unreadable texts 1 + 0 = 1, and nothing
        // stored gives 0.
        EXPECT_EQ(env_.defaults.writes(), (c.stored ? 1 : 0) + (c.wallLengths ? 1 : 0)) << c.what;
    }
}

TEST_F(StoreState, OptionsThatCannotBeEncodedStayInMemoryOnly) {
    EditorStore& s = start(squareWithDanglingPoint());
    DisplayOptions broken;
    // JSON has no form for NaN, so these options cannot be encoded. The store keeps them for the
    // session and leaves the defaults untouched.
    broken.sunHour = std::numeric_limits<double>::quiet_NaN();
    s.setOptions(broken);
    EXPECT_EQ(env_.defaults.writes(), 0);
    EXPECT_TRUE(s.options().sunHour);
}

// An alignment is told by its direction and rounded position, and the tick rises only when a set
// of guides holds one that the previous set lacked.
TEST_F(StoreState, AlignmentTicksCountOnlyNewAlignments) {
    EditorStore& s = start(squareWithDanglingPoint());
    const auto vertical = [](double x) { return SnapGuide{{x, 0}, {x, 5}}; };
    const auto horizontal = [](double y) { return SnapGuide{{0, y}, {5, y}}; };
    // 1.2344 and 1.2341 both round to 1.234, so the second call brings nothing new. The horizontal
    // guide at that same 1.2341 still counts, since direction is part of the comparison.
    s.setGuides({vertical(1.2344)});
    EXPECT_EQ(s.alignmentTick(), 1);
    s.setGuides({vertical(1.2341)}); // same millimetre
    EXPECT_EQ(s.alignmentTick(), 1);
    s.setGuides({vertical(1.2341), horizontal(1.2341)}); // a horizontal line is another alignment
    EXPECT_EQ(s.alignmentTick(), 2);
    s.setGuides({horizontal(1.2341)}); // removing never ticks
    EXPECT_EQ(s.alignmentTick(), 2);
    s.setGuides({});
    EXPECT_EQ(s.alignmentTick(), 2);
    s.setGuides({SnapGuide{{1.004, 2.004}, {3, 3}}});
    EXPECT_EQ(s.alignmentTick(), 3);
    // 0.996 and 1.004 both round to 1.00, and 1.996 and 2.004 to 2.00. The second points differ,
    // (3, 3) against (4, 5), and have no effect.
    s.setGuides({SnapGuide{{0.996, 1.996}, {4, 5}}}); // oblique: first point to the centimetre
    EXPECT_EQ(s.alignmentTick(), 3);
}

// The session and the copied style notify even when none replaces none. The failure notifies once,
// for the step from none to a text; the cloud status notifies twice, as its message is part of the
// comparison: "a" and then "b", with the repeated "a" silent.
TEST_F(StoreState, FieldsWithoutEqualityAlwaysNotifyAndOthersOnlyOnChange) {
    EditorStore& s = start(squareWithDanglingPoint());
    SignalCount session(s, &EditorStore::aiSessionChanged);
    SignalCount failure(s, &EditorStore::aiFailureChanged);
    SignalCount style(s, &EditorStore::copiedStyleChanged);
    SignalCount status(s, &EditorStore::cloudStatusChanged);
    s.setAiSession(std::nullopt);
    s.setAiSession(std::nullopt);
    s.setCopiedStyle(std::nullopt);
    s.setAiFailure(std::nullopt);
    s.setAiFailure("Erreur");
    s.setAiFailure("Erreur");
    s.setCloudStatus(CloudStatus::failed("a"));
    s.setCloudStatus(CloudStatus::failed("a"));
    s.setCloudStatus(CloudStatus::failed("b"));
    EXPECT_EQ(session(), 2);
    EXPECT_EQ(style(), 1);
    EXPECT_EQ(failure(), 1);
    EXPECT_EQ(status(), 2);
}

// Counterpart of the dangling point: each corner of the triangle belongs to a wall, so ending the
// chain removes nothing and must neither write nor announce a project change.
TEST_F(StoreState, EndingAChainWithEveryPointUsedSavesNothing) {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {4, 0}, {4, 3}});
    EditorStore& s = start(testing::projectWith(sketch.level));
    s.setChainStart(s.currentLevel().points.front().id);
    SignalCount project(s, &EditorStore::projectChanged);
    s.finishWallChain();
    EXPECT_FALSE(s.chainStart());
    EXPECT_EQ(writes(), 0u);
    EXPECT_EQ(project(), 0);
}

TEST_F(StoreState, RectangleRoomsAreDrawnOnTheGrid) {
    EditorStore& s = start(testing::projectWith(Level{}));
    // Only 0.3 wide, which is refused outright: no walls, no undo step and no write.
    s.addRectangleRoom({0, 0}, {0.3, 2}, 0.1);
    EXPECT_TRUE(s.currentLevel().walls.empty());
    EXPECT_FALSE(s.canUndo());
    EXPECT_EQ(writes(), 0u);

    // The corners land on the grid: 0.04 goes to 0, 3.96 to 4 and 2.96 to 3. The four walls
    // together make one undo step and one write.
    s.addRectangleRoom({0.04, 0.04}, {3.96, 2.96}, 0.5);
    const auto box = pointsBox(s.currentLevel());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->min, (Vec2{0, 0}));
    EXPECT_EQ(box->max, (Vec2{4, 3}));
    EXPECT_EQ(s.currentLevel().walls.size(), 4u);
    for (const Wall& wall : s.currentLevel().walls) {
        EXPECT_EQ(wall.kind, WallKind::partition);
        EXPECT_EQ(wall.thickness, 0.1);
    }
    EXPECT_EQ(s.undoDepth(), 1u);
    EXPECT_EQ(writes(), 1u);
}

// A rename also clamps the ceiling to between 2 and 5, so 1.8 becomes 2 and 6 becomes 5. The name
// is kept with its blanks, and the indexes 2 and -1 match no level and change nothing, which
// leaves two undo steps for four calls.
TEST_F(StoreState, RenamingALevelBringsItsCeilingIntoRange) {
    Level low;
    low.ceilingHeight = 1.8;
    Project project = testing::projectWith(low);
    project.levels.push_back(project.levels.front());
    project.levels.back().ceilingHeight = 6;
    // The copied level needs an id of its own to be distinct from the first.
    project.levels.back().id = Uuid::random();
    project.levels.front().ceilingHeight = 1.8;
    EditorStore& s = start(project);
    s.renameLevel(0, "  Bas ");
    s.renameLevel(1, "Haut");
    s.renameLevel(2, "Rien");
    s.renameLevel(-1, "Rien");
    EXPECT_EQ(s.project().levels[0].name, "  Bas ");
    EXPECT_EQ(s.project().levels[0].ceilingHeight, 2);
    EXPECT_EQ(s.project().levels[1].ceilingHeight, 5);
    EXPECT_EQ(s.undoDepth(), 2u);
    // Same name, and the ceiling already stands at 5, so no third undo step is made.
    s.renameLevel(1, "Haut"); // nothing left to change
    EXPECT_EQ(s.undoDepth(), 2u);
}

TEST_F(StoreState, SavingStampsTheClockAndHandsTheProjectOver) {
    EditorStore& s = start(squareWithDanglingPoint());
    // Moves time on from the start of the store, so a stamp taken then would not pass for one
    // taken at the save.
    env_.clock.advance(12.5);
    s.save();
    ASSERT_EQ(writes(), 1u);
    EXPECT_EQ(s.project().updatedAt, env_.clock.now());
    // Equality with the store's project includes updatedAt, so the stamp has to be set before the
    // project is handed to the storage.
    EXPECT_EQ(env_.storage.written.back(), s.project());
    EXPECT_EQ(env_.storage.remembered.back(), s.project().id);
    EXPECT_EQ(s.cloudStatus(), CloudStatus::local()); // nobody signed in
    s.setUserID("compte");
    s.save();
    EXPECT_EQ(s.cloudStatus(), CloudStatus::local()); // no cloud client: nothing goes online
}

} // namespace
} // namespace tavrelo
