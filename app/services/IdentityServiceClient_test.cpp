#include "IdentityServiceClient.hpp"

#include <gtest/gtest.h>

#include <QLocale>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include "AccountFakes.hpp"
#include "AccountStore.hpp"
#include "EventLoop.hpp"
#include "IdentityStandIn.hpp"
#include "Settings.hpp"
#include "SignInTexts.hpp"
#include "StoredSignIn.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using testing::FakeGoogleSignIn;
using testing::IdentityStandIn;
using testing::RecordingLogger;

// The profile behind an entry placed in a vault by hand, without a sign-in.
IdentityUser someone() {
    IdentityUser user;
    user.id = "ancien";
    user.email = "ana@exemple.fr";
    return user;
}

IdentityServiceConfig configFor(const QUrl& address) {
    IdentityServiceConfig config;
    config.apiKey = IdentityStandIn::apiKey;
    config.identityUrl = address;
    config.secureTokenUrl = address;
    config.timeout = 10s;
    return config;
}

// Goes through a real INI file, so the parsing of Settings is exercised too.
Settings settingsWith(const QTemporaryDir& folder, const std::map<QString, QString>& values) {
    const QString path = folder.filePath("services.ini");
    {
        // The inner block ends the QSettings object, whose destructor writes the file, before
        // fromFiles reads it.
        QSettings ini(path, QSettings::IniFormat);
        for (const auto& [key, value] : values) ini.setValue(key, value);
    }
    return Settings::fromFiles({path});
}

// The two addresses differ in scheme: the https one is kept and the http one is dropped. The last
// check covers settings without any file.
TEST(IdentityServiceConfigTest, ComesFromTheSettingsWithHttpsAddressesOnly) {
    QTemporaryDir folder;
    const auto config = IdentityServiceConfig::fromSettings(settingsWith(
        folder, {{"IdentityApiKey", " cle "}, {"IdentityURL", "https://id.exemple.fr/"},
                 {"SecureTokenURL", "http://jetons.exemple.fr/"}}));
    // The blanks around " cle " are gone.
    EXPECT_EQ(config.apiKey, QString("cle"));
    EXPECT_EQ(config.identityUrl, QUrl("https://id.exemple.fr/"));
    EXPECT_EQ(config.secureTokenUrl, std::nullopt);
    EXPECT_EQ(config.timeout, 30s);
    EXPECT_EQ(IdentityServiceConfig::fromSettings(Settings::fromFiles({})).apiKey, std::nullopt);
}

// The program's pieces on a stand-in: one "launch" is one client and one store over the same vault.
class SignInTest : public ::testing::Test {
protected:
    // The store uses the client and the analytics by reference, so it is declared last and
    // destroyed first.
    struct Launch {
        // The arguments are read for the analytics first and moved into the options only in the
        // body; the other order would hand the analytics an empty list.
        Launch(SignInTest& test, QStringList arguments, IdentityServiceConfig config)
            : analytics(test.logger, AnalyticsEvents::isEnabledFor(arguments)),
              client(std::move(config), test.vault, test.network) {
            AccountStoreOptions options;
            options.launchArguments = std::move(arguments);
            options.googleClientId = QString("client");
            options.webSiteRoot = QUrl("https://fidrel3d.exemple.fr/");
            store = std::make_unique<AccountStore>(client, test.google, analytics, test.defaults, options);
            store->startListening();
        }
        AnalyticsEvents analytics;
        IdentityServiceClient client;
        std::unique_ptr<AccountStore> store;
    };

    // Waits until the store has finished restoring, so a test starts from a settled user or none.
    // The returned reference stays valid as launches grows, because the vector moves the pointers
    // and not the Launch objects.
    Launch& launch(QStringList arguments = {"tavrelo3d"}) {
        launches.push_back(std::make_unique<Launch>(*this, std::move(arguments), configFor(service.address())));
        AccountStore& store = *launches.back()->store;
        EXPECT_TRUE(testing::runUntil([&] { return !store.isRestoring(); }));
        return *launches.back();
    }
    static bool idle(const AccountStore& store) { return testing::runUntil([&] { return !store.isBusy(); }); }

