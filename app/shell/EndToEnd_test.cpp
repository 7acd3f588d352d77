// The program against the identity service's stand-in: a fresh trial run shows the welcome screen, the e-mail
// link requested from the account sheet reaches the service, the link it issued signs in when the web site hands
// it over, the editor opens, and the account sheet signs out back to the welcome screen.

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "AccountState.hpp"
#include "AccountStore.hpp"
#include "AppGate.hpp"
#include "CredentialVault.hpp"
#include "EventLoop.hpp"
#include "IdentityStandIn.hpp"
#include "RootView.hpp"
#include "Tavrelo3DApp.hpp"
#include "WelcomeView.hpp"
#include "store/EditorStore.hpp"
#include "store/Settings.hpp"
#include "ui/SheetHost.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

class EndToEndTest : public ::testing::Test {
protected:
    EndToEndTest() {
        // The user defaults of the trial run ("connexionEmail") go to the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        const QString path = folder.filePath("services.ini");
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("IdentityApiKey", testing::IdentityStandIn::apiKey);
        ini.setValue("IdentityURL", service.address().toString());
        ini.setValue("SecureTokenURL", service.address().toString());
        ini.setValue("WebSiteURL", "https://exemple.fr/");
        ini.sync();
        settings = std::make_unique<Settings>(Settings::fromFiles({path}));
    }

    AppGate& gate() { return *app->window().findChild<AppGate*>(); }
    bool stageIs(GateStage stage) {
        return testing::runUntil([&] { return gate().stage() == stage; }, std::chrono::seconds(20));
    }

    QTemporaryDir folder;
    testing::IdentityStandIn service;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Tavrelo3DApp> app;
};

TEST_F(EndToEndTest, AnEmailLinkSignsInAndTheAccountSheetSignsOut) {
    app = std::make_unique<Tavrelo3DApp>(LaunchArgs({"tavrelo3d", "-reset"}), *settings,
                                         std::make_unique<MemoryVault>());
    app->show();
    ASSERT_TRUE(stageIs(GateStage::welcome));
    auto* welcome = qobject_cast<WelcomeView*>(gate().shown());
    ASSERT_TRUE(welcome);

    findControl<QAbstractButton>("accueil-autres", welcome)->click();
    ASSERT_TRUE(welcome->accountSheet());
    findControl<QAbstractButton>("connexion-email", welcome->accountSheet())->click();
    auto* field = findControl<QLineEdit>("email-adresse", welcome->accountSheet());
    ASSERT_TRUE(field);
    field->setText("Nouvelle@Example.fr");
    findControl<QAbstractButton>("email-envoyer", welcome->accountSheet())->click();
    ASSERT_TRUE(testing::runUntil([&] { return app->accountStore().emailLinkSentTo().has_value(); }));
    ASSERT_EQ(service.sentLinks().size(), 1u);
    const auto sent = service.sentLinks().front();
    EXPECT_EQ(sent.email, "nouvelle@example.fr");
    EXPECT_EQ(sent.continueUrl, "https://exemple.fr/connexion");

    // The web site's page hands the e-mail's link to the program through its own scheme.
    const QString link = "https://exemple.fr/connexion?mode=signIn&oobCode=" + QString::fromStdString(sent.oobCode);
    // A link holding a control character is no link, however it arrives: nothing signs in with it.
    app->openLink("tavrelo3d://connexion?lien=" + QUrl::toPercentEncoding(link).toStdString() + "\n");
    QCoreApplication::processEvents();
    EXPECT_FALSE(app->accountStore().isBusy());
    EXPECT_EQ(service.server().receivedCount(), 1u); // the link asked for, alone
    app->openLink("tavrelo3d://connexion?lien=" + QUrl::toPercentEncoding(link).toStdString());
    const bool inEditor = stageIs(GateStage::app);
    ASSERT_TRUE(inEditor) << "user " << app->account().userId().value_or("none") << ", error "
                          << app->accountStore().errorMessage().value_or("none").toStdString() << ", pending "
                          << app->account().pendingEmailLink().has_value() << ", loaded "
                          << app->store().loadedAccountID().value_or("none");
    auto* root = qobject_cast<RootView*>(gate().shown());
    ASSERT_TRUE(root);
    ASSERT_TRUE(app->account().userId());
    EXPECT_EQ(app->store().loadedAccountID(), app->account().userId());

    root->setSheet(EditorSheet::account);
    auto* signOut = findControl<QAbstractButton>("deconnexion", root->sheets().dialog());
    ASSERT_TRUE(signOut);
    signOut->click();
    ASSERT_TRUE(stageIs(GateStage::welcome));
    EXPECT_EQ(app->account().userId(), std::nullopt);
    app.reset();
}

} // namespace
} // namespace tavrelo
