// The project library and the new-project sheet over a real store on a temporary root.

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QToolButton>

#include "core/Box2.hpp"
#include "geometry/PlanShape.hpp"
#include "library/LibraryParts.hpp"
#include "library/NewProjectSheet.hpp"
#include "library/PaintedButton.hpp"
#include "library/ProjectCardGrid.hpp"
#include "library/ProjectsView.hpp"
#include "plan/RecordingCanvas.hpp"
#include "store/CloudProject.hpp"
#include "store/testing/StorageFixture.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/PromptDialog.hpp"
#include "ui/StepperRow.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// Turns each pair of ends into a two-point list, the one form of segment that the thumbnail draws.
std::vector<std::vector<Vec2>> segmentsOf(std::initializer_list<std::pair<Vec2, Vec2>> walls) {
    std::vector<std::vector<Vec2>> segments;
    for (const auto& [a, b] : walls) segments.push_back({a, b});
    return segments;
}

// Margins of 14 leave 148 × 82 of the 176 × 110 area, and the smaller ratio sets the scale:
// min(148 / 20, 82 / 10) = 7.4 for twenty by ten, min(148 / 4, 82 / 1) = 37 for the flat line. The
// result is then centred, which is why the first plan ends up 18 from top and bottom.
TEST(PlanThumbnail, FitsTheWallsWithTheirProportionsAndMargins) {
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> segments;
        double width;
        std::vector<Vec2> expected; // the path's points in order
    };
    const std::vector<Case> cases{
        // 20 × 10 m in 176 × 110: 7.4 points per metre, 148 × 74, 14 from the sides, 18 from top and bottom.
        {"twenty by ten", segmentsOf({{{0, 0}, {20, 0}}, {{20, 0}, {20, 10}}}), 176,
         {{14, 18}, {162, 18}, {162, 18}, {162, 92}}},
        // Offset plans are moved into place.
        {"offset", segmentsOf({{{-5, 3}, {15, 3}}, {{15, 3}, {15, 13}}}), 176, {{14, 18}, {162, 18}, {162, 18}, {162, 92}}},
        // One east-west line counts as 1 m deep and lies across the vertical middle.
        {"flat line", segmentsOf({{{0, 2}, {4, 2}}}), 176, {{14, 55}, {162, 55}}},
        // A wall of 0.5 m counts as 1 m both ways: min(W − 28, 82) points per metre, centred.
        {"short wall", segmentsOf({{{1, 1}, {1.5, 1}}}), 176, {{67.5, 55}, {108.5, 55}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        RecordingCanvas canvas;
        drawPlanThumbnail(canvas, test.segments, test.width, 110);
        const auto strokes = canvas.of(CanvasCommand::Kind::stroke);
        // The walls share one path and one stroke, and the assertion guards the strokes[0] below.
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_EQ(strokes[0].style, (StrokeStyle{2.5, LineCap::square, LineJoin::miter, 10, {}}));
        const auto& elements = strokes[0].path.elements();
        // Fatal on a mismatch, since the loop indexes expected by the path's length.
        ASSERT_EQ(elements.size(), test.expected.size());
        for (size_t index = 0; index < elements.size(); ++index) {
            EXPECT_NEAR(elements[index].point.x, test.expected[index].x, 1e-9) << index;
            EXPECT_NEAR(elements[index].point.y, test.expected[index].y, 1e-9) << index;
            // Even elements start a wall and odd ones end it. Walls that meet are still separate,
            // so the shared corner (162, 18) appears twice in the expected points.
            EXPECT_EQ(elements[index].op, index % 2 == 0 ? CanvasPath::Op::move : CanvasPath::Op::line);
        }
    }
}

TEST(PlanThumbnail, AnEmptyPlanSaysSoAndOddSegmentsAreSkipped) {
    RecordingCanvas empty;
    drawPlanThumbnail(empty, {}, 176, 110);
    // Fatal because the next line dereferences the text found; its point (88, 55) is the middle of
    // 176 × 110.
    ASSERT_TRUE(empty.text("Plan vide"));
    EXPECT_EQ(empty.text("Plan vide")->point, (Vec2{88, 55}));
    EXPECT_TRUE(empty.of(CanvasCommand::Kind::stroke).empty());

    RecordingCanvas odd;
    drawPlanThumbnail(odd, {{{0, 0}, {10, 0}}, {{0, 0}, {1, 1}, {2, 2}}, {{0, 5}}}, 176, 110);
    const auto strokes = odd.of(CanvasCommand::Kind::stroke);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].path.elements().size(), 2u); // the three-point and one-point lists draw nothing
}