    QString linkFor(const std::string& code) const {
        return QString("https://fidrel3d.exemple.fr/connexion?apiKey=k&mode=signIn&oobCode=%1&lang=fr")
            .arg(QString::fromStdString(code));
    }
    // The outer optional tells whether an answer came, the inner one whether it held a token.
    // Without the two levels, "no token" could not be told from "not answered yet".
    std::optional<QString> token(AccountStore& store) {
        std::optional<std::optional<QString>> answer;
        store.idToken([&](std::optional<QString> value) { answer = value; });
        EXPECT_TRUE(testing::runUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::nullopt);
    }
    // Goes the whole way: request the link, wait, then open it with the latest code sent. It
    // returns void because the ASSERT macros leave the function with a plain return.
    void signInByLink(AccountStore& store, const QString& address) {
        store.sendSignInLink(address);
        ASSERT_TRUE(idle(store));
        store.handle(QUrl(linkFor(service.sentLinks().back().oobCode)));
        ASSERT_TRUE(testing::runUntil([&] { return store.user().has_value(); }));
    }

    IdentityStandIn service;
    testing::FakeGoogleSignIn google;
    RecordingLogger logger;
    MemoryVault vault;
    QNetworkAccessManager network;
    QTemporaryDir folder;
    // Built from folder, which must therefore be declared before it.
    QSettings defaults{folder.filePath("tavrelo3d.conf"), QSettings::IniFormat};
    // Declared last, so the launches are destroyed first, while the vault, network and logger they
    // refer to still exist.
    std::vector<std::unique_ptr<Launch>> launches;
};

// Typed blanks, capitals and the line break are removed before the address is sent, shown and
// saved.
TEST_F(SignInTest, ALinkRequestCarriesTheNormalisedAddressAndTheContinueAddress) {
    // The default locale is what the request's language is expected to follow. It is set back
    // further down so that later tests are not affected.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    AccountStore& store = *launch().store;
    store.sendSignInLink("  Ana.Martin@Exemple.FR\n");
    ASSERT_TRUE(idle(store));
    ASSERT_EQ(service.sentLinks().size(), 1u);
    const auto sent = service.sentLinks()[0];
    EXPECT_EQ(sent.email, "ana.martin@exemple.fr");
    EXPECT_EQ(sent.continueUrl, "https://fidrel3d.exemple.fr/connexion");
    EXPECT_TRUE(sent.canHandleCodeInApp);
    EXPECT_EQ(sent.locale, "fr");
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(store.emailLinkSentTo(), QString("ana.martin@exemple.fr"));
    EXPECT_EQ(defaults.value(AccountStore::emailKey).toString(), "ana.martin@exemple.fr");
    EXPECT_EQ(store.errorMessage(), std::nullopt);
}

// The address was saved when the link was requested, so opening the link needs no further input.
// Once signed in, the pending link, the sent-to address and the saved address are all cleared.
TEST_F(SignInTest, TheLinkOpenedHereSignsInAtOnceWithOneEvent) {
    AccountStore& store = *launch().store;
    signInByLink(store, "ana@exemple.fr");
    EXPECT_EQ(store.user()->label, "ana@exemple.fr");
    EXPECT_EQ(store.pendingEmailLink(), std::nullopt);
    EXPECT_EQ(store.emailLinkSentTo(), std::nullopt);
    EXPECT_FALSE(defaults.contains(AccountStore::emailKey));
    ASSERT_EQ(logger.events.size(), 1u);
    EXPECT_EQ(logger.events[0].name, "sign_up");
    EXPECT_EQ(std::get<QString>(logger.events[0].parameters->at("method")), "password");
    // The stored entry holds the refresh token and the profile.
    ASSERT_TRUE(vault.entry);
    const auto stored = StoredSignIn::decode(*vault.entry);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->user.email, QString("ana@exemple.fr"));
    EXPECT_TRUE(stored->refreshToken.startsWith("refresh-"));
}

