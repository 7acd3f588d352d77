/*
 * Drives the permit sheet through its widgets, found by object name, and checks the permit file in
 * the store, the requests that reached the local server and the texts shown. The fixture joins the
 * shared screen parts to a sheet built on first use, so a test can set the account, the server's
 * answers or the store beforehand and change them again between two presses. Asynchronous steps
 * are either waited for by running the event loop or finished by hand through the test documents.
 * The last two tests need no widgets: they check the status line and the merged constraints
 * directly.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <nlohmann/json.hpp>

#include "EventLoop.hpp"
#include "PermitSheet.hpp"
#include "PermitTesting.hpp"
#include "PermitTexts.hpp"
#include "testing/ScreenTest.hpp"
#include "geometry/Storeys.hpp"
#include "ui/SheetChrome.hpp"
#include "ui/ShareButton.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// The shared parts come in as a base class, so the server, store and documents exist before the
// members below are initialised and outlive them.
class PermitSheetTest : public ::testing::Test, public testing::PermitScreenTest {
protected:
    // services() reads the server's address, which works here because the base constructor has
    // already started the server.
    PermitSheetTest() : permitServices(services()) {}

    // The sheet in its chrome, as the editor window's sheet routing shows it.
    PermitSheet& sheet() {
        // Built at the first call and not in the constructor, so a test can first reset the token
        // or store a permit file and see how a new sheet opens on it. Later calls return the same
        // sheet, with the state earlier steps left in it.
        if (!sheet_) {
            sheet_ = new PermitSheet(store, account, permitServices);
            chrome_ = std::make_unique<SheetChrome>(sheet_->windowTitle(), sheet_, [] {});
            chrome_->resize(620, 1200);
            // Needed by the checks that use isVisible(), which is true only when the ancestors of
            // a widget are shown as well.
            chrome_->show();
        }
        return *sheet_;
    }
    // Searches again at each call, because the sheet rebuilds its sections and a pointer kept from
    // before a change may be stale. Tests read a null result as "this control is not there".
    template <class T = QWidget> T* control(const char* name) { return findControl<T>(name, &sheet()); }
    // A missing label gives a null string, so the comparison fails instead of crashing; it can't
    // be told apart from a label with no text.
    QString shownText(const char* name) {
        auto* label = control<QLabel>(name);
        return label ? label->text() : QString();
    }
    // Every label's text under the sheet, in order.
    QStringList texts() {
        QCoreApplication::processEvents(); // rows added to a shown form show once the loop runs
        QStringList all;
        for (auto* label : sheet().findChildren<QLabel*>()) {
            // Leaves out labels inside a hidden row, and doesn't depend on whether the sheet
            // itself is on screen.
            if (label->isVisibleTo(&sheet())) all << label->text();
        }
        return all;
    }
    // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand;
    // without it the field would change and the stored address would not.
    void typeAddress(const QString& text) {
        auto* field = control<QLineEdit>("permis-adresse");
        field->setText(text);
        emit field->textEdited(text);
    }
    // True means the search is over, whether it found a plan or failed. A search that ends during
    // the click meets the condition at once. The address must be long enough beforehand, since
    // click() does nothing on a disabled button.
    bool lookUp() {
        control<QPushButton>("permis-trouver-plu")->click();
        return testing::runUntil([&] { return !sheet().isFindingPLU(); });
    }

    // The sheet keeps a reference to this object, so a test can change the server address or a
    // timeout here and the next lookup uses it.
    PermitServices permitServices;
    PermitSheet* sheet_ = nullptr;
    // Declared last so that it is destroyed first, while the services and the store the sheet
    // refers to still exist. sheet_ is a plain pointer that nothing here deletes.
    std::unique_ptr<SheetChrome> chrome_;
};

// Undoing the first change must bring back a project with no permit file, not one holding the
// default file.
TEST_F(PermitSheetTest, withoutAPermitFileTheDefaultsShowAndTheFirstChangeStoresOneUndoStep) {
    ASSERT_FALSE(store.project().permit);
    EXPECT_EQ(control<QComboBox>("permis-nature")->currentText(), "Maison neuve");
    EXPECT_FALSE(control<QCheckBox>("permis-zone-urbaine")->isChecked());
    EXPECT_FALSE(control<QWidget>("permis-zone"));
    EXPECT_FALSE(store.project().permit); // showing stores nothing
    // Read after the sheet has been built by the checks above, so the difference counts the click
    // alone.
    const auto depth = store.undoDepth();
    control<QCheckBox>("permis-zone-urbaine")->click();
    ASSERT_TRUE(store.project().permit);
    EXPECT_TRUE(store.project().permit->urbanZone);
    EXPECT_EQ(store.undoDepth(), depth + 1);
    store.undo();
    EXPECT_FALSE(store.project().permit);
    // The box was left checked by the click, so this holds only if the sheet refreshes its
    // controls from the store after an undo.
    EXPECT_FALSE(control<QCheckBox>("permis-zone-urbaine")->isChecked());
}

TEST_F(PermitSheetTest, theKindOfWorksShowsItsOwnNumberFieldWhichTakesOnlyNumbers) {
    struct Case {
        int kind;
        bool existing;
        bool pool;
    };
    // The first number is the position in the list. Only 1, the extension, and 3, the pool, bring
    // up a field. Position 5 comes last because the check after the loop expects the façade kind
    // to be the one stored.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, false}, Case{3, false, true},
                          Case{4, false, false}, Case{5, false, false}}) {
        auto* nature = control<QComboBox>("permis-nature");
        nature->setCurrentIndex(c.kind);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the test
        // sends it to have the choice stored.
        emit nature->activated(c.kind);
        EXPECT_EQ(control<QWidget>("permis-existant")->isVisibleTo(&sheet()), c.existing) << c.kind;
        EXPECT_EQ(control<QWidget>("permis-abri")->isVisibleTo(&sheet()), c.pool) << c.kind;
    }
    EXPECT_EQ(store.project().permit->kind, WorkKind::facade);
    auto* nature = control<QComboBox>("permis-nature");
    nature->setCurrentIndex(1);
    emit nature->activated(1);
    EXPECT_EQ(nature->currentText(), "Extension");
    auto* existing = control<QLineEdit>("permis-existant");
    existing->setFocus();
    // Selecting the text first makes the keys replace it; otherwise they would be added to the
    // number already there.
    existing->selectAll();
    // Typed key by key, so the sheet reads each partial text too; the comma is the decimal mark
    // and the finished text gives 42.5.
    QTest::keyClicks(existing, "42,5");
    EXPECT_DOUBLE_EQ(store.project().permit->existingFloorArea, 42.5);
    EXPECT_FALSE(control<QLabel>("permis-existant-illisible")->isVisible());
    // A sign or letters make no number: the stored area stays, and the field says so.
    for (const char* typed : {"-3", "abc"}) {
        // Neither "-" nor "-3" may be stored: if the sign were skipped, the area would become 3
        // instead of staying at 42.5.
        existing->selectAll();
        QTest::keyClicks(existing, typed);
        EXPECT_DOUBLE_EQ(store.project().permit->existingFloorArea, 42.5) << typed;
        EXPECT_TRUE(control<QLabel>("permis-existant-illisible")->isVisible()) << typed;
        EXPECT_EQ(control<QLabel>("permis-existant-illisible")->text(), "Ce nombre n'a pas pu être lu.");
    }
    existing->selectAll();
    // The space groups the thousands: the finished text must give 1200, not 1 or 200, and a
    // readable number takes the warning away again.
    QTest::keyClicks(existing, "1 200");
    EXPECT_DOUBLE_EQ(store.project().permit->existingFloorArea, 1200);
    EXPECT_FALSE(control<QLabel>("permis-existant-illisible")->isVisible());
}

TEST_F(PermitSheetTest, theLookupIsEnabledFromSixSignificantCharacters) {
    // The second address has nine characters but only five once its ends are trimmed, so it stays
    // too short. The last one keeps its inner spaces: "1 rue A" counts seven.
    for (const auto& [address, enabled] : {std::pair{"12345", false}, std::pair{"  12345\t ", false},
                                           std::pair{"123456", true}, std::pair{" 1 rue A\t", true}}) {
        typeAddress(address);
        // The address is stored exactly as typed, outer spaces and tab included; trimming only
        // decides whether the button is enabled.
        EXPECT_EQ(store.project().permit->address, address);
        EXPECT_EQ(control<QPushButton>("permis-trouver-plu")->isEnabled(), enabled) << address;
    }
}

TEST_F(PermitSheetTest, signedOutTheLookupAsksToSignInAndSendsNothing) {
    // Done before the first control is looked up, so the sheet is built with the account already
    // signed out.
    account.token.reset();
    typeAddress("8 rue de Paris");
    ASSERT_TRUE(lookUp());
    EXPECT_EQ(shownText("notice-text"), "Connectez-vous à votre compte pour retrouver le PLU.");
    EXPECT_EQ(server.receivedCount(), 0u);
    // The button must come back after the refusal, so that the user can sign in and press it
    // again.
    EXPECT_TRUE(control<QPushButton>("permis-trouver-plu")->isEnabled());
}

TEST_F(PermitSheetTest, aLookupStoresTheSiteTheFlagsAndShowsThePlan) {
    typeAddress("8 rue de Paris");
    ASSERT_TRUE(lookUp());
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/api/plu/lookup");
    EXPECT_EQ(nlohmann::json::parse(received[0].body)["address"], "8 rue de Paris");
    // The token is the one FixedToken hands out, sent as a bearer token.
    EXPECT_EQ(received[0].header("authorization"), "Bearer jeton");

    const PermitFile file = *store.project().permit;
    ASSERT_TRUE(file.site);
    EXPECT_EQ(file.site->zone, "UG");
    // The prepared answer has a document of type "PLU" and a zone of type "U", which together make
    // the zone urban; the protected sector is copied from the answer's own flag.
    EXPECT_TRUE(file.urbanZone);
    EXPECT_TRUE(file.protectedSector);
    EXPECT_TRUE(control<QCheckBox>("permis-zone-urbaine")->isChecked());
    EXPECT_EQ(control<QPushButton>("permis-trouver-plu")->text(), "Mettre à jour le PLU du terrain");
    EXPECT_EQ(shownText("permis-zone"), "UG");
    const QStringList shown = texts();
    // contains() on a list compares whole texts, so "Paris" needs a label of its own and isn't met
    // by "PLU de Paris". The town arrives as "PARIS" and is shown with a single capital. The
    // servitudes B, A and the prescriptions A, C merge into A, B, C, one label each.
    for (const char* expected : {"Paris", "PLU de Paris", "Zone urbaine générale", "· A", "· C",
                                 "Servitudes et prescriptions"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected << shown.join("|").toStdString();
    }
    EXPECT_TRUE(control<QWidget>("permis-reglement"));
    EXPECT_TRUE(control<QWidget>("permis-question-plu"));
    testing::writeGrab(*chrome_, "permit-sheet-site");

    // A communal map ("CC…") or a zone that is not urban turns the toggle off.
    lookup.body = R"({"lat":45,"lon":5,"document":{"type":"CC","title":"de Trifouilly"},"zones":[{"code":"U","type":"U"}]})";
    // The zone in this answer is of type "U", so it is the document type alone that turns the
    // urban flag off. The answer has no protectedSector and no rules either: the flag set by the
    // first lookup must fall back to false and the regulation control must go.
    ASSERT_TRUE(lookUp());
    EXPECT_FALSE(store.project().permit->urbanZone);
    EXPECT_FALSE(store.project().permit->protectedSector);
    EXPECT_FALSE(control<QWidget>("permis-reglement"));
}

TEST_F(PermitSheetTest, aFieldEditedWhileTheLookupRunsKeepsItsValue) {
    typeAddress("8 rue de Paris");
    // Holding the request leaves a gap between the question and its answer in which the user can
    // still edit the sheet.
    server.holdRequests();
    control<QPushButton>("permis-trouver-plu")->click();
    // Waits until the request has reached the server, so the typing below surely falls while the
    // lookup is running.
    ASSERT_TRUE(testing::runUntil([&] { return server.heldCount() == 1; }));
    EXPECT_FALSE(control<QPushButton>("permis-trouver-plu")->isEnabled());
    QTest::keyClicks(control<QLineEdit>("permis-parcelle"), "AB 12");
    server.release();
    ASSERT_TRUE(testing::runUntil([&] { return !sheet().isFindingPLU(); }));
    // The answer has to be merged into the file as it is when it arrives. Writing back a copy read
    // at the click would lose the parcel, because a write replaces the whole file.
    EXPECT_EQ(store.project().permit->parcel, "AB 12");
    EXPECT_TRUE(store.project().permit->site);
}

TEST_F(PermitSheetTest, eachLookupFailureShowsItsTextAndLeavesTheFileAlone) {
    typeAddress("8 rue de Paris");
    // With a site already stored, a failure that cleared or half replaced it would show in the
    // comparisons with before.
    ASSERT_TRUE(lookUp()); // an earlier site
    const PermitFile before = *store.project().permit;
    struct Case {
        int status;
        std::string body;
        const char* shown;
    };
    // An error status shows the server's own text when the body has one and a general text when it
    // doesn't. With status 200, a body that isn't JSON and one that lacks the latitude both count
    // as a plan not found.
    for (const Case& c : {Case{500, R"({"error":"Service en maintenance."})", "Service en maintenance."},
                          Case{500, "{}", "L'assistant n'a pas pu répondre. Réessayez."},
                          Case{200, "{not json", "Le plan local d'urbanisme n'a pas pu être retrouvé."},
                          Case{200, R"({"lon":2})", "Le plan local d'urbanisme n'a pas pu être retrouvé."}}) {
        // The server's handler reads this member at each request, so the next lookup gets the new
        // answer.
        lookup = {c.status, c.body};
        ASSERT_TRUE(lookUp());
        EXPECT_EQ(shownText("notice-text"), QString::fromUtf8(c.shown)) << c.body;
        EXPECT_EQ(*store.project().permit, before) << c.body;
    }
    // No server configured, and a server that does not answer in time.
    permitServices.backend.config.functionsURL.reset();
    ASSERT_TRUE(lookUp());
    EXPECT_EQ(shownText("notice-text"), "Le chat n'est pas disponible.");
    // Puts the server's address back by building the configuration anew, so that the next failure
    // can only come from the timeout.
    permitServices.backend.config = backend().config;
    // Short enough to keep the test quick, as the held request is left to run into this limit.
    permitServices.backend.timeouts.lookup = std::chrono::milliseconds(200);
    server.holdRequests();
    ASSERT_TRUE(lookUp());
    // Released only once the search has ended, so it is the timeout that ends it and not an
    // answer.
    server.release();
    EXPECT_EQ(shownText("notice-text"), "Pas de réponse de l'assistant. Vérifiez votre connexion et réessayez.");
    EXPECT_EQ(*store.project().permit, before);
}

TEST_F(PermitSheetTest, theSampleHouseNeedsAPermitWithEightPieces) {
    EXPECT_EQ(shownText("permis-verdict"), "Permis de construire");
    const QStringList shown = texts();
    EXPECT_TRUE(shown.contains("Formulaire Cerfa n° 13406 (maison individuelle et ses annexes)."));
    EXPECT_TRUE(shown.contains("Délai d'instruction d'un dossier complet : 2 mois."));
    // Each row has the code of its piece as object name. The eight codes here and the missing
    // ninth below fix the list at PCMI1 to PCMI8.
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(control<QWidget>(QString("PCMI%1").arg(i).toUtf8())) << i;
    EXPECT_FALSE(control<QWidget>("PCMI9"));
    EXPECT_TRUE(shown.contains("Surface de plancher"));
    // The sample house stays under the size that calls for an architect; the next test adds a
    // storey to go past it.
    EXPECT_FALSE(control<QWidget>("permis-architecte"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Rédigée par l'assistant, à relire")));
    testing::writeGrab(*chrome_, "permit-sheet-verdict");
}

TEST_F(PermitSheetTest, fencesNeedNothingButTheTownsWordAndLargeHousesAnArchitect) {
    PermitFile fence = PermitFile::init(WorkKind::fence);
    // Stored before the sheet exists, so the sheet opens on a fence. The house stored further down
    // has to reach a sheet that is already open.
    store.updatePermit(fence);
    EXPECT_EQ(shownText("permis-verdict"), "Aucune formalité");
    EXPECT_FALSE(control<QWidget>("PCMI1"));
    EXPECT_TRUE(texts().contains("Certaines communes exigent une déclaration préalable pour les clôtures : demandez à "
                                 "votre mairie."));
    store.updatePermit(PermitFile::init(WorkKind::house));
    // Changing the kind to house isn't what brings the architect in: the storey is, because the
    // surfaces are measured again from the edited project.
    store.editProject([](Project& project) { addStorey(project, "Étage"); });
    EXPECT_TRUE(control<QWidget>("permis-architecte"));
}

TEST_F(PermitSheetTest, documentsFromTheRowsAreOfferedOneAtATime) {
    // The site plan is made during the click, so its share button can be looked up without running
    // the event loop.
    control<QPushButton>("permis-creer-sitePlan")->click();
    auto* share = control<ShareButton>("permis-partager");
    ASSERT_TRUE(share);
    EXPECT_EQ(share->accessibleName(), "Partager PCMI2 - Plan de masse");
    EXPECT_TRUE(texts().contains("Partager PCMI2 - Plan de masse"));
    EXPECT_TRUE(std::filesystem::exists(share->file().toStdString()));

    control<QPushButton>("permis-creer-facades")->click();
    EXPECT_EQ(control<ShareButton>("permis-partager")->accessibleName(), "Partager PCMI5 - Façades et toitures");
    control<QPushButton>("permis-creer-section")->click();
    EXPECT_EQ(control<ShareButton>("permis-partager")->accessibleName(), "Partager PCMI3 - Plan en coupe");
    // Only drawings() records its calls. The site plan goes through sitePlan(), which leaves two
    // entries: the façades, with five views in one call, and the section.
    ASSERT_EQ(documents.drawn.size(), 2u);
    EXPECT_EQ(documents.drawn[0].size(), 5u);
    EXPECT_EQ(documents.drawn[1], (std::vector<Export::DrawingView>{Export::DrawingView::section}));

    // The situation map: disabled without an address, "…" while it is made, then its file or the failure.
    EXPECT_FALSE(control<QPushButton>("permis-creer-situation")->isEnabled());
    typeAddress("8 rue de Paris");
    control<QPushButton>("permis-creer-situation")->click();
    // The test documents keep the request open until pendingSituation is called, which lets the
    // state in between be checked.
    EXPECT_EQ(control<QPushButton>("permis-creer-situation")->text(), "…");
    EXPECT_FALSE(control<QPushButton>("permis-creer-situation")->isEnabled());
    EXPECT_EQ(documents.situationAddress, "8 rue de Paris");
    documents.pendingSituation(true);
    EXPECT_EQ(control<ShareButton>("permis-partager")->accessibleName(), "Partager PCMI1 - Plan de situation");
    control<QPushButton>("permis-creer-situation")->click();
    // This attempt follows a successful one: its failure must also take away the share button of
    // the earlier map, so that no old file is offered beside the error.
    documents.pendingSituation(false);
    EXPECT_FALSE(control<ShareButton>("permis-partager"));
    EXPECT_EQ(shownText("notice-text"), "Adresse introuvable ou carte indisponible. Vérifiez l'adresse et votre connexion.");
    EXPECT_EQ(control<QPushButton>("permis-creer-situation")->text(), "Créer");
    // Without map services in the settings, the address goes nowhere and the sheet says why.
    documents.configured = false;
    // Cleared first, so that any text found here afterwards would prove that situation() had been
    // called.
    documents.situationAddress.clear();
    control<QPushButton>("permis-creer-situation")->click();
    EXPECT_EQ(documents.situationAddress, "") << "nothing was asked";
    EXPECT_EQ(shownText("notice-text"), "La carte de situation n'est pas configurée sur cet ordinateur.");
    EXPECT_EQ(control<QPushButton>("permis-creer-situation")->text(), "Créer");
    EXPECT_TRUE(control<QPushButton>("permis-creer-situation")->isEnabled());
}

// A failed situation map shows under its own row, where the user pressed, not under the last piece; the next
// export, whichever it is, clears it.
TEST_F(PermitSheetTest, aPiecesFailureShowsAtItsRowUntilTheNextExport) {
    typeAddress("8 rue de Paris");
    control<QPushButton>("permis-creer-situation")->click();
    documents.pendingSituation(false);
    auto* failure = control<QWidget>("permis-echec");
    ASSERT_TRUE(failure);
    auto* row = control<QWidget>("PCMI1");
    ASSERT_TRUE(row);
    // Both must be in the same layout for the two positions to be comparable; the failure then has
    // to come directly after its row.
    ASSERT_EQ(failure->parentWidget(), row->parentWidget());
    QLayout* rows = row->parentWidget()->layout();
    EXPECT_EQ(rows->indexOf(failure), rows->indexOf(row) + 1);

    control<QPushButton>("permis-creer-sitePlan")->click();
    EXPECT_FALSE(control<QWidget>("permis-echec"));
    EXPECT_TRUE(control<ShareButton>("permis-partager"));

    control<QPushButton>("permis-creer-situation")->click();
    documents.pendingSituation(false);
    EXPECT_TRUE(control<QWidget>("permis-echec"));
    // The new request is left unanswered, so it is the start of the attempt that removes the
    // failure and not its result.
    control<QPushButton>("permis-creer-situation")->click();
    EXPECT_FALSE(control<QWidget>("permis-echec")); // cleared as the new attempt starts
}

TEST_F(PermitSheetTest, theNoticeAndTheChatArePushedOntoTheSheetAndGoWithTheirProject) {
    EXPECT_EQ(sheet().chrome()->shownTitle(), "Dossier d'urbanisme");
    control<QPushButton>("permis-notice")->click();
    EXPECT_EQ(sheet().chrome()->shownTitle(), "Notice descriptive");
    // Another project opening takes the sheet back to its own form.
    store.openProject(Project::initWithOneLevel("Autre", "Rez-de-chaussée"));
    EXPECT_EQ(sheet().chrome()->shownTitle(), "Dossier d'urbanisme");
    // The new project has no site, and the question control appears only once a lookup has stored
    // one.
    typeAddress("8 rue de Paris");
    ASSERT_TRUE(lookUp());
    control<QPushButton>("permis-question-plu")->click();
    EXPECT_EQ(sheet().chrome()->shownTitle(), "Questions sur le PLU");
    // So does it from the questions on the plot's rules, which are the project's.
    store.openProject(Project::initWithOneLevel("Encore un autre", "Rez-de-chaussée"));
    EXPECT_EQ(sheet().chrome()->shownTitle(), "Dossier d'urbanisme");
}

TEST(PermitTexts, aPieceNeededOnlyInSomeCasesSaysSo) {
    // The last value says whether the piece is required in every case: false puts "Selon le cas"
    // in front, true leaves the status alone.
    EXPECT_EQ(pieceStatusLine({"DP4", PermitPiece::Content::appearance, false}),
              QStringLiteral("Selon le cas · Bientôt généré par l'app"));
    EXPECT_EQ(pieceStatusLine({"PCMI2", PermitPiece::Content::sitePlan, true}), QStringLiteral("Ébauche à compléter avant dépôt"));
}

TEST(PermitConstraints, mergeWithoutDuplicatesInCodePointOrder) {
    PermitSite site;
    // "A" is in both lists and comes out once. Capitals sort before small letters, so "Z" precedes
    // "a", and "é" comes last because its code point lies beyond ASCII; an alphabetical sort would
    // place both elsewhere.
    site.servitudes = {"B", "A", "é", "Z"};
    site.prescriptions = {"A", "C", "a"};
    EXPECT_EQ(mergedConstraints(site), (std::vector<std::string>{"A", "B", "C", "Z", "a", "é"}));
}

} // namespace
} // namespace tavrelo
