// The plan view on the real store (a temporary space folder, the manual clock), driven by QTest mouse, wheel
// and key events under the offscreen platform: drawing with each tool, the drag's decisions, the long press,
// the pinch and Escape during a move, clicks and double clicks, refits, the corner controls, and reference
// pictures that cannot be shown.

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

#include "geometry/WallQueries.hpp"
#include "geometry/testing/PlanSketch.hpp"
#include "plan/Editor2DView.hpp"
#include "plan/PlanCornerControls.hpp"
#include "store/EditorStore.hpp"
#include "store/StorageLayout.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/SquareButton.hpp"

namespace tavrelo {
namespace {

using testing::PlanSketch;
using Kind = Selection::Kind;

// The test placement: 50 points per metre, the plan origin at (300, 300).
const Viewport pinned{50, {300, 300}};

// The project under test with the ids of its parts, so that a test can select or look up a part
// without searching for it. The coordinates in the comments are plan metres; under the pinned
// placement (3, 3) falls on the pixel (450, 450).
struct House {
    Project project;
    std::vector<Uuid> walls; // (0,0)-(10,0), (10,0)-(10,8), (10,8)-(0,8), (0,8)-(0,0)
    Uuid door;               // centred at (7, 8)
    Uuid bed;                // (3, 3), 2 × 1.6
    Uuid person;             // (7, 3), rotation 10
    Uuid lawn;               // (11, 1)-(14, 5), inside the plot (-5, -5)-(15, 13)
    Uuid mound;              // (12.5, 8)
};

House house() {
    House h;
    PlanSketch sketch;
    h.walls = sketch.ring({{0, 0}, {10, 0}, {10, 8}, {0, 8}});
    Level& level = sketch.level;
    level.id = Uuid::random();
    level.name = "Rez-de-chaussée";
    level.ceilingHeight = 2.5;
    h.door = Uuid::random();
    // The door sits 3 m along a wall that runs from (10, 8) back to (0, 8), so its centre is at x
    // = 10 - 3 = 7.
    level.openings.push_back(Opening::init(h.door, h.walls[2], OpeningKind::door, 3));
    h.bed = Uuid::random();
    level.furniture.push_back(Furniture::init(h.bed, "lit", {3, 3}, 0, 2, 1.6, 0.5, 0));
    h.person = Uuid::random();
    level.people.push_back(Person::init(h.person, PersonKind::man, {7, 3}, 10, PersonActivity::stand, {}, {}));
    h.project = Project::init(Uuid::random(), "Maison", {level});
    h.project.zones.push_back(
        OutdoorZone::init(Uuid::random(), OutdoorKind::plot, {{-5, -5}, {15, -5}, {15, 13}, {-5, 13}}));
    // The lawn follows the plot in the list and lies wholly inside it, so a point on the lawn is
    // in both zones and a test can tell which one wins.
    h.lawn = Uuid::random();
    h.project.zones.push_back(OutdoorZone::init(h.lawn, OutdoorKind::lawn, {{11, 1}, {14, 1}, {14, 5}, {11, 5}}));
    h.mound = Uuid::random();
    h.project.relief.push_back(Mound::init(h.mound, {12.5, 8}, 4, 1));
    return h;
}

// One storey with no walls: every wall count and undo depth in a drawing test starts at zero, and
// there is nothing to snap to but what the test draws.
Project emptyProject() {
    Level level;
    level.id = Uuid::random();
    level.name = "Rez-de-chaussée";
    level.ceilingHeight = 2.5;
    return Project::init(Uuid::random(), "Vide", {level});
}

// Opening a project is left to the tests rather than to SetUp, because table-driven ones open a
// fresh house for each case, and a new store starts with an empty undo stack.
class PlanViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        Uuid::seedThreadGenerator(22);
        ASSERT_TRUE(folder.isValid());
        env.folder = std::filesystem::path(folder.path().toStdString());
    }

    void open(Project project, bool pin = true) {
        // The view refers to the store, so it has to go before the next line replaces that store.
        // On the first call both pointers are null and this does nothing.
        view.reset();
        store = std::make_unique<EditorStore>(env.environment(), std::move(project));
        view = std::make_unique<Editor2DView>(
            *store, [this] { ++editWall; }, 0, [this] { ++manageLevels; });
        view->resize(1200, 800);
        view->show();
        // Keys reach the window the user types in: the active one.
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        // The pinned placement makes plan points land on known pixels; tests about refits pass
        // false to keep the fitted one.
        if (pin) view->setUserViewport(pinned);
    }

