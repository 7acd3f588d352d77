// The 3D view shown under Xvfb, driven by mouse and key events: a drag turns the picture, the arrow keys move
// it, a tap on the sun disc opens the sun clock; and screenshots of the view in its states, for a look.

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/SampleHouse.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"
#include "view3d/CinemaPanel.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/SceneView.hpp"
#include "view3d/SunModel.hpp"

namespace tavrelo {
namespace {

// Members are built in declaration order, and the view takes a reference to the store, which is
// built from the environment: the order env, store, view must stay, and it also makes the view go
// first on teardown.
struct LiveView : ::testing::Test {
    TestEnvironment env;
    EditorStore store{env.environment(), sampleHouse()};
    Model3DView view{store, 1.0};

    // The fixed size matters to the pixel positions in the tests: (500, 320) is the middle of a
    // 1000 × 640 window.
    LiveView() {
        view.resize(1000, 640);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        settle();
    }
    // Events queued by Qt run first, so that updateScene() then works on the state they leave
    // behind.
    void settle() {
        QCoreApplication::processEvents();
        view.updateScene();
    }
    QImage picture() {
        settle();
        return view.sceneView()->grabFramebuffer();
    }
    // `buttons` is the state after the event, so a release passes none while a press and a move
    // pass the left button. sendEvent delivers at once: the view has reacted when this returns.
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view.sceneView()->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(view.sceneView(), &event);
    }
    // Moves in four equal steps: from x 500 to 650 they land on 537.5, 575, 612.5 and 650.
    void drag(QPointF from, QPointF to) {
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step) mouse(QEvent::MouseMove, from + (to - from) * step / 4.0, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    void tap(QPointF at) {
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
};

// Mean absolute difference per colour channel, on a scale of 0 to 255, sampled at every fifth
// pixel both ways over the area the two images share. Without a single sample, as with a null
// image, it is 0 rather than a division by zero.
double difference(const QImage& a, const QImage& b) {
    double total = 0;
    int samples = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); y += 5) {
        for (int x = 0; x < std::min(a.width(), b.width()); x += 5) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            samples += 3;
        }
    }
    return samples ? total / samples : 0;
}

TEST_F(LiveView, ADragTurnsThePictureAndTheKeysMoveIt) {
    ASSERT_TRUE(view.sceneView()->isRendering()) << view.sceneView()->failure().toStdString();
    const QImage before = picture();
    drag({500, 320}, {650, 320});
    // Yaw starts at 36 and loses 0.4 degrees a pixel: 150 pixels to the right give -24. The total
    // counts, not the number of moves.
    EXPECT_DOUBLE_EQ(view.orbit.yaw, 36 - 0.4 * 150);
    EXPECT_TRUE(view.hasKeyboard);
    const QImage turned = picture();
    EXPECT_GT(difference(before, turned), 2);

    // The plain key lowers the pitch by 4, from 38 to 34; with Alt the key changes the zoom alone,
    // so the pitch is still 34 afterwards.
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(view.orbit.pitch, 34);
    EXPECT_DOUBLE_EQ(view.orbit.zoom, 1.08);
    EXPECT_GT(difference(turned, picture()), 1);
}

TEST_F(LiveView, ATapOnTheSunDiscOpensTheSunClock) {
    // Turn the orbit until the disc stands well inside the picture.
    store.editOptions([](DisplayOptions& o) { o.sunHour = 18; });
    std::optional<QPointF> disc;
    // Tries orbits until one projects the sun into the inner rectangle, x 60 to 940 and y 60 to
    // 580. Once found, the three loops end before the orbit is assigned again, so the view keeps
    // the very orbit that `disc` was computed for.
    for (double pitch : {4.0, 10.0, 20.0, 30.0}) {
        for (double zoom : {0.25, 0.5, 1.0}) {
            for (double yaw = 0; yaw < 360 && !disc; yaw += 10) {
                view.orbit = {yaw, pitch, zoom, {}, false, 40};
                const std::optional<QPointF> at = view.screenPoint(sunPoint(6, 18, view.sunDistance()));
                if (at && QRectF(60, 60, 880, 520).contains(*at)) disc = at;
            }
            if (disc) break;
        }
        if (disc) break;
    }
    ASSERT_TRUE(disc);
    // The scene must catch up with the orbit set directly above before the tap is aimed at it.
    settle();
    tap(*disc);
    EXPECT_TRUE(view.showsSun);
    settle();
    EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("soleil-heure"))->isHidden());
    testing::writeGrab(view, "3d-view-sun-tapped");
}

TEST_F(LiveView, Screens) {
    testing::writeGrab(view, "3d-view-orbit");
    view.toggleVisit();
    settle();
    testing::writeGrab(view, "3d-view-visit");
    // Leaves the visit again, so the sun clock pictures are taken from the orbit.
    view.toggleVisit();
    store.editOptions([](DisplayOptions& o) {
        o.sunHour = 22;
        o.sunMonth = 6;
    });
    view.toggleSunClock();
    settle();
    testing::writeGrab(view, "3d-view-night-sun-clock");
    store.editOptions([](DisplayOptions& o) { o.sunHour = 17.5; });
    settle();
    testing::writeGrab(view, "3d-view-sun-clock");
    view.toggleSunClock();
    view.toggleCinema();
    view.cinemaPanel()->addPreset(CinemaPanel::Preset::tour);
    settle();
    testing::writeGrab(view, "3d-view-cinema");
}

} // namespace
} // namespace tavrelo
