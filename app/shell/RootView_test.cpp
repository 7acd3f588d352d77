/*
 * Drives the root view, the account gate and the launch link parser through real widgets, then
 * reads back widget geometry, open dialogs and store state. The fixture starts a store on a test
 * environment, and open() builds a window around a RootView on that store, a fake account and a
 * recording analytics. Tests then change the store or the account and expect the view to have
 * reacted by the next line, since its handlers run inside the setters' signals. What a test sets
 * before open() is read by the view's constructor or its first show, not by its change handlers.
 */
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

#include <fstream>

#include "AppGate.hpp"
#include "ConversationStore.hpp"
#include "Panes.hpp"
#include "RootView.hpp"
#include "SplashView.hpp"
#include "core/testing/TemporaryFolder.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/ProjectStart.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/FakeAccount.hpp"
#include "testing/ScreenTest.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/SheetHost.hpp"

namespace tavrelo {
namespace {

// The view keeps plain references to the store, the account and the analytics, so these are
// declared before the window and outlive it. The store is shared by every open() of one test, so
// state set through one view is still there for the next.
class RootViewTest : public ::testing::Test {
protected:
    RootViewTest() {
        Uuid::seedThreadGenerator(26);
        store = EditorStore::start(environment.environment(), LaunchArgs({"tavrelo3d", "-reset"}), analytics);
        // Drops whatever the start logged, so a test compares only the events it causes itself.
        analytics.events.clear();
    }
    // The window goes first, taking the root view and its dialogs with it. The deletions still
    // queued are then sent by hand while the store and the account are alive.
    ~RootViewTest() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds a new window and root view, and returns once the first show has run, so launch sheets
    // and alerts about unreadable files are already open. A second call destroys the previous
    // window with its view, so references from an earlier call must not be used again.
    RootView& open(std::vector<std::string> arguments = {}, QSize size = {1200, 800},
                   RootViewParts parts = RootViewParts::placeholders()) {
        // The program's name takes the first place, as in a real argument list, so tests pass only
        // the options.
        arguments.insert(arguments.begin(), "tavrelo3d");
        window = std::make_unique<QWidget>();
        window->resize(size);
        root = new RootView(*store, account, analytics, LaunchArgs(arguments), std::move(parts), window.get());
        // The window has no layout to stretch its child, so the view is given its size directly.
        root->resize(size);
        window->show();
        return *root;
    }