    // At the pinned 50 points per metre one pixel is 0.02 m, so plan points given to a tenth of a
    // metre land on whole pixels and the rounding loses nothing: (5, 0.1) is the pixel (550, 305).
    QPoint at(Vec2 plan) const {
        const Vec2 screen = view->viewportInUse().toScreen(plan);
        return {int(std::lround(screen.x)), int(std::lround(screen.y))};
    }
    void click(Vec2 plan) { QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(plan)); }
    // A click, the double-click event, then the release that ends it. The pixel is worked out
    // once, before the first click, so both clicks land on the same spot even if the first one
    // changes the placement.
    void doubleClick(Vec2 plan) {
        const QPoint point = at(plan);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(view.get(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, point);
    }
    void press(QPoint point) { QTest::mousePress(view.get(), Qt::LeftButton, {}, point); }
    void moveTo(QPoint point) { QTest::mouseMove(view.get(), point); }
    void release(QPoint point) { QTest::mouseRelease(view.get(), Qt::LeftButton, {}, point); }
    void drag(QPoint from, QPoint to, int steps = 5) {
        press(from);
        // Multiplying before dividing makes the last step land exactly on the target. A drag of
        // (100, 50) in five steps moves by (20, 10) each time, so the first step is already beyond
        // the 8 points that decide a drag.
        for (int i = 1; i <= steps; ++i) moveTo(from + (to - from) * i / steps);
        release(to);
    }
    // A mouse event at a fractional position, as a fine pointer reports it.
    void sendMouse(QEvent::Type type, QPointF position) {
        // Qt's convention: a move names no button of its own but reports the held one in the set,
        // while a release names its button and no longer has it in the set.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, position, view->mapToGlobal(position), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    // The angle is in Qt's unit of an eighth of a degree, 120 for one notch. Pixel deltas stand
    // for a touchpad and stay null for a mouse wheel.
    void wheel(QPoint point, int angle, QPoint pixels = {}, Qt::KeyboardModifiers modifiers = {}) {
        QWheelEvent event(QPointF(point), QPointF(view->mapToGlobal(point)), pixels, QPoint(0, angle), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    }

    const Level& level() const { return store->currentLevel(); }
    // Reads the current storey at each call, so it gives the position after the latest edit; an id
    // that is no longer on the storey makes value() throw and the test fail.
    Vec2 pointOf(const Uuid& pointId) const { return pointPosition(level(), pointId).value(); }
    // The piece must be on the current storey: the result of the search is dereferenced directly.
    // The reference belongs to the store's project, so look the piece up again after an edit
    // instead of keeping it.
    const Furniture& furniture(const Uuid& id) const {
        return *std::find_if(level().furniture.begin(), level().furniture.end(),
                             [&](const Furniture& f) { return f.id == id; });
    }

    // Declaration order matters: members are destroyed in reverse, so the view goes before the
    // store it refers to, and the store before the environment and the folder it was opened with.
    QTemporaryDir folder;
    TestEnvironment env;
    std::unique_ptr<EditorStore> store;
    std::unique_ptr<Editor2DView> view;
    // Counts the calls of the view's two callbacks. open() does not reset them, so a test with
    // several cases sets the count back to zero itself.
    int editWall = 0;
    int manageLevels = 0;
};

// --- Drawing with the tools ---------------------------------------------------------------------------------

TEST_F(PlanViewTest, AWallChainDrawnByClicksEndsWithADoubleClick) {
    open(emptyProject());
    store->setTool(EditorTool::wall());
    click({1, 1});
    click({5, 1});
    click({5, 4});
    // One step per click: the chain's first point, then each wall.
    EXPECT_EQ(level().walls.size(), 2u);
    EXPECT_EQ(store->undoDepth(), 3u);
    ASSERT_TRUE(store->chainStartPoint());
    EXPECT_EQ(*store->chainStartPoint(), (Vec2{5, 4}));
    // The first of the two clicks lays the third wall, from (5, 4) to (1, 4), as the fourth undo
    // step. The second ends the chain and adds neither a wall of no length nor a step.
    doubleClick({1, 4});
    EXPECT_EQ(level().walls.size(), 3u);
    EXPECT_EQ(store->undoDepth(), 4u);
    EXPECT_TRUE(store->tool().is(EditorTool::Kind::select));
    EXPECT_FALSE(store->chainStartPoint());
    // The chain pinned the placement: the plan does not jump while it grows.
    EXPECT_EQ(view->gestures().userViewport(), pinned);
}

TEST_F(PlanViewTest, ARoomAndALawnAreDrawnByDraggingEachInOneStep) {
    open(emptyProject());
    store->setTool(EditorTool::room());
    // Opposite corners of a 4 × 3 m rectangle: the four walls appear together on release and are
    // undone together.
    drag(at({1, 1}), at({5, 4}));
    EXPECT_EQ(level().walls.size(), 4u);
    EXPECT_EQ(store->undoDepth(), 1u);
    EXPECT_FALSE(view->gestures().roomDraft());

    store->setTool(EditorTool::zone(OutdoorKind::lawn));
    // Pressed and moved by hand instead of through drag(), so that the draft can be read while the
    // button is still down. The draft's second point is the corner that follows the pointer;
    // nothing reaches the project before the release.
    press(at({6, 1}));
    moveTo(at({7, 2}));
    moveTo(at({9, 3}));
    ASSERT_TRUE(view->gestures().roomDraft());
    EXPECT_EQ(view->gestures().roomDraft()->second, (Vec2{9, 3}));
    release(at({9, 3}));
    ASSERT_EQ(store->project().zones.size(), 1u);
    EXPECT_EQ(store->project().zones[0].kind, OutdoorKind::lawn);
    EXPECT_EQ(store->undoDepth(), 2u);
    EXPECT_TRUE(store->tool().is(EditorTool::Kind::select));
}

TEST_F(PlanViewTest, AMoundAndADoorArePlacedByClicksWithFeedback) {
    const House h = house();
    open(h.project);
    store->setTool(EditorTool::relief(true));
    click({3, 6});
    ASSERT_EQ(store->project().relief.size(), 2u);
    EXPECT_EQ(store->project().relief.back().center, (Vec2{3, 6}));
    EXPECT_EQ(store->undoDepth(), 1u);
    // The feedback is a running count, not a flag: each successful placement raises it by one, so
    // an unchanged count proves that a click placed nothing.
    EXPECT_EQ(view->gestures().haptic(), 1);

    store->setTool(EditorTool::opening(OpeningKind::door));
    // 0.1 m is 5 points from the wall along y = 0, near enough for that wall to take the door.
    click({5, 0.1});
    EXPECT_EQ(level().openings.size(), 2u);
    EXPECT_EQ(store->undoDepth(), 2u);
    EXPECT_EQ(view->gestures().haptic(), 2);
    // Where no wall takes it, nothing is added and there is no feedback.
    store->setTool(EditorTool::opening(OpeningKind::door));
    // The nearest wall is 3 m away, 150 points on screen. The tool is chosen again just before, so
    // this click is surely made with the door tool, whatever the last placement did to it.
    click({5, 5});
    EXPECT_EQ(level().openings.size(), 2u);
    EXPECT_EQ(view->gestures().haptic(), 2);
}

// --- The drag's decisions -----------------------------------------------------------------------------------

TEST_F(PlanViewTest, WithNothingSelectedADragPansWhateverLiesUnderIt) {
    const House h = house();
    open(h.project);
    const Project before = store->project();
    // The drag starts on the middle of the bed, which an unselected drag must leave alone.
    drag(at({3, 3}), at({3, 3}) + QPoint(100, 50));
    ASSERT_TRUE(view->gestures().userViewport());
    EXPECT_EQ(view->gestures().userViewport()->scale, pinned.scale);
    // The offset moves by the whole drag counted from the press, to (400, 350); the first 8
    // points, spent deciding the mode, are not lost.
    EXPECT_EQ(view->gestures().userViewport()->offset, (pinned.offset + Vec2{100, 50}));
    EXPECT_EQ(store->project(), before);
    EXPECT_EQ(store->undoDepth(), 0u);
}

TEST_F(PlanViewTest, ADragOnTheSelectedWallMovesItsEndWithinEighteenPointsElseTheWholeWall) {
    struct Case {
        const char* name;
        // In screen points, as the reach of an end is measured on screen and not in metres: at 50
        // points per metre, 17 points are 0.34 m.
        double pointsFromStart; // along the wall (0,0)-(10,0)
        bool bothEnds;
    };
    // 17 and 19 lie on either side of the limit of 18; 250 is the middle of a wall that is 500
    // points long.
    const Case cases[] = {{"on the end", 0, false}, {"17 points off", 17, false}, {"19 points off", 19, true},
                          {"mid-wall", 250, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const House h = house();
        open(h.project);
        store->setSelection(Selection::wall(h.walls[0]));
        // A copy, not a reference: only its two point ids are needed after the drag, when the
        // stored wall may have been replaced.
        const Wall wall = *findWall(level(), h.walls[0]);
        const QPoint start = at({0, 0}) + QPoint(int(c.pointsFromStart), 0);
        drag(start, start + QPoint(0, 50));
        // 50 points down are 1 m. Grabbed 17 points off, the end still arrives at (0, 1) and not
        // under the pointer at (0.34, 1): it moves by the drag's displacement and does not jump to
        // the pointer.
        EXPECT_EQ(pointOf(wall.start), (Vec2{0, 1}));
        EXPECT_EQ(pointOf(wall.end), c.bothEnds ? (Vec2{10, 1}) : (Vec2{10, 0}));
        EXPECT_EQ(store->undoDepth(), 1u);
        EXPECT_FALSE(store->isDragging());
    }
}

TEST_F(PlanViewTest, EightPointsDoNotDecideTheModeEightPointOneDo) {
    const House h = house();
    open(h.project);
    // Positions are fractional here, so the events are built by sendMouse: QTest's mouse calls
    // with a QPoint could not tell 8 from 8.01.
    const QPointF start(500, 500);
    sendMouse(QEvent::MouseButtonPress, start);
    // Exactly 8 points is still undecided, so the threshold has to be a strict comparison.
    sendMouse(QEvent::MouseMove, start + QPointF(8, 0));
    ASSERT_TRUE(view->gestures().session());
    EXPECT_EQ(view->gestures().session()->mode, TouchMode::undecided);
    EXPECT_EQ(view->gestures().userViewport(), pinned);
    sendMouse(QEvent::MouseMove, start + QPointF(8.01, 0));
    EXPECT_EQ(view->gestures().session()->mode, TouchMode::pan);
    // Once decided, the pan catches up with the full distance from the press, 8.01 and not 0.01.
    EXPECT_NEAR(view->gestures().userViewport()->offset.x, pinned.offset.x + 8.01, 1e-9);
    // Moving back does not undecide it; the release is no click.
    sendMouse(QEvent::MouseMove, start);
    // The release is where the press was, so its distance alone would make it look like a click;
    // the mode decided earlier is what rules that out.
    sendMouse(QEvent::MouseButtonRelease, start);
    EXPECT_FALSE(view->gestures().session());
    EXPECT_FALSE(store->selection());
}

// --- The long press -----------------------------------------------------------------------------------------

TEST_F(PlanViewTest, AHoldOfThirtyEightHundredthsPicksUpWhatLiesUnderThePointer) {
    struct Case {
        const char* name;
        Vec2 at;
        bool furnitureShown;
        // None where the hold selects nothing. That does not mean nothing is picked up: a wall
        // point is dragged without becoming the selection.
        std::optional<Kind> selected;
        bool drags;
    };
    // The spots set priorities as well as hits. (10, 0.1) is as close to a wall as (5, 0.1) is, 5
    // points, but there the corner wins over the wall. (12.5, 3) lies in the lawn and in the plot,
    // and the lawn is taken; (12.5, -3) lies in the plot alone, which a hold does not pick up.
    const Case cases[] = {
        {"furniture", {3, 3}, true, Kind::furniture, true},
        {"hidden furniture on a room floor", {3, 3}, false, std::nullopt, false},
        {"a person", {7, 3.2}, true, Kind::person, true},
        {"a wall", {5, 0.1}, true, Kind::wall, true},
        {"a point", {10, 0.1}, true, std::nullopt, true},
        {"the lawn outside", {12.5, 3}, true, Kind::zone, true},
        {"the plot, never", {12.5, -3}, true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const House h = house();
        open(h.project);
        // Set in every case, true as well as false, so that no case leans on the default.
        store->editOptions([&](DisplayOptions& options) { options.furniture = c.furnitureShown; });
        press(at(c.at));
        // The clock is advanced to just short of the limit and then onto it: 0.37 + 0.01 = 0.38 s.
        // The hold must fire on reaching the limit, not only after passing it.
        env.clock.advance(0.37);
        EXPECT_FALSE(store->isDragging());
        env.clock.advance(0.01);
        EXPECT_EQ(store->isDragging(), c.drags);
        EXPECT_EQ(store->selection().has_value(), c.selected.has_value());
        if (c.selected && store->selection()) {
            EXPECT_EQ(store->selection()->kind, *c.selected);
        }
        // Each case opens a new view, so the feedback count starts at zero. A hold that finds
        // nothing gives no feedback and leaves the touch undecided.
        EXPECT_EQ(view->gestures().haptic(), c.drags ? 1 : 0);
        EXPECT_EQ(view->gestures().session()->mode, c.drags ? TouchMode::move : TouchMode::undecided);
        release(at(c.at));
        EXPECT_FALSE(store->isDragging());
    }
}

TEST_F(PlanViewTest, ALongPressMoveEndsAsOneUndoStep) {
    const House h = house();
    open(h.project);
    press(at({3, 3}));
    // Past the 0.38 s of a hold, so the moves that follow carry the bed instead of panning the
    // plan.
    env.clock.advance(0.4);
    moveTo(at({3, 3}) + QPoint(25, 0));
    moveTo(at({3, 3}) + QPoint(50, 0));
    release(at({3, 3}) + QPoint(50, 0));
    // Two moves of 25 points add up to 50, which is 1 m; the store folds them into a single undo
    // step when the touch ends.
    EXPECT_EQ(furniture(h.bed).position, (Vec2{4, 3}));
    EXPECT_EQ(store->undoDepth(), 1u);
    // A timer of a touch that ended does nothing.
    press(at({3, 3}));
    release(at({3, 3}));
    // The bed, 2 m wide, is now centred on (4, 3) and still reaches x = 3, so a timer left running
    // from this short press would have something to pick up.
    env.clock.advance(1);
    EXPECT_FALSE(store->isDragging());
}

TEST_F(PlanViewTest, APinchOrEscapeDuringAMovePutsTheProjectBackWithNoStep) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "escape" : "pinch");
        const House h = house();
        open(h.project);
        // A full copy taken before the press: the comparisons below check the whole project, not
        // just the bed's position.
        const Project before = store->project();
        const QPoint start = at({3, 3});
        press(start);
        env.clock.advance(0.4);
        moveTo(start + QPoint(50, 0));
        // The move is already in the project while the drag lasts. This shows that cancelling has
        // something to put back.
        EXPECT_EQ(furniture(h.bed).position, (Vec2{4, 3}));
        if (escape) {
            QTest::keyClick(view.get(), Qt::Key_Escape);
        } else {
            // One notch of the wheel is handled as a short pinch, which is enough to cancel the
            // move.
            wheel(start, 120);
        }
        EXPECT_FALSE(store->isDragging());
        EXPECT_EQ(store->project(), before);
        // The button is still down, so the session stays in being but is marked as ignored.
        // Without that, the rest of the drag would pan the plan or pick the bed up again.
        EXPECT_EQ(view->gestures().session()->mode, TouchMode::ignored);
        // The rest of the drag does nothing.
        moveTo(start + QPoint(100, 40));
        release(start + QPoint(100, 40));
        EXPECT_EQ(store->project(), before);
        EXPECT_EQ(store->undoDepth(), 0u);
        // The pinch cancels the move and still zooms; Escape only cancels. The comparison reads
        // as: the scale changed exactly when it was not Escape.
        EXPECT_EQ(view->gestures().userViewport()->scale != pinned.scale, !escape);
    }
}

TEST_F(PlanViewTest, EscapeEndsTheWallToolAndOtherwiseDoesNothing) {
    const House h = house();
    open(h.project);
    store->setTool(EditorTool::wall());
    // Far from the house, so the chain starts on a free point with no wall or corner near it.
    click({20, 20});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(store->tool().is(EditorTool::Kind::select));
    EXPECT_FALSE(store->chainStartPoint());
    // Escape is tied to the wall tool and to a move under way; the room tool stays chosen.
    store->setTool(EditorTool::room());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_TRUE(store->tool().is(EditorTool::Kind::room));
}

TEST_F(PlanViewTest, EscapeAndTheUndoKeysActInTheWholeWindowWhileATextFieldKeepsItsOwnCtrlZ) {
    const House h = house();
    // Only the fixture's store is used; its view stays null, since this test needs the plan beside
    // other controls in one window.
    store = std::make_unique<EditorStore>(env.environment(), h.project);
    QWidget window;
    window.resize(1200, 800);
    // The window owns the plan through Qt's parent link. Being a local, it is destroyed with its
    // children at the end of the test, before the fixture's store to which the plan refers.
    auto* plan = new Editor2DView(
        *store, [] {}, 0, [] {}, &window);
    plan->setGeometry(0, 0, 1000, 800);
    auto* button = new QPushButton(QStringLiteral("Terminer"), &window); // stands for a panel's control
    button->setGeometry(1010, 10, 180, 40);
    auto* field = new QLineEdit(&window);
    field->setGeometry(1010, 60, 180, 30);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    store->setTool(EditorTool::wall());
    // The chain is started through the store and not by clicking, so the plan is given no click
    // before the focus goes to the button.
    store->wallToolClick({20, 20}, 0.1);
    ASSERT_TRUE(store->chainStartPoint());
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Escape);
    EXPECT_TRUE(store->tool().is(EditorTool::Kind::select))
        << "Escape ends the wall tool from another control";
    EXPECT_FALSE(store->chainStartPoint());

    store->addMound(true, {3, 6});
    // The house brings one mound of its own, so two means that the new one is in place and one
    // means that it was undone.
    ASSERT_EQ(store->project().relief.size(), 2u);
    QTest::keyClick(button, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->project().relief.size(), 1u) << "Ctrl+Z undoes from another control";
    QTest::keyClick(button, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(store->project().relief.size(), 2u);

    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("abc"));
    // A line edit claims its own editing keys through Qt's shortcut override before a window
    // shortcut can fire.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    // Only a change is checked, as how many letters one undo takes back is Qt's affair.
    EXPECT_NE(field->text(), QStringLiteral("abc")) << "the field undid its own typing";
    EXPECT_EQ(store->project().relief.size(), 2u) << "and the project is untouched";
}

