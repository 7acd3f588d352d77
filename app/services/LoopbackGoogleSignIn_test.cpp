/*
 * Runs a Google sign-in from start to finish against local servers. The account store starts the
 * flow, a recording browser captures the authorization address, and the tests then play the
 * browser by writing raw requests to the loopback port. The token endpoint checks the exchange
 * against the redirect and challenge that start() took from that address, so start() has to run
 * before a redirect is sent. Two tests outside the fixture pin the PKCE encoding and the reading
 * of the settings.
 */
#include "LoopbackGoogleSignIn.hpp"

#include <cctype>

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

#include "AccountFakes.hpp"
#include "AccountStore.hpp"
#include "EventLoop.hpp"
#include "IdentityServiceClient.hpp"
#include "IdentityStandIn.hpp"
#include "Pkce.hpp"
#include "Settings.hpp"
#include "SignInTexts.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using testing::IdentityStandIn;
using testing::TlsStandIn;

// Keeps the addresses instead of showing them, so a test can read the state, redirect and
// challenge that the flow generated.
class RecordingBrowser : public BrowserOpener {
public:
    void open(const QUrl& address) override { opened.push_back(address); }
    std::vector<QUrl> opened;
};

// What the browser does after the user's answer: one request to the loopback listener.
QByteArray visit(quint16 port, const QByteArray& requestHead) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // The system completes the handshake for a listening socket, so this blocking wait does not
    // need the listener to have accepted yet.
    if (!socket.waitForConnected(2000)) return {};
    socket.write(requestHead);
    QByteArray response;
    testing::runUntil([&] {
        // Reading comes before the state test, so bytes that arrived just ahead of a close are
        // kept. If neither end condition comes within 3 s, the caller gets what was read so far.
        response += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState || response.contains("</html>");
    }, 3s);
    return response;
}

