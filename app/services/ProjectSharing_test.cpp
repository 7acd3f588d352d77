// Share links through the database client, and plans by code through the maker's server client, with the
// store wired to them.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "CloudDatabaseClient.hpp"
#include "DatabaseStandIn.hpp"
#include "EventLoop.hpp"
#include "SharedPlanClient.hpp"
#include "document/DocumentJson.hpp"
#include "store/CloudDocuments.hpp"
#include "store/ShareLinks.hpp"
#include "store/testing/StorageFixture.hpp"

namespace tavrelo {
namespace {

using Json = nlohmann::json;
using testing::DatabaseStandIn;

// Answers within the call and with u1's token whatever user the editor has, so the database sees
// each write as coming from u1.
class OwnerTokens final : public IdTokenSource {
public:
    void idToken(Answer answer) override { answer(QString("jeton-u1")); }
};

// The share id is appended directly, so the prefix has to end with "id=".
const std::string sitePrefix = "https://site.example/p/?id=";

class ShareTest : public testing::StorageTest {
protected:
    ShareTest() {
        database.addToken("jeton-u1", "u1");
        database.addToken("jeton-u2", "u2");
    }
    // Sharing starts out on the same client as the cloud documents; a test can call
    // connectSharing() again to swap it.
    EditorStore& startSharing() {
        EditorStore& editor = start();
        editor.connectCloud(client);
        editor.connectSharing(client, sitePrefix);
        editor.setUserID(std::string("u1"));
        return editor;
    }
    // Publishes the open project and waits for the answer: the link, or the failure.
    std::pair<std::optional<std::string>, std::optional<std::string>> share(EditorStore& editor) {
        // The outer optional records that an answer came at all; the inner pair holds the link or
        // the failure.
        std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> answer;
        editor.shareCurrentProject("u1", [&](auto link, auto failure) { answer.emplace(link, failure); });
        EXPECT_TRUE(testing::runUntil([&] { return answer.has_value(); }));
        // If the wait ran out, the caller gets two empty values, where reading an empty optional
        // would throw.
        return answer.value_or(std::pair<std::optional<std::string>, std::optional<std::string>>{});
    }
    // The project is stored as JSON text inside a single string field. A missing document gives a
    // default Project, so callers check that the document exists first.
    Project sharedProject(const std::string& id) {
        const auto fields = database.fields("shared/" + id);
        if (!fields) return {};
        return decodeJson<Project>((*fields)["json"]["stringValue"].get<std::string>());
    }

    // The client is built from the database's address and the token source, so both must be
    // declared before it.
    DatabaseStandIn database;
    OwnerTokens tokens;
    CloudDatabaseClient client{database.documentsRoot(), tokens};
};

TEST_F(ShareTest, TheFirstPublicationCreatesTheLinkAndTheSecondReplacesItsDocument) {
    EditorStore& editor = startSharing();
    // The reference plan and the permit file are private parts: they are set here so their absence
    // from the published copy can be checked below.
    editor.editProject([](Project& project) {
        project.levels[0].reference = ReferencePlan::init("plan-rdc", Vec2{1, 2}, 10, 0.7, 0.5);
        project.permit = PermitFile::init(WorkKind::house);
        project.permit->address = "3 rue des Lilas";
    });
    EXPECT_EQ(editor.shareURL(), std::nullopt);
    const auto savedAt = editor.project().updatedAt;
    // Two separate clocks: this one stamps the local project and reveals a save, while the
    // database's own clock stamps createdAt.
    clock_.advance(10);
    database.setClock(Date{7000});

    const auto [link, failure] = share(editor);
    ASSERT_FALSE(failure) << *failure;
    ASSERT_TRUE(editor.project().shareID);
    const std::string id = *editor.project().shareID;
    EXPECT_EQ(id.size(), 20u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    EXPECT_EQ(link, sitePrefix + id);
    EXPECT_EQ(editor.shareURL(), link);
    EXPECT_NE(editor.project().updatedAt, savedAt); // saved with its share id
    // The store's space is still the guest's here: the saved file is that space's.
    files_->waitUntilWritten();
    EXPECT_EQ(readStoredProject(projects(), editor.project().id).value_or(Project{}).shareID, id);

    auto fields = database.fields("shared/" + id);
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["name"]["stringValue"], editor.project().name);
    EXPECT_EQ((*fields)["owner"]["stringValue"], "u1");
    EXPECT_EQ((*fields)["createdAt"]["timestampValue"], formatTimestamp(Date{7000}));
    const Project published = sharedProject(id);
    // The published copy does not contain its own share id.
    EXPECT_EQ(published.shareID, std::nullopt);
    EXPECT_EQ(published.permit, std::nullopt);
    EXPECT_EQ(published.levels.at(0).reference, std::nullopt);
    EXPECT_EQ(published.name, editor.project().name);
    EXPECT_TRUE(editor.project().levels[0].reference); // the open project keeps its picture
    EXPECT_TRUE(editor.project().permit);

    const auto afterFirst = editor.project().updatedAt;
    clock_.advance(10);
    database.setClock(Date{8000});
    // The project already has its id, so the second publication writes to the same document:
    // createdAt moves from 7000 to 8000 while the local project stays unsaved.
    const auto again = share(editor);
    EXPECT_EQ(again.first, link);
    EXPECT_EQ(editor.project().updatedAt, afterFirst); // not saved again
    EXPECT_EQ((*database.fields("shared/" + id))["createdAt"]["timestampValue"], formatTimestamp(Date{8000}));
    const auto paths = database.documentPaths();
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.rfind("shared/", 0) == 0; }),
              1); // the same copy, replaced
}

