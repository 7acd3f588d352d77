/*
 * Runs the client against a local TLS server and checks both sides: what the server received and
 * what the callback was given. The fixture registers the routes, then starts the server; each test
 * builds a Backend from the fixture's addresses and time-outs, and wait turns an asynchronous call
 * into a returned value by running the event loop. Two tests need no server, as they cover how
 * addresses are read from settings and joined with a path.
 */
#include "BackendClient.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>

#include "EventLoop.hpp"
#include "Settings.hpp"
#include "TlsStandIn.hpp"

namespace tavrelo {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::TlsStandIn;

// Spelled out here instead of taken from BackendTexts, so a change of the sentences shown to users
// fails a test.
const std::string kUnavailable = "Le chat n'est pas disponible.";
const std::string kNoAnswer = "Pas de réponse de l'assistant. Vérifiez votre connexion et réessayez.";
const std::string kCouldNotAnswer = "L'assistant n'a pas pu répondre. Réessayez.";

// Writes the given keys as an ini file and reads them back as the program's settings.
Settings settingsWith(const QTemporaryDir& folder, const std::map<QString, QString>& values) {
    const QString path = folder.filePath("services.ini");
    // All cases share one path, so a key left from the case before would leak into the next.
    QFile::remove(path);
    {
        // The inner scope matters: QSettings writes its changes to disk when destroyed, and the
        // file must be complete before it is read.
        QSettings ini(path, QSettings::IniFormat);
        for (const auto& [key, value] : values) ini.setValue(key, value);
    }
    return Settings::fromFiles({path});
}

TEST(BackendConfigTest, KeepsHttpsAddressesOnlyAndFallsBackToTheServer) {
    struct Case {
        std::map<QString, QString> values;
        std::optional<QUrl> server;
        std::optional<QUrl> functions;
    };
    // In order: the server address alone also serves as the functions address; a plain http server
    // is dropped while the functions address stands by itself; an upper-case scheme and an ftp
    // address give nothing; neither does an empty value or a missing key.
    const std::vector<Case> cases = {
        {{{"AIServerURL", "https://ia.exemple.fr/"}}, QUrl("https://ia.exemple.fr/"), QUrl("https://ia.exemple.fr/")},
        {{{"AIServerURL", "http://ia.exemple.fr/"}, {"AIFunctionsURL", "https://fn.exemple.fr/v1"}}, std::nullopt,
         QUrl("https://fn.exemple.fr/v1")},
        {{{"AIServerURL", "HTTPS://ia.exemple.fr/"}, {"AIFunctionsURL", "ftp://fn"}}, std::nullopt, std::nullopt},
        {{{"AIServerURL", ""}}, std::nullopt, std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const auto config = BackendConfig::fromSettings(settingsWith(folder, c.values));
        EXPECT_EQ(config.serverURL, c.server);
        EXPECT_EQ(config.functionsURL, c.functions);
    }
}

TEST(BackendConfigTest, APathIsAppendedAsOneComponent) {
    // One slash joins base and path whether or not the base ends in one, the path's own slashes
    // stay unescaped, and a port and query survive, the query after the added path.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"https://h.fr", "https://h.fr/api/plu/lookup"},
        {"https://h.fr/", "https://h.fr/api/plu/lookup"},
        {"https://h.fr/base", "https://h.fr/base/api/plu/lookup"},
        {"https://h.fr/base/", "https://h.fr/base/api/plu/lookup"},
        {"https://h.fr:8443/a/b?x=1", "https://h.fr:8443/a/b/api/plu/lookup?x=1"},
    };
    for (const auto& [base, expected] : cases)
        EXPECT_EQ(backendAddress(QUrl(base), "api/plu/lookup"), QUrl(expected)) << base;
}

// Members are destroyed in reverse order, so standIn, declared last, goes before the answers its
// handlers read and before the network manager.
class BackendClientTest : public ::testing::Test {
protected:
    // The stand-in serves the maker's server under "/v1/", so every request shows the base's own path kept.
    void SetUp() override {
        for (const char* path : {"/v1/api/chat", "/v1/api/intent", "/v1/api/notice", "/v1/api/plu/lookup",
                                 "/v1/api/plu/chat"})
            standIn.routes().Post(path, [this](const httplib::Request& request, httplib::Response& response) {
                response.status = 200;
                // Looked up by path for each request; at() throws for a path without an answer, so
                // an unexpected route cannot pass as an empty reply.
                response.set_content(answers.at(request.path), "application/json");
            });
        standIn.routes().Get("/v1/format", [](const httplib::Request&, httplib::Response& response) {
            // The byte 0xff is never valid in UTF-8, so the client has to replace it.
            response.set_content("Format \xff du plan", "text/plain");
        });
        standIn.start();
    }