TEST_F(SignInTest, AnAccountSignedInAgainLaterLogsLogin) {
    // The account exists before the link is requested, which makes the event "login" instead of
    // "sign_up". Its name, Ana, becomes the label in place of the address.
    service.addUser({"ancien", "ana@exemple.fr", std::string("Ana"), {"password"}, 1'600'000'000'000, 0});
    AccountStore& store = *launch().store;
    signInByLink(store, "ana@exemple.fr");
    EXPECT_EQ(store.user(), (AccountUser{"ancien", "Ana"}));
    ASSERT_EQ(logger.events.size(), 1u);
    EXPECT_EQ(logger.events[0].name, "login");
}

TEST_F(SignInTest, ALinkFromAnotherDeviceWaitsForTheTypedAddress) {
    AccountStore& first = *launch().store;
    first.sendSignInLink("ana@exemple.fr");
    ASSERT_TRUE(idle(first));
    // Removing the saved address puts the program in the state of a device that never requested
    // the link.
    defaults.remove(AccountStore::emailKey);
    const QUrl link(linkFor(service.sentLinks()[0].oobCode));
    first.handle(link);
    ASSERT_TRUE(testing::runUntil([&] { return first.pendingEmailLink().has_value(); }));
    // The link alone is not enough: it stays pending and nobody is signed in until an address is
    // typed.
    EXPECT_FALSE(first.user());
    first.completeEmailLink("Ana@Exemple.fr ");
    ASSERT_TRUE(testing::runUntil([&] { return first.user().has_value(); }));
    EXPECT_EQ(first.pendingEmailLink(), std::nullopt);
    EXPECT_FALSE(first.isBusy());
}

