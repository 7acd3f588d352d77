#include <gtest/gtest.h>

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

class ExportSheetTest : public ::testing::Test {
protected:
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
        void shareProject(const Project& project, const std::string& owner, Shared done) override {
            owners.push_back(owner);
            const std::string id = project.shareID.value_or("abc123");
            answer = [id, done = std::move(done)](bool succeeds) {
                if (succeeds) done(id, std::nullopt);
                else done(std::nullopt, std::string("la base est injoignable"));
            };
        }
        std::vector<std::string> owners;
        std::function<void(bool)> answer;
    };
    ExportMakers::MadeFile madeOrNot(const char* name) {
        if (!makersSucceed) return std::nullopt;
        return std::filesystem::path("/tmp") / name;
    }
    ExportSheet& sheet() {
        if (!sheet_) {
            sheet_ = std::make_unique<ExportSheet>(store, *account.store, makers);
            sheet_->resize(480, 700);
            sheet_->show();
        }
        return *sheet_;
    }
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
        control<QPushButton>((std::string("preparer-") + kind).c_str())->click();
        auto* share = control<ShareButton>((std::string("partager-") + kind).c_str());
        ASSERT_TRUE(share) << kind;
        EXPECT_FALSE(control<QWidget>((std::string("preparer-") + kind).c_str())) << kind;
    }
    EXPECT_EQ(control<ShareButton>("partager-png")->file(), "/tmp/Maison.png");

    // The PDF shows its progress and takes no second press until it is made.
    control<QPushButton>("preparer-pdf")->click();
    ASSERT_TRUE(pendingPDF);
    EXPECT_TRUE(sheet().isPreparingPDF());
    EXPECT_FALSE(control<QPushButton>("preparer-pdf")->isEnabled());
    pendingPDF(std::filesystem::path("/tmp/Maison.pdf"));
    EXPECT_FALSE(sheet().isPreparingPDF());
    EXPECT_TRUE(control<ShareButton>("partager-pdf"));
}

TEST_F(ExportSheetTest, aFailingMakerKeepsItsButtonAndSaysSo) {
    makersSucceed = false;
    control<QPushButton>("preparer-png")->click();
    EXPECT_TRUE(control<QPushButton>("preparer-png"));
    EXPECT_EQ(control<QLabel>("export-echec")->text(), "Ce fichier n'a pas pu être préparé.");
    makersSucceed = true;
    control<QPushButton>("preparer-png")->click();
    EXPECT_TRUE(control<ShareButton>("partager-png"));
    EXPECT_TRUE(control<QLabel>("export-echec")); // a success leaves the failure on screen
}

TEST_F(ExportSheetTest, theLinkButtonGoesFromCreateToUpdateToUpdated) {
    EXPECT_TRUE(sheet().findChildren<QLabel*>().size() > 0);
    EXPECT_FALSE(control<QWidget>("creer-lien")); // signed out: the hint only
    bool hint = false;
    for (auto* label : sheet().findChildren<QLabel*>()) {
        hint = hint || label->text() == "Connectez-vous à votre compte pour créer un lien de partage.";
    }
    EXPECT_TRUE(hint);

    ASSERT_TRUE(account.report(testing::AccountFixture::someone("u1")));
    auto* create = control<QPushButton>("creer-lien");
    ASSERT_TRUE(create);
    EXPECT_EQ(create->text(), "Créer un lien de partage");
    create->click();
    EXPECT_FALSE(control<QPushButton>("creer-lien")->isEnabled());
    sharing.answer(true);
    EXPECT_EQ(sharing.owners, (std::vector<std::string>{"u1"}));
    EXPECT_EQ(store.project().shareID, "abc123");
    EXPECT_EQ(control<QPushButton>("mettre-a-jour-lien")->text(), "Mettre à jour le plan partagé");
    EXPECT_EQ(control<QLabel>("lien-texte")->text(), "https://exemple.fr/p/?id=abc123");
    control<QPushButton>("mettre-a-jour-lien")->click();
    sharing.answer(true);
    EXPECT_EQ(control<QPushButton>("mettre-a-jour-lien")->text(), "Lien mis à jour");

    control<QPushButton>("mettre-a-jour-lien")->click();
    sharing.answer(false);
    EXPECT_EQ(control<QLabel>("export-echec")->text(), "Le lien n'a pas pu être créé : la base est injoignable");
    EXPECT_EQ(control<QPushButton>("mettre-a-jour-lien")->text(), "Lien mis à jour");
    EXPECT_TRUE(control<QPushButton>("mettre-a-jour-lien")->isEnabled());
}

} // namespace
} // namespace tavrelo