TEST(LibraryParts, VersionTextAndOnlineProjectsNotOnTheDevice) {
    EXPECT_EQ(versionText("2.1", "305"), "2.1 (305)");
    EXPECT_EQ(versionText("", ""), " ()");
    // Just the closing bracket is checked, as the version and build numbers come from the build
    // itself.
    EXPECT_TRUE(versionText().endsWith(")"));

    // A fixed seed makes the generated ids repeat from run to run.
    Uuid::seedThreadGenerator(3);
    const Project a = Project::initWithOneLevel("A", "Rez-de-chaussée");
    const Project b = Project::initWithOneLevel("B", "Rez-de-chaussée");
    const Project c = Project::initWithOneLevel("C", "Rez-de-chaussée");
    const std::vector<CloudProject> cloud{{c, Date{5}}, {a, std::nullopt}, {b, Date{1}}};
    ProjectSummary local;
    local.id = a.id;
    local.name = "A, changed on this device"; // identity by id alone
    // The result points into `cloud`, which has to stay alive and unchanged while `only` is read.
    // A is left out although its name differs.
    const auto only = cloudOnlyProjects(cloud, {local});
    ASSERT_EQ(only.size(), 2u);
    EXPECT_EQ(only[0]->project.name, "C");
    EXPECT_EQ(only[1]->project.name, "B");
    EXPECT_TRUE(cloudOnlyProjects({}, {local}).empty());
}

TEST(LibraryParts, DatesFollowTheLocale) {
    // Noon UTC falls on the 17th in zones from UTC−12 to UTC+11, so the machine's time zone hardly
    // matters.
    const Date date = Date::fromUnixSeconds(1765972800); // 17 December 2025, noon UTC
    EXPECT_EQ(cardDate(date), "17 déc. 2025");
    EXPECT_EQ(rowDate(date), "17 déc.");
}

// The expected counts fit floor((width + 14) / 174), at least 1. 333 gives 347 / 174, just under
// 2, so one column capped at 260; 334 gives exactly 2, each (334 − 14) / 2 = 160. 600 gives 3 of
// (600 − 28) / 3. Below the minimum, a single column takes the 100 there is.
TEST(CardGrid, AdaptiveColumnsShareTheWidthUpTo260) {
    struct Case {
        double width;
        int count;
        double columnWidth;
    };
    for (const Case& test : std::vector<Case>{{160, 1, 160}, {100, 1, 100}, {333, 1, 260}, {334, 2, 160},
                                              {868, 5, 162.4}, {600, 3, 190.666}}) {
        const auto columns = ProjectCardGrid::columnsFor(test.width);
        EXPECT_EQ(columns.count, test.count) << test.width;
        EXPECT_NEAR(columns.width, test.columnWidth, 0.01) << test.width;
    }
}

// A running store with the library showing. The view is made on first use, so a test can still
// change the store's content before the screen reads it.
class LibraryScreen : public testing::StorageTest {
protected:
    LibraryScreen() {
        start();
        store().setShowsLibrary(true);
    }
    // The view refers to the base class's store, so it goes while that store still exists.
    ~LibraryScreen() override { view_.reset(); }

    // Builds the screen once at 900 × 800 and lets the pending events run, so layout and visible
    // cards are settled before a test looks. Just the account seam is filled in; the assistant
    // button therefore ends in the empty fallback sheet.
    ProjectsView& view() {
        if (!view_) {
            view_ = std::make_unique<ProjectsView>(store(), ProjectsView::Seams{[this] { ++accountPresses_; }, {}});
            view_->resize(900, 800);
            view_->show();
            QCoreApplication::processEvents();
        }
        return *view_;
    }
    // Names come in entry order. A card not yet built gets a marker, so a comparison fails
    // readably instead of dereferencing null.
    std::vector<QString> cardNames() {
        std::vector<QString> names;
        for (PaintedButton* card : view().grid()->builtCards())
            names.push_back(card ? card->accessibleName() : QStringLiteral("(not built)"));
        return names;
    }
    // Looked up afresh on each call because a library reload makes the cards again and earlier
    // pointers go stale. The result may be null for a row out of view, and at() throws for an
    // index past the end.
    PaintedButton* card(int index) { return view().grid()->builtCards().at(size_t(index)); }
    // Finds the action by its French label, so a changed label gives null here. The card must have
    // been built.
    QAction* menuItem(int index, const QString& text) {
        auto* button = card(index)->findChild<QToolButton*>(QStringLiteral("actions-projet"));
        for (QAction* action : button->menu()->actions())
            if (action->text() == text) return action;
        return nullptr;
    }
    // Three projects of the device, B the newest.
    void storeThree() {
        // The store is stopped before its files are removed and started again to read the new
        // ones. Since the view keeps a reference to the store, call this before the first view().
        stop();
        std::filesystem::remove_all(projects());
        auto a = testing::datedProject("A", 100);
        // A gets real walls, 20 by 10 m, so that its thumbnail has lines to look for.
        a.levels[0] = initFromShape(PlanShape::rectangle, "Rez-de-chaussée", 20, 10);
        storeProject(a);
        storeProject(testing::datedProject("B", 300));
        storeProject(testing::datedProject("C", 200));
        start();
        store().setShowsLibrary(true);
    }