    TestEnvironment environment;
    RecordingAnalytics analytics;
    testing::FakeAccount account;
    std::unique_ptr<EditorStore> store;
    std::unique_ptr<QWidget> window;
    RootView* root = nullptr;
};

// The sizes lie one pixel on either side of the limits: 599 by 559 is narrow, 600 by 560 is wide.
// Only the layout's shown mode gives way in the narrow window; the store keeps the split mode, so
// widening brings the 3D view back without setting it again.
TEST_F(RootViewTest, NarrowWindowsShowThePlanAloneAndKeepTheStoredMode) {
    store->setMode(ViewMode::split);
    RootView& view = open({}, {599, 559});
    EXPECT_FALSE(view.isWide());
    EXPECT_TRUE(view.planView()->isVisible());
    EXPECT_FALSE(view.model3DView()->isVisible());
    EXPECT_TRUE(view.toolStrip()->isVisible());
    EXPECT_EQ(view.layout().bottomInset, 0);

    view.resize(600, 560);
    EXPECT_TRUE(view.isWide());
    EXPECT_TRUE(view.model3DView()->isVisible());
    EXPECT_EQ(view.layout().bottomInset, 150);
    // Side by side, each half of the row less the spacing, the plan on the left.
    EXPECT_EQ(view.planView()->width(), view.model3DView()->width());
    // At width 600 the row is 600 - 32 = 568 wide and each half (568 - 14) / 2 = 277. The plan
    // covers 16 to 292 and the 3D view starts at 307, which leaves 14 pixels between them. The
    // extra 1 is there because QRect::right() is the last pixel inside.
    EXPECT_EQ(view.model3DView()->x() - view.planView()->geometry().right() - 1, RootView::rowSpacing);
    EXPECT_EQ(store->mode(), ViewMode::split);

    store->setMode(ViewMode::model);
    EXPECT_FALSE(view.planView()->isVisible());
    EXPECT_FALSE(view.toolStrip()->isVisible());
}

TEST_F(RootViewTest, TheLibraryReplacesTheEditor) {
    RootView& view = open();
    store->setShowsLibrary(true);
    EXPECT_TRUE(view.library()->isVisible());
    EXPECT_FALSE(view.editor()->isVisible());
    store->setShowsLibrary(false);
    EXPECT_TRUE(view.editor()->isVisible());
}

// The sheet is changed both from code and by the chrome's own button, and sheet() must agree with
// the sheet host each time.
TEST_F(RootViewTest, SheetsOpenInTheChromeAtTheirSizesAndCloseBackToNone) {
    RootView& view = open();
    view.setSheet(EditorSheet::display);
    ASSERT_TRUE(view.sheets().dialog());
    EXPECT_EQ(view.sheet(), EditorSheet::display);
    EXPECT_EQ(view.sheets().dialog()->objectName(), "display");
    EXPECT_EQ(view.sheets().dialog()->minimumSize(), QSize(640, 620));
    auto* chrome = view.sheets().dialog()->findChild<SheetChrome*>();
    ASSERT_TRUE(chrome);
    // The placeholder parts return no content, so the view wraps a blank widget, whose window
    // title is empty.
    EXPECT_EQ(chrome->shownTitle(), "");

    // Set while the first sheet is still open: the new one replaces it without a close in between.
    view.setSheet(EditorSheet::add);
    EXPECT_EQ(view.sheet(), EditorSheet::add);
    EXPECT_EQ(view.sheets().dialog()->minimumSize(), QSize(520, 420));

    view.sheets().dialog()->findChild<SheetChrome*>()->closeButton()->click();
    EXPECT_EQ(view.sheet(), std::nullopt);
    EXPECT_EQ(view.sheets().current(), std::nullopt);
}

// A part of a fixed preferred size.
class SizedPart : public QWidget {
public:
    SizedPart(QSize hint, QWidget* parent) : QWidget(parent), hint_(hint) {}
    // The view places laid-over parts by this hint. A bare QWidget without a layout hints at -1 by
    // -1, which the view clamps to an empty rectangle.
    QSize sizeHint() const override { return hint_; }

private:
    QSize hint_;
};

// Replaces the placeholder makers with parts of known sizes and titles, then checks where the view
// puts each one and how it wraps each kind of sheet content.
TEST_F(RootViewTest, SeatsTakeTheViewsTheirPartsMake) {
    RootViewParts parts = RootViewParts::placeholders();
    std::vector<double> planInsets;
    parts.plan = [&](RootView& root, QWidget* parent) -> QWidget* {
        auto* plan = new QWidget(parent);
        // The constructor makes the parts before its first layout, so this connection already
        // catches that one. The plan is the context object, so the connection ends with it.
        QObject::connect(&root, &RootView::layoutChanged, plan,
                         [&] { planInsets.push_back(root.layout().bottomInset); });
        return plan;
    };
    parts.bottomPanel = [](RootView&, QWidget* parent) -> QWidget* { return new SizedPart({400, 120}, parent); };
    // Wider than the window on purpose, so that the limit on the card's width is tested.
    parts.activityCard = [](RootView&, QWidget* parent) -> QWidget* {
        return new SizedPart({2000, 60}, parent);
    };
    // Covers the three answers a maker can give: content with a title, which the view wraps in a
    // chrome; a chrome of its own, shown as it is; and nothing, which gives an empty sheet.
    parts.sheetContent = [](EditorSheet sheet, RootView& root) -> QWidget* {
        if (sheet == EditorSheet::display) {
            auto* content = new QLabel("corps");
            content->setWindowTitle("Affichage");
            return content;
        }
        if (sheet == EditorSheet::account)
            return new SheetChrome("Compte", new QLabel("à soi"), [&root] { root.setSheet(std::nullopt); });
        return nullptr;
    };
    RootView& view = open({}, {1200, 800}, std::move(parts));
    ASSERT_FALSE(planInsets.empty());
    EXPECT_EQ(planInsets.back(), 150);
    // The width stays wide, so the loss of the inset comes from the height alone.
    view.resize(1200, 559);
    EXPECT_EQ(planInsets.back(), 0);
    // Back to the size that the geometry below is worked out for.
    view.resize(1200, 800);

    // The bottom panel at its size, centred on the bottom of the main row; the card clear of the tool strip.
    const QRect row = view.planView()->geometry().united(view.model3DView()->geometry());
    ASSERT_TRUE(view.bottomPanel());
    EXPECT_EQ(view.bottomPanel()->size(), QSize(400, 120));
    EXPECT_EQ(view.bottomPanel()->geometry().bottom(), row.bottom());
    EXPECT_EQ(view.bottomPanel()->geometry().center().x(), row.center().x());
    ASSERT_TRUE(view.activityCard());
    // The card may use 1200 - 32 = 1168 pixels, so its hint of 2000 is cut to that. Its lower edge
    // is at 800 - 92 = 708, which puts its top at 648.
    EXPECT_EQ(view.activityCard()->geometry(), QRect(16, 800 - 92 - 60, 1200 - 32, 60));
    store->setShowsLibrary(true);
    // Without the tool strip to clear, the card sits 24 pixels from the bottom: its edge is at 776
    // and its last pixel at 775.
    EXPECT_EQ(view.activityCard()->geometry().bottom(), 800 - 24 - 1);

    view.setSheet(EditorSheet::display);
    auto* chrome = view.sheets().dialog()->findChild<SheetChrome*>();
    ASSERT_TRUE(chrome);
    EXPECT_EQ(chrome->shownTitle(), "Affichage");
    view.setSheet(EditorSheet::account);
    chrome = view.sheets().dialog()->findChild<SheetChrome*>();
    ASSERT_TRUE(chrome);
    EXPECT_EQ(chrome->shownTitle(), "Compte");
    // A single chrome shows that the part's own one was not wrapped in a second.
    EXPECT_EQ(view.sheets().dialog()->findChildren<SheetChrome*>().size(), 1);
    chrome->closeButton()->click();
    EXPECT_EQ(view.sheet(), std::nullopt);
}

// Each line opens a fresh view on the same store. An unknown name after "-sheet" still takes
// precedence over "-showAccount" and opens nothing, while "-showAccount" alone opens the account
// sheet.
TEST_F(RootViewTest, LaunchArgumentsOpenTheirSheetWhenShown) {
    EXPECT_EQ(open({"-sheet", "display"}).sheet(), EditorSheet::display);
    EXPECT_EQ(open({"-showAccount", "-sheet", "inconnu"}).sheet(), std::nullopt);
    EXPECT_EQ(open({"-showAccount"}).sheet(), EditorSheet::account);
}

TEST_F(RootViewTest, TheDemonstrationChatIsStoredBeforeItsSheetOpens) {
    // The demonstration chat wins over "-showAccount". Its conversation is stored under the open
    // project's id, which is why it can be loaded back by that id below.
    EXPECT_EQ(open({"-showAccount", "-demoChat"}).sheet(), EditorSheet::assistant);
    const auto stored = loadChatSession(*store, store->project().id);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->messages.size(), 2u);
    EXPECT_EQ(stored->messages[0].role, "user");
    EXPECT_EQ(stored->messages[0].text, "Un appartement T2 de 50 m² avec une cuisine ouverte et un balcon.");
    EXPECT_EQ(stored->messages[1].role, "assistant");
    EXPECT_EQ(stored->messages[1].summary, "Appartement : 49,6 m², 6 pièces et un balcon");
    EXPECT_EQ(stored->projectID, store->project().id);
    EXPECT_FALSE(stored->plan);
}

// Walks one view through the store and account changes that open a sheet, each replacing the sheet
// before it, and ends with the sign-out that closes it.
TEST_F(RootViewTest, ChangeHandlersOpenAndCloseSheets) {
    store->setWantsReferenceImport(true); // already true when shown: opens nothing
    // Signed in before the view exists, so the view starts out knowing "u1" and the later changes
    // count as a switch and then a sign-out.
    account.setUser("u1");
    RootView& view = open();
    EXPECT_EQ(view.sheet(), std::nullopt);

    // Lowered first, so that raising it again is a change the view hears about.
    store->setWantsReferenceImport(false);
    store->setWantsReferenceImport(true);
    EXPECT_EQ(view.sheet(), EditorSheet::reference);
    // The view lowers the flag itself as it opens the sheet, so a later request is a change again.
    // That nested change finds the flag down and opens nothing.
    EXPECT_FALSE(store->wantsReferenceImport());

    store->setAiNeedsChat(true);
    EXPECT_EQ(view.sheet(), EditorSheet::assistant);
    // Only a raised flag opens the sheet; lowering it does not close one.
    store->setAiNeedsChat(false);
    EXPECT_EQ(view.sheet(), EditorSheet::assistant);

    account.setPending(QUrl("https://exemple.fr/connexion?oobCode=1"));
    EXPECT_EQ(view.sheet(), EditorSheet::account);
    account.setUser("u2"); // one user to another: the sheet stays
    EXPECT_EQ(view.sheet(), EditorSheet::account);
    // The sheet closes only when a known user gives way to none.
    account.setUser(std::nullopt);
    EXPECT_EQ(view.sheet(), std::nullopt);
}

TEST_F(RootViewTest, EachModeChangeLogsOneScreenView) {
    open();
    EXPECT_TRUE(analytics.events.empty());
    store->setMode(ViewMode::plan);
    // The same mode again is no change, so three calls give two events.
    store->setMode(ViewMode::plan);
    store->setMode(ViewMode::model);
    const std::vector<RecordingAnalytics::Event> expected{{"screen_view", {{"screen_name", "vue_plan"}}},
                                                          {"screen_view", {{"screen_name", "vue_model"}}}};
    EXPECT_EQ(analytics.events, expected);
}

// Closing an alert must reset the state behind it: the report in the store, or the flag in the
// view. Otherwise the same copy alert could not be raised twice, as setting the flag to its
// current value does nothing.
TEST_F(RootViewTest, AlertsClearWhatRaisedThem) {
    RootView& view = open();
    store->setAiReport(AIReport::make(false, {"Porte ignorée"}));
    ASSERT_TRUE(view.openAlert());
    EXPECT_EQ(view.openAlert()->text(), "Plan créé");
    EXPECT_EQ(view.openAlert()->informativeText(),
              "Le plan est ouvert. Quelques éléments ont été ignorés :\nPorte ignorée");
    view.openAlert()->buttons().front()->click();
    EXPECT_FALSE(store->aiReport());

    view.setNoRoomForCopy(true);
    ASSERT_TRUE(view.openAlert());
    EXPECT_EQ(view.openAlert()->text(), "Pas assez de place sur ce mur pour une copie.");
    view.openAlert()->buttons().front()->click();
    EXPECT_FALSE(view.noRoomForCopy());
}

TEST_F(RootViewTest, AReportShowsTheRefusedDescriptionsNamesAsTheyAreWritten) {
    RootView& view = open();
    // Read as rich text, this tag would become an image and the name would vanish from the
    // message.
    store->setAiReport(AIReport::make(true, {"La pièce « <img src=\"/etc/hostname\"> » est refusée."}));
    ASSERT_TRUE(view.openAlert());
    const auto shown = testing::labelsShowing("<img src=\"/etc/hostname\">", view.openAlert());
    EXPECT_EQ(shown.labels, 1);
    EXPECT_EQ(shown.asMarkup, 0);
    view.openAlert()->buttons().front()->click();
}

TEST_F(RootViewTest, ProjectsThatCouldNotBeReadAreNamedOnceTheWindowShows) {
    const testing::TemporaryFolder folder("root-unreadable");
    const std::filesystem::path empty = folder.path() / "vide.json";
    // The temporary stream creates the file and closes it at once, leaving it empty and so not
    // valid JSON.
    std::ofstream{empty};
    // Replaced before open(), because a view keeps a reference to the store it was built on. The
    // failed read happens here, with no view to report it, so the alert has to come from the first
    // show.
    store =
        EditorStore::start(environment.environment(),
                           LaunchArgs({"tavrelo3d", "-reset", "-openProject", empty.string()}), analytics);
    RootView& view = open();
    ASSERT_TRUE(view.openAlert());
    EXPECT_EQ(view.openAlert()->text(), "Un projet n'a pas pu être lu");
    EXPECT_EQ(
        view.openAlert()->informativeText(),
        "Le projet «\u00a0vide.json\u00a0» n'a pas pu être lu. Son fichier est conservé tel quel\u00a0:\n" +
            QString::fromStdString(empty.string()));
    view.openAlert()->buttons().front()->click();
    // The closed box is deleted by a posted event, and openAlert() turns null only once that event
    // has been delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(store->unreadableProjects().empty());
    EXPECT_FALSE(view.openAlert());
}

TEST_F(RootViewTest, ThePromptHandsItsTextOverAndGoes) {
    RootView& view = open();
    QString applied;
    // Comes before the prompt, since the dialog takes its starting text at the moment the prompt
    // is set.
    view.setPromptText("2,50");
    view.setPrompt(
        Prompt{"Longueur du mur", std::nullopt, true, [&](const QString& text) { applied = text; }});
    // Sheets and alerts are dialogs under the view too, so this finds the prompt only because none
    // of them is open.
    auto* dialog = view.findChild<QDialog*>();
    ASSERT_TRUE(dialog);
    auto* field = dialog->findChild<QLineEdit*>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "2,50");
    field->setText("3");
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "Valider") button->click();
    EXPECT_EQ(applied, "3");
    EXPECT_FALSE(view.prompt());
    // The typed text outlives the prompt, and the next prompt would start from it unless
    // promptText is set again.
    EXPECT_EQ(view.promptText(), "3");
}