    // Both addresses are passed separately, so a test can leave out one and see which call depends
    // on it. The time-outs are copied: a test must change them before it calls this.
    Backend backend(std::optional<QUrl> functions, std::optional<QUrl> server = std::nullopt) {
        return Backend{network, BackendConfig{server, functions}, timeouts};
    }
    // Has no slash at the end, so every request also relies on the path being appended and not put
    // in place of "v1".
    QUrl base() const { return standIn.address().resolved(QUrl("v1")); }

    // The callback stores its value and the event loop runs until it is there. A callback that
    // fires during the call, as with a missing address, works too, because the result is in place
    // before the loop is asked. The 10 s limit is far above the 300 ms time-outs the failure tests
    // set.
    template <class Value, class Call> Value wait(Call call) {
        std::optional<Value> result;
        call([&](Value value) { result = std::move(value); });
        EXPECT_TRUE(testing::runUntil([&] { return result.has_value(); }, 10s));
        return std::move(result).value();
    }
    // A success gives a text that equals none of the expected sentences, so a wrong success shows
    // up in the comparison.
    template <class Value> std::string failureOf(const BackendResult<Value>& result) {
        const auto* failure = std::get_if<ChatFailure>(&result);
        return failure ? failure->message : "(no failure)";
    }

    json lastBody() const { return json::parse(standIn.received().back().body); }