    std::unique_ptr<ProjectsView> view_;
    int accountPresses_ = 0;
};

TEST_F(LibraryScreen, AnEmptyLibraryShowsTheHeaderAndButtonsOnly) {
    // Emptied before the first view() call, so the screen is constructed on an empty library.
    store().setLibrary({});
    view();
    EXPECT_TRUE(findControl("compte", &view()));
    EXPECT_TRUE(findControl("nouveau-projet", &view()));
    EXPECT_TRUE(findControl("creer-avec-ia", &view()));
    EXPECT_TRUE(cardNames().empty());
    EXPECT_FALSE(findControl("dans-votre-compte", &view()));
    auto* version = findControl<QLabel>("version", &view());
    ASSERT_TRUE(version);
    // The build number after the bracket is left open.
    EXPECT_TRUE(version->text().startsWith("Fidrel3D 0.1 ("));
}

TEST_F(LibraryScreen, TheSampleHouseCardDrawsItsWalls) {
    // A fresh store holds one project, the sample house.
    ASSERT_EQ(store().library().size(), 1u);
    EXPECT_FALSE(store().library()[0].segments.empty());
    QImage image(260, ProjectCardGrid::cardHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, which could otherwise be counted as ink.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is written and read.
        QPainter painter(&image);
        paintProjectCard(painter, QRectF(0, 0, 260, ProjectCardGrid::cardHeight), store().library()[0]);
    }
    testing::writeImage(image, "library-sample-card");
    int inked = 0;
    const QColor ink = Theme::planInk().resolved();
    // The thumbnail area: 110 rows below 12 of padding, and 260 − 2 × 12 = 236 columns.
    for (int y = 12; y < 122; ++y)
        for (int x = 12; x < 248; ++x) {
            const QColor pixel(image.pixel(x, y));
            // The sum binds tighter than the comparison, so each pixel adds 1 when its three
            // channel differences total less than 30, else 0. The slack admits slightly blended
            // pixels.
            inked += std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                         std::abs(pixel.blue() - ink.blue()) < 30;
        }
    EXPECT_GT(inked, 200);
}

TEST_F(LibraryScreen, CardsFollowTheLibraryOrderAndOpenTheirProject) {
    storeThree();
    // Newest first: the dates are 300 for B, 200 for C and 100 for A.
    EXPECT_EQ(cardNames(), (std::vector<QString>{"B", "C", "A"}));
    testing::writeGrab(view(), "library-cards");
    // The plan is drawn in the card as it lies in the window (a painter with an offset), not only at its origin.
    const QImage grabbed = view().grab().toImage();
    // Card 2 is A, the one with walls. Its geometry is relative to its parent, so it is shifted
    // into the coordinates of the grabbed view.
    const QRect thumbnail = card(2)->geometry().translated(card(2)->parentWidget()->mapTo(&view(), QPoint(0, 0)));
    int inked = 0;
    const QColor ink = Theme::planInk().resolved();
    for (int y = thumbnail.top() + 12; y < thumbnail.top() + 122; ++y)
        for (int x = thumbnail.left() + 12; x < thumbnail.right() - 12; ++x) {
            const QColor pixel(grabbed.pixel(x, y));
            inked += std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                         std::abs(pixel.blue() - ink.blue()) < 30;
        }
    EXPECT_GT(inked, 200);
    // Read before the click, since opening a project may change what the library holds at this
    // index.
    const Uuid a = store().library()[2].id;
    // The point lies below the thumbnail, which ends at 122, and on the far side from the menu
    // button at the top right, so the press reaches the card itself.
    QTest::mouseClick(card(2), Qt::LeftButton, {}, QPoint(40, 150));
    EXPECT_EQ(store().project().id, a);
    EXPECT_FALSE(store().showsLibrary());
}

