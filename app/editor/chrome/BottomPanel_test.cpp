/*
 * Drives a real BottomPanel over a real store and checks which content it shows, where it sits and
 * which events it lets through. A test changes the store or the host's layout values, calls
 * settle() so that the panel's deferred rebuild runs, then finds widgets by object name and reads
 * them. The first fixture holds the panel alone in a plain widget, for content and geometry. The
 * second lays it over an Editor2DView and joins the two by coverChanged, for the corner controls
 * and for presses that pass through. Widgets found before a rebuild belong to the old content, so
 * they are looked up again after it.
 */
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "chrome/BottomPanel.hpp"
#include "chrome/FittedText.hpp"
#include "chrome/PanelFrame.hpp"
#include "chrome/ToolPanels.hpp"
#include "chrome/testing/ChromeFixture.hpp"
#include "plan/Editor2DView.hpp"
#include "plan/PlanCornerControls.hpp"
#include "ui/Formatters.hpp"
#include "ui/SquareButton.hpp"
#include "ui/Symbols.hpp"

namespace tavrelo::testing {
namespace {

// The order of the members matters: the panel keeps references to the store and the host and is
// owned by editor. Members are destroyed in reverse, so editor takes the panel with it while host
// and harness still live. In the same way yard comes before harness, which is built from its
// project.
struct BottomPanelTest : ::testing::Test {
    Yard yard;
    StoreHarness harness{yard.project()};
    EditorStore& store = *harness.store;
    TestHost host;
    QWidget editor;
    BottomPanel* panel = nullptr;