// Covers three failures in turn: an error status, no connection, and a document owned by someone
// else. The first two must leave the project without an id or link.
TEST_F(ShareTest, AFailedOrRefusedPublicationRecordsNothing) {
    EditorStore& editor = startSharing();
    database.server().failWith(503);
    const auto failed = share(editor);
    EXPECT_EQ(failed.second, "Le service en ligne a répondu par une erreur (code 503).");
    EXPECT_EQ(editor.project().shareID, std::nullopt);
    EXPECT_EQ(editor.shareURL(), std::nullopt);
    // The failure status stays in force until it is reset to 0.
    database.server().failWith(0);

    // Listening and then closing yields a port that was free a moment ago, so the connection is
    // refused at once and the test need not wait for a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    CloudDatabaseClient offline(CloudDatabaseClient::documentsRoot(QUrl(QString("https://127.0.0.1:%1/v1/").arg(port)),
                                                                   DatabaseStandIn::project),
                                tokens);
    editor.connectSharing(offline, sitePrefix);
    EXPECT_EQ(share(editor).second, "Le service en ligne ne répond pas. Vérifiez votre connexion.");
    EXPECT_EQ(editor.project().shareID, std::nullopt);
    EXPECT_EQ(editor.shareURL(), std::nullopt);

    // Another account's shared copy stays theirs.
    editor.connectSharing(client, sitePrefix);
    // The document belongs to u2 while the client writes with u1's token, so the database turns
    // the write down.
    database.putDocument("shared/autre", {{"name", {{"stringValue", "À u2"}}}, {"owner", {{"stringValue", "u2"}}}});
    editor.editProject([](Project& project) { project.shareID = "autre"; });
    EXPECT_EQ(share(editor).second, "Le service en ligne a refusé l'accès : reconnectez-vous à votre compte.");
    EXPECT_EQ((*database.fields("shared/autre"))["name"]["stringValue"], "À u2");
    // A refusal does not clear the id the project already had.
    EXPECT_EQ(editor.project().shareID, "autre");
}

// An id such as "../x" would point outside "shared/" once put in a path. It gives no link, and
// publishing replaces it with a generated one.
TEST_F(ShareTest, AnUnsafeStoredIdPublishesANewCopy) {
    EditorStore& editor = startSharing();
    editor.editProject([](Project& project) { project.shareID = "../x"; });
    EXPECT_EQ(editor.shareURL(), std::nullopt);
    const auto [link, failure] = share(editor);
    ASSERT_FALSE(failure);
    ASSERT_NE(editor.project().shareID, "../x");
    EXPECT_EQ(editor.project().shareID->size(), 20u);
    // A single document at the new id shows that nothing was written under the old one.
    EXPECT_EQ(database.documentPaths(), std::vector<std::string>{"shared/" + *editor.project().shareID});
}

// The answer arrives when a different project is open. The caller still gets its link, but the id
// must not land in the wrong project.
TEST_F(ShareTest, APublicationEndingAfterAnotherProjectOpenedRecordsNothingInIt) {
    EditorStore& editor = startSharing();
    const Project published = editor.project();
    database.server().holdRequests();
    // The outer level tells that the callback ran, the inner one whether it brought a link.
    std::optional<std::optional<std::string>> link;
    editor.shareCurrentProject("u1", [&](auto answer, auto) { link = answer; });
    // The project is switched only once the request has reached the server, so the publication is
    // truly under way.
    ASSERT_TRUE(testing::runUntil([&] { return database.server().heldCount() == 1; }));
    const Project other = testing::datedProject("Autre", 10);
    editor.openProject(other);
    database.server().release();
    ASSERT_TRUE(testing::runUntil([&] { return link.has_value(); }));
    EXPECT_TRUE(*link);
    EXPECT_EQ(editor.project().id, other.id);
    EXPECT_EQ(editor.project().shareID, std::nullopt);
    files_->waitUntilWritten();
    // The project that was published does not get the id either: its stored file has none.
    EXPECT_EQ(readStoredProject(projects(), published.id).value_or(Project{}).shareID, std::nullopt);
}