TEST_F(LibraryScreen, TheCardMenuRunsItsFourActionsThroughTheStore) {
    storeThree();
    view();
    const Uuid c = store().library()[1].id;
    menuItem(1, "Ouvrir")->trigger();
    EXPECT_EQ(store().project().id, c);
    // Opening a project leaves the library, so it is brought back before the next menu action.
    store().setShowsLibrary(true);

    menuItem(1, "Dupliquer")->trigger();
    // The copy is the newest project and so takes the first place, moving A from index 2 to 3.
    EXPECT_EQ(cardNames().front(), "C (copie)");
    EXPECT_EQ(cardNames().size(), 4u);

    // A press on the ellipsis opens the menu and not the project.
    const Uuid open = store().project().id;
    auto* ellipsis = card(3)->findChild<QToolButton*>(QStringLiteral("actions-projet"));
    // Queued before the click because a tool button's menu runs its own event loop: the click does
    // not return until the menu closes, and this timer fires inside that loop.
    QTimer::singleShot(0, [ellipsis] { ellipsis->menu()->close(); });
    QTest::mouseClick(ellipsis, Qt::LeftButton);
    EXPECT_EQ(store().project().id, open);
    EXPECT_TRUE(store().showsLibrary());
}

TEST_F(LibraryScreen, RenamingStartsFromTheNameAndIgnoresBlanks) {
    storeThree();
    view();
    struct Case {
        QString typed;
        bool confirm;
        QString shown;
    };
    // Confirmed blanks leave the name alone, cancelling discards the text, and a confirmed name
    // loses its outer spaces.
    for (const Case& test : std::vector<Case>{{"   ", true, "B"}, {"Autre", false, "B"}, {"  Villa  ", true, "Villa"}}) {
        const auto before = cardNames();
        // Searched anew for each case because a rename can reorder the cards. If B were missing,
        // find would give 3, which the min below keeps within the three cards.
        const int index = int(std::find(before.begin(), before.end(), QStringLiteral("B")) - before.begin());
        menuItem(std::min(index, 2), "Renommer")->trigger();
        PromptDialog* dialog = view().renameDialog();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(view().renamed());
        EXPECT_EQ(dialog->field()->text(), QString::fromStdString(view().renamed()->name));
        EXPECT_EQ(dialog->field()->placeholderText(), "Nom du projet");
        dialog->field()->setText(test.typed);
        findControl<QPushButton>(test.confirm ? "valider-invite" : "annuler-invite", dialog)->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(view().renamed());
        // The view keeps the raw text, untrimmed and even after a cancel; trimming shows up in the
        // card's name alone.
        EXPECT_EQ(view().newName(), test.typed);
        const auto names = cardNames();
        EXPECT_NE(std::find(names.begin(), names.end(), test.shown), names.end()) << test.typed.toStdString();
    }

    // A name pasted over two lines arrives on one.
    menuItem(0, "Renommer")->trigger();
    QLineEdit* field = view().renameDialog()->field();
    // With the old name selected, insert replaces it, as pasting would. The carriage return and
    // line feed must together become one space.
    field->selectAll();
    field->insert(QStringLiteral("Villa\r\nneuve"));
    findControl<QPushButton>("valider-invite", view().renameDialog())->click();
    QCoreApplication::processEvents();
    const auto names = cardNames();
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Villa neuve")), names.end());
}

TEST_F(LibraryScreen, DeletingAsksFirstAndKeepsTheCardWhenCancelled) {
    storeThree();
    view();
    // Card 2 is A. The first round cancels and expects the order unchanged; the second confirms
    // and expects B and C to remain, with the library still showing.
    menuItem(2, "Supprimer")->trigger();
    QMessageBox* box = view().deleteConfirmation();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), "Supprimer ce projet ?");
    EXPECT_EQ(box->informativeText(),
              "Il sera supprimé de cet appareil et de votre compte. Cette action est définitive.");
    findControl<QPushButton>("annuler-suppression", box)->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view().deleted());
    EXPECT_EQ(cardNames(), (std::vector<QString>{"B", "C", "A"}));

    menuItem(2, "Supprimer")->trigger();
    // This is a new box: the cancelled one was set to delete itself on closing.
    findControl<QPushButton>("confirmer-suppression", view().deleteConfirmation())->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view().deleted());
    EXPECT_EQ(cardNames(), (std::vector<QString>{"B", "C"}));
    EXPECT_TRUE(store().showsLibrary());
}

