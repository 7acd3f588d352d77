/*
 * Runs AccountStore against fakes that record each request and keep its callback, so a test
 * decides when and how the identity service or Google answers. The fixture builds the store over
 * one set of fakes and a settings file in a temporary folder. Reports from the identity client and
 * opened links are applied later, from the event loop, so those tests wait before they look;
 * requests and their answers take effect within the call and are checked directly. The two tests
 * at the top cover the account label and the options read from settings, without a store.
 */
#include "AccountStore.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "AccountFakes.hpp"
#include "EventLoop.hpp"
#include "Settings.hpp"
#include "SignInTexts.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using testing::FakeGoogleSignIn;
using testing::FakeIdentityClient;
using testing::RecordingLogger;

// Both times are equal, so a store that meets this user as a sign-in during the run takes the
// account as new; the test of that rule sets its own times.
IdentityUser someone(const QString& id = "u1") {
    IdentityUser user;
    user.id = id;
    user.email = id + "@exemple.fr";
    user.providerIds = {"password"};
    user.createdAtMs = 1'700'000'000'000;
    user.lastLoginAtMs = 1'700'000'000'000;
    return user;
}

const QUrl linkA("https://exemple.fr/connexion?mode=signIn&oobCode=A");

class AccountStoreTest : public ::testing::Test {
protected:
    // Builds the new store before the previous one is destroyed, over the same fakes; a reference
    // returned by an earlier call dangles afterwards. The default client id lets Google sign-in
    // start, and std::nullopt stands for a program without one.
    AccountStore& makeStore(QStringList arguments = {}, std::optional<QString> clientId = QString("client")) {
        AccountStoreOptions options;
        options.launchArguments = std::move(arguments);
        options.googleClientId = std::move(clientId);
        options.webSiteRoot = QUrl("https://exemple.fr/");
        store = std::make_unique<AccountStore>(identity, google, analytics, defaults, options);
        return *store;
    }
    // Applies the identity client's report; the store applies it in a task of its own.
    void report(const std::optional<IdentityUser>& user) {
        identity.report(user);
        // Waiting for both conditions covers a first report of no user, where user() is already
        // empty and only isRestoring() changes. On failure ASSERT_TRUE leaves just this helper,
        // and the test goes on.
        ASSERT_TRUE(testing::runUntil([&] { return !store->isRestoring() && store->user() == accountOf(user); }));
    }
    static std::optional<AccountUser> accountOf(const std::optional<IdentityUser>& user) {
        if (!user) return std::nullopt;
        return AccountUser::from(*user);
    }
    std::optional<QString> storedAddress() {
        const QVariant value = defaults.value(AccountStore::emailKey);
        return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    }

    // Members are destroyed in reverse order: the store goes before the clients, analytics and
    // settings it refers to, and the settings are written out before their folder is removed.
    QTemporaryDir folder;
    QSettings defaults{folder.filePath("tavrelo3d.conf"), QSettings::IniFormat};
    FakeIdentityClient identity;
    FakeGoogleSignIn google;
    RecordingLogger logger;
    AnalyticsEvents analytics{logger, true};
    std::unique_ptr<AccountStore> store;
};