// Plans by code from the maker's server.
class SharedPlanTest : public testing::StorageTest {
protected:
    SharedPlanTest() {
        // The route matches lower-case hexadecimal only, so a code typed in capitals must be
        // converted before it is sent.
        server.routes().Get(R"(/api/plans/([a-f0-9]+))", [](const httplib::Request& request,
                                                            httplib::Response& response) {
            // 5 MiB is chosen to exceed the 4 MiB limit that the error message names.
            if (request.matches[1] == "00000000000000aa") { // a plan of 5 MiB
                response.set_content("{\"name\":\"" + std::string(5 * 1024 * 1024, 'x') + "\"}",
                                     "application/json");
                return;
            }
            if (request.matches[1] != "0123456789abcdef") {
                response.status = 404;
                return;
            }
            response.set_content(R"({"name":"Plan reçu","levels":[{"rooms":[{"id":"r0","type":"living","x":0,"y":0,"width":5,"depth":4}]}]})",
                                 "application/json");
        });
        server.start();
    }
    testing::TlsStandIn server;
};

TEST_F(SharedPlanTest, AFoundCodeOpensThePlanAndAMissingOneReportsIt) {
    EditorStore& editor = start();
    SharedPlanClient plans(server.address());
    editor.connectSharedPlans(plans);

    // The code is picked out of the surrounding text and link. This one is unknown to the server,
    // which answers 404.
    editor.openSharedPlan("Voici le plan : https://site.example/plan/fedcba9876543210");
    ASSERT_TRUE(testing::runUntil([&] { return editor.aiReport().has_value(); }));
    EXPECT_TRUE(editor.aiReport()->isError);
    EXPECT_EQ(editor.aiReport()->lines,
              std::vector<std::string>{"Le plan n'a pas pu être chargé. Vérifiez le code et votre connexion."});
    EXPECT_NE(editor.project().name, "Plan reçu");
    ASSERT_EQ(server.receivedCount(), 1u);
    EXPECT_EQ(server.received()[0].path, "/api/plans/fedcba9876543210");
    // The plan request carries no account token.
    EXPECT_EQ(server.received()[0].header("authorization"), "");

    // The next wait ends as soon as a report exists, so the old one has to be cleared first.
    editor.setAiReport(std::nullopt);
    // Capitals and a closing full stop: the request succeeds only if the code is lowered and the
    // stop left out.
    editor.openSharedPlan("Code : 0123456789ABCDEF.");
    ASSERT_TRUE(testing::runUntil([&] { return editor.aiReport().has_value(); }));
    EXPECT_FALSE(editor.aiReport()->isError);
    EXPECT_EQ(editor.project().name, "Plan reçu");
}

TEST_F(SharedPlanTest, APlanPastTheSizeLimitSaysSoRatherThanBlameTheConnection) {
    EditorStore& editor = start();
    SharedPlanClient plans(server.address());
    editor.connectSharedPlans(plans);
    const std::string before = editor.project().name;
    editor.openSharedPlan("00000000000000aa");
    ASSERT_TRUE(testing::runUntil([&] { return editor.aiReport().has_value(); }));
    EXPECT_TRUE(editor.aiReport()->isError);
    EXPECT_EQ(editor.aiReport()->lines,
              std::vector<std::string>{"JSON illisible : la description dépasse 4 Mio."});
    // A plan that is too large leaves the open project as it was.
    EXPECT_EQ(editor.project().name, before);
}

TEST_F(SharedPlanTest, NoHttpsServerAddressReportsTheFailureWithoutARequest) {
    EditorStore& editor = start();
    QUrl plain = server.address();
    // Differs from the server's working address in its scheme alone.
    plain.setScheme("http");
    // One pass has no address at all, the other a plain http one; both must end in the same
    // report.
    for (const std::optional<QUrl>& base : {std::optional<QUrl>(), std::optional<QUrl>(plain)}) {
        SharedPlanClient plans(base);
        editor.connectSharedPlans(plans);
        editor.setAiReport(std::nullopt);
        editor.openSharedPlan("0123456789abcdef");
        ASSERT_TRUE(testing::runUntil([&] { return editor.aiReport().has_value(); }));
        EXPECT_EQ(editor.aiReport()->lines,
                  std::vector<std::string>{"Le plan n'a pas pu être chargé. Vérifiez le code et votre connexion."});
    }
    // Checked after both passes, so it covers the two of them.
    EXPECT_EQ(server.receivedCount(), 0u);
}

} // namespace
} // namespace tavrelo