TEST_F(LibraryScreen, AnOnlineProjectIsListedOpenedAndThenShownAsACard) {
    storeThree();
    view();
    Project online = testing::datedProject("En ligne", 50);
    Project noLevel = testing::datedProject("Vide", 40);
    noLevel.levels.clear();
    // B's id, given to a copy with another name, shows that the match goes by id.
    const Uuid onDevice = store().library()[0].id;
    Project copy = testing::datedProject("Copie de B", 60);
    copy.id = onDevice; // already on the device: not listed
    // The store announces the new list and the screen rebuilds its online rows. The project
    // without a level is left out and passed to openCloudProject directly at the end.
    store().setCloudProjects({{online, Date::fromUnixSeconds(1765972800)}, {copy, std::nullopt}});
    ASSERT_TRUE(findControl("dans-votre-compte", &view()));
    // This also returns cards and header buttons, so the row is picked out by its accessible name.
    auto rows = view().findChildren<PaintedButton*>();
    PaintedButton* row = nullptr;
    for (PaintedButton* candidate : rows)
        if (candidate->accessibleName() == "En ligne") row = candidate;
    ASSERT_TRUE(row);
    for (PaintedButton* candidate : rows) EXPECT_NE(candidate->accessibleName(), "Copie de B");
    testing::writeGrab(view(), "library-online");

    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(store().project().id, online.id);
    EXPECT_EQ(store().project().updatedAt, online.updatedAt); // written unchanged
    EXPECT_FALSE(store().showsLibrary());
    store().setShowsLibrary(true);
    // Lets the events pending from the rebuild run before the heading is looked for; with its one
    // row now on the device, the section has nothing to list.
    QCoreApplication::processEvents();
    EXPECT_FALSE(findControl("dans-votre-compte", &view()));
    const auto names = cardNames();
    EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("En ligne")), names.end());

    // A project without a level is not opened.
    const Uuid before = store().project().id;
    view().openCloudProject({noLevel, std::nullopt});
    EXPECT_EQ(store().project().id, before);
}

TEST_F(LibraryScreen, TheAccountButtonShowsWhetherSomeoneIsSignedIn) {
    auto* account = findControl<PaintedButton>("compte", &view());
    // The symbol is painted, so the test reads the property that refreshAccountButton keeps in
    // step. This first value comes from the view's constructor.
    EXPECT_EQ(account->property("symbol").toString(), "person.fill");
    view().setSignedIn(true);
    EXPECT_EQ(account->property("symbol").toString(), "person.fill.checkmark");
    view().setSignedIn(false);
    EXPECT_EQ(account->property("symbol").toString(), "person.fill");
    QTest::mouseClick(account, Qt::LeftButton);
    EXPECT_EQ(accountPresses_, 1);
}

TEST_F(LibraryScreen, TheNewProjectButtonRaisesTheSheet) {
    QTest::mouseClick(findControl("nouveau-projet", &view()), Qt::LeftButton);
    EXPECT_TRUE(view().showsNew());
    ASSERT_TRUE(view().openSheet());
    EXPECT_TRUE(findControl("creer-projet", view().openSheet()));
    // Neither assistant seam is set, so this opens the fallback sheet, and the two flags must
    // swap, not both stay on.
    QTest::mouseClick(findControl("creer-avec-ia", &view()), Qt::LeftButton);
    EXPECT_TRUE(view().showsAI());
    EXPECT_FALSE(view().showsNew());
}

TEST_F(LibraryScreen, TwoHundredCardsAreBuiltOnlyAsTheyComeIntoView) {
    stop();
    std::filesystem::remove_all(projects());
    // Each project gets its own date, which leaves no ties in the order.
    for (int index = 0; index < 200; ++index) storeProject(testing::datedProject("P" + std::to_string(index), index));
    start();
    store().setShowsLibrary(true);
    const auto cards = view().grid()->builtCards();
    // The list has a slot for each entry, built or not; null marks the cards still to be made.
    ASSERT_EQ(cards.size(), 200u);
    const auto built = std::count_if(cards.begin(), cards.end(), [](PaintedButton* card) { return card != nullptr; });
    EXPECT_GT(built, 0);
    // A card row takes 177 + 14 = 191, so 800 of height shows about five rows of at most five
    // columns. Sixty leaves ample slack yet stays far below 200.
    EXPECT_LT(built, 60);
}