// The query is inserted as it stands, so callers must pass text that is already valid in a URL.
QByteArray redirect(const QString& query, const QByteArray& path = "/") {
    return "GET " + path + "?" + query.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

// The flow's own checks compute the challenge with the same function, so a known pair pins the encoding.
TEST(PkceTest, TheChallengeIsTheUnpaddedBase64UrlSha256OfARandomVerifier) {
    EXPECT_EQ(Pkce::challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    const QByteArray verifier = Pkce::randomText();
    // 256 bits at 6 bits per character need 42.67 characters, so 43 once the padding is dropped.
    EXPECT_EQ(verifier.size(), 43); // 32 random bytes
    EXPECT_NE(verifier, Pkce::randomText());
    for (const char c : verifier) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') << c;
    }
}

TEST(GoogleSignInConfigTest, ComesFromTheSettingsWithHttpsAddressesOnly) {
    QTemporaryDir folder;
    const QString path = folder.filePath("services.ini");
    {
        // The inner block destroys this object before the file is read back, which makes QSettings
        // write its pending values to disk.
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue("GoogleClientSecret", "secret");
        ini.setValue("GoogleAuthURL", "https://comptes.exemple.fr/auth");
        ini.setValue("GoogleTokenURL", "HTTPS://jetons.exemple.fr/token");
    }
    const auto config = GoogleSignInConfig::fromSettings(Settings::fromFiles({path}));
    EXPECT_EQ(config.clientSecret, QString("secret"));
    EXPECT_EQ(config.authorizationUrl, QUrl("https://comptes.exemple.fr/auth"));
    // The scheme was written in capitals in the file: the address is dropped, not normalised.
    EXPECT_EQ(config.tokenUrl, std::nullopt);
    // The file sets no timeout, so this is the default.
    EXPECT_EQ(config.flowTimeout, 5min);
}

class GoogleFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler reads the expected values and tokenReply through this when a request
        // arrives, so a test may change them between flows.
        google.routes().Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
            const QUrlQuery form(QString::fromStdString(request.body));
            // The redirect address is percent-encoded in the form, so both sides are compared
            // fully decoded.
            const auto value = [&](const char* name) { return form.queryItemValue(name, QUrl::FullyDecoded); };
            const bool valid = value("grant_type") == "authorization_code" && value("code") == "code-google" &&
                               value("client_id") == "client-id" && value("client_secret") == "secret-bureau" &&
                               value("redirect_uri") == expectedRedirect &&
                               Pkce::challenge(value("code_verifier").toLatin1()) == expectedChallenge;
            if (!valid) {
                response.status = 400;
                response.set_content(R"({"error":"invalid_grant"})", "application/json");
                return;
            }
            response.set_content(tokenReply, "application/json");
        });
        google.start();
        identity.acceptGoogleToken("google-id-token", "ana@gmail.com");
        GoogleSignInConfig config;
        config.clientSecret = QString("secret-bureau");
        config.authorizationUrl = QUrl("https://comptes.exemple.fr/o/oauth2/v2/auth");
        config.tokenUrl = google.address().resolved(QUrl("token"));
        config.requestTimeout = 10s;
        // Called from SetUp and not from a constructor, so an override in a derived fixture takes
        // effect.
        config.flowTimeout = flowTimeout();
        client = std::make_unique<LoopbackGoogleSignIn>(config, browser, network);
        IdentityServiceConfig identityConfig;
        identityConfig.apiKey = IdentityStandIn::apiKey;
        identityConfig.identityUrl = identity.address();
        identityConfig.secureTokenUrl = identity.address();
        identityClient = std::make_unique<IdentityServiceClient>(identityConfig, vault, network);
        AccountStoreOptions options;
        // The client id reaches the flow through the store, not through the GoogleSignInConfig
        // above.
        options.googleClientId = QString("client-id");
        store = std::make_unique<AccountStore>(*identityClient, *client, analytics, defaults, options);
        store->startListening();
        // Restoring a previous session has to end first, so that the busy state and user seen
        // later come from the sign-in under test.
        ASSERT_TRUE(testing::runUntil([&] { return !store->isRestoring(); }));
    }

    virtual std::chrono::milliseconds flowTimeout() const { return 30s; }

    // Starts the sign-in and reads what the browser was asked to open.
    QUrlQuery start() {
        store->signInWithGoogle();
        EXPECT_TRUE(testing::runUntil([&] { return !browser.opened.empty(); }));
        // The list keeps growing across the flows of one test, so the newest address is the last.
        const QUrlQuery query(browser.opened.back());
        expectedRedirect = query.queryItemValue("redirect_uri", QUrl::FullyDecoded);
        expectedChallenge = query.queryItemValue("code_challenge").toLatin1();
        return query;
    }
    // 0 means no listener, since a bound socket never has port 0. Tests use it to tell whether the
    // flow still waits.
    quint16 port() const { return client->listeningPort().value_or(0); }

    // Declaration order is also lifetime: members are destroyed from the bottom up, so the store
    // goes before the clients it was built with, and they go before the browser, network and
    // vault.
    TlsStandIn google;
    IdentityStandIn identity;
    std::string tokenReply = R"({"access_token":"acces-google","id_token":"google-id-token","expires_in":3599})";
    QString expectedRedirect;
    QByteArray expectedChallenge;
    RecordingBrowser browser;
    QNetworkAccessManager network;
    MemoryVault vault;
    testing::RecordingLogger logger;
    AnalyticsEvents analytics{logger, true};
    QTemporaryDir folder;
    // Takes its path from folder, which must therefore be declared above it.
    QSettings defaults{folder.filePath("tavrelo3d.conf"), QSettings::IniFormat};
    std::unique_ptr<LoopbackGoogleSignIn> client;
    std::unique_ptr<IdentityServiceClient> identityClient;
    std::unique_ptr<AccountStore> store;
};

TEST_F(GoogleFlowTest, TheAuthorizationAddressCarriesTheLoopbackRedirectAndAnS256Challenge) {
    const QUrlQuery query = start();
    EXPECT_EQ(browser.opened.back().host(), "comptes.exemple.fr");
    EXPECT_EQ(query.queryItemValue("client_id"), "client-id");
    EXPECT_EQ(query.queryItemValue("response_type"), "code");
    EXPECT_EQ(query.queryItemValue("scope", QUrl::FullyDecoded), "openid email profile");
    EXPECT_EQ(query.queryItemValue("code_challenge_method"), "S256");
    EXPECT_EQ(expectedChallenge.size(), 43);
    EXPECT_EQ(query.queryItemValue("state").size(), 43);
    // The redirect names the port actually being listened on, so the browser comes back to this
    // very flow.
    EXPECT_EQ(expectedRedirect, QString("http://127.0.0.1:%1/").arg(port()));
    EXPECT_NE(port(), 0);
    EXPECT_TRUE(store->isBusy());
}