TEST_F(SignInTest, ANestedLinkIsASignInLink) {
    IdentityServiceClient client(configFor(service.address()), vault, network);
    const QString inner = "https://fidrel3d.exemple.fr/connexion?mode=signIn&oobCode=XYZ";
    struct Case {
        QString link;
        bool isSignIn;
    };
    // A sign-in link may be wrapped once in a "link" parameter. A second wrapping, another mode,
    // and a missing or empty code are all turned down.
    const Case cases[] = {
        {inner, true},
        {"https://lien.exemple.fr/?link=" + QUrl::toPercentEncoding(inner), true},
        {"https://fidrel3d.exemple.fr/connexion?mode=resetPassword&oobCode=XYZ", false},
        {"https://fidrel3d.exemple.fr/connexion?mode=signIn", false},
        {"https://fidrel3d.exemple.fr/connexion?mode=signIn&oobCode=", false},
        {"https://lien.exemple.fr/?link=" + QUrl::toPercentEncoding("https://x/?link=" +
                                                                    QUrl::toPercentEncoding(inner)),
         false},
        {"tavrelo3d://connexion", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(client.isSignInWithEmailLink(c.link), c.isSignIn) << c.link.toStdString();
}

TEST_F(SignInTest, ASecondLaunchRestoresTheUserWithoutANetworkCallOrEvent) {
    signInByLink(*launch().store, "ana@exemple.fr");
    logger.events.clear();
    // Taken after the first launch has signed in, so an equal count later proves that the restore
    // sent nothing.
    const size_t requests = service.server().receivedCount();
    AccountStore& second = *launch().store;
    EXPECT_EQ(second.user(), launches[0]->store->user());
    EXPECT_EQ(service.server().receivedCount(), requests);
    EXPECT_TRUE(logger.events.empty());
    // Its first token is a refresh of the stored sign-in.
    const auto first = token(second);
    ASSERT_TRUE(first);
    // The sign-in brought its own ID token without a refresh, and the vault does not keep that
    // token. The single refresh therefore belongs to the second launch.
    EXPECT_EQ(service.refreshCount(), 1);
}

// The entry is checked before the second launch, so its absence afterwards is the work of the
// sign-out and not of a sign-in that never stored anything.
TEST_F(SignInTest, SignOutAtLaunchReportsNoneAndLeavesNoEntry) {
    signInByLink(*launch().store, "ana@exemple.fr");
    ASSERT_TRUE(vault.entry);
    AccountStore& second = *launch({"tavrelo3d", "-signOut"}).store;
    EXPECT_EQ(second.user(), std::nullopt);
    EXPECT_FALSE(vault.entry);
    EXPECT_EQ(token(second), std::nullopt);
}

// A keyring that answers reads at once and removals late, as two jobs of a real one may.
class SlowRemovalVault : public CredentialVault {
public:
    // Calls done before read returns, which the client has to cope with while it is still
    // registering its listener.
    void read(ReadDone done) override { done(entry); }
    void write(const QByteArray& value, Done done) override {
        entry = value;
        done(true);
    }
    void remove(Done done) override {
        // For 50 ms after the call a read still finds the entry.
        QTimer::singleShot(50, [this, done] {
            entry.reset();
            done(true);
        });
    }
    std::optional<QByteArray> entry;
};

// A read started after the sign-out would still find "refresh-ancien" and bring the user back. The
// client avoids it by marking the restore as done when a sign-out comes first.
TEST_F(SignInTest, SignOutAtLaunchWinsOverAReadThatStillFindsTheEntry) {
    SlowRemovalVault slow;
    slow.entry = StoredSignIn{"refresh-ancien", someone()}.encode();
    IdentityServiceClient client(configFor(service.address()), slow, network);
    AnalyticsEvents analytics(logger, true);
    AccountStoreOptions options;
    options.launchArguments = {"tavrelo3d", "-signOut"};
    AccountStore store(client, google, analytics, defaults, options);
    store.startListening();
    ASSERT_TRUE(testing::runUntil([&] { return !store.isRestoring(); }));
    EXPECT_EQ(store.user(), std::nullopt);
    // Also keeps the vault alive until its timer has run, since the timer's callback uses it.
    ASSERT_TRUE(testing::runUntil([&] { return !slow.entry.has_value(); }));
}

TEST_F(SignInTest, ResetForgetsTheAddressAndLogsNothing) {
    AccountStore& first = *launch().store;
    first.sendSignInLink("ana@exemple.fr");
    ASSERT_TRUE(idle(first));
    // With -reset the saved address is dropped at launch, so the link sent to the first launch has
    // to wait for a typed address here.
    AccountStore& second = *launch({"tavrelo3d", "-reset"}).store;
    EXPECT_FALSE(defaults.contains(AccountStore::emailKey));
    second.handle(QUrl(linkFor(service.sentLinks()[0].oobCode)));
    ASSERT_TRUE(testing::runUntil([&] { return second.pendingEmailLink().has_value(); }));
    second.completeEmailLink("ana@exemple.fr");
    ASSERT_TRUE(testing::runUntil([&] { return second.user().has_value(); }));
    // The second launch did sign a user in, so the empty list shows that its events are held back,
    // not that nothing happened.
    EXPECT_TRUE(logger.events.empty());
}

TEST_F(SignInTest, TokensAreRefreshedOnceForConcurrentCallersWhenNearTheirEnd) {
    service.setTokenLifetime(200); // under the five-minute margin: every use refreshes
    service.setRotateRefreshTokens(true);
    AccountStore& store = *launch().store;
    signInByLink(store, "ana@exemple.fr");
    // Read after the sign-in and before any refresh, to be compared with the rotated token at the
    // end.
    const QString storedBefore = StoredSignIn::decode(*vault.entry)->refreshToken;

    // With the reply held back, the first refresh is still open when the second and third callers
    // arrive, so they must join its queue.
    service.server().holdRequests();
    std::vector<std::optional<QString>> answers;
    for (int i = 0; i < 3; ++i) store.idToken([&](std::optional<QString> value) { answers.push_back(value); });
    ASSERT_TRUE(testing::runUntil([&] { return service.server().heldCount() == 1; }));
    // Leaves time for a second request to show up; the count must still be one.
    testing::runFor(50ms);
    EXPECT_EQ(service.server().heldCount(), 1u);
    service.server().release();
    ASSERT_TRUE(testing::runUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(service.refreshCount(), 1);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[1], answers[0]);
    EXPECT_EQ(answers[2], answers[0]);
    // The rotated refresh token replaced the stored one.
    ASSERT_TRUE(testing::runUntil([&] { return StoredSignIn::decode(*vault.entry)->refreshToken != storedBefore; }));
}

// A refresh of an ended session still on its way must not hold up the next session's callers.
TEST_F(SignInTest, ARefreshOfAnEndedSessionDoesNotStallTheNextOne) {
    // The refresh gets its own server, so its requests can be held while the accounts methods go
    // on answering and the second sign-in can complete.
    testing::TlsStandIn tokens;
    tokens.routes().Post("/v1/token", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"id_token":"jeton-frais","expires_in":"3600"})", "application/json");
    });
    tokens.start();
    IdentityServiceConfig config = configFor(service.address());
    config.secureTokenUrl = tokens.address();
    // launch() is not used because this configuration differs from the usual one.
    launches.push_back(std::make_unique<Launch>(*this, QStringList{"tavrelo3d"}, config));
    Launch& program = *launches.back();
    ASSERT_TRUE(testing::runUntil([&] { return !program.store->isRestoring(); }));
    service.setTokenLifetime(200); // under the margin: every use refreshes
    signInByLink(*program.store, "ana@exemple.fr");

    // Held only after the sign-in, so the next idToken() call leaves a refresh hanging.
    tokens.holdRequests();
    std::optional<std::optional<QString>> ended;
    program.store->idToken([&](std::optional<QString> value) { ended = value; });
    ASSERT_TRUE(testing::runUntil([&] { return tokens.heldCount() == 1; }));
    // Ends the session under the hanging refresh. The client must answer the waiting caller now
    // and clear refreshing_, or the next session would wait for a reply that is later dropped.
    program.client.signOut([](const std::optional<QString>&) {});
    ASSERT_TRUE(testing::runUntil([&] { return !program.store->user().has_value(); }));
    ASSERT_TRUE(ended.has_value()); // the ended session's caller got none at once
    EXPECT_EQ(*ended, std::nullopt);
    signInByLink(*program.store, "ana@exemple.fr");

    std::optional<std::optional<QString>> next;
    // Needs a refresh of its own. Both replies may arrive after the release, and only the one sent
    // under the current generation may answer.
    program.store->idToken([&](std::optional<QString> value) { next = value; });
    tokens.release();
    ASSERT_TRUE(testing::runUntil([&] { return next.has_value(); }));
    EXPECT_EQ(*next, QString("jeton-frais"));
}