TEST_F(LibraryScreen, TheCardMenuSitsAtTheTopRightOfEveryCardAfterAReload) {
    storeThree();
    view();
    menuItem(1, "Dupliquer")->trigger(); // the library reloads: every card is made again
    QCoreApplication::processEvents();
    ASSERT_EQ(cardNames().size(), 4u);
    for (PaintedButton* built : view().grid()->builtCards()) {
        ASSERT_TRUE(built);
        SCOPED_TRACE(built->accessibleName().toStdString());
        auto* ellipsis = built->findChild<QToolButton*>(QStringLiteral("actions-projet"));
        // A child widget that has not been laid out is 100 wide by Qt's default, so this shows
        // that the new card has received its place.
        ASSERT_GT(built->width(), 150);
        // The button is 44 square and sits 8 from the top and right edges: in a card 200 wide it
        // starts at 148.
        EXPECT_EQ(ellipsis->geometry(), QRect(built->width() - 8 - 44, 8, 44, 44));
    }
    // And when the grid gives the cards another width.
    view().resize(520, 800);
    QCoreApplication::processEvents();
    PaintedButton* first = card(0);
    EXPECT_EQ(first->findChild<QToolButton*>(QStringLiteral("actions-projet"))->x(), first->width() - 8 - 44);
}

TEST_F(LibraryScreen, AScrollBarShowsOnlyWhenThereIsSomethingToScroll) {
    storeThree();
    auto* scroll = view().findChild<QScrollArea*>();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "three cards fit";
    // Two wide buttons of 52, one row of cards at 177 and margins of 32 already make 313, more
    // than this height, even before the titles.
    view().resize(900, 300);
    QCoreApplication::processEvents();
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible()) << "they do not in a low window";

    // A sheet on its own, outside a host, with a dismissal that does nothing.
    NewProjectSheet sheet(store(), [] {});
    sheet.resize(620, 700);
    sheet.show();
    QCoreApplication::processEvents();
    auto* form = sheet.findChild<QScrollArea*>();
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->verticalScrollBar()->isVisible()) << "the form fits its ideal size";
    sheet.resize(620, 320);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->verticalScrollBar()->isVisible());
}

TEST_F(LibraryScreen, TheScreensSheetsAndDialogsLeaveWithItAndGoWithIt) {
    QWidget window;
    window.resize(900, 800);
    // The window owns the screen; deleting it by hand further down also takes it off the window's
    // list of children, so it is not deleted twice.
    auto* library = new ProjectsView(store(), ProjectsView::Seams{}, &window);
    library->resize(900, 800);
    window.show();
    QCoreApplication::processEvents();
    QTest::mouseClick(findControl("nouveau-projet", library), Qt::LeftButton);
    QPointer<QDialog> sheet = library->openSheet();
    ASSERT_TRUE(sheet);
    // Called directly so that a rename dialog is open at the same time as the sheet.
    library->beginRename(store().library()[0]);
    QPointer<QDialog> rename = library->renameDialog();
    ASSERT_TRUE(rename);

    library->hide(); // the editor replaces the library
    // deleteLater waits for a return to the event loop, which a test body does not make; sending
    // the deferred deletions by hand lets the QPointers turn null here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull()) << "the new-project sheet closed with the library";
    EXPECT_FALSE(library->showsNew());
    // Either outcome will do: the dialog already deleted, or still there but hidden.
    EXPECT_FALSE(rename && rename->isVisible());
    EXPECT_FALSE(library->renamed().has_value());

    library->show();
    // The host made for the first sheet serves again after the screen has been hidden and shown.
    QTest::mouseClick(findControl("nouveau-projet", library), Qt::LeftButton);
    sheet = library->openSheet();
    ASSERT_TRUE(sheet);
    const auto projects = store().library().size();
    // No events run between this and the next check, so the sheet must be destroyed together with
    // the screen and not by a later deletion.
    delete library; // a sign-out: the screen goes
    EXPECT_TRUE(sheet.isNull()) << "no \"Créer\" is left over the next screen";
    EXPECT_EQ(store().library().size(), projects);
}

