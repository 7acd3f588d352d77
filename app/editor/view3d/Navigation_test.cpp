// The 3D view's camera state without a display: defaults and the "-zoom" argument, orbit and visit drags,
// pinches, arrow keys, the current view as a clip key, the visit's start and the toolbar's slots; and the
// pointer on the scene when a second click follows quickly.

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/RoomDetection.hpp"
#include "geometry/SampleHouse.hpp"
#include "geometry/Storeys.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/SquareButton.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/SceneView.hpp"
#include "view3d/SunModel.hpp"
#include "view3d/Toolbar3D.hpp"

namespace tavrelo {
namespace {

// The view is never shown, so its size is set by hand; projection to the screen needs one. The
// zoom is passed in so that the test program's own arguments cannot change it.
struct Navigation : ::testing::Test {
    TestEnvironment env;
    EditorStore store{env.environment(), sampleHouse()};
    Model3DView view{store, 1.0};
    Navigation() { view.viewSize = {800, 600}; }
};

// A flag at the end of the list has no value and gives 1. When the flag comes twice the first one
// counts, so the last case gives 2, not 7.
TEST(LaunchZoom, ReadsAFiniteNumberAboveZeroElseOne) {
    const struct {
        std::vector<std::string> arguments;
        double zoom;
    } cases[] = {
        {{"tavrelo3d"}, 1},
        {{"tavrelo3d", "-zoom"}, 1},
        {{"tavrelo3d", "-zoom", "près"}, 1},
        {{"tavrelo3d", "-zoom", "3"}, 3},
        {{"tavrelo3d", "-zoom", "50"}, 50}, // the gestures' bounds do not apply
        {{"tavrelo3d", "-zoom", "0"}, 1},
        {{"tavrelo3d", "-zoom", "-2"}, 1},
        {{"tavrelo3d", "-zoom", "nan"}, 1},
        {{"tavrelo3d", "-zoom", "inf"}, 1},
        {{"tavrelo3d", "-zoom", "2", "-zoom", "7"}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(Model3DView::launchZoom(LaunchArgs(c.arguments)), c.zoom);
}

TEST_F(Navigation, ANewViewStartsInOrbitWithItsPanelsClosed) {
    EXPECT_FALSE(view.isVisiting);
    // The drag and key cases below start from these angles: their expected values are worked out
    // from yaw 36 and pitch 38.
    EXPECT_EQ(view.orbit.yaw, 36);
    EXPECT_EQ(view.orbit.pitch, 38);
    EXPECT_EQ(view.orbit.zoom, 1);
    EXPECT_FALSE(view.isPlaying || view.showsSun || view.showsCinema || view.isShooting);
    EXPECT_FALSE(view.photo || view.exportProgress || view.exportedVideo);
    // Stops here on another size, because the loop indexes four entries. The order is checked as
    // well as the names.
    ASSERT_EQ(view.director.stage.size(), 4u);
    const char* names[] = {"maison", "vivant", "soleil", "contre-jour"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(view.director.stage[i]->name, names[i]);
    EXPECT_EQ(view.objectName(), "vue3D");
}

TEST_F(Navigation, OrbitDragsTurnAndClampThePitch) {
    view.orbitDragChanged({10, 10}, {100, 0}, {110, 10});
    // A drag turns the camera 0.4 degrees a point against the movement: 36 - 0.4 * 100 = -4. The
    // yaw is not wrapped into 0 to 360.
    EXPECT_DOUBLE_EQ(view.orbit.yaw, -4);
    view.orbitDragEnded();
    EXPECT_TRUE(view.hasKeyboard);
    // The pitch is held between 4 and 88 degrees, so the camera neither passes overhead nor sinks
    // to the floor plane.
    view.orbitDragChanged({10, 10}, {0, 200}, {10, 210});
    EXPECT_DOUBLE_EQ(view.orbit.pitch, 88);
    view.orbitDragChanged({10, 10}, {0, -400}, {10, -390});
    EXPECT_DOUBLE_EQ(view.orbit.pitch, 4);
}

TEST_F(Navigation, AQuickSecondClickPressesAsTheFirstDid) {
    // Qt reports the press of a quick second click as a double click: the drag or the tap that follows it
    // counts.
    QWidget* scene = view.sceneView();
    QTest::mouseClick(scene, Qt::LeftButton, {}, {400, 300});
    // This event takes the place of the second press and leaves the button down, so the move that
    // follows is a drag until the release.
    QTest::mouseDClick(scene, Qt::LeftButton, {}, {400, 300});
    QTest::mouseMove(scene, {500, 300});
    QTest::mouseRelease(scene, Qt::LeftButton, {}, {500, 300});
    // If the double click were ignored as a press, the move would have no start point and the yaw
    // would stay at 36.
    EXPECT_DOUBLE_EQ(view.orbit.yaw, 36 - 0.4 * 100);

    // Two quick clicks on the sun disc: the first opens the sun clock, the second, on the disc brought nearer
    // by the open clock, closes it.
    store.editOptions([](DisplayOptions& o) { o.sunHour = 18; });
    view.orbit = {0, 10, 0.5, {}, false, 40};
    // Leaves 60 points free on each side of the 800 by 600 view, so a spot near the edge is not
    // accepted.
    const QRectF inside(60, 60, 680, 480);
    // The sun's distance depends on whether the clock is open, so the flag is set just for the
    // projection and then cleared, leaving the clock closed for the clicks.
    const auto discWith = [&](bool clockShown) {
        view.showsSun = clockShown;
        const std::optional<QPointF> at = view.screenPoint(sunPoint(6, 18, view.sunDistance()));
        view.showsSun = false;
        return at && inside.contains(*at) ? at : std::nullopt;
    };
    std::optional<QPointF> far, near;
    // Both spots are worked out again at each yaw, so the pair found belongs to one camera
    // position, and the loop leaves the orbit at that yaw for the clicks.
    for (double yaw = 0; yaw < 360 && !(far && near); yaw += 10) {
        view.orbit.yaw = yaw;
        far = discWith(false);
        near = discWith(true);
    }
    ASSERT_TRUE(far && near);
    // The clock is still closed, so the disc is at the far spot. Opening it moves the disc, which
    // is why the second click aims at the near one.
    QTest::mouseClick(scene, Qt::LeftButton, {}, far->toPoint());
    EXPECT_TRUE(view.showsSun);
    QTest::mouseDClick(scene, Qt::LeftButton, {}, near->toPoint());
    QTest::mouseRelease(scene, Qt::LeftButton, {}, near->toPoint());
    EXPECT_FALSE(view.showsSun);
}

TEST_F(Navigation, PinchesFollowTheMagnificationWithinBounds) {
    view.zoomChanged(2);
    // The magnification is raised to the power 2.2: 2^2.2 = 4.59479, times the starting zoom of 1.
    EXPECT_NEAR(view.orbit.zoom, 4.59479, 1e-5);
    // Still the same pinch, so it counts from the zoom at its start: 100^2.2 is far above the
    // upper bound of 20.
    view.zoomChanged(100);
    EXPECT_EQ(view.orbit.zoom, 20);
    // Ending the pinch makes the next one start from 20; 20 * 0.01^2.2 is about 0.0008, which is
    // raised to the lower bound of 0.25.
    view.zoomEnded();
    view.zoomChanged(0.01);
    EXPECT_EQ(view.orbit.zoom, 0.25);
}

TEST_F(Navigation, OptionZoomsCommandPansAndPlainKeysTurn) {
    using enum Qt::Key;
    EXPECT_TRUE(view.handleArrowKey(Key_Up, Qt::AltModifier));
    EXPECT_DOUBLE_EQ(view.orbit.zoom, 1.08);
    EXPECT_TRUE(view.handleArrowKey(Key_Down, Qt::AltModifier));
    // Down divides by the same 1.08 that up multiplies by, so one press each way cancels out.
    EXPECT_NEAR(view.orbit.zoom, 1, 1e-12);

    view.orbit.yaw = 0;
    // A press pans by 4% of the camera's distance, so it covers about the same part of the picture
    // at any zoom.
    const double step = 0.04 * view.orbitDistance();
    EXPECT_TRUE(view.handleArrowKey(Key_Right, Qt::ControlModifier));
    EXPECT_NEAR(view.orbit.pan.x, step, 1e-9);
    EXPECT_NEAR(view.orbit.pan.y, 0, 1e-9);
    view.orbit.pan = {0, 0};
    // The pan follows the camera: after a quarter turn the right key moves the target towards the
    // plan's -y instead of +x.
    view.orbit.yaw = 90;
    view.handleArrowKey(Key_Right, Qt::ControlModifier);
    EXPECT_NEAR(view.orbit.pan.x, 0, 1e-9);
    EXPECT_NEAR(view.orbit.pan.y, -step, 1e-9); // north
    // 200 presses are meant to overrun the limit; the pan's length then stays at 1.5 times the
    // framing size.
    for (int i = 0; i < 200; ++i) view.handleArrowKey(Key_Up, Qt::ControlModifier);
    EXPECT_NEAR(std::hypot(view.orbit.pan.x, view.orbit.pan.y), 1.5 * view.framing().size, 1e-9);

    view.orbit.yaw = 36;
    view.orbit.pitch = 86;
    // Plain arrows turn by 5 degrees, 36 to 41 for the yaw; the pitch would reach 91 and stops at
    // 88.
    view.handleArrowKey(Key_Left, {});
    view.handleArrowKey(Key_Up, {});
    EXPECT_EQ(view.orbit.yaw, 41);
    EXPECT_EQ(view.orbit.pitch, 88);
    // A key that is not an arrow is reported as not handled.
    EXPECT_FALSE(view.handleArrowKey(Key_PageUp, {}));
}

TEST_F(Navigation, WhileVisitingTheKeysWalkAndTurnWhateverTheModifiers) {
    view.toggleVisit();
    ASSERT_TRUE(view.isVisiting);
    const Vec2 start = view.eye;
    EXPECT_TRUE(view.handleArrowKey(Qt::Key_Up, Qt::AltModifier));
    // A step is 0.3 m along the heading, and heading 0 points to the plan's -y. The unchanged zoom
    // below shows that the modifier was ignored.
    EXPECT_NEAR(view.eye.y, start.y - 0.3, 1e-9);
    EXPECT_EQ(view.orbit.zoom, 1);
    view.handleArrowKey(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(view.heading, -6);
    view.lookDragChanged({40, 100});
    // Dragging 40 points right turns the head 10 degrees left, from -6 to -16; 100 points down
    // raise the pitch by 20.
    EXPECT_DOUBLE_EQ(view.heading, -16);
    EXPECT_DOUBLE_EQ(view.pitch, 20);
    // The translation counts from the start of the drag, not from the last call: 400 points would
    // give 80 degrees, held at 50.
    view.lookDragChanged({40, 400});
    EXPECT_DOUBLE_EQ(view.pitch, 50);
    view.lookDragEnded();
    // Clearing the start lets the next drag begin from the angles reached here.
    EXPECT_FALSE(view.lookStart);
}

// The flag alone blocks the input, with no clip in the project. Keys report that they were not
// handled, and drags, pinches and taps are dropped.
TEST_F(Navigation, NothingMovesWhileAClipPlays) {
    view.isPlaying = true;
    EXPECT_FALSE(view.handleArrowKey(Qt::Key_Left, {}));
    view.orbitDragChanged({0, 0}, {100, 100}, {100, 100});
    view.zoomChanged(2);
    view.handleTap({400, 300});
    EXPECT_EQ(view.orbit.yaw, 36);
    EXPECT_EQ(view.orbit.pitch, 38);
    EXPECT_EQ(view.orbit.zoom, 1);
    EXPECT_FALSE(view.showsSun);
}

TEST_F(Navigation, TheVisitStartsInTheLargestRoomLookingNorth) {
    // Any value other than 0 will do: it shows that entering the visit resets the heading.
    view.heading = 40;
    view.enterVisit();
    double largest = 0;
    Vec2 centre;
    for (const Room& room : rooms(store.currentLevel()))
        if (room.area > largest) largest = room.area, centre = room.centroid;
    EXPECT_EQ(view.eye, centre);
    EXPECT_EQ(view.heading, 0);
    EXPECT_EQ(view.pitch, 0);
    // Without walls no room is found, and the visit falls back to the framing centre. The openings
    // go too, since they refer to the walls.
    store.mutateCurrentLevel([](Level& level) {
        level.walls.clear();
        level.openings.clear();
    });
    view.enterVisit();
    EXPECT_EQ(view.eye, view.framing().center);
}

TEST_F(Navigation, CurrentViewKeys) {
    store.addLevel();
    ASSERT_EQ(store.currentLevelIndex(), 1u);
    view.isVisiting = true;
    view.eye = {0, 0};
    view.heading = 0;
    view.pitch = 45;
    const CameraKey upstairs = view.currentViewKey(0.9);
    // The eye is 1.6 m above the floor of its storey, and the new storey lies 2.7 m up: 4.3.
    EXPECT_NEAR(upstairs.z, 4.3, 1e-9);
    // The target is 3 m ahead on the plan whatever the pitch, so at 45 degrees it rises by 3 * tan
    // 45 = 3 m, from 4.3 to 7.3.
    EXPECT_NEAR(upstairs.targetY, -3, 1e-9);
    EXPECT_NEAR(upstairs.targetZ, 7.3, 1e-9);
    EXPECT_EQ(upstairs.seconds, 3);

    store.selectLevel(0);
    view.eye = {2, 5};
    view.heading = 90;
    view.pitch = 0;
    const CameraKey ground = view.currentViewKey(0.9);
    EXPECT_NEAR(ground.x, 2, 1e-9);
    EXPECT_NEAR(ground.y, 5, 1e-9);
    EXPECT_NEAR(ground.z, 1.6, 1e-9);
    // Heading 90 points to the plan's +x, so 3 m ahead of (2, 5) is (5, 5); with a level gaze the
    // target stays at eye height.
    EXPECT_NEAR(ground.targetX, 5, 1e-9);
    EXPECT_NEAR(ground.targetY, 5, 1e-9);
    EXPECT_NEAR(ground.targetZ, 1.6, 1e-9);

    view.isVisiting = false;
    const CameraKey orbiting = view.currentViewKey(0.9);
    // The same aspect has to be passed as for the key, because it changes the orbit distance.
    const auto [from, target] = view.orbitEyeAndTarget(0.9);
    const Vec2 centre = view.framing().center;
    // The scene is centred on the house, so the key adds the framing centre back; scene z is plan
    // y and scene y is the height.
    EXPECT_NEAR(orbiting.x, centre.x + from.x(), 1e-5);
    EXPECT_NEAR(orbiting.y, centre.y + from.z(), 1e-5);
    EXPECT_NEAR(orbiting.targetZ, target.y(), 1e-5);
}

TEST_F(Navigation, TheToolbarShowsItsSlotsByState) {
    Toolbar3D& bar = *view.toolbar();
    // isHidden tells a button's own state; the view is never shown, so isVisible would be false
    // for each of them.
    const auto shown = [](const SquareButton* button) { return !button->isHidden(); };
    struct Row {
        const char* state;
        bool cut, recentre, visit, sunAndPhoto;
        const char* visitIcon;
    };
    const auto check = [&](const Row& row) {
        SCOPED_TRACE(row.state);
        EXPECT_EQ(shown(bar.cutWalls()), row.cut);
        EXPECT_EQ(shown(bar.recentre()), row.recentre);
        EXPECT_EQ(shown(bar.visit()), row.visit);
        EXPECT_EQ(shown(bar.sun()), row.sunAndPhoto);
        EXPECT_EQ(shown(bar.photo()), row.sunAndPhoto);
        EXPECT_TRUE(shown(bar.cinema()));
        // A hidden button's icon does not matter, which is why the playing row gives none.
        if (row.visit) {
            EXPECT_EQ(bar.visit()->symbol(), row.visitIcon);
        }
    };
    check({"orbit", true, false, true, true, "figure.walk"});
    // Any pan away from the centre brings up the recentre button.
    view.panBy(0.5, 0);
    check({"orbit, moved", true, true, true, true, "figure.walk"});
    view.toggleVisit();
    // The house is still panned here, but recentring has no use during a visit, so the button
    // goes.
    check({"visiting", false, false, true, true, "xmark"});
    EXPECT_EQ(bar.visit()->accessibleName(), "Quitter la visite");
    EXPECT_EQ(bar.visit()->fill(), Theme::accent());
    view.toggleVisit();
    view.recentre();
    check({"orbit, recentred", true, false, true, true, "figure.walk"});
    view.isPlaying = true;
    // Writing the field does not update the overlays; this call does.
    view.stateChanged();
    check({"playing", false, false, false, false, ""});

    view.isPlaying = false;
    view.toggleInterior();
    view.stateChanged();
    EXPECT_EQ(bar.cutWalls()->symbol(), "house");
    EXPECT_EQ(bar.cutWalls()->accessibleName(), "Voir la maison entière");
    EXPECT_EQ(bar.cutWalls()->fill(), Theme::accent());
    view.toggleSunClock();
    // The open sun clock has a fill of its own, unlike the accent colour of the cutaway and visit
    // buttons.
    EXPECT_EQ(bar.sun()->fill(), ThemeColor(ThemeTriple{1, 0.7, 0.14}));
}

TEST_F(Navigation, TurningLeftThreeTimesFacesWest) {
    view.toggleVisit();
    // The button is found by its accessible name. If none matched, nothing would be clicked and
    // the heading would stay at 0, so the check below would fail.
    for (SquareButton* button : view.visitArrows()->findChildren<SquareButton*>())
        if (button->accessibleName() == "Tourner à gauche")
            for (int i = 0; i < 3; ++i) button->click();
    // A click turns by 30 degrees, against 6 for an arrow key. West is kept as -90, not wrapped to
    // 270.
    EXPECT_EQ(view.heading, -90);
}

TEST_F(Navigation, TheOrbitTargetSitsOnTheFloorInTheCutaway) {
    // The new storey becomes the current one, so the cutaway aims at its floor and not at the
    // ground.
    store.addLevel();
    const double half = view.framing().height / 2;
    EXPECT_NEAR(view.orbitEyeAndTarget(1).second.y(), half, 1e-5);
    view.toggleInterior();
    EXPECT_NEAR(view.orbitEyeAndTarget(1).second.y(), levelElevation(store.project(), 1), 1e-5);
    // A tall, narrow view moves the camera back in proportion.
    const auto distance = [&](double aspect) {
        const auto [from, target] = view.orbitEyeAndTarget(aspect);
        return from.distanceToPoint(target);
    };
    // Below an aspect of 1.15 the distance grows by 1.15 / aspect: 2.3 at 0.5 and 1.15 at 1.
    EXPECT_NEAR(distance(0.5) / distance(1), 2.3 / 1.15, 1e-4);
    // The aspect is taken as at least 0.2, so 0.1 gives 1.15 / 0.2 = 5.75, not 11.5. This keeps a
    // very narrow pane from sending the camera away without limit.
    EXPECT_NEAR(distance(0.1) / distance(1), 5.75 / 1.15, 1e-4);
    // From 1.15 upwards the width no longer matters and the distance stays the same.
    EXPECT_NEAR(distance(2) / distance(1.15), 1, 1e-5);
}

} // namespace
} // namespace tavrelo