TEST_F(PlanViewTest, APanelOverTheViewLiftsOnlyTheBottomControlsItWouldHide) {
    open(house().project);
    QWidget parent;
    parent.resize(1100, 800);
    view->setParent(&parent);
    view->setGeometry(16, 70, 1000, 600);
    parent.show();
    const QPoint origin = view->pos();
    const QRect scaleBarAlone = view->scaleBar().geometry();
    const QRect recentreAlone = view->recentreButton().geometry();
    // QRect's right and bottom name the last pixel inside, hence the 1 taken off: (985, 585) for a
    // 1000 × 600 view with an inset of 14.
    ASSERT_EQ(recentreAlone.bottomRight(),
              QPoint(1000 - 1 - Editor2DView::cornerInset, 600 - 1 - Editor2DView::cornerInset));
    // Covers in the parent's coordinates: the panel's card at the bottom of the row.
    const struct {
        const char* name;
        QRect cover;
        bool liftsScaleBar, liftsRecentre;
    } cases[] = {
        {"none", QRect(), false, false},
        {"centred, clear of both corners", QRect(origin + QPoint(190, 480), QSize(620, 110)), false, false},
        {"the whole width", QRect(origin + QPoint(10, 450), QSize(980, 140)), true, true},
        {"the left part", QRect(origin + QPoint(10, 500), QSize(400, 90)), true, false},
        {"the right part, as in a side-by-side window", QRect(origin + QPoint(700, 430), QSize(600, 160)),
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same view takes one cover after another, so the cases also check that a control
        // comes down again: the left part follows the whole width and must let the recentre button
        // drop back.
        view->setCover(c.cover);
        const QRect cover = c.cover.translated(-origin); // in the view's coordinates
        // The casts give both tuples the same type, which the braced list of a range-based for
        // requires.
        for (const auto& [control, alone, lifted] :
             {std::tuple{static_cast<QWidget*>(&view->scaleBar()), scaleBarAlone, c.liftsScaleBar},
              std::tuple{static_cast<QWidget*>(&view->recentreButton()), recentreAlone, c.liftsRecentre}}) {
            // An empty rectangle intersects nothing, so this holds for the case without a cover
            // too.
            EXPECT_FALSE(control->geometry().intersects(cover));
            EXPECT_EQ(control->x(), alone.x());
            if (lifted) {
                // Ten free pixel rows lie between the control and the panel: with the cover's top
                // at 450 the control's last row is 439, and rows 440 to 449 stay clear.
                EXPECT_EQ(control->geometry().bottom(), cover.top() - 11) << "just above the panel";
            } else {
                EXPECT_EQ(control->geometry(), alone);
            }
        }
    }
    // The view moving under a cover that stays keeps the controls clear of it.
    view->setCover(QRect(origin + QPoint(10, 450), QSize(980, 140)));
    // The cover is fixed in the parent's coordinates, so moving the view 40 down brings it 40
    // higher inside the view, its top going from 450 to 410. The controls have to be placed again
    // although setCover was not called.
    view->move(origin + QPoint(0, 40));
    // The button's geometry is in the view's coordinates and the cover in the parent's, so the
    // button is shifted by the view's position before the two are compared.
    EXPECT_FALSE(view->recentreButton().geometry().translated(view->pos()).intersects(view->cover()));
    // The parent is a local that deletes its children when it goes; detached, the view is left to
    // the fixture's unique_ptr alone and is not deleted twice.
    view->setParent(nullptr);
}

// --- Pinch and wheel ----------------------------------------------------------------------------------------

TEST_F(PlanViewTest, TheWheelZoomsAboutThePointerAndATouchpadScrollPans) {
    const House h = house();
    open(h.project);
    const QPoint pointer(450, 450); // plan (3, 3)
    wheel(pointer, 120);
    // One notch magnifies by 1.1, and the pinch raises its magnification to the power 1.6: 50 ×
    // 1.1^1.6 is about 58.2 points per metre.
    const double notch = 50 * std::pow(1.1, 1.6);
    EXPECT_NEAR(view->viewportInUse().scale, notch, 1e-9);
    // Zooming about the pointer means that the plan point below it stays put: (3, 3) was at (450,
    // 450) before and still is.
    const Vec2 under = view->viewportInUse().toPlan({450, 450});
    EXPECT_NEAR(under.x, 3, 1e-9);
    EXPECT_NEAR(under.y, 3, 1e-9);
    // Each wheel event is a whole pinch, begun and ended at once. One left open would make the
    // next notch count from an old placement.
    EXPECT_FALSE(view->gestures().pinchStart());
    wheel(pointer, -60); // half a notch back
    // -60 is half a notch, so the exponent is 1.6 × -0.5 = -0.8. Two such events would bring the
    // scale back to 50.
    EXPECT_NEAR(view->viewportInUse().scale, notch * std::pow(1.1, -0.8), 1e-9);
    const Viewport zoomed = view->viewportInUse();
    wheel(pointer, 0, QPoint(12, -30));
    EXPECT_EQ(view->viewportInUse().scale, zoomed.scale);
    // The pixel deltas are added to the offset as they are, with no factor for the scale.
    EXPECT_EQ(view->viewportInUse().offset, (zoomed.offset + Vec2{12, -30}));
    // With Ctrl the same event zooms.
    wheel(pointer, 120, QPoint(12, -30), Qt::ControlModifier);
    EXPECT_GT(view->viewportInUse().scale, zoomed.scale);
}

// --- Clicks and double clicks -------------------------------------------------------------------------------

TEST_F(PlanViewTest, AClickOnTheSelectedWallsBadgeEditsItsLengthAndKeepsTheSelection) {
    struct Case {
        const char* name;
        std::vector<Vec2> wallEnds;
        QPoint fromMiddle; // screen points from the wall's middle
        bool edits;
    };
    // The offsets feel out the badge's edges. Beside a vertical wall it is centred 34 points to
    // the right: 38 more is a hit, 40 more a miss. For a horizontal wall it is centred 22 points
    // above, and 17 more is still a hit. A wall at 45 degrees has its badge placed as for a
    // horizontal one, so 34 to the right finds nothing.
    const Case cases[] = {
        {"vertical, inside", {{10, 0}, {10, 8}}, {34 + 38, 18}, true},
        {"vertical, 40 right of it", {{10, 0}, {10, 8}}, {34 + 40, 0}, false},
        {"horizontal, above", {{2, 9}, {8, 9}}, {0, -22 - 17}, true},
        {"45 degrees, above", {{0, 9}, {4, 13}}, {-30, -22}, true},
        {"45 degrees, not right", {{0, 9}, {4, 13}}, {34, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House h = house();
        Level& ground = h.project.levels[0];
        testing::drawChain(ground, c.wallEnds);
        // Looked up by its middle, since the vertical cases draw over the house's own wall from
        // (10, 0) to (10, 8), and the id wanted is that of the wall actually there.
        const Uuid wallId = nearestWall(ground, (c.wallEnds[0] + c.wallEnds[1]) * 0.5, 0.01)->id;
        open(h.project);
        editWall = 0;
        store->setSelection(Selection::wall(wallId));
        const QPoint middle = at((c.wallEnds[0] + c.wallEnds[1]) * 0.5);
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, middle + c.fromMiddle);
        EXPECT_EQ(editWall, c.edits ? 1 : 0);
        // A miss is an ordinary click and gives up the wall's selection, so the two results always
        // go together.
        EXPECT_EQ(store->selection() == Selection::wall(wallId), c.edits);
    }
}

TEST_F(PlanViewTest, DoubleClicksActOnWhatTheySelect) {
    const House h = house();
    open(h.project);
    struct Case {
        const char* name;
        Vec2 at;
        bool refits;
        int edits;
    };
    // (-5.5, 2) is half a metre outside the plot, whose edge is at x = -5; any nearer point would
    // select a zone. (12.5, 8) is in the plot but beyond the lawn, which ends at y = 5, so there
    // the mound is what is hit.
    const Case cases[] = {
        {"nothing", {-5.5, 2}, true, 0}, {"a room", {5, 5}, true, 0},   {"a zone", {12.5, 3}, true, 0},
        {"a wall", {5, 0.1}, false, 1},  {"a mound", {12.5, 8}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A refit drops the user's placement, so it is pinned again for each case; that also gives
        // the next refit something to drop.
        view->setUserViewport(pinned);
        editWall = 0;
        doubleClick(c.at);
        EXPECT_EQ(!view->gestures().userViewport(), c.refits);
        EXPECT_EQ(editWall, c.edits);
    }
    view->setUserViewport(pinned);
    // Selecting, refitting and asking to edit a wall are not edits of the project; the count at
    // the end of the test starts from here.
    EXPECT_EQ(store->undoDepth(), 0u);

    // The door's swing runs through its four states and back.
    const auto swing = [&] {
        const Opening& door = level().openings[0];
        return std::pair{door.flipped, door.reversed};
    };
    // The pairs count in binary with flipped as the low digit: flipped changes at each double
    // click, reversed at every second one.
    const std::pair<bool, bool> swings[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const auto& expected : swings) {
        // The door's centre lies on its wall too, and the door is what answers.
        doubleClick({7, 8});
        EXPECT_EQ(swing(), expected);
    }
    // Furniture turns by a quarter; a person by 45 degrees, eight times back to where it was.
    doubleClick({3, 3});
    EXPECT_EQ(furniture(h.bed).rotation, 90);
    // Eight turns of 45 degrees make 360, so the person is back at 10. The comparison allows a
    // tolerance because the angle goes through eight additions.
    for (int i = 0; i < 8; ++i) doubleClick({7, 3.2});
    EXPECT_NEAR(level().people[0].rotation, 10, 1e-9);
    // Thirteen double clicks that changed something, one step each: the selecting click that opens
    // a double click adds none.
    EXPECT_EQ(store->undoDepth(), 4u + 1u + 8u);
}

TEST_F(PlanViewTest, ThreeMeasureClicksGiveAPointALineAndAPointAgain) {
    const House h = house();
    open(h.project);
    store->setTool(EditorTool::measure());
    click({0.2, 0.1}); // snaps to the corner within 18 points
    ASSERT_TRUE(store->measure());
    EXPECT_EQ(store->measure()->from, (Vec2{0, 0}));
    // A point is a measure whose two ends are equal; the second click moves only the far end.
    EXPECT_EQ(store->measure()->to, (Vec2{0, 0}));
    click({4, 5});
    EXPECT_EQ(store->measure()->from, (Vec2{0, 0}));
    EXPECT_EQ(store->measure()->to, (Vec2{4, 5}));
    // The line was complete, so this click starts a new measure instead of stretching the old one.
    click({6, 5});
    EXPECT_EQ(store->measure()->from, (Vec2{6, 5}));
    EXPECT_EQ(store->measure()->to, (Vec2{6, 5}));

    // Dragged, both ends snap to points; in area mode a click adds a vertex and a drag pans.
    drag(at({0.2, 0.2}), at({9.9, 7.8}));
    EXPECT_EQ(store->measure()->from, (Vec2{0, 0}));
    EXPECT_EQ(store->measure()->to, (Vec2{10, 8}));
    store->setMeasuresArea(true);
    click({1, 1});
    click({4, 1});
    EXPECT_EQ(store->areaPoints(), (std::vector<Vec2>{{1, 1}, {4, 1}}));
    // Outside area mode this drag would have measured; here it moves the placement by its 30
    // points, and the area's vertices stay as they are.
    drag(at({2, 2}), at({2, 2}) + QPoint(30, 0));
    EXPECT_EQ(view->gestures().userViewport()->offset, (pinned.offset + Vec2{30, 0}));
}

// --- Refits and the plan centre -----------------------------------------------------------------------------

TEST_F(PlanViewTest, ANewProjectOrStoreyRefitsAfterAPan) {
    const House h = house();
    // Left unpinned: the placement must be the one the view computes, which is then compared with
    // a fit to the same bounds, size and inset.
    open(h.project, false);
    const Viewport fitted = view->viewportInUse();
    EXPECT_EQ(fitted, fitViewport(store->currentPlanBounds(), {1200, 800}, 0));
    const Vec2 centre = planCenter(fitted, {1200, 800});
    EXPECT_EQ(store->planCenter(), centre);

    // These points are pixels, not plan metres. With nothing selected the drag pans, which is how
    // the test gets a user placement to lose.
    drag({600, 400}, {700, 450});
    EXPECT_TRUE(view->gestures().userViewport());
    EXPECT_EQ(store->planCenter(), planCenter(view->viewportInUse(), {1200, 800}));
    // A user placement survives a resize, and the centre is not rewritten.
    const Vec2 panned = store->planCenter();
    view->resize(1000, 700);
    EXPECT_TRUE(view->gestures().userViewport());
    EXPECT_EQ(store->planCenter(), panned);

    // Adding a storey also shows it, so the current storey changes and the placement is dropped.
    store->addLevel();
    EXPECT_FALSE(view->gestures().userViewport());
    // Panned again before each of the following steps, for otherwise there would be no user
    // placement and the checks would pass without a refit.
    drag({600, 400}, {700, 450});
    store->selectLevel(0);
    EXPECT_FALSE(view->gestures().userViewport());

    drag({600, 400}, {700, 450});
    // A second call of house() draws new ids from the same generator, so the project differs from
    // the open one by its id although its geometry is the same.
    store->setProject(house().project); // another id
    EXPECT_FALSE(view->gestures().userViewport());
    // An edit of the same project keeps the placement.
    drag({600, 400}, {700, 450});
    store->setTool(EditorTool::relief(true));
    click({3, 6});
    EXPECT_TRUE(view->gestures().userViewport());
    // The recentre button refits.
    QTest::mouseClick(&view->recentreButton(), Qt::LeftButton);
    EXPECT_FALSE(view->gestures().userViewport());
}

// --- Corner controls ----------------------------------------------------------------------------------------

TEST_F(PlanViewTest, TheStoreyMenuListsTheStoreysWithACheckOnTheCurrentOne) {
    const House h = house();
    open(h.project);
    // Reads the menu's actions anew at each call, so it sees the entries as they stand after a
    // change in the store. The check is looked for in the action's symbol property, not in
    // QAction's own checked state; a separator is written as a dash.
    const auto menuTexts = [&] {
        std::vector<std::pair<QString, bool>> texts;
        for (QAction* action : view->levelMenu().menu()->actions()) {
            if (action->isSeparator()) {
                texts.emplace_back(QStringLiteral("—"), false);
            } else {
                texts.emplace_back(action->text(), action->property("symbol").toString() == "checkmark");
            }
        }
        return texts;
    };
    using Texts = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(menuTexts(), (Texts{{"Rez-de-chaussée", true},
                                  {"—", false},
                                  {"Ajouter un étage", false},
                                  {"Étages et toit…", false}}));
    EXPECT_EQ(view->levelMenu().objectName(), "niveau");

    // With one storey the entries are the storey, the separator and then this one, at index 2.
    // Afterwards the indexes 0 and 1 are both storeys.
    view->levelMenu().menu()->actions()[2]->trigger(); // add a storey
    EXPECT_EQ(store->project().levels.size(), 2u);
    EXPECT_EQ(store->levelIndex(), 1);
    EXPECT_EQ(menuTexts()[0], (std::pair<QString, bool>{"Rez-de-chaussée", false}));
    EXPECT_EQ(menuTexts()[1], (std::pair<QString, bool>{"Étage", true}));

    // Choosing the current storey again changes nothing.
    store->setSelection(Selection::roomAt(0));
    view->levelMenu().menu()->actions()[1]->trigger();
    EXPECT_EQ(store->levelIndex(), 1);
    EXPECT_TRUE(store->selection());
    view->levelMenu().menu()->actions()[0]->trigger();
    EXPECT_EQ(store->levelIndex(), 0);

    // Taken from the end, where the entry stays however many storeys come before it.
    view->levelMenu().menu()->actions().back()->trigger();
    EXPECT_EQ(manageLevels, 1);

    // A name is shown as written: "&" is no shortcut mark.
    store->renameLevel(1, "R&D");
    // iconText() gives the text with its shortcut marks resolved, so a doubled "&" reads as one.
    // Were the name passed on unescaped, the mark would be swallowed and this would read "RD".
    EXPECT_EQ(view->levelMenu().menu()->actions()[1]->iconText(), "R&D");
}

TEST_F(PlanViewTest, UndoAndRedoButtonsFollowTheirStacks) {
    const House h = house();
    open(h.project);
    auto& undo = view->undoButton();
    auto& redo = view->redoButton();
    EXPECT_EQ(undo.objectName(), "annuler");
    EXPECT_EQ(redo.objectName(), "retablir");
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_FALSE(redo.isEnabled());
    // A disabled button ignores the click, so an empty stack is never asked to undo.
    QTest::mouseClick(&undo, Qt::LeftButton);
    EXPECT_EQ(store->undoDepth(), 0u);

    store->setTool(EditorTool::relief(false));
    click({3, 6});
    EXPECT_TRUE(undo.isEnabled());
    QTest::mouseClick(&undo, Qt::LeftButton);
    // Back to the one mound the house came with.
    EXPECT_EQ(store->project().relief.size(), 1u);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_TRUE(redo.isEnabled());
    QTest::mouseClick(&redo, Qt::LeftButton);
    EXPECT_EQ(store->project().relief.size(), 2u);
    EXPECT_FALSE(redo.isEnabled());

    // The keys: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y; with the stack empty they do nothing.
    click({5, 5});
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(store->project().relief.size(), 1u);
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(store->project().relief.size(), 2u);
    // The redo stack is empty at this point, so this key press must not repeat the last edit.
    // Ctrl+Y is shown to redo only by the pair of keys further down.
    QTest::keyClick(view.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(store->project().relief.size(), 2u);
    QTest::keyClick(view.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(store->project().relief.size(), 2u);
}

TEST_F(PlanViewTest, DeleteAndBackspaceDeleteTheSelection) {
    for (const auto key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        const House h = house();
        open(h.project);
        click({3, 3});
        // Stops here if the click missed, as the deletion below would then have nothing to act on.
        ASSERT_EQ(store->selection(), Selection::furniture(h.bed));
        QTest::keyClick(view.get(), key);
        EXPECT_TRUE(level().furniture.empty());
        // Any other key does nothing.
        QTest::keyClick(view.get(), Qt::Key_A);
        // The deletion alone is a step; neither the selecting click nor the other key adds one.
        EXPECT_EQ(store->undoDepth(), 1u);
    }
}

TEST_F(PlanViewTest, TheScaleBarFollowsThePlacement) {
    const House h = house();
    open(h.project);
    EXPECT_EQ(view->scaleBar().accessibleName(), "Échelle");
    // The scale in points per metre, the length the bar stands for, and its label. The length
    // changes with the scale so that the bar itself stays between 30 and 50 points: 50 × 1, 120 ×
    // 0.25, 60 × 0.5, 8 × 5 and 4 × 10.
    const std::tuple<double, double, QString> cases[] = {
        {50, 1, "1 m"}, {120, 0.25, "25 cm"}, {60, 0.5, "50 cm"}, {8, 5, "5 m"}, {4, 10, "10 m"}};
    for (const auto& [scale, length, text] : cases) {
        view->setUserViewport(Viewport{scale, {0, 0}});
        EXPECT_EQ(view->scaleBar().length(), length);
        EXPECT_EQ(view->scaleBar().text(), text);
    }
}

// --- The painter's inputs -----------------------------------------------------------------------------------

TEST_F(PlanViewTest, GroupedFurnitureIsTheEditedGroupElseTheSelectedPiecesGroup) {
    House h = house();
    const Uuid group = Uuid::random();
    Level& ground = h.project.levels[0];
    // The bed and the chair share the group; the table has none. Selecting the table must give an
    // empty set, not a set holding the table alone.
    ground.furniture[0].group = group;
    const Uuid chair = Uuid::random();
    ground.furniture.push_back(Furniture::init(chair, "chaise", {6, 6}, 0, 0.5, 0.5, 0.9, 0));
    ground.furniture.back().group = group;
    const Uuid lone = Uuid::random();
    ground.furniture.push_back(Furniture::init(lone, "table", {2, 6}, 0, 1, 1, 0.7, 0));
    open(h.project);
    EXPECT_TRUE(view->groupedFurnitureIDs().empty());
    store->setSelection(Selection::furniture(lone));
    EXPECT_TRUE(view->groupedFurnitureIDs().empty());
    store->setSelection(Selection::furniture(chair));
    EXPECT_EQ(view->groupedFurnitureIDs(), (std::set<Uuid>{h.bed, chair}));
    // With the selection cleared, the result can only come from the group being edited.
    store->setSelection(std::nullopt);
    store->setGroupEditing(group);
    EXPECT_EQ(view->groupedFurnitureIDs(), (std::set<Uuid>{h.bed, chair}));
}

TEST_F(PlanViewTest, TheWallToolShowsPointsAndTheChainStartOtherToolsHideThem) {
    const House h = house();
    open(h.project);
    store->setTool(EditorTool::wall());
    click({20, 20});
    // The painter is returned by value, filled as things stand at the call, so it is asked for
    // again after each change of tool or storey.
    PlanRenderer plan = view->planRenderer();
    EXPECT_TRUE(plan.showsPoints);
    EXPECT_EQ(plan.chainStart, (Vec2{20, 20}));
    EXPECT_EQ(plan.zones.size(), 2u);
    EXPECT_EQ(plan.relief.size(), 1u);
    store->setTool(EditorTool::select());
    plan = view->planRenderer();
    EXPECT_FALSE(plan.showsPoints);
    EXPECT_FALSE(plan.chainStart);
    // On an upper storey neither zones nor relief are drawn.
    store->addLevel();
    plan = view->planRenderer();
    EXPECT_TRUE(plan.zones.empty());
    EXPECT_TRUE(plan.relief.empty());
    // The ghost is the storey below, here the ground floor that the new storey was added on.
    ASSERT_TRUE(plan.ghost);
    EXPECT_EQ(plan.ghost->id, h.project.levels[0].id);
}

TEST_F(PlanViewTest, AReferencePictureThatCannotBeShownDrawsNothingAndTheFileIsNotDecodedAgain) {
    struct Case {
        const char* name;
        std::string imageID;
        std::optional<QByteArray> bytes; // none: no file
        bool shown;
    };
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Encoded once in memory, so each case writes either these bytes, other bytes or no file.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    // The last case writes a picture that would decode, one folder above the plans folder, so it
    // is refused for its name alone and not for want of a file.
    const Case cases[] = {
        {"a picture", "plan-a", png, true},
        {"missing", "plan-b", std::nullopt, false},
        {"not a picture", "plan-c", QByteArray("not a png at all"), false},
        {"an unsafe name", "../plan-d", png, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        House h = house();
        h.project.levels[0].reference = ReferencePlan::init(c.imageID, {0, 0}, 10, 0.75, 0.5);
        open(h.project);
        // The folder depends on the store's space, so it is known only once the project is open.
        // If the view is painted before the file is written, the file is merely missing, and a
        // missing file does not count as a decode.
        const auto plans = plansFolder(env.folder, store->space());
        std::filesystem::create_directories(plans);
        if (c.bytes) {
            QFile file(QString::fromStdString((plans / (c.imageID + ".png")).string()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.bytes);
        }
        EXPECT_EQ(view->planRenderer().reference != nullptr, c.shown);
        const int paints = view->paintCount();
        EXPECT_FALSE(view->grab().isNull());
        view->repaint();
        EXPECT_GT(view->paintCount(), paints);
        EXPECT_EQ(view->planRenderer().reference != nullptr, c.shown);
        // Each planRenderer() call and each paint asks for the picture, yet one decode at most is
        // allowed: one for the good picture and for the broken one, none where the file is
        // missing.
        EXPECT_LE(view->images().decodes(), 1);

        // With the option off the picture is not even read.
        store->editOptions([](DisplayOptions& options) { options.reference = false; });
        // Null even for the picture that was shown a moment ago.
        EXPECT_EQ(view->planRenderer().reference, nullptr);
    }
}

TEST_F(PlanViewTest, InsideAWindowThePlanIsPaintedWhereItIsAlone) {
    // A child view paints through its window with an offset: what it copies and fills by pixels stays in place.
    const House h = house();
    open(h.project);
    // Adds the wall lengths to what is painted, so the comparison covers text as well as lines and
    // fills.
    store->editOptions([](DisplayOptions& options) { options.wallLengths = true; });
    QWidget window;
    window.resize(1300, 900);
    view->setParent(&window);
    // An offset other than zero on both axes, so that anything painted in the window's coordinates
    // instead of the view's would show up displaced.
    view->move(37, 23);
    window.show();
    // The whole window painted, the view at its place in it; the first repaint meets the pictures, the next
    // ones copy them.
    window.grab();
    // Cut to the view's rectangle in the window. Both images are brought to the same format
    // without transparency, so their pixels can be compared directly.
    const QImage inside =
        window.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(QRect(37, 23, 1200, 800));
    const QImage alone = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The loop reads both images at the same coordinates, so their sizes must agree first.
    ASSERT_EQ(alone.size(), inside.size());
    int differing = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) differing += alone.pixel(x, y) != inside.pixel(x, y);
    }
    // Fewer than one pixel in a thousand, 960 of the 960,000, may differ; a picture or fill out of
    // place would differ by far more.
    EXPECT_LT(differing, alone.width() * alone.height() / 1000);
    // The window is a local and would delete the view as its child; detached, it is left to the
    // fixture's unique_ptr alone.
    view->setParent(nullptr);
}

// Follows the decode count through three states of one path: 0 while the file is missing, 1 for
// the broken file however often it is asked for, 2 once a real picture has replaced it.
TEST(ReferenceImagesCache, ABrokenFileIsDecodedAgainOnlyOnceItChanges) {
    QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "plan.png";
    ReferenceImages images;
    EXPECT_EQ(images.image(file), nullptr);
    EXPECT_EQ(images.decodes(), 0);
    {
        // The inner scope closes the file, so its bytes are on disk before the cache looks at it.
        QFile out(QString::fromStdString(file.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("broken");
    }
    EXPECT_EQ(images.image(file), nullptr);
    EXPECT_EQ(images.image(file), nullptr);
    // The failure itself is remembered: the second request answers null without reading the same
    // bytes again.
    EXPECT_EQ(images.decodes(), 1);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    const auto decoded = images.image(file);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->size(), QSize(8, 8));
    // The same pointer comes back, so the decoded picture is shared and not rebuilt at each
    // request.
    EXPECT_EQ(images.image(file), decoded);
    EXPECT_EQ(images.decodes(), 2);
}

} // namespace
} // namespace tavrelo