// Drives the sheet directly, without the library screen around it. The callback just counts, so
// the sheet stays in place after creating or cancelling until a test reopens it.
class NewProject : public LibraryScreen {
protected:
    NewProjectSheet& sheet() {
        if (!sheet_) {
            sheet_ = std::make_unique<NewProjectSheet>(store(), [this] { ++dismissals_; });
            sheet_->resize(620, 700);
            sheet_->show();
        }
        return *sheet_;
    }
    // Destroys the sheet and makes a new one, which shows what is remembered beyond a single
    // sheet: nothing, as the tests below expect.
    void reopen() {
        sheet_.reset();
        sheet();
    }
    void press(const QString& identifier) { QTest::mouseClick(findControl(identifier, &sheet()), Qt::LeftButton); }
    // Waits out the section animation with 150 ms to spare, since visibility settles when it ends.
    void settleSections() { QTest::qWait(NewProjectSheet::sectionAnimationMs + 150); }
    // The box around the points of the first level. It starts empty, so the first point sets it
    // instead of being stretched from the origin; a level without points gives a default box.
    Box2 groundBox() {
        const Level& level = store().project().levels.at(0);
        std::optional<Box2> box;
        for (const PlanPoint& point : level.points) widenBox(box, point.position);
        return box.value_or(Box2{});
    }
    int selectedCount(const std::vector<QString>& identifiers) {
        int count = 0;
        // isSelected adds 0 or 1, so a result of 1 means exactly one choice is marked.
        for (const QString& identifier : identifiers) count += findControl<PaintedButton>(identifier, &sheet())->isSelected();
        return count;
    }

    std::unique_ptr<NewProjectSheet> sheet_;
    int dismissals_ = 0;
};

TEST_F(NewProject, CreatingAtOnceGivesATenByEightRectangle) {
    sheet();
    testing::writeGrab(sheet(), "new-project-shape");
    const auto before = store().library().size();
    press("creer-projet");
    EXPECT_EQ(dismissals_, 1);
    EXPECT_EQ(store().project().name, "Nouveau projet");
    ASSERT_EQ(store().project().levels.size(), 1u);
    EXPECT_EQ(store().project().levels[0].name, "Rez-de-chaussée");
    const Box2 box = groundBox();
    EXPECT_NEAR(box.max.x - box.min.x, 10, 1e-9);
    EXPECT_NEAR(box.max.y - box.min.y, 8, 1e-9);
    EXPECT_EQ(store().library().size(), before + 1);
    EXPECT_FALSE(store().showsLibrary());
    EXPECT_EQ(analytics_.events.back(), (RecordingAnalytics::Event{"projet_cree", {{"depart", "forme"}}}));
}

TEST_F(NewProject, NamesAreTrimmedAndTheSampleKeepsItsOwn) {
    struct Case {
        QString start;
        QString typed;
        std::string expected;
        std::string depart;
    };
    // Blank text falls back to the default name, or to the sample's own name when starting from
    // the sample. Outer blanks go, while a line break inside a name becomes a space.
    const std::vector<Case> cases{
        {"depart-blank", "   ", "Nouveau projet", "vierge"},
        {"depart-blank", "  Atelier \n", "Atelier", "vierge"},
        {"depart-blank", "Atelier\nd'été", "Atelier d'été", "vierge"},
        {"depart-sample", "", "Maison de plain-pied", "exemple"},
        {"depart-sample", "Ma maison", "Ma maison", "exemple"},
    };
    for (const Case& test : cases) {
        reopen();
        press(test.start);
        sheet().nameField()->setText(test.typed);
        press("creer-projet");
        EXPECT_EQ(store().project().name, test.expected) << test.typed.toStdString();
        EXPECT_EQ(analytics_.events.back(), (RecordingAnalytics::Event{"projet_cree", {{"depart", test.depart}}}));
        // Moves the fixture's clock on so that consecutive projects do not share a moment of
        // creation.
        clock_.advance(1);
    }
}

TEST_F(NewProject, TheReferenceStartRaisesTheReferenceSheet) {
    press("depart-reference");
    settleSections();
    testing::writeGrab(sheet(), "new-project-reference");
    EXPECT_FALSE(sheet().shapeSection()->isVisible());
    EXPECT_TRUE(sheet().referenceNote()->isVisible());
    // The spy is attached before the press, so it sees the signal raised during creation. The
    // event recorded for this start is the same \"vierge\" as for a blank one.
    QSignalSpy raised(&store(), &EditorStore::wantsReferenceImportChanged);
    press("creer-projet");
    EXPECT_EQ(store().project().name, "Nouveau projet");
    EXPECT_TRUE(store().project().levels[0].walls.empty());
    EXPECT_TRUE(store().wantsReferenceImport());
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(analytics_.events.back(), (RecordingAnalytics::Event{"projet_cree", {{"depart", "vierge"}}}));
}