// Another project opening by another way takes the prompt away unanswered: its answer would act on the new
// project (rename it, or the room or wall of the same place). An edit of the same project leaves it open.
TEST_F(RootViewTest, APromptGoesUnansweredWhenAnotherProjectOpens) {
    RootView& view = open();
    int applied = 0;
    view.setPrompt(Prompt{"Nom du projet", std::nullopt, false, [&](const QString&) { ++applied; }});
    // Guarded, because the dialog may already be deleted when it is looked at again after closing.
    QPointer<QDialog> dialog = view.findChild<QDialog*>();
    ASSERT_TRUE(dialog);
    // The project changes but keeps its id, and the id is what the view compares.
    store->renameCurrentProject("Même projet");
    EXPECT_TRUE(dialog && dialog->isVisible());
    EXPECT_TRUE(view.prompt());
    store->openProject(Project::initWithOneLevel("Autre", "Rez-de-chaussée"));
    EXPECT_FALSE(view.prompt());
    // Either outcome counts as closed: already deleted, or only hidden until its deletion.
    EXPECT_TRUE(!dialog || !dialog->isVisible());
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(store->project().name, "Autre");
}

// The gate gets a window and a root maker of its own; the maker only counts its calls, which shows
// whether the root screen was ever built.
TEST_F(RootViewTest, TheGateFollowsTheAccountAndHandsOverTheLaunchLink) {
    auto gateWindow = std::make_unique<QWidget>();
    int roots = 0;
    AppGate::Screens screens;
    screens.root = [&](QWidget* parent) -> QWidget* {
        ++roots;
        return new QWidget(parent);
    };
    auto* gate =
        new AppGate(*store, account, LaunchArgs({"tavrelo3d", "-emailLink", "https://exemple.fr/l?a=1"}),
                    screens, gateWindow.get());
    gateWindow->show();
    EXPECT_EQ(gate->stage(), GateStage::splash);
    EXPECT_TRUE(qobject_cast<SplashView*>(gate->shown()));
    EXPECT_EQ(gate->shown()->objectName(), "ecran-attente");
    // The link reaches the account once, while the gate is still waiting on the splash screen.
    ASSERT_EQ(account.handled.size(), 1u);
    EXPECT_EQ(account.handled[0], QUrl("https://exemple.fr/l?a=1"));

    account.setRestoring(false);
    EXPECT_EQ(gate->stage(), GateStage::welcome);
    // A signed-in user alone is not enough: until the store holds that user's space, the gate goes
    // back to the splash screen and builds no root.
    account.setUser("u1"); // the store still holds the guest space
    EXPECT_EQ(gate->stage(), GateStage::splash);
    EXPECT_EQ(roots, 0);
}

// Covers an option with nothing after it, an address with an unclosed bracket that does not parse,
// and a repeated option, where the first link wins.
TEST(LaunchEmailLink, NeedsAFollowingUrl) {
    EXPECT_EQ(launchEmailLink(LaunchArgs({"p", "-emailLink"})), std::nullopt);
    EXPECT_EQ(launchEmailLink(LaunchArgs({"p", "-emailLink", "http://[::1"})), std::nullopt);
    EXPECT_EQ(
        launchEmailLink(LaunchArgs({"p", "-emailLink", "https://a.fr/x", "-emailLink", "https://b.fr"})),
        QUrl("https://a.fr/x"));
}

} // namespace
} // namespace tavrelo
