// The chrome as a user sees it, on a real screen: the editor window in split mode on the demonstration project
// (top bar, the plan and the 3D view side by side, the bottom panel over them, the tool strip), with each
// inspector open, the hint, measure and group panels, and the narrow window with its two-row top bar.

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "chrome/BottomPanel.hpp"
#include "chrome/ChromeHost.hpp"
#include "chrome/ToolPalette.hpp"
#include "chrome/TopBar.hpp"
#include "chrome/WallLengthPrompt.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/SampleHouse.hpp"
#include "plan/Editor2DView.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/Theme.hpp"
#include "view3d/Model3DView.hpp"

namespace tavrelo {
namespace {

// The root view's layout rules in miniature: wide from 600, the panel from 560 high, split shown as plan when
// narrow.
class EditorWindow final : public QWidget, public ChromeHost {
public:
    // The order of creation is also the stacking order, since Qt puts a later sibling above an
    // earlier one. The panel is therefore made after the plan and the 3D view that it covers. All
    // five widgets are children of the window, which destroys them.
    explicit EditorWindow(EditorStore& store) : store_(store) {
        top_ = new TopBar(store, *this, this);
        plan_ = new Editor2DView(store, [this] { showWallLengthPrompt(store_, *this); }, 150, [] {}, this);
        model_ = new Model3DView(store, this);
        panel_ = new BottomPanel(store, *this, this);
        strip_ = new ToolStrip(store, *this, this);
        QPalette palette;
        // The colour is resolved once, here, so the appearance has to be chosen before the window
        // is built.
        palette.setColor(QPalette::Window, Theme::background().resolved());
        setPalette(palette);
        setAutoFillBackground(true);
        // A change of mode does not resize the window, so resizeEvent alone would leave the old
        // arrangement in place.
        QObject::connect(&store, &EditorStore::modeChanged, this, [this] { relayout(); });
    }

    bool isWide() const override { return width() >= 600; }
    // At 560 wide, split becomes plan while model stays model. The store keeps its own mode, so
    // widening the window brings split back.
    ViewMode shownMode() const override {
        return !isWide() && store_.mode() == ViewMode::split ? ViewMode::plan : store_.mode();
    }
    double areaHeight() const override { return height(); }
    bool permitFeatures() const override { return true; }
    // The captures need no sheet, prompt or alert, so these setters drop what the chrome sends.
    void setSheet(std::optional<EditorSheet>) override {}
    void setPromptText(const QString&) override {}
    void setPrompt(std::optional<Prompt>) override {}
    void setNoRoomForCopy(bool) override {}

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }

private:
    // Runs after each resize and each change of mode, and derives everything from the current size
    // and shownMode(). The bar and the panel are told of the new layout after they have received
    // their geometry or area.
    void relayout() {
        const ViewMode mode = shownMode();
        // The 3D mode has no tool strip, and the views take over its 76 pixels.
        const int stripHeight = mode == ViewMode::model ? 0 : 76;
        const int barHeight = TopBar::heightFor(isWide());
        top_->setGeometry(16, 8, width() - 32, barHeight);
        top_->hostLayoutChanged();
        // The row keeps 12 pixels below the bar and 10 above the strip. At 1300 by 900 with the
        // strip shown, it is 1268 wide and 794 minus the bar's height high.
        const QRect row(16, 8 + barHeight + 12, width() - 32, height() - 8 - barHeight - 12 - 10 - stripHeight);
        const bool both = mode == ViewMode::split;
        // With a row of 1268, each half is 627: the plan covers 16 to 643 and the 3D view starts
        // at 657, leaving the gap of 14. An odd remainder widens the gap by one pixel.
        const int half = both ? (row.width() - 14) / 2 : row.width();
        plan_->setVisible(mode != ViewMode::model);
        model_->setVisible(mode != ViewMode::plan);
        plan_->setGeometry(row.x(), row.y(), half, row.height());
        // QRect::right() is x + width - 1, hence the + 1 that brings the view flush with the row's
        // right edge.
        model_->setGeometry(both ? row.right() + 1 - half : row.x(), row.y(), half, row.height());
        strip_->setVisible(stripHeight > 0);
        strip_->setGeometry(0, height() - stripHeight, width(), stripHeight);
        panel_->setArea(row);
        panel_->hostLayoutChanged();
    }