    std::map<std::string, std::string> answers = {
        {"/v1/api/chat", R"({"message":"Voici le plan","plan":{"levels":[]}})"},
        {"/v1/api/intent", R"({"intent":"build"})"},
        {"/v1/api/notice", R"({"notice":"Notice descriptive"})"},
        {"/v1/api/plu/lookup", R"({"lat":48.85,"lon":2.35,"commune":{"name":"PARIS"}})"},
        {"/v1/api/plu/chat", R"({"message":"La hauteur est limitée."})"},
    };
    BackendTimeouts timeouts;
    QNetworkAccessManager network;
    QObject context;
    TlsStandIn standIn;
};

ChatSession conversationOf(int messages) {
    ChatSession session;
    session.conversationID = "conv-1";
    // Roles alternate from the user, so message 6 is the user's again. Summary and file mark are
    // filled in to show whether they reach the server.
    for (int i = 0; i < messages; ++i)
        session.messages.push_back({.role = i % 2 ? "assistant" : "user", .text = "m" + std::to_string(i),
                                    .summary = "résumé", .hasFile = true});
    return session;
}

TEST_F(BackendClientTest, TheAssistantRequestCarriesTheWholeConversation) {
    const auto b = backend(base());
    // Seven messages, more than the five the intent check sends, so a shortened list would show.
    ChatSession session = conversationOf(7);
    session.plan = R"({"levels":[{"name":"RDC"}]})";
    const auto reply = wait<BackendResult<ChatReply>>([&](auto done) {
        backendChat(b, session, ChatPicture{.jpeg = "\xff\xd8jp", .paperWidth = 0.42}, true, "jeton", &context, done);
    });
    EXPECT_EQ(std::get<ChatReply>(reply).message, "Voici le plan");
    // The plan comes back as JSON text, though the server sent it as an object.
    EXPECT_EQ(std::get<ChatReply>(reply).plan, R"({"levels":[]})");

    const auto request = standIn.received().back();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v1/api/chat");
    EXPECT_EQ(request.header("content-type"), "application/json");
    EXPECT_EQ(request.header("authorization"), "Bearer jeton");
    const json body = json::parse(request.body);
    EXPECT_EQ(body.at("conversationId"), "conv-1");
    EXPECT_EQ(body.at("project"), true);
    ASSERT_EQ(body.at("messages").size(), 7u);
    // Compares the whole object: the message's summary and file mark must not be sent.
    EXPECT_EQ(body.at("messages").at(6), (json{{"role", "user"}, {"content", "m6"}}));
    // The session keeps the plan as text, but it travels as an object, not as a quoted string.
    EXPECT_EQ(body.at("plan"), (json{{"levels", {{{"name", "RDC"}}}}}));
    // The picture's four bytes travel as base64 text, next to the paper width.
    EXPECT_EQ(body.at("attachment"), (json{{"media_type", "image/jpeg"}, {"data", "/9hqcA=="}, {"paperWidth", 0.42}}));

    // A stored plan that is not JSON is left out; no picture, no attachment; an empty token still sends "Bearer ".
    session.plan = "pas du JSON";
    wait<BackendResult<ChatReply>>([&](auto done) { backendChat(b, session, std::nullopt, false, "", &context, done); });
    // The server's parser drops the blank at the end of a header; the request itself carries "Bearer ".
    EXPECT_EQ(standIn.received().back().header("authorization"), "Bearer");
    EXPECT_EQ(backendPostRequest(base(), "").rawHeader("Authorization"), QByteArray("Bearer "));
    EXPECT_FALSE(lastBody().contains("plan"));
    EXPECT_FALSE(lastBody().contains("attachment"));
    EXPECT_EQ(lastBody().at("project"), false);
    ChatSession empty;
    // A session without messages sends an empty array, not null and not a missing key.
    wait<BackendResult<ChatReply>>([&](auto done) { backendChat(b, empty, std::nullopt, false, "t", &context, done); });
    EXPECT_EQ(lastBody().at("messages"), json::array());
}

TEST_F(BackendClientTest, TheIntentCheckSendsTheLastFiveMessages) {
    const auto b = backend(base());
    ChatSession session = conversationOf(7);
    // The attachment is set on the session, and the request must say that there is a file without
    // sending it.
    session.attachment = ChatAttachment{};
    const auto intent = wait<std::optional<std::string>>(
        [&](auto done) { backendIntent(b, session, "jeton", &context, done); });
    EXPECT_EQ(intent, "build");
    const auto request = standIn.received().back();
    EXPECT_EQ(request.path, "/v1/api/intent");
    EXPECT_EQ(request.header("authorization"), "Bearer jeton");
    const json body = json::parse(request.body);
    // Of m0 to m6 the last five remain, so the first one sent is m2.
    ASSERT_EQ(body.at("messages").size(), 5u);
    EXPECT_EQ(body.at("messages").at(0).at("content"), "m2");
    EXPECT_EQ(body.at("hasFile"), true);
}

TEST_F(BackendClientTest, ThePermitEndpointsSendTheirBodies) {
    const auto b = backend(base());
    // Compares the whole body each time, so an extra field would fail as well as a missing one.
    const auto notice = wait<BackendResult<std::string>>(
        [&](auto done) { backendNotice(b, "Surface : 108 m²", "t", &context, done); });
    EXPECT_EQ(std::get<std::string>(notice), "Notice descriptive");
    EXPECT_EQ(standIn.received().back().path, "/v1/api/notice");
    EXPECT_EQ(lastBody(), (json{{"facts", "Surface : 108 m²"}}));

    const auto site = wait<BackendResult<PermitSite>>(
        [&](auto done) { backendPLULookup(b, "1 rue de Rivoli, Paris", "t", &context, done); });
    // The server sent "PARIS"; the reader changes the case for display.
    EXPECT_EQ(std::get<PermitSite>(site).commune, "Paris");
    EXPECT_EQ(standIn.received().back().path, "/v1/api/plu/lookup");
    EXPECT_EQ(lastBody(), (json{{"address", "1 rue de Rivoli, Paris"}}));

    const std::vector<ChatMessage> messages = {{.role = "user", .text = "Quelle hauteur ?"}};
    const auto answer = wait<BackendResult<std::string>>([&](auto done) {
        // Passes on the site just looked up, so the coordinates in the body below are those of the
        // lookup's answer.
        backendPLUChat(b, std::get<PermitSite>(site), messages, "faits", "t", &context, done);
    });
    EXPECT_EQ(std::get<std::string>(answer), "La hauteur est limitée.");
    const auto question = standIn.received().back();
    EXPECT_EQ(question.path, "/v1/api/plu/chat");
    EXPECT_EQ(question.header("content-type"), "application/json");
    EXPECT_EQ(lastBody(), (json{{"lat", 48.85}, {"lon", 2.35}, {"messages", {{{"role", "user"}, {"content", "Quelle hauteur ?"}}}},
                                {"facts", "faits"}}));
}

TEST_F(BackendClientTest, TheFormatTextIsFetchedWithoutAToken) {
    const auto text = wait<std::variant<QString, PlanFormatError>>(
        [&](auto done) { fetchPlanFormat(backend(std::nullopt, base()), &context, done); });
    // The three bytes are U+FFFD in UTF-8: the one invalid byte is replaced and the text around it
    // kept.
    EXPECT_EQ(std::get<QString>(text), QString::fromUtf8("Format \xef\xbf\xbd du plan"));
    const auto request = standIn.received().back();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/v1/format");
    // A missing header reads as empty text here, so this shows that no token was sent.
    EXPECT_EQ(request.header("authorization"), "");

    using Kind = PlanFormatError::Kind;
    // A functions address is no substitute for the server address, even though the opposite
    // fallback exists in the settings.
    const auto without = wait<std::variant<QString, PlanFormatError>>(
        [&](auto done) { fetchPlanFormat(backend(base()), &context, done); });
    EXPECT_EQ(std::get<PlanFormatError>(without).kind, Kind::badAddress);
    // The 404 does carry a text, which must not be taken for the format.
    standIn.failWith(404, "absent", "text/plain");
    const auto missing = wait<std::variant<QString, PlanFormatError>>(
        [&](auto done) { fetchPlanFormat(backend(std::nullopt, base()), &context, done); });
    EXPECT_EQ(std::get<PlanFormatError>(missing).kind, Kind::badServerResponse);
}

// A port where nobody listens: the connection is refused.
QUrl closedAddress() {
    // Listening without naming a port lets the system pick a free one; closing gives it up again,
    // and its number is used for the address.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    const auto port = server.serverPort();
    server.close();
    return QUrl(QString("https://127.0.0.1:%1/").arg(port));
}

TEST_F(BackendClientTest, EveryFailureOfSendingGivesItsFrenchText) {
    // Wraps the four calls to one signature, so a single loop covers them. Chat and lookup have
    // results of other types, which are turned into text; their failures pass through unchanged.
    std::vector<std::function<void(const Backend&, BackendDone<std::string>)>> calls = {
        [&](const Backend& b, auto done) {
            backendChat(b, conversationOf(1), std::nullopt, true, "t", &context,
                        [done](BackendResult<ChatReply> r) {
                            done(std::holds_alternative<ChatFailure>(r) ? BackendResult<std::string>(std::get<ChatFailure>(r))
                                                                        : BackendResult<std::string>(std::get<ChatReply>(r).message));
                        });
        },
        [&](const Backend& b, auto done) { backendNotice(b, "f", "t", &context, done); },
        [&](const Backend& b, auto done) {
            backendPLULookup(b, "a", "t", &context, [done](BackendResult<PermitSite> r) {
                done(std::holds_alternative<ChatFailure>(r) ? BackendResult<std::string>(std::get<ChatFailure>(r))
                                                            : BackendResult<std::string>(std::string("site")));
            });
        },
        [&](const Backend& b, auto done) { backendPLUChat(b, PermitSite{}, {}, "f", "t", &context, done); },
    };
    // Short, because the held requests below have to run into them. The intent and format limits,
    // not named here, keep their defaults.
    timeouts = BackendTimeouts{.chat = 300ms, .notice = 300ms, .lookup = 300ms, .pluChat = 300ms};
    const QUrl refused = closedAddress();
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto call = [&](const Backend& b) {
            return failureOf(wait<BackendResult<std::string>>([&](auto done) { calls[i](b, done); }));
        };
        // A server address is given but no functions address, which shows that the POST calls do
        // not fall back to it at this level.
        EXPECT_EQ(call(backend(std::nullopt, base())), kUnavailable) << i;
        // A refused connection counts as no answer, not as an unavailable service.
        EXPECT_EQ(call(backend(refused)), kNoAnswer) << i;

        // An error text sent by the server as JSON is shown as it came.
        standIn.failWith(500, R"({"error":"Le serveur est surchargé."})");
        EXPECT_EQ(call(backend(base())), "Le serveur est surchargé.") << i;
        // A web page as error body has no such text, so the fixed sentence takes its place and no
        // markup reaches the user.
        standIn.failWith(500, "<html><body>Erreur</body></html>", "text/html");
        EXPECT_EQ(call(backend(base())), kCouldNotAnswer) << i;
        // Status 200 and 9 MiB of blanks: past the size cap the answer arrives as status 0 with an
        // empty body, and the reader gives its fixed sentence. The success status must not count.
        standIn.failWith(200, std::string(9 * 1024 * 1024, ' ') + "{}");
        EXPECT_EQ(call(backend(base())), kCouldNotAnswer) << "too large " << i;
        standIn.failWith(0);

        // The server accepts the request but stays silent, so the client's 300 ms limit ends the
        // call with the same sentence as a refused connection.
        standIn.holdRequests();
        EXPECT_EQ(call(backend(base())), kNoAnswer) << "time-out " << i;
        // Released before the next round, whose first answers would otherwise time out as well.
        standIn.release();
    }
}

TEST_F(BackendClientTest, TheIntentCheckAnswersNoneOnAnyFailure) {
    // Set before any backend is built, since each one takes a copy.
    timeouts.intent = 300ms;
    const auto intent = [&](const Backend& b) {
        return wait<std::optional<std::string>>([&](auto done) { backendIntent(b, conversationOf(2), "t", &context, done); });
    };
    // Missing address, refused connection and time-out: three failures that the other calls report
    // with a sentence all look alike here.
    EXPECT_FALSE(intent(backend(std::nullopt)));
    EXPECT_FALSE(intent(backend(closedAddress())));
    standIn.holdRequests();
    EXPECT_FALSE(intent(backend(base())));
    standIn.release();
    // The body is a valid intent, so it is the status 401 alone that must lead to none.
    standIn.failWith(401, R"({"intent":"build"})");
    EXPECT_FALSE(intent(backend(base())));
    // The reverse: a good status with an intent that is a number and not text.
    standIn.failWith(200, R"({"intent":1})");
    EXPECT_FALSE(intent(backend(base())));
}

} // namespace
} // namespace tavrelo