    // The row spans x 16 to 983 and y 70 to 709, both ends included, which is what the geometry
    // tests below measure against. Nothing is selected yet, so the panel starts hidden.
    BottomPanelTest() {
        editor.resize(1000, 800);
        panel = new BottomPanel(store, host, &editor);
        panel->setArea(QRect(16, 70, 968, 640));
        editor.show();
        settle();
    }
    // The host's values are plain fields, so writing them tells the panel nothing;
    // hostLayoutChanged() has to follow before the new values count.
    void relayout(double height, ViewMode mode, bool wide = true) {
        host.height = height;
        host.mode = mode;
        host.wide = wide;
        panel->hostLayoutChanged();
        settle();
    }
    // Gives an empty string when no hint shows, so a missing label fails as a wrong text instead
    // of a null dereference.
    QString hint() {
        auto* label = findControl<QLabel>("texte-indication", panel);
        return label ? label->text() : QString();
    }
};

// Each case sets up one state and names the row it must give. The stale and negative cases check
// that a selection which points at nothing counts as no content: room index 1 shows an inspector,
// while 2 and -1 show no panel.
TEST_F(BottomPanelTest, TheFirstRowThatAppliesWins) {
    const struct {
        const char* name;
        std::function<void(EditorStore&, const Yard&)> setup;
        std::optional<PanelRow> row; // none: no panel
        // Look and content are read only when a row is expected, so the cases without a panel
        // leave them empty.
        PanelFrame::Look look;
        const char* content;
    } cases[] = {
        {"select, nothing", [](EditorStore&, const Yard&) {}, std::nullopt, {}, nullptr},
        {"wall", [](EditorStore& s, const Yard& y) { s.setSelection(Selection::wall(y.rooms.outer)); },
         PanelRow::wall, PanelFrame::Look::inspectorCard, "inspecteur-mur"},
        {"opening", [](EditorStore& s, const Yard& y) { s.setSelection(Selection::opening(y.door)); },
         PanelRow::opening, PanelFrame::Look::inspectorCard, "inspecteur-ouverture"},
        {"furniture", [](EditorStore& s, const Yard& y) { s.setSelection(Selection::furniture(y.sofa)); },
         PanelRow::furniture, PanelFrame::Look::inspectorCard, "inspecteur-meuble"},
        {"person", [](EditorStore& s, const Yard& y) { s.setSelection(Selection::person(y.person)); },
         PanelRow::person, PanelFrame::Look::inspectorCard, "inspecteur-personnage"},
        {"mound", [](EditorStore& s, const Yard& y) { s.setSelection(Selection::mound(y.mound)); }, PanelRow::mound,
         PanelFrame::Look::inspectorCard, "inspecteur-butte"},
        {"zone", [](EditorStore& s, const Yard& y) { s.setSelection(Selection::zone(y.lawn)); }, PanelRow::zone,
         PanelFrame::Look::inspectorCard, "inspecteur-zone"},
        {"room", [](EditorStore& s, const Yard&) { s.setSelection(Selection::roomAt(1)); }, PanelRow::room,
         PanelFrame::Look::inspectorCard, "inspecteur-piece"},
        {"stale room index", [](EditorStore& s, const Yard&) { s.setSelection(Selection::roomAt(2)); }, std::nullopt,
         {}, nullptr},
        {"negative room index", [](EditorStore& s, const Yard&) { s.setSelection(Selection::roomAt(-1)); },
         std::nullopt, {}, nullptr},
        {"stale wall", [](EditorStore& s, const Yard&) { s.setSelection(Selection::wall(Uuid::random())); },
         std::nullopt, {}, nullptr},
        {"group editing over a selection",
         [](EditorStore& s, const Yard& y) {
             // The sofa stays selected while its group is edited, so both the furniture row and
             // the group row apply and the group row must win.
             s.setSelection(Selection::furniture(y.sofa));
             s.startGroupEditing();
         },
         PanelRow::groupEdit, PanelFrame::Look::toolPanel, "panneau-groupe"},
        {"measure", [](EditorStore& s, const Yard&) { s.setTool(EditorTool::measure()); }, PanelRow::measure,
         PanelFrame::Look::toolPanel, "panneau-mesure"},
        {"drawing tool", [](EditorStore& s, const Yard&) { s.setTool(EditorTool::room()); }, PanelRow::hint,
         PanelFrame::Look::toolPanel, "panneau-indication"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A store and a panel for each case, so that no tool or selection carries over from the
        // one before. The panel is declared after its store and so is destroyed first; its
        // destructor also takes it out of editor's children.
        StoreHarness fresh(yard.project());
        BottomPanel own(*fresh.store, host, &editor);
        own.setArea(QRect(16, 70, 968, 640));
        c.setup(*fresh.store, yard);
        settle();
        EXPECT_EQ(own.shownRow(), c.row);
        EXPECT_EQ(own.isVisible(), c.row.has_value());
        // A hidden panel has no card to look at, so the case ends here.
        if (!c.row) continue;
        ASSERT_NE(own.frame(), nullptr);
        EXPECT_EQ(own.frame()->look(), c.look);
        EXPECT_NE(findControl(c.content, &own), nullptr);
    }
}

TEST_F(BottomPanelTest, ExistsFrom560HighAndNotInThe3DMode) {
    // The selected wall gives the panel content in all the cases, which leaves height and mode
    // alone to decide. 559 and 560 stand on either side of the limit.
    store.setSelection(Selection::wall(yard.rooms.outer));
    const struct {
        double height;
        ViewMode mode;
        bool shown;
    } cases[] = {{559, ViewMode::plan, false}, {560, ViewMode::plan, true}, {800, ViewMode::split, true},
                 {800, ViewMode::model, false}, {560, ViewMode::model, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        relayout(c.height, c.mode);
        EXPECT_EQ(panel->isVisible(), c.shown);
    }
    // The height and the mode would both allow a panel here, so the last argument alone makes the
    // answer false.
    EXPECT_FALSE(bottomPanelExists(800, ViewMode::plan, false));
}

TEST_F(BottomPanelTest, AtMost620WideWhenWideCentredAtTheBottom) {
    store.setTool(EditorTool::wall());
    relayout(800, ViewMode::plan, true);
    const QRect area(16, 70, 968, 640);
    // The card is the panel without its padding: 640 - 2 * 10 = 620. The panel then starts at x 16
    // + (968 - 640) / 2 = 180 and ends at 819, so its centre is 499, the same as the row's.
    EXPECT_EQ(panel->frame()->width(), 620);
    EXPECT_EQ(panel->geometry().center().x(), area.center().x());
    EXPECT_EQ(panel->geometry().bottom(), area.bottom());
    relayout(800, ViewMode::plan, false);
    // 500 is below the wide limit of 620, and the card must still lose only its padding: 500 - 20
    // = 480.
    panel->setArea(QRect(16, 70, 500, 640));
    settle();
    EXPECT_EQ(panel->frame()->width(), 500 - 2 * BottomPanel::padding) << "a narrow window gives the whole width";
}

// setArea() is never called here, so the panel has no row to place itself in and must hold on to
// the width and bottom edge that the caller gave it.
TEST_F(BottomPanelTest, PlacedAtItsSizeHintItKeepsTheGivenWidthAndBottomEdge) {
    StoreHarness fresh(yard.project());
    BottomPanel own(*fresh.store, host, &editor);
    const QRect row(16, 70, 968, 640);
    // The way the window seats it: at its size hint, at most the row, centred on the row's bottom edge.
    const auto seat = [&] {
        // The hint is read afresh at each call, since it changes with the content and the layout.
        // QRect::bottom() is the last row of pixels inside, 709 here, so the top is 710 - height
        // and the panel's own bottom comes out at 709 again.
        const QSize hint = own.sizeHint();
        const int width = std::min(row.width(), hint.width());
        const int height = std::min(row.height(), std::max(0, hint.height()));
        own.setGeometry(row.x() + (row.width() - width) / 2, row.bottom() + 1 - height, width, height);
    };
    // Seated while it has nothing to show. The content comes afterwards, so the panel has to find
    // its height by itself and grow upwards from the bottom edge.
    seat();
    fresh.store->setSelection(Selection::wall(yard.rooms.outer));
    settle();
    ASSERT_TRUE(own.isVisible());
    EXPECT_EQ(own.width(), BottomPanel::maxWideWidth + 2 * BottomPanel::padding);
    EXPECT_EQ(own.geometry().bottom(), row.bottom());
    EXPECT_EQ(own.geometry().center().x(), row.center().x());
    const int wallHeight = own.height();
    EXPECT_GT(wallHeight, 100);
    // Seating it again must change nothing: the height the panel took by itself and the height of
    // its size hint have to agree, or the panel would jump at the window's next layout.
    seat();
    EXPECT_EQ(own.height(), wallHeight);

    fresh.store->setTool(EditorTool::room());
    settle();
    EXPECT_LT(own.height(), wallHeight) << "the hint is lower than the inspector";
    EXPECT_EQ(own.geometry().bottom(), row.bottom());

    host.wide = false;
    own.hostLayoutChanged();
    // There is no settle() before this, so the size hint must follow the new layout values at once
    // and reach the row's full 968.
    seat();
    EXPECT_EQ(own.width(), row.width()) << "narrow: the whole row";
    EXPECT_EQ(own.geometry().bottom(), row.bottom());
}

TEST_F(BottomPanelTest, TallContentScrollsWithoutIndicators) {
    host.permit = true; // the wall inspector with its switch is the tallest
    store.setSelection(Selection::wall(yard.rooms.outer));
    panel->setArea(QRect(0, 0, 300, 640)); // a narrow column wraps and stacks
    relayout(800, ViewMode::plan, false);
    // The limit of 210 is for the card; with the padding above and below, the panel may be 230
    // high.
    EXPECT_LE(panel->height(), BottomPanel::maxHeight + 2 * BottomPanel::padding);
    QScrollArea* scroll = panel->scrollArea();
    EXPECT_GT(scroll->widget()->height(), scroll->viewport()->height()) << "the content is taller than the panel";
    // This policy hides the bar but leaves its range in use, which is why the maximum checked
    // below can be above 0 with no bar to see.
    EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "it still scrolls";
}

TEST_F(BottomPanelTest, HintsOfTheDrawingTools) {
    const struct {
        EditorTool tool;
        const char* hint;
    } cases[] = {
        {EditorTool::opening(OpeningKind::window), "Touchez un mur pour y poser l'ouverture."},
        {EditorTool::zone(OutdoorKind::terrace), "Glissez du doigt d'un coin à l'autre pour tracer la zone."},
        {EditorTool::relief(true), "Touchez le terrain pour y poser une butte."},
        {EditorTool::relief(false), "Touchez le terrain pour y creuser un creux."},
        {EditorTool::wall(), "Touchez le plan pour poser le premier point."},
        {EditorTool::room(), "Glissez du doigt d'un coin à l'autre pour tracer une pièce rectangulaire."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        store.setTool(c.tool);
        settle();
        EXPECT_EQ(hint(), c.hint);
    }
    // The table left the room tool active, so the wall tool is chosen again. Its hint depends on
    // the chain as well as on the tool: one point placed turns the first text into the second.
    store.setTool(EditorTool::wall());
    store.wallToolClick({30, 30}, 0.1);
    settle();
    EXPECT_EQ(hint(), "Touchez pour poser le point suivant, deux fois pour terminer.");
    EXPECT_EQ(hintText(EditorTool::select(), false), QString());
    // Counted with the chain's first point already placed. No second point followed, so finishing
    // must take that lone point out of the level again, hence points - 1 below.
    const auto points = store.currentLevel().points.size();
    click(findControl("terminer", panel));
    EXPECT_EQ(store.tool(), EditorTool::select());
    EXPECT_FALSE(store.chainStartPoint().has_value()) << "leaving the wall tool ends the chain";
    EXPECT_EQ(store.currentLevel().points.size(), points - 1);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(BottomPanelTest, MeasurePanelStages) {
    store.setTool(EditorTool::measure());
    settle();
    auto* mode = findControl<QComboBox>("mode-mesure", panel);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->currentText(), "Distance");
    EXPECT_EQ(findControl<QLabel>("consigne-mesure", panel)->text(),
              "Glissez du doigt d'un point à un autre pour mesurer une distance.");
    // Emits the combo box's signal as a user's choice would. This does not move the box's own
    // index; only the panel's reaction to the index passed is under test.
    mode->activated(1);
    settle();
    EXPECT_TRUE(store.measuresArea());
    const std::vector<Vec2> corners{{0, 0}, {4, 0}, {4, 3}, {0, 3}};
    // Takes the first 0 to 4 corners of a 4 by 3 rectangle. The instruction stays the same
    // throughout, the clear button comes with the first point and the area with the third, the
    // fewest that enclose a surface.
    for (std::size_t count = 0; count <= corners.size(); ++count) {
        SCOPED_TRACE(count);
        store.setAreaPoints(std::vector<Vec2>(corners.begin(), corners.begin() + long(count)));
        settle();
        EXPECT_EQ(findControl<QLabel>("consigne-mesure", panel)->text(),
                  "Touchez les angles du contour, l'un après l'autre.");
        EXPECT_EQ(findControl("effacer-contour", panel) != nullptr, count >= 1);
        auto* area = findControl<FittedLabel>("surface-mesuree", panel);
        EXPECT_EQ(area != nullptr, count >= 3);
        // Three corners make a right triangle: 4 * 3 / 2 = 6.
        if (count == 3) {
            EXPECT_EQ(area->text(), formatSquareMeters(6));
        }
        // The whole rectangle: 4 * 3 = 12. The text is written out here, so the decimal comma and
        // the single decimal are checked without the formatter.
        if (count == 4) {
            EXPECT_EQ(area->text(), "12,0 m²");
        }
    }
    EXPECT_EQ(findControl("effacer-contour", panel)->accessibleName(), "Effacer le contour");
    click(findControl("effacer-contour", panel));
    EXPECT_TRUE(store.areaPoints().empty());
    EXPECT_TRUE(store.measuresArea()) << "clearing the contour keeps measuring an area";

    store.setAreaPoints(corners);
    settle();
    // The panel has been rebuilt since the box was first found, so the earlier pointer must not be
    // used.
    mode = findControl<QComboBox>("mode-mesure", panel);
    mode->activated(0);
    settle();
    EXPECT_FALSE(store.measuresArea());
    EXPECT_TRUE(store.areaPoints().empty()) << "switching to Distance clears the contour";
    EXPECT_EQ(findControl("effacer-contour", panel), nullptr);
    click(findControl("terminer", panel));
    EXPECT_EQ(store.tool(), EditorTool::select());
}

// Finishing removes the reason for the group row but not the selection, so the panel falls back to
// the next row that applies, the sofa's inspector.
TEST_F(BottomPanelTest, GroupEditPanelFinishesTheGroup) {
    store.setSelection(Selection::furniture(yard.sofa));
    store.startGroupEditing();
    settle();
    EXPECT_EQ(panel->shownRow(), PanelRow::groupEdit);
    click(findControl("terminer-groupe", panel));
    EXPECT_FALSE(store.groupEditing().has_value());
    EXPECT_FALSE(store.selectedFurniture()->group.has_value()) << "a group left with one piece is dissolved";
    EXPECT_EQ(panel->shownRow(), PanelRow::furniture);
}

TEST_F(BottomPanelTest, TheCoverIsTheCardAndGoesWhenThePanelHides) {
    // Made before the tool is chosen, so that it records the signal sent when the panel appears.
    QSignalSpy covers(panel, &BottomPanel::coverChanged);
    store.setTool(EditorTool::wall());
    settle();
    ASSERT_TRUE(panel->isVisible());
    // Worked out from the card's own place in editor, the panel's parent, so that cover() is
    // checked against what is laid out and not against itself.
    const QRect card(panel->frame()->mapTo(&editor, QPoint(0, 0)), panel->frame()->size());
    EXPECT_EQ(panel->cover(), card);
    ASSERT_FALSE(covers.isEmpty());
    EXPECT_EQ(covers.last().at(0).toRect(), card);
    store.setTool(EditorTool::select());
    settle();
    EXPECT_EQ(panel->cover(), QRect());
    // Hiding has to be signalled too, with an empty rectangle: a view that only heard of the card
    // appearing would go on keeping its controls clear of nothing.
    EXPECT_EQ(covers.last().at(0).toRect(), QRect());
}

// The plan under the panel as a side-by-side window lays them out: the panel centred on the whole row covers
// the plan's bottom corners.
struct PanelOverThePlan : ::testing::Test {
    // Declared before harness, which is built from its level.
    TwoRooms rooms;
    StoreHarness harness{rooms.sketch.level};
    EditorStore& store = *harness.store;
    TestHost host;
    QWidget window;
    Editor2DView* plan;
    BottomPanel* panel;

    PanelOverThePlan() {
        window.resize(800, 600);
        const QRect row(16, 72, 768, 430);
        plan = new Editor2DView(
            store, [] {}, 150, [] {}, &window);
        // The plan is (768 - 14) / 2 = 377 wide, so it covers x 16 to 392. The panel, 640 wide and
        // centred on the row, starts at 16 + 64 = 80 and its card at 90, so the card lies over
        // much of the plan's bottom edge.
        plan->setGeometry(row.x(), row.y(), (row.width() - 14) / 2, row.height());
        // Made after the plan because Qt stacks a newer sibling on top; made first, the panel
        // would lie under the plan.
        panel = new BottomPanel(store, host, &window);
        // Connected before the panel gets its area, so that the plan misses no report. Both
        // widgets are children of window, so the rectangle is in coordinates that place the plan
        // as well.
        QObject::connect(panel, &BottomPanel::coverChanged, plan, &Editor2DView::setCover);
        panel->setArea(row);
        window.show();
        window.activateWindow();
        // QApplication::focusWidget() gives null while no window of the application is active, so
        // the focus check further down needs this wait. ASSERT macros return from the function and
        // cannot be used in a constructor, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        settle();
    }
    QRect inWindow(const QWidget& widget) const {
        return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
    }
};

TEST_F(PanelOverThePlan, TheCornerControlsStayClearOfTheCardWhateverItShows) {
    const std::function<void()> shows[] = {
        [&] { store.setTool(EditorTool::wall()); },
        [&] { store.setSelection(Selection::wall(rooms.outer)); },
        [&] { store.setTool(EditorTool::measure()); },
    };
    for (const auto& show : shows) {
        // Drops the tool of the case before, so that it cannot supply the content in place of what
        // show() sets.
        store.setTool(EditorTool::select());
        show();
        settle();
        ASSERT_TRUE(panel->isVisible());
        EXPECT_FALSE(inWindow(plan->recentreButton()).intersects(panel->cover()));
        EXPECT_FALSE(inWindow(plan->scaleBar()).intersects(panel->cover()));
        // Getting clear of the card must not push the button out of the plan, where it would be
        // cut off.
        EXPECT_TRUE(QRect(QPoint(0, 0), plan->size()).contains(plan->recentreButton().geometry()));
    }
    store.setTool(EditorTool::select());
    store.setSelection(std::nullopt);
    settle();
    // The bottom of a QRect is its last row of pixels, and the plan's own last row is height() -
    // 1, so the inset is counted from there.
    EXPECT_EQ(plan->recentreButton().geometry().bottom(), plan->height() - 1 - Editor2DView::cornerInset)
        << "back in its corner once the panel goes";
}

TEST_F(PanelOverThePlan, APressOffTheCardsControlsReachesThePlanAndEscapeStillEndsTheWallTool) {
    store.setTool(EditorTool::wall());
    settle();
    QWidget* text = findControl("texte-indication", panel);
    ASSERT_TRUE(text);
    // Near the left end of the text, the side that lies over the plan; further right the card
    // reaches past the plan's edge. The assertion below guards this choice against a change of
    // layout.
    const QPoint onText(20, text->height() / 2);
    ASSERT_TRUE(inWindow(*plan).contains(text->mapTo(&window, onText))) << "the text lies over the plan";
    const auto points = store.currentLevel().points.size();
    QTest::mouseClick(text, Qt::LeftButton, {}, onText);
    settle();
    EXPECT_TRUE(store.chainStartPoint().has_value()) << "the click placed the chain's first point";
    EXPECT_EQ(store.currentLevel().points.size(), points + 1);
    EXPECT_EQ(QApplication::focusWidget(), plan) << "the card took no focus";
    text = findControl("texte-indication", panel); // the hint changed: the card was made again
    ASSERT_TRUE(text);
    // Sent to the label and not to the plan, which has the focus: Escape must end the tool from
    // the card as well.
    QTest::keyClick(text, Qt::Key_Escape);
    EXPECT_TRUE(store.tool().is(EditorTool::Kind::select));
    EXPECT_FALSE(store.chainStartPoint().has_value());

    // A drag that starts on a card's text moves what lies under it: here it pans the plan.
    store.setSelection(Selection::wall(rooms.outer));
    settle();
    QWidget* header = panel->frame();
    const QPoint from(8, 8); // in the card's padding, over the plan
    ASSERT_TRUE(inWindow(*plan).contains(header->mapTo(&window, from)));
    // The offset is compared with the full 30 pixels from press to release, within half a pixel,
    // so the first move has to count too. The moves must reach the widget that took the press, or
    // the pan would stop short.
    const Vec2 before = plan->viewportInUse().offset;
    QTest::mousePress(header, Qt::LeftButton, {}, from);
    QTest::mouseMove(header, from + QPoint(15, 0));
    QTest::mouseMove(header, from + QPoint(30, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, from + QPoint(30, 0));
    EXPECT_NEAR(plan->viewportInUse().offset.x - before.x, 30, 0.5);
    EXPECT_EQ(store.selection(), Selection::wall(rooms.outer)) << "a pan keeps the selection";

    // The card's own controls keep their presses.
    click(findControl("supprimer", panel));
    EXPECT_FALSE(store.selection().has_value()) << "the delete button deleted the wall";
}

TEST_F(BottomPanelTest, OneRefreshPerTurnOfTheEventLoop) {
    // Uses up any rebuild still waiting from the setup, which would otherwise be counted with the
    // changes below.
    settle();
    const int before = panel->refreshCount();
    // Four changes in one turn must give one rebuild. Rebuilding at each change would do needless
    // work and replace the card's widgets several times over.
    store.setTool(EditorTool::measure());
    store.setMeasuresArea(true);
    store.setAreaPoints({{0, 0}});
    store.setAreaPoints({{0, 0}, {1, 0}});
    settle();
    EXPECT_EQ(panel->refreshCount(), before + 1);
}

TEST_F(BottomPanelTest, LooksAsAUserSeesIt) {
    // Fixes the appearance, so that the images do not depend on the system's light or dark
    // setting.
    Theme::overrideAppearance(Appearance::light);
    host.permit = true;
    QPalette palette;
    palette.setColor(QPalette::Window, Theme::canvas().resolved());
    editor.setPalette(palette);
    editor.setAutoFillBackground(true);
    const struct {
        const char* name;
        std::function<void()> setup;
    } shots[] = {
        {"wall", [&] { store.setSelection(Selection::wall(yard.rooms.shared)); }},
        {"opening", [&] { store.setSelection(Selection::opening(yard.door)); }},
        {"furniture", [&] { store.setSelection(Selection::furniture(yard.sofa)); }},
        {"person", [&] { store.setSelection(Selection::person(yard.person)); }},
        {"mound", [&] { store.setSelection(Selection::mound(yard.mound)); }},
        {"zone", [&] { store.setSelection(Selection::zone(yard.lawn)); }},
        {"room", [&] {
             // Copied before the room is selected, so that the store already holds a style when
             // the inspector is made.
             store.copyRoomStyle(0);
             store.setSelection(Selection::roomAt(0));
         }},
        {"hint", [&] { store.setTool(EditorTool::opening(OpeningKind::window)); }},
        {"measure", [&] {
             store.setTool(EditorTool::measure());
             store.setMeasuresArea(true);
             store.setAreaPoints({{0, 0}, {4, 0}, {4, 3}});
         }},
        {"group", [&] {
             store.setSelection(Selection::furniture(yard.sofa));
             store.startGroupEditing();
         }},
    };
    for (const auto& shot : shots) {
        // Leaves the tool of the shot before, which would otherwise still decide the content when
        // the next one only selects something.
        store.setTool(EditorTool::select());
        shot.setup();
        settle();
        ASSERT_TRUE(panel->isVisible()) << shot.name;
        // Grabs editor and not the panel, so that 8 pixels of the canvas round the panel are in
        // the image. The panel's geometry is in editor's coordinates and needs no mapping.
        writeImage(editor.grab(panel->geometry().adjusted(-8, -8, 8, 8)).toImage(),
                   QString("chrome-panel-") + shot.name);
    }
    // Read after all the shots, so that it covers the symbols of every panel drawn above. The
    // message calls front() only when the check fails, and then the list has at least one entry.
    const auto unmapped = unmappedSymbolRequests();
    EXPECT_TRUE(unmapped.empty()) << "a symbol the chrome draws is not in the table: " << unmapped.front();
}

} // namespace
} // namespace tavrelo::testing