TEST_F(NewProject, SectionsFollowTheStartAndTheChoicesLastWhileOpen) {
    const std::vector<QString> starts{"depart-blank", "depart-shape", "depart-reference", "depart-sample"};
    const std::vector<QString> shapes{"forme-rectangle", "forme-l", "forme-t", "forme-u"};
    EXPECT_EQ(selectedCount(starts), 1);
    EXPECT_TRUE(findControl<PaintedButton>("depart-shape", &sheet())->isSelected());
    EXPECT_TRUE(sheet().shapeSection()->isVisible());
    EXPECT_FALSE(sheet().referenceNote()->isVisible());

    // Two changes away from the defaults, the T shape and one width step from 10 to 10.5 m, which
    // must survive while other starts are tried.
    press("forme-t");
    sheet().widthRow()->increaseButton()->click();
    for (const QString& other : {QStringLiteral("depart-blank"), QStringLiteral("depart-sample")}) {
        press(other);
        settleSections();
        EXPECT_EQ(selectedCount(starts), 1);
        EXPECT_FALSE(sheet().shapeSection()->isVisible());
        EXPECT_FALSE(sheet().referenceNote()->isVisible());
    }
    press("depart-shape");
    EXPECT_EQ(sheet().shape(), PlanShape::t);
    EXPECT_EQ(selectedCount(shapes), 1);
    EXPECT_TRUE(findControl<PaintedButton>("forme-t", &sheet())->isSelected());
    EXPECT_EQ(sheet().widthRow()->valueLabel()->text(), "10,50 m");

    // A new sheet begins from the defaults again, so the choices belong to the open sheet alone.
    reopen();
    EXPECT_EQ(sheet().start(), NewProjectSheet::Start::shape);
    EXPECT_EQ(sheet().shape(), PlanShape::rectangle);
    EXPECT_EQ(sheet().widthRow()->valueLabel()->text(), "10,00 m");
    EXPECT_EQ(sheet().depthRow()->valueLabel()->text(), "8,00 m");
    EXPECT_TRUE(sheet().name().isEmpty());
}

TEST_F(NewProject, TheShapeSectionSlidesAwayAndBack) {
    QWidget* section = sheet().shapeSection();
    ASSERT_TRUE(section->isVisible());
    const int full = section->height();
    press("depart-blank");
    // Checked straight after the press: the section is hidden at the end of the animation, not at
    // its start.
    EXPECT_TRUE(section->isVisible()) << "it shrinks before it goes";
    settleSections();
    EXPECT_FALSE(section->isVisible());
    press("depart-shape");
    EXPECT_TRUE(section->isVisible());
    // Coming back, it is visible at once but still growing, so its height is below the full one.
    EXPECT_LT(section->height(), full);
    settleSections();
    EXPECT_TRUE(section->isVisible());
    // The slide must leave no height limit behind, or the section could not grow with its content
    // later.
    EXPECT_EQ(section->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_NEAR(section->height(), full, 1);
}

TEST_F(NewProject, TheSteppersStayWithinThreeToForty) {
    StepperRow* width = sheet().widthRow();
    // From 10 to 40 takes 60 steps of half a metre, so the last ten presses push against the upper
    // limit. The loop variable hides the fixture's press() just inside the loop.
    for (int press = 0; press < 70; ++press) width->increaseButton()->click();
    EXPECT_EQ(sheet().width(), 40);
    width->increaseButton()->click();
    EXPECT_EQ(sheet().width(), 40);
    StepperRow* depth = sheet().depthRow();
    // From 8 to 3 takes ten steps, so two presses meet the lower limit.
    for (int press = 0; press < 12; ++press) depth->decreaseButton()->click();
    EXPECT_EQ(sheet().depth(), 3);
    press("forme-l");
    press("creer-projet");
    // An L still spans the full width and depth, so its bounding box shows the limits reaching the
    // created project.
    const Box2 box = groundBox();
    EXPECT_NEAR(box.max.x - box.min.x, 40, 1e-9);
    EXPECT_NEAR(box.max.y - box.min.y, 3, 1e-9);
}

TEST_F(NewProject, CancellingCreatesNothing) {
    const auto library = store().library();
    const Uuid open = store().project().id;
    sheet().nameField()->setText("Brouillon");
    press("annuler-projet");
    EXPECT_EQ(dismissals_, 1);
    // Compares the whole list, so a changed entry would be noticed as well as an added one.
    EXPECT_EQ(store().library(), library);
    EXPECT_EQ(store().project().id, open);
}

} // namespace
} // namespace tavrelo