TEST_F(GoogleFlowTest, TheRightRedirectSignsInAfterWrongOnesAreRefused) {
    const QUrlQuery query = start();
    const QString state = query.queryItemValue("state");
    struct Refused {
        const char* name;
        QByteArray head;
    };
    // Four of these carry the right state and code and still must fail, on path, method, length or
    // target form. The 9000 filler bytes alone exceed the 8192-byte limit.
    const Refused refused[] = {
        {"wrong state", redirect("state=autre&code=code-google")},
        {"no state", redirect("code=code-google")},
        {"wrong path", redirect("state=" + state + "&code=code-google", "/favicon.ico")},
        {"not GET", "POST /?state=" + state.toLatin1() + "&code=code-google HTTP/1.1\r\n\r\n"},
        {"too long", "GET /?state=" + state.toLatin1() + "&code=code-google&x=" + QByteArray(9000, 'a') +
                         " HTTP/1.1\r\n\r\n"},
        {"absolute form", "GET http://127.0.0.1/?state=" + state.toLatin1() + "&code=code-google HTTP/1.1\r\n\r\n"},
    };
    for (const Refused& r : refused) {
        const QByteArray response = visit(port(), r.head);
        EXPECT_TRUE(response.startsWith("HTTP/1.1 400")) << r.name;
        EXPECT_NE(port(), 0) << r.name << ": the flow still waits";
        EXPECT_TRUE(store->isBusy()) << r.name;
    }
    // The extra scope parameter shows that unknown query items do not spoil a valid redirect.
    const QByteArray response = visit(port(), redirect("state=" + state + "&code=code-google&scope=email"));
    EXPECT_TRUE(response.startsWith("HTTP/1.1 200")) << response.constData();
    ASSERT_TRUE(testing::runUntil([&] { return store->user().has_value(); }));
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(store->errorMessage(), std::nullopt);
    EXPECT_EQ(client->listeningPort(), std::nullopt);
    // One event for the whole test: the refused requests above logged nothing.
    ASSERT_EQ(logger.events.size(), 1u);
    EXPECT_EQ(std::get<QString>(logger.events[0].parameters->at("method")), "google.com");
}

TEST_F(GoogleFlowTest, ADenialOrAReplacedFlowIsSilent) {
    const QString state = start().queryItemValue("state");
    visit(port(), redirect("state=" + state + "&error=access_denied"));
    ASSERT_TRUE(testing::runUntil([&] { return !store->isBusy(); }));
    EXPECT_EQ(store->errorMessage(), std::nullopt);

    std::vector<GoogleSignInOutcome> outcomes;
    // From here the flow is driven without the store, so the test supplies the client id itself
    // and sees the outcomes directly.
    client->configure("client-id");
    client->signIn([&](const GoogleSignInOutcome& outcome) { outcomes.push_back(outcome); });
    const quint16 firstPort = port();
    client->signIn([&](const GoogleSignInOutcome& outcome) { outcomes.push_back(outcome); });
    // No event loop ran between the two calls, so the first handler was answered inside the second
    // signIn().
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].cancelled);
    // The replaced flow's listener is gone.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, firstPort);
    // The system may hand the freed port to the second flow. A connection then proves nothing, so
    // it counts as a failure only when the ports differ.
    EXPECT_FALSE(socket.waitForConnected(500) && firstPort != port());
}

TEST_F(GoogleFlowTest, FailuresOfTheFlowReadInFrench) {
    struct Case {
        const char* name;
        std::string tokenReply;
        QString message;
    };
    // Only a missing ID token gets the "incomplete" text; a missing access token and a body that
    // is not JSON share the general failure.
    const Case cases[] = {
        {"no ID token", R"({"access_token":"acces-google"})", SignInTexts::googleIncomplete()},
        {"no access token", R"({"id_token":"google-id-token"})", SignInTexts::failed()},
        {"malformed", "<html>", SignInTexts::failed()},
    };
    for (const Case& c : cases) {
        tokenReply = c.tokenReply;
        // Each case needs its own start(), because the state and verifier belong to a single flow.
        const QString state = start().queryItemValue("state");
        visit(port(), redirect("state=" + state + "&code=code-google"));
        ASSERT_TRUE(testing::runUntil([&] { return !store->isBusy(); })) << c.name;
        EXPECT_EQ(store->errorMessage(), c.message) << c.name;
        EXPECT_FALSE(store->user()) << c.name;
    }
}

class GoogleFlowTimeOutTest : public GoogleFlowTest {
protected:
    std::chrono::milliseconds flowTimeout() const override { return 300ms; }
};

// No redirect is sent, so the 300 ms limit ends the flow. It must also release the port.
TEST_F(GoogleFlowTimeOutTest, ABrowserThatNeverComesBackEndsTheFlow) {
    start();
    ASSERT_TRUE(testing::runUntil([&] { return !store->isBusy(); }));
    EXPECT_EQ(store->errorMessage(), SignInTexts::googleIncomplete());
    EXPECT_EQ(client->listeningPort(), std::nullopt);
}

} // namespace
} // namespace tavrelo
