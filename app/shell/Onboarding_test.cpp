/*
 * Drives the sign-in card, the Google button, the legal links and the account sheet as live
 * widgets, with simulated clicks and typing. The account store is the state they share: a test
 * changes it directly or through a control, then reads what the widgets show. Link and Google
 * requests end up in fakes that keep their callback, so a test can look at the busy state first
 * and deliver the reply when it chooses. Such a reply may take effect later, hence the waits
 * through `runUntil`. The last test compares no pictures; it writes them for a person to view.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

#include "AccountSheet.hpp"
#include "LegalPage.hpp"
#include "LoopbackGoogleSignIn.hpp"
#include "SignInButtons.hpp"
#include "store/Analytics.hpp"
#include "store/CloudStatus.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/TestEnvironment.hpp"
#include "testing/AccountFixture.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

const QUrl pendingLink("https://exemple.fr/connexion?mode=signIn&oobCode=CODE");

// Stands in for the system browser and keeps the addresses in opening order, duplicates included,
// so that tests can count openings as well as compare them.
class RecordingBrowser final : public BrowserOpener {
public:
    void open(const QUrl& address) override { opened.push_back(address); }
    std::vector<QUrl> opened;
};

// An identity client whose sign-out fails while `signOutFailure` is set.
class SignOutIdentity final : public testing::FakeIdentityClient {
public:
    void signOut(IdentityDone done) override {
        // The failure is answered within the call and skips the base class, so `signOuts` there
        // counts only the attempts let through.
        if (signOutFailure) return done(signOutFailure);
        FakeIdentityClient::signOut(std::move(done));
    }
    std::optional<QString> signOutFailure;
};

// Two identity clients are at work: `accounts.identity` receives the account store's link
// requests, while `identity` is the one handed to the sheet, which signs out through it. The
// widgets are locals of each test, so they are gone before the stores and fakes they were given
// are destroyed.
class OnboardingTest : public ::testing::Test {
protected:
    OnboardingTest() {
        // Seeded before the store starts, so that what the start draws from this thread's
        // generator is the same on each run.
        Uuid::seedThreadGenerator(37);
        store = EditorStore::start(environment.environment(), LaunchArgs({"tavrelo3d", "-reset"}), analytics);
    }
    AccountStore& account() { return *accounts.store; }
    AccountSheet::Services services() {
        return {account(), *store, identity, browser, QUrl("https://exemple.fr/")};
    }
    template <class T = QWidget> T* control(const QString& name, QWidget* root) {
        T* found = findControl<T>(name, root);
        // A missing control is reported by name without ending the test, and null is returned.
        // `click` checks for null itself; code that uses the pointer directly relies on the
        // control being there.
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    // Lets the layouts settle, then writes the grab.
    static void grab(QWidget& widget, const QString& name) {
        // Handling one round of events can post further ones, such as a layout request after a
        // resize, so a single round could grab a half-settled widget.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        testing::writeGrab(widget, name);
    }
    static void click(QAbstractButton* button) {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    TestEnvironment environment;
    NoAnalytics analytics;
    std::unique_ptr<EditorStore> store;
    testing::AccountFixture accounts;
    SignOutIdentity identity;
    RecordingBrowser browser;
};

TEST(EmailSignInCardRules, AnAddressIsValidWithTwoPiecesAndADotInTheSecond) {
    const std::vector<std::pair<QString, bool>> cases{
        {"a@b.c", true},        {" a@b.c ", true},   {"\ta@b.c\t", true}, {"a@@b.c", true},
        {"abc", false},         {"a@bc", false},     {"a@b@c.d", false},  {"", false},
        {"a@b.c\n", true},     {"@b.c", false},     {"a@.", true},       {"nom@example.fr", true},
    };
    for (const auto& [address, valid] : cases)
        EXPECT_EQ(EmailSignInCard::isValid(address), valid) << address.toStdString();
}

TEST_F(OnboardingTest, TheCardLeadsFromTheAddressToTheSentLinkToThePendingLink) {
    ASSERT_TRUE(accounts.report(std::nullopt));
    EmailSignInCard card(account());
    card.show();
    EXPECT_EQ(card.state(), EmailSignInCard::State::addressEntry);
    auto* send = control<QAbstractButton>("email-envoyer", &card);
    EXPECT_FALSE(send->isEnabled());
    QTest::keyClicks(card.field(), " Nom@Example.fr ");
    EXPECT_TRUE(send->isEnabled());
    click(send);
    ASSERT_EQ(accounts.identity.linkRequests.size(), 1u);
    // The typed spaces and the capital are gone: the address is trimmed and lowercased before it
    // is sent.
    EXPECT_EQ(accounts.identity.linkRequests[0].email, "nom@example.fr");
    EXPECT_FALSE(send->isEnabled()); // busy
    accounts.identity.linkRequests[0].done(std::nullopt);
    ASSERT_TRUE(testing::runUntil([&] { return card.state() == EmailSignInCard::State::linkSent; }));
    auto* sent = control<QWidget>("email-envoye", &card);
    EXPECT_TRUE(sent->isVisible());
    EXPECT_FALSE(card.field()->isVisible());
    // The sentence is looked for among all labels of the panel, so their number and order may
    // change freely.
    const auto texts = sent->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](QLabel* label) {
        return label->text() == "Lien envoyé à nom@example.fr. Ouvrez l'e-mail sur cet appareil et touchez le lien "
                                ": vous serez connecté.";
    }));

    // "Renvoyer le lien" sends the recorded address, whatever the field holds.
    card.field()->setText("autre@example.fr");
    click(control<QPushButton>("email-renvoyer", &card));
    ASSERT_EQ(accounts.identity.linkRequests.size(), 2u);
    EXPECT_EQ(accounts.identity.linkRequests[1].email, "nom@example.fr");
    accounts.identity.linkRequests[1].done(std::nullopt);
    // The card was at linkSent before this reply, so its state can't show the arrival; the end of
    // the busy state does.
    ASSERT_TRUE(testing::runUntil([&] { return !account().isBusy(); }));

    // A pending link wins over the sent address; "Se connecter" completes it with the typed address.
    account().setPendingEmailLink(pendingLink);
    EXPECT_EQ(card.state(), EmailSignInCard::State::pendingLink);
    EXPECT_TRUE(card.field()->isVisible());
    auto* finish = control<QAbstractButton>("email-terminer", &card);
    card.field()->setText("nom@");
    EXPECT_FALSE(finish->isEnabled());
    card.field()->setText("Nom@example.fr");
    click(finish);
    ASSERT_EQ(accounts.identity.linkSignIns.size(), 1u);
    EXPECT_EQ(accounts.identity.linkSignIns[0].email, "nom@example.fr");
    EXPECT_EQ(accounts.identity.linkSignIns[0].link, pendingLink.toString());
    accounts.identity.linkSignIns[0].done(std::nullopt);
    ASSERT_TRUE(testing::runUntil([&] { return !account().isBusy(); }));
    // A sent address or a pending link would each give another state, so this also shows that
    // completing the sign-in cleared both.
    EXPECT_EQ(card.state(), EmailSignInCard::State::addressEntry);
}

TEST_F(OnboardingTest, ChangingTheAddressClearsTheStoreAndKeepsTheTypedText) {
    ASSERT_TRUE(accounts.report(std::nullopt));
    EmailSignInCard card(account());
    card.show();
    card.field()->setText("tapé@example.fr");
    // Both values are set straight in the store, which brings the card to linkSent without a
    // request.
    account().setEmailLinkSentTo(QString("nom@example.fr"));
    account().setErrorMessage(QString("Trop de tentatives. Réessayez dans quelques minutes."));
    EXPECT_EQ(card.state(), EmailSignInCard::State::linkSent);
    click(control<QPushButton>("email-changer", &card));
    EXPECT_EQ(account().emailLinkSentTo(), std::nullopt);
    EXPECT_EQ(account().pendingEmailLink(), std::nullopt);
    EXPECT_EQ(account().errorMessage(), std::nullopt);
    EXPECT_EQ(card.state(), EmailSignInCard::State::addressEntry);
    EXPECT_EQ(card.field()->text(), "tapé@example.fr");
}

TEST_F(OnboardingTest, TheGoogleButtonDoesNothingWhileBusy) {
    ASSERT_TRUE(accounts.report(std::nullopt));
    SignInButtons buttons(account());
    buttons.show();
    click(buttons.googleButton());
    ASSERT_EQ(accounts.google.pending.size(), 1u);
    EXPECT_TRUE(account().isBusy());
    EXPECT_FALSE(buttons.googleButton()->isEnabled());
    // A disabled button ignores the mouse and also QAbstractButton::click, so both ways in are
    // tried; neither may start a second sign-in.
    click(buttons.googleButton());
    buttons.googleButton()->click();
    EXPECT_EQ(accounts.google.pending.size(), 1u);
    accounts.google.pending[0](GoogleSignInOutcome::cancel());
    ASSERT_TRUE(testing::runUntil([&] { return !account().isBusy(); }));
    EXPECT_TRUE(buttons.googleButton()->isEnabled());
}

TEST_F(OnboardingTest, LegalLinksOpenTheSitePagesOncePerClick) {
    EXPECT_EQ(parseLegalPage("cgu"), LegalPage::terms);
    EXPECT_EQ(parseLegalPage("confidentialite"), LegalPage::privacy);
    EXPECT_EQ(parseLegalPage("CGU"), std::nullopt);
    EXPECT_EQ(parseLegalPage("mentions"), std::nullopt);

    LegalPagePresenter presenter(browser, QUrl("https://exemple.fr/"));
    LegalFooter footer(presenter, LegalFooter::continuingIntro());
    footer.show();
    click(control<QPushButton>("lien-cgu", &footer));
    click(control<QPushButton>("lien-cgu", &footer));
    click(control<QPushButton>("lien-confidentialite", &footer));
    const std::vector<QUrl> expected{QUrl("https://exemple.fr/cgu"), QUrl("https://exemple.fr/cgu"),
                                     QUrl("https://exemple.fr/confidentialite")};
    EXPECT_EQ(browser.opened, expected);
    // The page is back to none after an opening, so asking for the same one again is a fresh
    // request.
    EXPECT_EQ(presenter.page(), std::nullopt);
    presenter.setPage(LegalPage::privacy);
    EXPECT_EQ(browser.opened.back(), QUrl("https://exemple.fr/confidentialite"));

    LegalFooter bare(presenter, std::nullopt);
    EXPECT_TRUE(bare.findChildren<QLabel*>().size() == 1u); // the dot alone
    // No site configured: nothing opens, and the links are off and say why.
    LegalPagePresenter unconfigured(browser, std::nullopt);
    unconfigured.setPage(LegalPage::terms);
    // Three clicks and one `setPage` made four openings; the unconfigured presenter adds none.
    EXPECT_EQ(browser.opened.size(), 4u);
    LegalFooter offline(unconfigured, LegalFooter::continuingIntro());
    for (const char* name : {"lien-cgu", "lien-confidentialite"}) {
        auto* link = control<QPushButton>(name, &offline);
        EXPECT_FALSE(link->isEnabled()) << name;
        EXPECT_EQ(link->toolTip(), "Le site n'est pas configuré sur cet ordinateur.") << name;
    }
    EXPECT_TRUE(control<QPushButton>("lien-cgu", &footer)->toolTip().isEmpty());
}

TEST_F(OnboardingTest, TheAccountSheetFollowsTheUserAndThePendingLink) {
    ASSERT_TRUE(accounts.report(std::nullopt));
    // Set before the sheet exists, so this covers the sheet's first look at the store; the later
    // calls cover the changes it follows.
    account().setPendingEmailLink(pendingLink);
    int dismissed = 0;
    AccountSheet sheet(services(), [&] { ++dismissed; });
    sheet.show();
    // A pending link opens the e-mail page at once.
    EXPECT_EQ(sheet.page(), AccountSheet::SignInPage::email);
    EXPECT_EQ(sheet.shownTitle(), "Adresse e-mail");
    sheet.backButton()->click();
    EXPECT_EQ(sheet.page(), std::nullopt);
    EXPECT_EQ(sheet.shownTitle(), "Connexion");
    EXPECT_EQ(sheet.rootPage(), sheet.signInPage());
    // Looked up once and used to the end: the button outlives the change of page, and its title
    // follows the page.
    auto* close = control<QPushButton>("fermer-compte", &sheet);
    EXPECT_EQ(close->text(), "Retour");

    // A link that arrives pushes the e-mail page again.
    account().setPendingEmailLink(std::nullopt);
    EXPECT_EQ(sheet.page(), std::nullopt);
    account().setPendingEmailLink(pendingLink);
    EXPECT_EQ(sheet.page(), AccountSheet::SignInPage::email);

    // Completing the sign-in returns to the root, now the signed-in page.
    auto* field = control<QLineEdit>("email-adresse", sheet.shownScreen());
    field->setText("nom@example.fr");
    click(control<QAbstractButton>("email-terminer", sheet.shownScreen()));
    ASSERT_EQ(accounts.identity.linkSignIns.size(), 1u);
    accounts.identity.linkSignIns[0].done(std::nullopt);
    // The finished request carries no user, only the absence of an error; the signed-in user
    // arrives through this separate report.
    ASSERT_TRUE(accounts.report(testing::AccountFixture::someone("u1")));
    EXPECT_EQ(sheet.page(), std::nullopt);
    EXPECT_EQ(sheet.shownTitle(), "Mon compte");
    EXPECT_EQ(sheet.rootPage(), sheet.signedInPage());
    EXPECT_EQ(close->text(), "Fermer");
    EXPECT_EQ(control<QLabel>("compte-nom", &sheet)->text(), "nom@example.fr");
    click(close);
    EXPECT_EQ(dismissed, 1);
}

TEST_F(OnboardingTest, TheSignedInPageShowsTheNameTheLetterAndTheCloudState) {
    EXPECT_EQ(accountDisplayName(""), "Compte sans nom");
    EXPECT_EQ(avatarLetter("Compte sans nom"), "C");
    EXPECT_EQ(avatarLetter("élise"), "É");
    EXPECT_EQ(avatarLetter(""), "");

    IdentityUser nameless = testing::AccountFixture::someone("u2", QString(""));
    ASSERT_TRUE(accounts.report(nameless));
    AccountSheet sheet(services(), [] {});
    sheet.resize(640, 700);
    sheet.show();
    EXPECT_EQ(control<QLabel>("compte-nom", &sheet)->text(), "Compte sans nom");

    struct Case {
        CloudStatus status;
        std::string symbol;
        QString text;
    };
    // An empty symbol stands for the saving state, where the symbol's label must be hidden;
    // `isVisible` can tell because the sheet itself is shown.
    const std::vector<Case> cases{
        {CloudStatus::local(), "iphone", "Enregistré sur cet appareil"},
        {CloudStatus::saving(), "", "Enregistrement en ligne…"},
        {CloudStatus::saved(), "checkmark.icloud", "Projet enregistré en ligne"},
        {CloudStatus::failed("Le service en ligne ne répond pas. Vérifiez votre connexion."),
         "exclamationmark.icloud",
         "Enregistrement en ligne impossible : Le service en ligne ne répond pas. Vérifiez votre connexion."},
    };
    auto* symbol = control<QLabel>("etat-cloud-symbole", &sheet);
    auto* text = control<QWidget>("etat-cloud-texte", &sheet);
    for (const Case& c : cases) {
        store->setCloudStatus(c.status);
        EXPECT_EQ(symbol->isVisible(), !c.symbol.empty()) << c.text.toStdString();
        if (!c.symbol.empty()) {
            EXPECT_EQ(symbol->property("symbol").toString().toStdString(), c.symbol);
        }
        EXPECT_EQ(cloudLine(c.status).text, c.text);
    }
    // A long failure shows two lines at most.
    store->setCloudStatus(CloudStatus::failed(std::string(400, 'x') + " fin"));
    // The 400 letters form one word far wider than 200 pixels, so breaking at spaces alone could
    // not keep the message within the width.
    EXPECT_LE(text->heightForWidth(200), 2 * QFontMetrics(text->font()).lineSpacing());
}

TEST_F(OnboardingTest, AFailedSignOutKeepsTheSignedInPageAndShowsItsMessage) {
    ASSERT_TRUE(accounts.report(testing::AccountFixture::someone("u1")));
    identity.signOutFailure = QString("La connexion a échoué. Réessayez.");
    AccountSheet sheet(services(), [] {});
    sheet.show();
    // `identity` answers within the call, so the result can be read without a wait.
    click(control<QAbstractButton>("deconnexion", &sheet));
    EXPECT_EQ(sheet.rootPage(), sheet.signedInPage());
    EXPECT_EQ(account().errorMessage(), "La connexion a échoué. Réessayez.");
    // The label is looked up on the sign-in page, which isn't the root page at this point, so its
    // text is checked but not its visibility.
    auto* error = control<QLabel>("erreur-compte", sheet.signInPage());
    EXPECT_EQ(error->text(), "La connexion a échoué. Réessayez.");

    identity.signOutFailure.reset();
    click(control<QAbstractButton>("deconnexion", &sheet));
    // One, not two: the failed attempt never reached the counter.
    EXPECT_EQ(identity.signOuts, 1);
    // The sheet's client and the account store aren't linked here, so the end of the session has
    // to be reported by hand.
    ASSERT_TRUE(accounts.report(std::nullopt));
    EXPECT_EQ(sheet.rootPage(), sheet.signInPage());
    EXPECT_EQ(control<QPushButton>("fermer-compte", &sheet)->text(), "Retour");
    EXPECT_TRUE(sheet.isVisible());
}

TEST_F(OnboardingTest, LooksAsAUserSeesIt) {
    ASSERT_TRUE(accounts.report(std::nullopt));
    {
        AccountSheet sheet(services(), [] {});
        sheet.resize(600, 720);
        sheet.show();
        grab(sheet, "compte-connexion");
        account().setErrorMessage(QString("Cette adresse e-mail n'est pas valide."));
        sheet.setPage(AccountSheet::SignInPage::email);
        grab(sheet, "compte-email-erreur");
        // Cleared so that the next pictures don't carry the error over.
        account().setErrorMessage(std::nullopt);
    }
    {
        EmailSignInCard card(account());
        card.resize(480, 260);
        card.show();
        card.field()->setText("nom@example.fr");
        grab(card, "carte-adresse");
        account().setEmailLinkSentTo(QString("nom@example.fr"));
        grab(card, "carte-lien-envoye");
        account().setPendingEmailLink(pendingLink);
        grab(card, "carte-lien-en-attente");
        // Left set, the link would make the next sheet open on the e-mail page.
        account().setPendingEmailLink(std::nullopt);
        account().setEmailLinkSentTo(std::nullopt);
    }
    IdentityUser user = testing::AccountFixture::someone("u1", QString("élise.martin@example.fr"));
    ASSERT_TRUE(accounts.report(user));
    AccountSheet sheet(services(), [] {});
    sheet.resize(600, 720);
    sheet.show();
    const std::vector<std::pair<CloudStatus, QString>> statuses{
        {CloudStatus::local(), "local"},
        {CloudStatus::saving(), "enregistrement"},
        {CloudStatus::saved(), "enregistre"},
        {CloudStatus::failed("Le service en ligne a refusé l'accès : reconnectez-vous à votre compte. Si le "
                             "problème persiste, vérifiez la date et l'heure de cet ordinateur."),
         "echec"}};
    for (const auto& [status, name] : statuses) {
        store->setCloudStatus(status);
        grab(sheet, "compte-" + name);
    }
}

} // namespace
} // namespace tavrelo
