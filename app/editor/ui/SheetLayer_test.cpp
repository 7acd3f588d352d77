/*
 * Drives SheetHost and SheetChrome with real windows and synthetic input, to establish who
 * receives a press or key while a sheet is open, when the sheet closes and where it is placed.
 * Most tests follow one path: show a sheet over an EditorWindow, run nextTurns so that its window
 * becomes known, send input, run nextTurns again so that the deferred closing and deletion happen,
 * then read the host's state and the surface's counters. The order matters, since input sent
 * before the first turns is not intercepted. The fixture then checks that no outside-click monitor
 * outlives the test.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "geometry/testing/PlanSketch.hpp"
#include "store/EditorStore.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/OutsideClickDismiss.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/SheetHost.hpp"

namespace tavrelo {
namespace {

// A surface that counts every press and key it receives, standing for the plan under a sheet.
class CountingSurface : public QWidget {
public:
    using QWidget::QWidget;
    int presses = 0;
    int keys = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    // Counted with the presses, so a double click that gets past the sheet cannot go unnoticed.
    void mouseDoubleClickEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// A real top-level window with a counting surface filling it, as large as the test screen.
struct EditorWindow {
    QWidget window;
    // Owned by the window through Qt parenting, so nothing deletes it here.
    CountingSurface* surface;
    EditorWindow() {
        window.resize(800, 800);
        surface = new CountingSurface(&window);
        surface->resize(800, 800);
        window.show();
    }
};

// A few turns of the event loop, closed sheets deleted included.
void nextTurns() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        // processEvents does not deliver deferred deletions when called outside a running event
        // loop, so they are sent explicitly. Repeating the pair lets work queued in one turn, such
        // as a close that then calls deleteLater, complete in the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The label has no parent: the caller must pass it on to a sheet or a chrome, which takes
// ownership.
QWidget* screen(const QString& text) { return new QLabel(text); }

class SheetLayer : public ::testing::Test {
protected:
    // Runs once the test's own hosts and windows are destroyed. The turns deliver any deletion
    // still queued, so the count that follows covers only monitors that really stayed behind.
    void TearDown() override {
        nextTurns();
        EXPECT_EQ(OutsideClickDismiss::installedMonitorCount(), 0);
    }
};

TEST_F(SheetLayer, LeftAndRightPressesInTheParentCloseTheSheetAndReachNothing) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        EditorWindow editor;
        // Declared after the window because the host is a QObject child of it. Destroyed first, it
        // detaches itself; in the opposite order the window would try to delete an object that
        // lives on the stack.
        SheetHost host(&editor.window);
        QDialog* dialog = host.show(EditorSheet::display, screen(QStringLiteral("Affichage")));
        EXPECT_EQ(dialog->objectName(), QStringLiteral("display"));
        EXPECT_FALSE(dialog->isModal());
        nextTurns(); // the sheet's window becomes known
        QTest::mousePress(editor.surface, button, {}, QPoint(40, 40));
        QTest::mouseRelease(editor.surface, button, {}, QPoint(40, 40));
        EXPECT_EQ(editor.surface->presses, 0);
        EXPECT_EQ(host.current(), EditorSheet::display); // closed on the next turn, not inside the handler
        nextTurns();
        EXPECT_EQ(host.current(), std::nullopt);
        EXPECT_EQ(host.dialog(), nullptr);
    }
}

TEST_F(SheetLayer, OtherInputToTheParentIsSwallowedWhileTheSheetIsShown) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    host.show(EditorSheet::levels, screen(QStringLiteral("Étages")));
    nextTurns();
    QTest::keyClick(editor.surface, Qt::Key_Delete);
    // The middle button is swallowed like the others but must not close the sheet, which sets it
    // apart from the left and right presses tested above.
    QTest::mousePress(editor.surface, Qt::MiddleButton, {}, QPoint(10, 10));
    nextTurns();
    EXPECT_EQ(editor.surface->keys, 0);
    EXPECT_EQ(editor.surface->presses, 0);
    EXPECT_EQ(host.current(), EditorSheet::levels); // only a left or right press closes it
}

TEST_F(SheetLayer, ADoubleClickPressInTheParentClosesTheSheet) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    host.show(EditorSheet::surfaces, screen(QStringLiteral("Surfaces")));
    nextTurns();
    QTest::mouseDClick(editor.surface, Qt::LeftButton, {}, QPoint(30, 30));
    nextTurns();
    EXPECT_EQ(editor.surface->presses, 0);
    EXPECT_EQ(host.current(), std::nullopt);
}

TEST_F(SheetLayer, APressInsideTheSheetOrInAnotherWindowPasses) {
    EditorWindow editor;
    EditorWindow other;
    SheetHost host(&editor.window);
    auto* inside = new CountingSurface;
    // Keeps the surface large enough for the click at (20, 20) to fall inside it.
    inside->setMinimumSize(200, 200);
    host.show(EditorSheet::catalog, inside);
    nextTurns();
    QTest::mouseClick(inside, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseClick(other.surface, Qt::LeftButton, {}, QPoint(20, 20));
    nextTurns();
    EXPECT_EQ(inside->presses, 1);
    EXPECT_EQ(other.surface->presses, 1);
    EXPECT_EQ(host.current(), EditorSheet::catalog);
}

TEST_F(SheetLayer, APressBeforeTheSheetsWindowIsKnownPasses) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    host.show(EditorSheet::reference, screen(QStringLiteral("Plan de référence")));
    // With no turn run since show, the press is not intercepted: it reaches the surface and leaves
    // the sheet open, as the two expectations below require.
    QTest::mouseClick(editor.surface, Qt::LeftButton, {}, QPoint(20, 20)); // same turn as the opening
    nextTurns();
    EXPECT_EQ(editor.surface->presses, 1);
    EXPECT_EQ(host.current(), EditorSheet::reference);
}

TEST_F(SheetLayer, ASheetOverASheetClosesOnlyTheTopOneAndOnlyFromTheFirstSheet) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    QDialog* first = host.show(EditorSheet::outdoor, screen(QStringLiteral("Extérieur")));
    // The second host takes the first sheet as its screen, so its parent window is that dialog and
    // not the editor. It is declared last, so it is gone before the dialog that is its QObject
    // parent.
    SheetHost overFirst(first);
    overFirst.show(EditorSheet::garden, screen(QStringLiteral("Jardin")));
    nextTurns();
    // The editor window is blocked by the first sheet, yet this press closes neither: the first
    // has a sheet above it, and the second answers only to presses in the first.
    QTest::mouseClick(editor.surface, Qt::LeftButton, {}, QPoint(20, 20));
    nextTurns();
    EXPECT_EQ(editor.surface->presses, 0);
    EXPECT_EQ(host.current(), EditorSheet::outdoor);
    EXPECT_EQ(overFirst.current(), EditorSheet::garden);

    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(5, 5));
    nextTurns();
    EXPECT_EQ(overFirst.current(), std::nullopt);
    EXPECT_EQ(host.current(), EditorSheet::outdoor);
}

TEST_F(SheetLayer, FiftyOpeningsAndClosingsLeaveNoFilterBehind) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    for (int i = 0; i < 50; ++i) {
        host.show(i % 2 ? EditorSheet::display : EditorSheet::add, screen(QStringLiteral("Feuille")));
        nextTurns();
        // Mixes both ways of closing: i = 0, 3, … 48 makes 17 outside clicks, and the other 33
        // rounds call close(). Even rounds open the add sheet and odd ones the display sheet, so
        // both sizes are covered.
        if (i % 3 == 0) {
            QTest::mouseClick(editor.surface, Qt::LeftButton, {}, QPoint(20, 20)); // outside click
        } else {
            host.close();
        }
        nextTurns();
    }
    EXPECT_EQ(editor.surface->presses, 0);
    EXPECT_EQ(host.current(), std::nullopt);
    EXPECT_EQ(OutsideClickDismiss::installedMonitorCount(), 0);
    // With every sheet closed the same click must get through, which shows that the window is no
    // longer blocked. The zero count alone would not prove that.
    QTest::mouseClick(editor.surface, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(editor.surface->presses, 1);
}

TEST_F(SheetLayer, OpeningAnotherSheetReplacesTheOpenOneAtItsOwnSize) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    QDialog* add = host.show(EditorSheet::add, screen(QStringLiteral("Ajouter")));
    EXPECT_EQ(add->size(), QSize(560, 440));
    EXPECT_EQ(add->minimumSize(), QSize(520, 420));
    // Becomes null only when the dialog is destroyed, so it tells a replaced sheet that was
    // deleted from one that was merely hidden.
    QPointer<QDialog> replaced(add);
    QDialog* catalog = host.show(EditorSheet::catalog, screen(QStringLiteral("Catalogue")));
    nextTurns();
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(host.current(), EditorSheet::catalog);
    EXPECT_EQ(catalog->minimumSize(), QSize(640, 620));
    const QPoint offCentre = catalog->frameGeometry().center() - editor.window.frameGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 4); // frame margins and odd sizes aside
    EXPECT_EQ(catalog->parentWidget(), &editor.window);
}

TEST(SheetPosition, CentredOverTheWindowAndKeptOnTheScreen) {
    const QRect screen(0, 0, 1920, 1080);
    // In the first case the window spans x 560 to 1359, centre 959 in whole pixels, and a sheet
    // 560 wide starts at 959 - 279 = 680. Past the right edge the centre is 1899, which gives 1899
    // - 349 = 1550; that is pulled back to 1920 - 700 = 1220 so that the sheet ends at the
    // screen's edge.
    const struct {
        const char* name;
        QRect window;
        QSize sheet;
        QPoint expected;
    } cases[] = {
        {"a window in the middle", QRect(560, 240, 800, 600), QSize(560, 440), QPoint(680, 320)},
        {"a window at the corner", QRect(0, 0, 800, 600), QSize(560, 440), QPoint(120, 80)},
        {"past the left edge", QRect(-300, 240, 800, 600), QSize(700, 760), QPoint(0, 160)},
        {"past the right and bottom edges", QRect(1500, 700, 800, 600), QSize(700, 760), QPoint(1220, 320)},
        {"a sheet larger than the screen", QRect(0, 0, 1920, 1080), QSize(2000, 1200), QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sheetPosition(c.sheet, c.window, screen), c.expected);
    }
    // An empty screen rectangle skips the clamping, so negative coordinates survive: the centre is
    // -400 and half of the sheet is 50, hence -450.
    EXPECT_EQ(sheetPosition(QSize(101, 101), QRect(-500, -500, 201, 201), QRect()), QPoint(-450, -450))
        << "with no screen known, centred only";
}

TEST_F(SheetLayer, ASheetOpensCentredOverItsWindowWhereverTheWindowIsAndFromAWidgetInsideIt) {
    QWidget window;
    window.resize(400, 300);
    auto* screenInside = new QWidget(&window); // the library or the editor, laid inside the window
    // Deliberately off centre: this widget's centre is 4 pixels left of and 20 below the window's.
    // A sheet centred over the widget would miss by 24, far beyond the tolerance of 2.
    screenInside->setGeometry(16, 60, 360, 220);
    window.show();
    SheetHost host(screenInside);
    // Small enough to fit on the screen at each of the places below, so clamping does not disturb
    // the centring being measured.
    const SheetHost::Sizes small{QSize(200, 150), QSize(240, 180)};
    for (const QPoint place : {QPoint(0, 0), QPoint(300, 250), QPoint(120, 40)}) {
        window.move(place);
        QCoreApplication::processEvents();
        QDialog* dialog = host.show(EditorSheet::add, screen(QStringLiteral("Ajouter")), small);
        const QPoint offCentre = dialog->frameGeometry().center() - window.frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << "window at " << place.x() << ", " << place.y();
        EXPECT_EQ(dialog->parentWidget(), screenInside);
        host.close();
        nextTurns();
    }
}

TEST_F(SheetLayer, ReturnInATextFieldPressesNoButtonOfTheSheetAndEscapeStillCloses) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    auto* content = new QWidget;
    auto* field = new QLineEdit(content);
    auto* shown = new QPushButton(QStringLiteral("Ajouter un étage"), content);
    shown->move(0, 40);
    int presses = 0;
    QObject::connect(shown, &QPushButton::clicked, [&presses] { ++presses; });
    QDialog* dialog = host.show(EditorSheet::levels, content);
    // A button made once the sheet is open (a storey's own buttons) is no default either.
    auto* later = new QPushButton(QStringLiteral("Supprimer ce niveau"), content);
    later->move(0, 80);
    later->show();
    QObject::connect(later, &QPushButton::clicked, [&presses] { ++presses; });
    dialog->activateWindow();
    // Focus moves, and the default button that follows them, need an active window; without one
    // the key presses below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    // Tries a button whose default flags presentSheet cleared and one made too late for that, for
    // which the key filter on the dialog has to stop Return and Enter.
    for (QPushButton* focused : {shown, later}) {
        focused->setFocus(); // a focused button becomes the dialog's default
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
    }
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(shown->isDefault());
    // The filter takes only Return and Enter, so Escape travels from the field to the dialog,
    // whose reject closes the sheet through the host.
    QTest::keyClick(field, Qt::Key_Escape);
    nextTurns();
    EXPECT_EQ(host.current(), std::nullopt);
}

TEST_F(SheetLayer, ASheetClosesWhenItsScreenLeavesAndGoesWithIt) {
    EditorWindow editor;
    auto* screenInside = new QWidget(&editor.window);
    screenInside->resize(400, 300);
    screenInside->show();
    {
        SheetHost host(screenInside);
        QPointer<QDialog> dialog = host.show(EditorSheet::add, screen(QStringLiteral("Nouveau projet")));
        nextTurns();
        // An explicit hide sends a Hide event that is not spontaneous, the kind the host reacts
        // to; minimising the window would leave the sheet open.
        screenInside->hide();
        nextTurns();
        EXPECT_EQ(host.current(), std::nullopt);
        EXPECT_TRUE(dialog.isNull());
    }
    screenInside->show();
    // Allocated with new, because deleting the screen below deletes the host as its child.
    auto* host = new SheetHost(screenInside);
    QPointer<QDialog> dialog = host->show(EditorSheet::add, screen(QStringLiteral("Nouveau projet")));
    nextTurns();
    // No turns are run before the check: the dialog must be destroyed within this statement, not
    // left for a later deletion.
    delete screenInside;
    EXPECT_TRUE(dialog.isNull()) << "the sheet goes with its screen";
    QTest::mouseClick(editor.surface, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(editor.surface->presses, 1) << "and leaves the window usable";
}

TEST_F(SheetLayer, EscapeClosesTheSheetAsFermerWould) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    QDialog* dialog = host.show(EditorSheet::openings, screen(QStringLiteral("Ouvertures")));
    nextTurns();
    QTest::keyClick(dialog, Qt::Key_Escape);
    nextTurns();
    EXPECT_EQ(host.current(), std::nullopt);
}

TEST_F(SheetLayer, FermerClosesAChromeSheetAndAPushedScreenShowsItsOwnTitle) {
    for (EditorSheet sheet : {EditorSheet::catalog, EditorSheet::display, EditorSheet::elevation}) {
        EditorWindow editor;
        SheetHost host(&editor.window);
        int closes = 0;
        // The callback counts and then closes, so one press on the button must give exactly one
        // call. The host it refers to owns the sheet around this chrome and therefore outlives it.
        auto* chrome = new SheetChrome(QStringLiteral("Catalogue"), screen(QStringLiteral("Racine")), [&] {
            ++closes;
            host.close();
        });
        host.show(sheet, chrome);
        nextTurns();
        EXPECT_EQ(chrome->shownTitle(), QStringLiteral("Catalogue"));
        EXPECT_TRUE(chrome->backButton()->isHidden());
        chrome->push(screen(QStringLiteral("Bibliothèque")), QStringLiteral("Bibliothèque en ligne"));
        EXPECT_EQ(chrome->shownTitle(), QStringLiteral("Bibliothèque en ligne"));
        EXPECT_FALSE(chrome->backButton()->isHidden());
        EXPECT_EQ(chrome->backButton()->text(), QStringLiteral("Catalogue"));
        EXPECT_EQ(chrome->backButton()->property("symbol").toString(), QStringLiteral("chevron.left"));
        // Going back must restore the root title and leave the sheet open, so that the close
        // button can still be pressed afterwards.
        chrome->backButton()->click();
        EXPECT_EQ(chrome->shownTitle(), QStringLiteral("Catalogue"));

        auto* fermer = testing::findControl<QPushButton>(QStringLiteral("fermer-feuille"));
        ASSERT_NE(fermer, nullptr);
        EXPECT_EQ(fermer->text(), QStringLiteral("Fermer"));
        QTest::mouseClick(fermer, Qt::LeftButton);
        nextTurns();
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(host.current(), std::nullopt);
        // The turns have delivered the sheet's deferred deletion, and the chrome and its button
        // went with it.
        EXPECT_EQ(testing::findControl(QStringLiteral("fermer-feuille")), nullptr);
    }
}

TEST_F(SheetLayer, FermerLeavesTheStoreUnchanged) {
    Uuid::seedThreadGenerator(20);
    TestEnvironment environment;
    testing::PlanSketch sketch;
    sketch.ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    EditorStore store(environment.environment(), Project::init(Uuid::random(), "Essai", {sketch.level}));
    // A copy by value, so a change made to the store's project while the sheet closes would show
    // in the comparison.
    const Project before = store.project();
    // Counted after the store is built, so writes made during its construction do not matter, only
    // those caused by opening and closing the sheet.
    const std::size_t writes = environment.storage.written.size();
    EditorWindow editor;
    SheetHost host(&editor.window);
    host.show(EditorSheet::display, new SheetChrome(QStringLiteral("Affichage"), screen(QStringLiteral("Options")),
                                                    [&host] { host.close(); }));
    nextTurns();
    QTest::mouseClick(testing::findControl<QPushButton>(QStringLiteral("fermer-feuille")), Qt::LeftButton);
    nextTurns();
    EXPECT_EQ(host.current(), std::nullopt);
    EXPECT_EQ(store.project(), before);
    EXPECT_FALSE(store.canUndo());
    EXPECT_EQ(environment.storage.written.size(), writes);
}

// Has no expectation of its own: it produces an image of the framed sheet, and the fixture still
// checks for leftover monitors.
TEST_F(SheetLayer, ChromeSheetGrab) {
    EditorWindow editor;
    SheetHost host(&editor.window);
    auto* chrome = new SheetChrome(QStringLiteral("Affichage"), screen(QStringLiteral("Options d'affichage")),
                                   [&host] { host.close(); });
    QDialog* dialog = host.show(EditorSheet::display, chrome);
    nextTurns();
    // Taken before close(), which hides the dialog and queues its deletion.
    testing::writeGrab(*dialog, QStringLiteral("sheet-chrome"));
    host.close();
}

} // namespace
} // namespace tavrelo