// A field counts as present when its optional holds a value, so the last case, with an empty
// display name, gives an empty label and not the address.
TEST(AccountUserLabel, FirstPresentFieldWinsEvenWhenEmpty) {
    struct Case {
        std::optional<QString> name, email, phone;
        QString label;
    };
    const Case cases[] = {
        {"Ana", "ana@exemple.fr", "+33", "Ana"},
        {std::nullopt, "ana@exemple.fr", "+33", "ana@exemple.fr"},
        {std::nullopt, std::nullopt, "+33600000000", "+33600000000"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
        {QString(""), "ana@exemple.fr", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        IdentityUser user;
        user.id = "u";
        user.displayName = c.name;
        user.email = c.email;
        user.phoneNumber = c.phone;
        EXPECT_EQ(AccountUser::from(user).label, c.label);
    }
}

TEST(AccountStoreOptionsTest, TheWebSiteRootMustBeHttpsAndAFolder) {
    QTemporaryDir folder;
    struct Case {
        const char* root;
        std::optional<QUrl> used;
    };
    const Case cases[] = {
        {"https://fidrel3d.exemple.fr/", QUrl("https://fidrel3d.exemple.fr/")},
        {"https://fidrel3d.exemple.fr/site/", QUrl("https://fidrel3d.exemple.fr/site/")},
        {"https://fidrel3d.exemple.fr/site", std::nullopt},
        {"http://fidrel3d.exemple.fr/", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString path = folder.filePath("services.ini");
        {
            // The inner scope destroys ini, which writes the file, before fromSettings reads it.
            // Each case overwrites both keys in the same file.
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue("WebSiteURL", c.root);
            ini.setValue("GoogleClientID", "  client.apps  ");
        }
        const auto options = AccountStoreOptions::fromSettings(Settings::fromFiles({path}), {"tavrelo3d"});
        EXPECT_EQ(options.webSiteRoot, c.used) << c.root;
        EXPECT_EQ(options.googleClientId, QString("client.apps"));
    }
}

TEST_F(AccountStoreTest, TheFirstReportRestoresWithoutAnEvent) {
    for (const std::optional<IdentityUser>& restored : {std::optional<IdentityUser>(someone()),
                                                        std::optional<IdentityUser>()}) {
        identity = FakeIdentityClient();
        logger.events.clear();
        AccountStore& accounts = makeStore();
        EXPECT_TRUE(accounts.isRestoring());
        // The user must be in place before restoring ends, so that a listener of
        // isRestoringChanged reads the final account. With no account restored, user() stays empty
        // and userChanged is not sent.
        std::vector<QString> order;
        QObject::connect(&accounts, &AccountStore::userChanged, [&] { order.push_back("user"); });
        QObject::connect(&accounts, &AccountStore::isRestoringChanged, [&] { order.push_back("restoring"); });
        accounts.startListening();
        accounts.startListening(); // once only
        ASSERT_EQ(identity.listeners.size(), 1u);
        identity.report(restored);
        // Applied shortly after the callback, not inside it.
        EXPECT_TRUE(accounts.isRestoring());
        ASSERT_TRUE(testing::runUntil([&] { return !accounts.isRestoring(); }));
        EXPECT_EQ(accounts.user(), accountOf(restored));
        const std::vector<QString> expected =
            restored ? std::vector<QString>{"user", "restoring"} : std::vector<QString>{"restoring"};
        EXPECT_EQ(order, expected);
        EXPECT_TRUE(logger.events.empty());
    }
}

TEST_F(AccountStoreTest, ASignInDuringTheRunLogsOneEventByTheTenSecondRule) {
    struct Case {
        std::optional<qint64> created, lastLogin;
        std::vector<QString> providers;
        QString event, method;
    };
    // A new account is one whose two times lie less than 10,000 ms apart, in either order: 9,900
    // and 5,000 give sign_up, exactly 10,000 gives login. A missing time gives login. The method
    // is the first provider, or "inconnu" when there is none.
    const Case cases[] = {
        {0, 10'000, {"password"}, "login", "password"},
        {0, 9'900, {"password"}, "sign_up", "password"},
        {10'000, 0, {"google.com", "password"}, "login", "google.com"},
        {5'000, 0, {"google.com"}, "sign_up", "google.com"},
        {std::nullopt, 0, {"password"}, "login", "password"},
        {0, std::nullopt, {}, "login", "inconnu"},
        {0, 0, {}, "sign_up", "inconnu"},
    };
    for (const Case& c : cases) {
        identity = FakeIdentityClient();
        logger.events.clear();
        makeStore().startListening();
        // This first report ends the restoring and logs nothing; only the next one counts as a
        // sign-in during the run.
        report(std::nullopt);
        IdentityUser user = someone();
        user.createdAtMs = c.created;
        user.lastLoginAtMs = c.lastLogin;
        user.providerIds = c.providers;
        report(user);
        const RecordingLogger::Event expected{c.event, AnalyticsParameters{{"method", c.method}}};
        EXPECT_EQ(logger.events, std::vector<RecordingLogger::Event>{expected}) << c.event.toStdString();
    }
}

// The first report is the restored account, the second goes from one user to another and the third
// to nobody. None is a step from nobody to a user after restoring, which is what logs an event.
TEST_F(AccountStoreTest, SignOutAndAChangeOfUserLogNothing) {
    makeStore().startListening();
    report(someone("u1"));
    report(someone("u2"));
    report(std::nullopt);
    EXPECT_TRUE(logger.events.empty());
}

TEST_F(AccountStoreTest, ALinkRequestNormalisesTheAddressAndRemembersIt) {
    AccountStore& accounts = makeStore();
    QSignalSpy busy(&accounts, &AccountStore::isBusyChanged);
    accounts.sendSignInLink("  Ana.Martin@Exemple.FR \n");
    ASSERT_EQ(identity.linkRequests.size(), 1u);
    const auto& request = identity.linkRequests[0];
    EXPECT_EQ(request.email, "ana.martin@exemple.fr");
    EXPECT_EQ(request.settings.continueUrl, QUrl("https://exemple.fr/connexion"));
    EXPECT_TRUE(request.settings.handleCodeInApp);
    EXPECT_TRUE(accounts.isBusy());
    request.done(std::nullopt);
    EXPECT_FALSE(accounts.isBusy());
    EXPECT_EQ(busy.count(), 2);
    EXPECT_EQ(accounts.emailLinkSentTo(), QString("ana.martin@exemple.fr"));
    EXPECT_EQ(storedAddress(), QString("ana.martin@exemple.fr"));
    EXPECT_EQ(accounts.errorMessage(), std::nullopt);
}

// A request's address is stored and shown as sent only once the request succeeds, so a refusal of
// the second address leaves the first in both places.
TEST_F(AccountStoreTest, AFailedLinkRequestShowsItsTextAndKeepsWhatWasThere) {
    AccountStore& accounts = makeStore();
    accounts.sendSignInLink("ana@exemple.fr");
    identity.linkRequests[0].done(std::nullopt);
    accounts.sendSignInLink("autre@exemple.fr");
    identity.linkRequests[1].done(SignInTexts::invalidEmail());
    EXPECT_EQ(accounts.errorMessage(), SignInTexts::invalidEmail());
    EXPECT_FALSE(accounts.isBusy());
    EXPECT_EQ(accounts.emailLinkSentTo(), QString("ana@exemple.fr"));
    EXPECT_EQ(storedAddress(), QString("ana@exemple.fr"));
    // The next attempt starts with no message.
    accounts.sendSignInLink("ana@exemple.fr");
    // Checked before this third request is answered, so the message is cleared when the request
    // starts.
    EXPECT_EQ(accounts.errorMessage(), std::nullopt);
}

TEST_F(AccountStoreTest, AnOpenedLinkCompletesWithTheStoredAddressOrWaitsForOne) {
    AccountStore& accounts = makeStore();
    accounts.handle(linkA);
    // With no address stored the link cannot be completed yet, so it is kept until one is typed.
    ASSERT_TRUE(testing::runUntil([&] { return accounts.pendingEmailLink().has_value(); }));
    EXPECT_EQ(accounts.pendingEmailLink(), linkA);
    EXPECT_TRUE(identity.linkSignIns.empty());
    EXPECT_FALSE(accounts.isBusy());

    // The typed address completes the pending link.
    accounts.completeEmailLink(" Ana@Exemple.fr ");
    ASSERT_EQ(identity.linkSignIns.size(), 1u);
    EXPECT_EQ(identity.linkSignIns[0].email, "ana@exemple.fr");
    EXPECT_EQ(identity.linkSignIns[0].link, linkA.toString(QUrl::FullyEncoded));
    identity.linkSignIns[0].done(SignInTexts::expiredLink());
    EXPECT_EQ(accounts.errorMessage(), SignInTexts::expiredLink());
    // A refusal keeps the pending link, so another address can be tried without opening the link
    // again.
    EXPECT_EQ(accounts.pendingEmailLink(), linkA);
    EXPECT_FALSE(accounts.isBusy());

    // With an address stored, the next link signs in at once and never becomes pending.
    defaults.setValue(AccountStore::emailKey, "ana@exemple.fr");
    accounts.setPendingEmailLink(std::nullopt);
    const QUrl linkB("https://exemple.fr/connexion?mode=signIn&oobCode=B");
    accounts.handle(linkB);
    ASSERT_TRUE(testing::runUntil([&] { return identity.linkSignIns.size() == 2; }));
    EXPECT_EQ(identity.linkSignIns[1].email, "ana@exemple.fr");
    EXPECT_EQ(accounts.pendingEmailLink(), std::nullopt);
    // Set by hand so that its clearing on success can be seen; the stored address, now used, is
    // removed as well.
    accounts.setEmailLinkSentTo("ana@exemple.fr");
    identity.linkSignIns[1].done(std::nullopt);
    EXPECT_EQ(storedAddress(), std::nullopt);
    EXPECT_EQ(accounts.emailLinkSentTo(), std::nullopt);
    EXPECT_EQ(accounts.pendingEmailLink(), std::nullopt);
    EXPECT_EQ(accounts.errorMessage(), std::nullopt);
}

TEST_F(AccountStoreTest, OtherLinksGoToTheGoogleClient) {
    AccountStore& accounts = makeStore();
    accounts.handle(QUrl("https://exemple.fr/autre"));
    // A fixed wait gives the store time to set a pending link by mistake; absence cannot be waited
    // for with runUntil.
    testing::runFor(20ms);
    EXPECT_EQ(google.handled, std::vector<QUrl>{QUrl("https://exemple.fr/autre")});
    EXPECT_EQ(accounts.pendingEmailLink(), std::nullopt);
}

// With neither an argument nor a pending link, the call returns before it touches busy or the
// message, so the old text stays.
TEST_F(AccountStoreTest, CompletingWithoutAnyLinkChangesNothing) {
    AccountStore& accounts = makeStore();
    accounts.setErrorMessage(QString("ancien"));
    QSignalSpy busy(&accounts, &AccountStore::isBusyChanged);
    accounts.completeEmailLink("ana@exemple.fr");
    EXPECT_EQ(busy.count(), 0);
    EXPECT_TRUE(identity.linkSignIns.empty());
    EXPECT_EQ(accounts.errorMessage(), QString("ancien"));
}

TEST_F(AccountStoreTest, GoogleSignInOutcomes) {
    struct Case {
        const char* name;
        GoogleSignInOutcome outcome;
        std::optional<QString> identityFailure; // when the identity sign-in is reached
        bool reachesIdentity;
        std::optional<QString> message;
    };
    const GoogleSignInResult tokens{QString("gid"), "gaccess"};
    // Cancelling is no error: it leaves the message empty, also when it arrives as a failure whose
    // text speaks of it. A success without an ID token stops before the identity client and shows
    // a message.
    const Case cases[] = {
        {"success", GoogleSignInOutcome::success(tokens), std::nullopt, true, std::nullopt},
        {"identity refuses", GoogleSignInOutcome::success(tokens), SignInTexts::accountDisabled(), true,
         SignInTexts::accountDisabled()},
        {"cancelled", GoogleSignInOutcome::cancel(), std::nullopt, false, std::nullopt},
        {"description with Cancel", GoogleSignInOutcome::failed("Sign-in Cancelled"), std::nullopt, false,
         std::nullopt},
        {"failure", GoogleSignInOutcome::failed(SignInTexts::noAnswer()), std::nullopt, false,
         SignInTexts::noAnswer()},
        {"no ID token", GoogleSignInOutcome::success({std::nullopt, "gaccess"}), std::nullopt, false,
         SignInTexts::googleIncomplete()},
    };
    for (const Case& c : cases) {
        identity = FakeIdentityClient();
        google = FakeGoogleSignIn();
        AccountStore& accounts = makeStore();
        accounts.setErrorMessage(QString("ancien"));
        accounts.signInWithGoogle();
        EXPECT_EQ(google.clientId, QString("client")) << c.name;
        EXPECT_TRUE(accounts.isBusy()) << c.name;
        EXPECT_EQ(accounts.errorMessage(), std::nullopt) << c.name;
        ASSERT_EQ(google.pending.size(), 1u);
        google.pending[0](c.outcome);
        ASSERT_EQ(identity.googleCredentials.size(), c.reachesIdentity ? 1u : 0u) << c.name;
        if (c.reachesIdentity) {
            EXPECT_EQ(identity.googleCredentials[0].idToken, "gid");
            EXPECT_EQ(identity.googleCredentials[0].accessToken, "gaccess");
            // Busy lasts across both steps, from the start until the identity client answers, not
            // just until Google does.
            EXPECT_TRUE(accounts.isBusy());
            identity.googleCredentials[0].done(c.identityFailure);
        }
        EXPECT_FALSE(accounts.isBusy()) << c.name;
        EXPECT_EQ(accounts.errorMessage(), c.message) << c.name;
    }
}

// The missing client id is noticed before busy is set or the Google client is called, so the only
// change is the message.
TEST_F(AccountStoreTest, WithoutAClientIdGoogleSignInSaysItIsNotConfigured) {
    AccountStore& accounts = makeStore({}, std::nullopt);
    QSignalSpy busy(&accounts, &AccountStore::isBusyChanged);
    accounts.signInWithGoogle();
    EXPECT_TRUE(google.pending.empty());
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(accounts.errorMessage(), QString("La connexion n'est pas configurée sur cet ordinateur."));
}

TEST_F(AccountStoreTest, ResetForgetsTheAddressAndSignOutComesBeforeTheListener) {
    defaults.setValue(AccountStore::emailKey, "ana@exemple.fr");
    // "-reset" takes effect in the constructor, as the next check shows before startListening is
    // called.
    AccountStore& accounts = makeStore({"tavrelo3d", "-reset", "-signOut"});
    EXPECT_EQ(storedAddress(), std::nullopt);
    // Set after construction, so finding it gone later shows that "-signOut" acts in
    // startListening and not in the constructor.
    identity.current = someone();
    accounts.startListening();
    EXPECT_EQ(identity.signOuts, 1);
    EXPECT_EQ(identity.current, std::nullopt);
    accounts.handle(linkA);
    ASSERT_TRUE(testing::runUntil([&] { return accounts.pendingEmailLink().has_value(); }));
}

// The store never starts listening here, so its own user() stays empty: the decision rests on the
// identity client's current user. With none, the answer is std::nullopt and no request is made;
// with one, the request carries false, meaning no forced refresh.
TEST_F(AccountStoreTest, TheTokenIsAskedOnlyOfASignedInUserWithoutForcing) {
    AccountStore& accounts = makeStore();
    identity.token = "jeton";
    std::vector<std::optional<QString>> answers;
    accounts.idToken([&](std::optional<QString> token) { answers.push_back(token); });
    EXPECT_TRUE(identity.tokenRequests.empty());
    identity.current = someone();
    accounts.idToken([&](std::optional<QString> token) { answers.push_back(token); });
    EXPECT_EQ(identity.tokenRequests, std::vector<bool>{false});
    EXPECT_EQ(answers, (std::vector<std::optional<QString>>{std::nullopt, QString("jeton")}));
}

TEST_F(AccountStoreTest, EqualValuesNotifyNobody) {
    AccountStore& accounts = makeStore();
    QSignalSpy message(&accounts, &AccountStore::errorMessageChanged);
    QSignalSpy sentTo(&accounts, &AccountStore::emailLinkSentToChanged);
    QSignalSpy pending(&accounts, &AccountStore::pendingEmailLinkChanged);
    accounts.setErrorMessage(std::nullopt);
    accounts.setEmailLinkSentTo(std::nullopt);
    accounts.setPendingEmailLink(std::nullopt);
    accounts.setErrorMessage(QString("x"));
    accounts.setErrorMessage(QString("x"));
    accounts.setPendingEmailLink(linkA);
    // A separately built but equal QUrl counts as the same value, so pending stays at one signal.
    accounts.setPendingEmailLink(QUrl(linkA.toString()));
    EXPECT_EQ(message.count(), 1);
    EXPECT_EQ(sentTo.count(), 0);
    EXPECT_EQ(pending.count(), 1);
}

} // namespace
} // namespace tavrelo
