// The plan view as a user sees it, grabbed into build/screens at 1200 × 800: the sample house fitted with the
// four corner controls, the wall tool with a chain under way, and the demonstration project zoomed in.

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "plan/Editor2DView.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

// Each test gets its own store and view. The members are declared so that destruction, which runs
// in reverse order, takes the view before the store it refers to, and the store before its
// environment and folder.
class PlanViewGallery : public ::testing::Test {
protected:
    void SetUp() override {
        Uuid::seedThreadGenerator(7);
        env.folder = std::filesystem::path(folder.path().toStdString());
        store = std::make_unique<EditorStore>(env.environment(), EditorStore::makeSampleProject());
        view = std::make_unique<Editor2DView>(*store, [] {}, 0, [] {});
        view->resize(1200, 800);
        view->show();
    }
    // Rounded to whole pixels, as QTest takes them, with the placement in use at the time of the
    // call.
    QPoint at(Vec2 plan) const {
        const Vec2 screen = view->viewportInUse().toScreen(plan);
        return {int(std::lround(screen.x)), int(std::lround(screen.y))};
    }

    QTemporaryDir folder;
    TestEnvironment env;
    std::unique_ptr<EditorStore> store;
    std::unique_ptr<Editor2DView> view;
};

TEST_F(PlanViewGallery, SampleHouseFitted) {
    store->setSelection(Selection::wall(store->currentLevel().walls.front().id));
    EXPECT_FALSE(testing::writeGrab(*view, "plan-view-sample").isEmpty());
}

TEST_F(PlanViewGallery, WallChainUnderWay) {
    store->setTool(EditorTool::wall());
    for (const Vec2 corner : {Vec2{1, 1.5}, Vec2{4, 1.5}, Vec2{4, 4}}) {
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(corner));
    }
    // The chain's start has moved on to the last corner clicked, ready for the next wall.
    EXPECT_EQ(*store->chainStartPoint(), (Vec2{4, 4}));
    EXPECT_FALSE(testing::writeGrab(*view, "plan-view-wall-chain").isEmpty());
}

TEST_F(PlanViewGallery, DemonstrationZoomed) {
    store->loadDemoProject();
    store->setSelection(Selection::furniture(store->currentLevel().furniture.front().id));
    // The pinch is centred on the middle of the 1200 × 800 view.
    view->gestures().handlePinchChanged(1.6, {600, 400});
    view->gestures().handlePinchEnded();
    // The pinch went straight to the gestures, past the view; handing their placement back to the
    // view refreshes the scale bar and the plan centre before the grab.
    view->setUserViewport(view->gestures().userViewport());
    EXPECT_FALSE(testing::writeGrab(*view, "plan-view-demo-zoomed").isEmpty());
}

} // namespace
} // namespace tavrelo