TEST_F(SignInTest, ATokenWithTimeLeftIsHandedOutWithoutARefresh) {
    AccountStore& store = *launch().store;
    signInByLink(store, "ana@exemple.fr");
    const auto first = token(store);
    const auto second = token(store);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // Zero refreshes shows that both answers were the token from the sign-in reply.
    EXPECT_EQ(service.refreshCount(), 0);
}

TEST_F(SignInTest, ARefusedRefreshSignsOutAndAMissingNetworkKeepsTheUser) {
    // 60 seconds is below the five-minute margin, so each token() call below asks the service.
    service.setTokenLifetime(60);
    AccountStore& store = *launch().store;
    signInByLink(store, "ana@exemple.fr");

    // An HTML page carries no error code, so the client must take it for a passing fault: no token
    // now, but the user and the entry stay.
    service.server().failWith(503, "<html>indisponible</html>", "text/html");
    EXPECT_EQ(token(store), std::nullopt);
    EXPECT_TRUE(store.user());
    EXPECT_TRUE(vault.entry);
    service.server().failWith(0);

    for (const char* code : {"TOKEN_EXPIRED", "USER_DISABLED"}) {
        // The first round ends signed out, so the second has to sign in again before its refresh
        // can be refused.
        if (!store.user()) signInByLink(store, "ana@exemple.fr");
        service.revokeRefreshTokens(code);
        EXPECT_EQ(token(store), std::nullopt) << code;
        ASSERT_TRUE(testing::runUntil([&] { return !store.user().has_value(); })) << code;
        EXPECT_FALSE(vault.entry) << code;
        service.revokeRefreshTokens("");
    }
    EXPECT_EQ(logger.events.size(), 2u); // two sign-ins, no event for the sign-outs
}

TEST_F(SignInTest, WithoutSettingsALinkRequestFailsInFrench) {
    IdentityServiceConfig config = configFor(service.address());
    // One missing value is enough to make the client unconfigured, though both addresses are
    // present.
    config.apiKey.reset();
    launches.push_back(std::make_unique<Launch>(*this, QStringList{"tavrelo3d"}, config));
    AccountStore& store = *launches.back()->store;
    store.sendSignInLink("ana@exemple.fr");
    ASSERT_TRUE(idle(store));
    EXPECT_EQ(store.errorMessage(), SignInTexts::notConfigured());
    // The request is turned down before it reaches the network.
    EXPECT_EQ(service.server().receivedCount(), 0u);
}

