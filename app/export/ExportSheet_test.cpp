/*
 * Drives the export sheet through its buttons, with makers that answer as each test decides. The
 * file makers return made-up paths or nothing, while the PDF and the sharing keep their callbacks
 * until the test calls them, which lets it look at the sheet while it waits. Sharing goes through
 * the real store, with only the collection behind it replaced. The sheet rebuilds its rows after
 * each step, so controls are looked up again by object name each time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "../shell/testing/AccountFixture.hpp"
#include "export/ExportSheet.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/EditorStore.hpp"
#include "store/ProjectSharing.hpp"
#include "store/TestEnvironment.hpp"
#include "ui/ShareButton.hpp"

namespace tavrelo {
namespace {

// The sheet is declared last and so destroyed first, while the store, the account and the makers
// it uses still exist.
class ExportSheetTest : public ::testing::Test {
protected:
    // The makers capture the fixture and not its values, so a test can change makersSucceed after
    // the sheet has copied them.
    ExportSheetTest() {
        makers.projectPDF = [this](EditorStore&, std::function<void(ExportMakers::MadeFile)> done) { pendingPDF = std::move(done); };
        makers.planImage = [this](EditorStore&) { return madeOrNot("Maison.png"); };
        makers.image3D = [this](EditorStore&) { return madeOrNot("Maison 3D.png"); };
        makers.usdz = [this](EditorStore&) { return madeOrNot("Maison.usdz"); };
        makers.share = ExportMakers::program().share; // the store's own path, over the sharing below
        store.connectSharing(sharing, "https://exemple.fr/p/?id=");
    }

    // The database's shared collection: answers when the test says.
    struct Sharing final : ProjectSharing {
        // Nothing is answered here: the call only records the owner and leaves a function that the
        // test runs with true or false.
        void shareProject(const Project& project, const std::string& owner, Shared done) override {
            owners.push_back(owner);
            // A project shared before keeps its id, so an update gives the same link; the first
            // share gets abc123.
            const std::string id = project.shareID.value_or("abc123");
            answer = [id, done = std::move(done)](bool succeeds) {
                if (succeeds) done(id, std::nullopt);
                else done(std::nullopt, std::string("la base est injoignable"));
            };
        }
        std::vector<std::string> owners;
        std::function<void(bool)> answer;
    };
    // No file is written, since the sheet only passes the path on to the share control.
    ExportMakers::MadeFile madeOrNot(const char* name) {
        if (!makersSucceed) return std::nullopt;
        return std::filesystem::path("/tmp") / name;
    }
    // Made on first use, so a test can set up the account or the makers before the sheet copies
    // and shows them.
    ExportSheet& sheet() {
        if (!sheet_) {
            sheet_ = std::make_unique<ExportSheet>(store, *account.store, makers);
            sheet_->resize(480, 700);
            sheet_->show();
        }
        return *sheet_;
    }
    // Gives null when the control is absent, which the tests use to check that a row has changed
    // its shape.
    template <class T = QWidget> T* control(const char* name) { return sheet().findChild<T*>(name); }

    TestEnvironment environment;
    EditorStore store{environment.environment(), sampleHouse()};
    testing::AccountFixture account;
    ExportMakers makers;
    bool makersSucceed = true;
    std::function<void(ExportMakers::MadeFile)> pendingPDF;
    Sharing sharing;
    std::unique_ptr<ExportSheet> sheet_;
};

TEST_F(ExportSheetTest, eachRowGoesFromPrepareToShare) {
    for (const char* kind : {"png", "png3d", "usdz"}) {
        // click runs prepare and its rebuild before returning, so the share control can be looked
        // up on the next line.
        control<QPushButton>((std::string("preparer-") + kind).c_str())->click();
        auto* share = control<ShareButton>((std::string("partager-") + kind).c_str());
        ASSERT_TRUE(share) << kind;
        EXPECT_FALSE(control<QWidget>((std::string("preparer-") + kind).c_str())) << kind;
    }
    EXPECT_EQ(control<ShareButton>("partager-png")->file(), "/tmp/Maison.png");

    // The PDF shows its progress and takes no second press until it is made.
    control<QPushButton>("preparer-pdf")->click();
    // The maker has been called but hasn't answered, which is the state the next two checks need.
    ASSERT_TRUE(pendingPDF);
    EXPECT_TRUE(sheet().isPreparingPDF());
    EXPECT_FALSE(control<QPushButton>("preparer-pdf")->isEnabled());
    pendingPDF(std::filesystem::path("/tmp/Maison.pdf"));
    EXPECT_FALSE(sheet().isPreparingPDF());
    EXPECT_TRUE(control<ShareButton>("partager-pdf"));
}

TEST_F(ExportSheetTest, aFailingMakerKeepsItsButtonAndSaysSoUnderItsRow) {
    // Heights are measured from the top of the sheet, as rows have different parents; a missing
    // control gives -1.
    const auto top = [this](const char* name) {
        QApplication::processEvents(); // the rebuilt rows are shown and laid out
        QWidget* widget = control(name);
        return widget ? widget->mapTo(&sheet(), QPoint(0, 0)).y() : -1;
    };
    // The text's name is shared by all failure lines, so the line is found first and the text
    // inside it.
    const auto failureText = [this](const char* name) {
        QWidget* line = control(name);
        auto* text = line ? line->findChild<QLabel*>("echec-texte") : nullptr;
        return text ? text->text() : QString();
    };
    makersSucceed = false;
    control<QPushButton>("preparer-png")->click();
    control<QPushButton>("preparer-pdf")->click();
    pendingPDF(std::nullopt);
    EXPECT_TRUE(control<QPushButton>("preparer-png"));
    EXPECT_EQ(failureText("echec-png"), "Ce fichier n'a pas pu être préparé.");
    EXPECT_EQ(failureText("echec-pdf"), "Ce fichier n'a pas pu être préparé.");
    EXPECT_FALSE(control("echec-png3d"));
    EXPECT_FALSE(control("export-echec")); // the link's place stays for the link's failures
    // Each failure lies under its own row, above the next one.
    EXPECT_GT(top("echec-png"), top("preparer-png"));
    EXPECT_LT(top("echec-png"), top("preparer-png3d"));
    EXPECT_GT(top("echec-pdf"), top("preparer-pdf"));
    // The PDF's row comes first, so its failure has to end up above the plan image's button.
    EXPECT_LT(top("echec-pdf"), top("preparer-png"));

    // Another row's success leaves the failures; trying the row again clears its own.
    makersSucceed = true;
    control<QPushButton>("preparer-usdz")->click();
    EXPECT_TRUE(control("echec-png"));
    control<QPushButton>("preparer-png")->click();
    EXPECT_TRUE(control<ShareButton>("partager-png"));
    EXPECT_FALSE(control("echec-png"));
    // This attempt is left unanswered, so the missing failure shows that starting is enough to
    // clear it.
    control<QPushButton>("preparer-pdf")->click();
    EXPECT_FALSE(control("echec-pdf")); // cleared as the new attempt starts
}

TEST_F(ExportSheetTest, theLinkButtonGoesFromCreateToUpdateToUpdated) {
    // This first call makes the sheet with nobody signed in.
    EXPECT_TRUE(sheet().findChildren<QLabel*>().size() > 0);
    EXPECT_FALSE(control<QWidget>("creer-lien")); // signed out: the hint only
    bool hint = false;
    for (auto* label : sheet().findChildren<QLabel*>()) {
        hint = hint || label->text() == "Connectez-vous à votre compte pour créer un lien de partage.";
    }
    EXPECT_TRUE(hint);

    // The sheet is already open, so the button can only appear through the rebuild that follows
    // the change of user.
    ASSERT_TRUE(account.report(testing::AccountFixture::someone("u1")));
    auto* create = control<QPushButton>("creer-lien");
    ASSERT_TRUE(create);
    EXPECT_EQ(create->text(), "Créer un lien de partage");
    create->click();
    // The press has replaced the button, so the pointer held in create is out of date and the new
    // one is fetched.
    EXPECT_FALSE(control<QPushButton>("creer-lien")->isEnabled());
    sharing.answer(true);
    EXPECT_EQ(sharing.owners, (std::vector<std::string>{"u1"}));
    EXPECT_EQ(store.project().shareID, "abc123");
    // There was no link when this request began, so the button offers an update and doesn't yet
    // say that one was made.
    EXPECT_EQ(control<QPushButton>("mettre-a-jour-lien")->text(), "Mettre à jour le plan partagé");
    EXPECT_EQ(control<QLabel>("lien-texte")->text(), "https://exemple.fr/p/?id=abc123");
    // The link is offered through the program's share control, which opens or copies it.
    auto* shareLink = control<ShareButton>("partager-lien");
    ASSERT_TRUE(shareLink);
    EXPECT_EQ(shareLink->link(), QUrl("https://exemple.fr/p/?id=abc123"));
    EXPECT_EQ(shareLink->accessibleName(), "Partager le lien");
    EXPECT_EQ(shareLink->symbol(), "link");
    control<QPushButton>("mettre-a-jour-lien")->click();
    sharing.answer(true);
    // This time a link existed before the press, which is what turns the text into the
    // confirmation.
    EXPECT_EQ(control<QPushButton>("mettre-a-jour-lien")->text(), "Lien mis à jour");

    control<QPushButton>("mettre-a-jour-lien")->click();
    sharing.answer(false);
    EXPECT_EQ(control("export-echec")->findChild<QLabel*>("echec-texte")->text(),
              "Le lien n'a pas pu être créé : la base est injoignable");
    // The failed attempt leaves the earlier confirmation in place and, with the request over, the
    // button can be pressed again.
    EXPECT_EQ(control<QPushButton>("mettre-a-jour-lien")->text(), "Lien mis à jour");
    EXPECT_TRUE(control<QPushButton>("mettre-a-jour-lien")->isEnabled());
}

} // namespace
} // namespace tavrelo
