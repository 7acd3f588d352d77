// The renderer on screen: the sample house in a shown widget, drawn by the same code as off screen.

#include <QApplication>
#include <gtest/gtest.h>

#include "geometry/SampleHouse.hpp"
#include "scene/ProjectShots.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"
#include "view3d/Model3DView.hpp"
#include "view3d/OffscreenRenderer.hpp"
#include "view3d/SceneView.hpp"

namespace tavrelo {
namespace {

// The sample house on the view's stage, its camera framed for the aspect.
struct SampleStage {
    TestEnvironment env;
    EditorStore store{env.environment(), sampleHouse()};
    Model3DView model{store};
    RenderStage stage;

    explicit SampleStage(double aspect) {
        model.rebuildHouse(*stage.house());
        stage.applySun({}, true, ProjectShots::framing(store.project(), store.currentLevel()).size);
        stage.placeCamera(store.project(), 0, model.orbit, aspect);
    }
};

TEST(SceneView, OnScreenMatchesOffScreen) {
    SampleStage sample(640.0 / 360.0);
    RenderStage& stage = sample.stage;

    SceneView view;
    view.resize(640, 360);
    view.setScene(stage.root(), stage.camera(), stage.settings());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage onScreen = view.grabFramebuffer();
    ASSERT_TRUE(view.isRendering()) << view.failure().toStdString();
    testing::writeImage(onScreen, "3d-on-screen");

    OffscreenRenderer offscreen;
    ASSERT_TRUE(offscreen.isValid());
    const QImage offScreen =
        offscreen.render(*stage.root(), *stage.camera(), onScreen.size(), stage.settings()).convertToFormat(onScreen.format());
    ASSERT_EQ(onScreen.size(), offScreen.size());
    testing::writeImage(offScreen, "3d-on-screen-reference");
    // The same picture: the same code draws both; the two contexts' framebuffers differ by a few levels.
    double total = 0;
    int samples = 0;
    for (int y = 0; y < onScreen.height(); y += 4) {
        for (int x = 0; x < onScreen.width(); x += 4) {
            const QRgb a = onScreen.pixel(x, y), b = offScreen.pixel(x, y);
            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            samples += 3;
        }
    }
    EXPECT_LT(total / samples, 10.0);
    EXPECT_NE(onScreen.pixel(320, 180), onScreen.pixel(320, 2)); // the house, not only the background
}

// Moved into another window, the view gets a new context: the renderer starts again in it and draws the same
// picture, not with the programs and buffers of the context that went.
TEST(SceneView, DrawsTheSameAfterMovingToAnotherWindow) {
    SampleStage sample(320.0 / 180.0);
    RenderStage& stage = sample.stage;

    QWidget first, second;
    first.resize(320, 180);
    second.resize(320, 180);
    auto* view = new SceneView(&first);
    view->resize(320, 180);
    view->setScene(stage.root(), stage.camera(), stage.settings());
    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    const QImage before = view->grabFramebuffer();
    ASSERT_TRUE(view->isRendering()) << view->failure().toStdString();

    view->setParent(&second);
    view->show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    const QImage after = view->grabFramebuffer();
    ASSERT_TRUE(view->isRendering()) << view->failure().toStdString();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after, before);
}

} // namespace
} // namespace tavrelo