    EditorStore& store_;
    TopBar* top_;
    Editor2DView* plan_;
    Model3DView* model_;
    BottomPanel* panel_;
    ToolStrip* strip_;
};

// Widgets waiting on deleteLater are destroyed before the last pass of events, so a replaced one
// does not linger into the next step.
void settle(int milliseconds = 150) {
    QTest::qWait(milliseconds);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TEST(EditorWindow, EachPanelOnTheDemonstrationProject) {
    Theme::overrideAppearance(Appearance::light);
    TestEnvironment env;
    EditorStore store(env.environment(), sampleHouse());
    store.loadDemoProject();
    store.setMode(ViewMode::split);
    EditorWindow window(store);
    window.resize(1300, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settle(400);

    const Project& project = store.project();
    const Level& level = store.currentLevel();
    // The wall shot has no check of its own in the loop, so an empty list has to stop the test
    // here.
    ASSERT_FALSE(level.walls.empty());
    const struct {
        const char* name;
        // Each setup is run later, from the loop. Its front() or back() is thus reached after the
        // check for an empty list.
        std::function<void()> setup;
    } shots[] = {
        {"wall", [&] { store.setSelection(Selection::wall(level.walls.front().id)); }},
        {"opening", [&] { store.setSelection(Selection::opening(level.openings.front().id)); }},
        {"furniture", [&] { store.setSelection(Selection::furniture(level.furniture.front().id)); }},
        {"person", [&] { store.setSelection(Selection::person(level.people.front().id)); }},
        {"mound", [&] { store.setSelection(Selection::mound(project.relief.front().id)); }},
        {"zone", [&] { store.setSelection(Selection::zone(project.zones.back().id)); }},
        {"room", [&] { store.setSelection(Selection::roomAt(0)); }},
        {"hint", [&] { store.setTool(EditorTool::wall()); }},
        {"measure", [&] {
             // The three points form a right triangle with sides 4 and 3, so the measured area is
             // 6.
             store.setTool(EditorTool::measure());
             store.setMeasuresArea(true);
             store.setAreaPoints({{0, 0}, {4, 0}, {4, 3}});
         }},
        {"group", [&] {
             store.setSelection(Selection::furniture(level.furniture.front().id));
             store.startGroupEditing();
         }},
    };
    bool missing = false;
    for (const auto& shot : shots) {
        // Drops the tool left by the previous shot, such as the wall or measure tool, before the
        // next panel is opened.
        store.setTool(EditorTool::select());
        if ((std::string(shot.name) == "opening" && level.openings.empty()) ||
            (std::string(shot.name) == "furniture" && level.furniture.empty()) ||
            (std::string(shot.name) == "person" && level.people.empty()) ||
            (std::string(shot.name) == "mound" && project.relief.empty()) ||
            (std::string(shot.name) == "zone" && project.zones.empty()) ||
            (std::string(shot.name) == "room" && rooms(level).empty())) {
            // This failure does not end the test, so the remaining panels are still captured.
            ADD_FAILURE() << "the demonstration project has no " << shot.name;
            missing = true;
            continue;
        }
        shot.setup();
        settle();
        auto* panel = window.findChild<BottomPanel*>();
        EXPECT_TRUE(panel->isVisible()) << shot.name;
        testing::writeImage(window.grab().toImage(), QString("chrome-window-") + shot.name);
    }
    EXPECT_FALSE(missing);

    // The last shot leaves group editing on. It is finished first so that the room can be selected
    // for the narrow capture.
    store.finishGroupEditing();
    store.setSelection(Selection::roomAt(0));
    // 560 is below the limit of 600, so split is shown as plan and the 3D view is hidden.
    window.resize(560, 900);
    settle(300);
    testing::writeImage(window.grab().toImage(), "chrome-window-narrow");
}

} // namespace
} // namespace tavrelo
