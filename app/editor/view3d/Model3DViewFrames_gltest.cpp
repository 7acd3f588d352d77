// When the 3D view shown under Xvfb asks for frames and draws them, on the manual clock: at rest none, one
// per store change, one per step of a drag, a clip or the build animation until its end, nothing while the
// pane is hidden or the window minimised; and the sun disc stands where the clock says, whether frames were
// drawn meanwhile or not.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "geometry/SampleHouse.hpp"
#include "scene/TestProjects.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/SceneView.hpp"

namespace tavrelo {
namespace {

Clip tour(double seconds) {
    return Clip::init(
        Uuid::random(), "tour",
        {CameraKey::init(20, 4, 3, 6, 4, 0, seconds), CameraKey::init(6, 20, 3, 6, 4, 0, seconds)});
}

struct ViewFrames : ::testing::Test {
    TestEnvironment env;
    EditorStore store{env.environment(), sampleHouse()};
    Model3DView view{store, 1.0};

    ViewFrames() {
        store.editOptions([](DisplayOptions& o) { o.realisticRender = false; });
        view.resize(400, 300);
        view.show();
        view.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
        settle();
    }
    // The update step of this turn, then the frame it asked for, drawn.
    void settle() {
        QCoreApplication::processEvents();
        if (view.frameScheduler().framePending()) QCoreApplication::processEvents();
    }
    // Time runs on in steps; the frames asked for meanwhile.
    int run(double seconds, double step = 0.005) {
        const int before = requests();
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
            env.clock.advance(step);
            settle();
        }
        return requests() - before;
    }
    int requests() const { return view.frameScheduler().requests(); }
    int drawn() const { return view.sceneView()->frameCount(); }
    // Half a minute with no frame asked for and none drawn.
    void expectRest(const char* when) {
        const int before = drawn();
        EXPECT_EQ(run(30, 0.25), 0) << when;
        EXPECT_EQ(drawn(), before) << when;
    }
    // Night: the sun disc is down, and the sample house has nobody in it, so nothing moves on its own.
    void night() {
        store.editOptions([](DisplayOptions& o) { o.sunHour = 23; });
        run(11, 0.25);
        ASSERT_FALSE(view.director.sun->enabled);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view.sceneView()->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(view.sceneView(), &event);
    }
    void selectWall(std::size_t index) {
        store.setSelection(Selection::wall(store.project().levels[0].walls[index].id));
    }
};

TEST_F(ViewFrames, AtRestNothingIsDrawnAndAStoreChangeDrawsOneFrame) {
    // By day the sun disc spins for 10 s after the last change, at most 15 times a second, then rests.
    ASSERT_TRUE(view.director.sun->enabled);
    selectWall(0);
    const int drawnBefore = drawn();
    const int ambient = run(10.5);
    EXPECT_GT(ambient, 100);
    EXPECT_LE(ambient, 160);
    EXPECT_EQ(drawn() - drawnBefore, ambient); // the selection's frame, then the disc's: each drawn once
    expectRest("after the disc's 10 s");
    night();
    expectRest("at night");
    const int before = drawn();
    selectWall(1);
    settle();
    EXPECT_EQ(drawn(), before + 1);
    expectRest("after a selection at night");
}

TEST_F(ViewFrames, ADragDrawsAFramePerStepWhileItLasts) {
    night();
    const int before = drawn();
    mouse(QEvent::MouseButtonPress, {100, 150}, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step) {
        mouse(QEvent::MouseMove, {100.0 + 10 * step, 150}, Qt::LeftButton);
        settle();
        EXPECT_EQ(drawn(), before + step);
    }
    mouse(QEvent::MouseButtonRelease, {200, 150}, Qt::NoButton);
    expectRest("after the drag");
}

TEST_F(ViewFrames, AClipAndTheBuildAnimationDrawUntilTheirEnd) {
    night();
    store.addClip(tour(2));
    run(1, 0.25);
    view.playClip();
    EXPECT_GT(run(1.99), 80); // two seconds of travel
    EXPECT_TRUE(view.isPlaying);
    run(0.1);
    EXPECT_FALSE(view.isPlaying);
    expectRest("after the clip");

    store.setBuildAnimation(Uuid::random());
    store.setBuildAnimationDate(env.clock.now());
    store.setProject(testing::twoStoreyHouse());
    settle();
    ASSERT_TRUE(view.director.buildEnd());
    const double length = view.director.buildEnd()->seconds - env.clock.now().seconds;
    EXPECT_GT(run(length - 0.05), 80);
    EXPECT_FALSE(view.director.pieces.empty());
    run(0.1);
    EXPECT_TRUE(view.director.pieces.empty());
    expectRest("after the build animation");
}

TEST_F(ViewFrames, AHiddenPaneOrAMinimisedWindowAsksForNothing) {
    store.addClip(tour(5));
    const auto nothingWhile = [&](const char* state) {
        const int before = drawn();
        selectWall(0);
        mouse(QEvent::MouseButtonPress, {100, 150}, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, {100, 150}, Qt::NoButton);
        view.playClip();
        EXPECT_EQ(run(3), 0) << state;
        EXPECT_EQ(drawn(), before) << state;
        view.stopClip();
    };
    // Shown again, the picture as it is now is drawn.
    const auto drawsWhenShown = [&](const char* state) {
        const int before = requests();
        view.showNormal();
        settle();
        EXPECT_EQ(requests(), before + 1) << state;
        EXPECT_FALSE(view.frameScheduler().framePending()) << state;
    };
    view.hide();
    nothingWhile("hidden");
    drawsWhenShown("hidden");
    view.showMinimized();
    QCoreApplication::processEvents();
    nothingWhile("minimised");
    drawsWhenShown("minimised");
}

TEST_F(ViewFrames, TheSunDiscStandsWhereTheClockSaysWhetherFramesWereDrawnOrNot) {
    Model3DView undrawn(store, 1.0); // made at the same moment, never shown
    store.editOptions([](DisplayOptions& o) { o.sunHour = 15; });
    EXPECT_GT(run(3.7), 40);
    undrawn.updateScene();
    view.advanceFrame();
    undrawn.advanceFrame();
    EXPECT_EQ(view.director.sun->orientation, undrawn.director.sun->orientation);
    EXPECT_EQ(view.director.sun->scale, undrawn.director.sun->scale);
    EXPECT_EQ(undrawn.sceneView()->frameCount(), 0);
}

} // namespace
} // namespace tavrelo