// Every call, every way it can fail: the French text, busy off, nothing lost.
TEST_F(SignInTest, FailuresGiveTheirFrenchTextAndLoseNothing) {
    // One way to fail and the text the user must then see. The type is the content type sent with
    // the body.
    struct Failure {
        const char* name;
        int status; // 0: no answer in time; -1: connection refused
        std::string body;
        std::string type;
        QString text;
    };
    auto serviceError = [](const char* code) {
        return std::string(R"({"error":{"code":400,"message":")") + code + R"("}})";
    };
    const std::vector<Failure> failures = {
        {"time-out", 0, "", "", SignInTexts::noAnswer()},
        {"refused", -1, "", "", SignInTexts::noAnswer()},
        {"INVALID_EMAIL", 400, serviceError("INVALID_EMAIL"), "application/json", SignInTexts::invalidEmail()},
        {"MISSING_EMAIL", 400, serviceError("MISSING_EMAIL"), "application/json", SignInTexts::invalidEmail()},
        {"INVALID_OOB_CODE", 400, serviceError("INVALID_OOB_CODE"), "application/json", SignInTexts::expiredLink()},
        {"EXPIRED_OOB_CODE", 400, serviceError("EXPIRED_OOB_CODE"), "application/json", SignInTexts::expiredLink()},
        {"TOO_MANY_ATTEMPTS", 400, serviceError("TOO_MANY_ATTEMPTS_TRY_LATER : Too many attempts"),
         "application/json", SignInTexts::tooManyAttempts()},
        {"QUOTA_EXCEEDED", 400, serviceError("QUOTA_EXCEEDED"), "application/json", SignInTexts::tooManyAttempts()},
        {"USER_DISABLED", 400, serviceError("USER_DISABLED"), "application/json", SignInTexts::accountDisabled()},
        {"401", 401, R"({"error":{"message":"UNAUTHORIZED"}})", "application/json", SignInTexts::failed()},
        {"500 HTML", 500, "<html><body>Erreur</body></html>", "text/html", SignInTexts::failed()},
        {"malformed 200", 200, "{\"idToken\": ", "application/json", SignInTexts::failed()},
        {"200 without fields", 200, "{}", "application/json", SignInTexts::failed()},
    };
    enum class Call { sendLink, completeLink, google };
    // Listening and closing again gives a port on which nobody answers, so connections to it are
    // refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl closedAddress(QString("https://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();

    // Three calls with thirteen failures each, less the one skipped pair, make 38 rounds. Each
    // round has its own launch, so no state of a store carries over.
    for (const Call call : {Call::sendLink, Call::completeLink, Call::google}) {
        for (const Failure& failure : failures) {
            // sendOobCode has no fields to miss: an object is a success there.
            if (call == Call::sendLink && failure.name == std::string("200 without fields")) continue;
            const std::string label = std::to_string(static_cast<int>(call)) + " " + failure.name;
            IdentityServiceConfig config = configFor(failure.status == -1 ? closedAddress : service.address());
            // Short only where the answer is meant never to come.
            config.timeout = failure.status == 0 ? 300ms : 10s;
            defaults.setValue(AccountStore::emailKey, "ana@exemple.fr");
            launches.push_back(std::make_unique<Launch>(*this, QStringList{"tavrelo3d"}, config));
            AccountStore& store = *launches.back()->store;
            ASSERT_TRUE(testing::runUntil([&] { return !store.isRestoring(); }));
            // A link and two copies of the address are put in place first, so the checks at the
            // end can tell whether a failure lost any of them.
            const QUrl pending(linkFor("code-en-attente"));
            store.setPendingEmailLink(pending);
            store.setEmailLinkSentTo(QString("ana@exemple.fr"));

            if (failure.status == 0) service.server().holdRequests();
            if (failure.status > 0) service.server().failWith(failure.status, failure.body, failure.type);
            if (call == Call::sendLink) store.sendSignInLink("autre@exemple.fr");
            if (call == Call::completeLink) store.completeEmailLink("ana@exemple.fr");
            if (call == Call::google) {
                store.signInWithGoogle();
                ASSERT_FALSE(google.pending.empty());
                // Google's part succeeds, so the failure under test comes from the identity
                // service.
                google.pending.back()(GoogleSignInOutcome::success({QString("gid"), "gaccess"}));
            }
            ASSERT_TRUE(idle(store)) << label;
            // Both switches are undone after each round, whichever was used, so the next launch
            // meets a normal service.
            service.server().release();
            service.server().failWith(0);
            EXPECT_EQ(store.errorMessage(), failure.text) << label;
            EXPECT_EQ(store.pendingEmailLink(), pending) << label;
            EXPECT_EQ(store.emailLinkSentTo(), QString("ana@exemple.fr")) << label;
            EXPECT_EQ(defaults.value(AccountStore::emailKey).toString(), "ana@exemple.fr") << label;
            EXPECT_FALSE(store.user()) << label;
        }
    }
}

// A link request for another address fails with a 500 while someone is signed in. The failure text
// appears, but neither the user nor the stored entry may change.
TEST_F(SignInTest, AFailedLookupKeepsTheSignedInUser) {
    AccountStore& store = *launch().store;
    signInByLink(store, "ana@exemple.fr");
    const auto user = store.user();
    service.server().failWith(500, "<html></html>", "text/html");
    store.sendSignInLink("autre@exemple.fr");
    ASSERT_TRUE(idle(store));
    service.server().failWith(0);
    EXPECT_EQ(store.errorMessage(), SignInTexts::failed());
    EXPECT_EQ(store.user(), user);
    EXPECT_TRUE(vault.entry);
}

TEST_F(SignInTest, GoogleCredentialsSignInWithTheGoogleProvider) {
    // The token holds a blank, a slash, a plus and an equals sign, which must survive the form
    // encoding inside the JSON body unchanged for the sign-in to succeed.
    service.acceptGoogleToken("jeton google/+=", "ana@gmail.com");
    AccountStore& store = *launch().store;
    store.signInWithGoogle();
    google.pending.back()(GoogleSignInOutcome::success({QString("jeton google/+="), "acces"}));
    ASSERT_TRUE(testing::runUntil([&] { return store.user().has_value(); }));
    EXPECT_FALSE(store.isBusy());
    ASSERT_EQ(logger.events.size(), 1u);
    EXPECT_EQ(std::get<QString>(logger.events[0].parameters->at("method")), "google.com");
}

TEST_F(SignInTest, NoSecretReachesALogMessage) {
    // Qt takes a plain function pointer as message handler, so the lambda cannot capture the list.
    // A static pointer makes it reachable.
    static std::vector<QString>* captured = nullptr;
    std::vector<QString> messages;
    captured = &messages;
    const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        captured->push_back(text);
    });
    // Short-lived and rotated tokens make both token() calls below refresh, which adds more
    // secrets that could leak into a message.
    service.setTokenLifetime(60);
    service.setRotateRefreshTokens(true);
    AccountStore& store = *launch().store;
    signInByLink(store, "ana@exemple.fr");
    token(store);
    token(store);
    launches.back()->client.signOut([](const std::optional<QString>&) {});
    ASSERT_TRUE(testing::runUntil([&] { return !store.user().has_value(); }));
    // The former handler returns before the list goes out of scope, so a later message cannot be
    // written to a list that is gone.
    qInstallMessageHandler(previous);
    captured = nullptr;

    std::vector<std::string> secrets = service.issuedSecrets();
    secrets.push_back(IdentityStandIn::apiKey);
    for (const auto& link : service.sentLinks()) secrets.push_back(link.oobCode);
    // Guards against an empty pass: with too few secrets collected, the loops below would prove
    // little.
    ASSERT_GT(secrets.size(), 4u);
    for (const QString& message : messages) {
        for (const std::string& secret : secrets) {
            EXPECT_FALSE(message.contains(QString::fromStdString(secret))) << message.toStdString();
        }
        EXPECT_FALSE(message.contains("Bearer", Qt::CaseInsensitive)) << message.toStdString();
    }
}

} // namespace
} // namespace tavrelo
