#include "CloudDatabaseClient.hpp"

#include <gtest/gtest.h>

#include <QTcpServer>

#include "DatabaseStandIn.hpp"
#include "EventLoop.hpp"
#include "store/CloudDocuments.hpp"
#include "store/EditorStore.hpp"
#include "store/StorageLayout.hpp"
#include "store/testing/StorageFixture.hpp"

namespace tavrelo {
namespace {

using Json = nlohmann::json;
using testing::DatabaseStandIn;

// The identity token the account store would give; none when nobody is signed in.
class FixedTokens final : public IdTokenSource {
public:
    std::optional<QString> token = QString("jeton-u1");
    // Raised before the hook runs, so during the ask for the second request it already reads 2.
    int asked = 0;
    std::function<void()> onAsk; // runs at each ask, before the answer
    void idToken(Answer answer) override {
        ++asked;
        if (onAsk) onAsk();
        answer(token);
    }
};

// The time set here is the project's own, stored inside its JSON text; it is separate from the
// updatedAt field the service writes beside it.
Project oneLevelProject(const std::string& name, double updatedAt = 1000) {
    Project project = Project::initWithOneLevel(name, "Rez-de-chaussée");
    project.updatedAt = Date{updatedAt};
    return project;
}

// A document as a save leaves it. updatedAt is taken as ready JSON so that a test can also store a
// value that is not a timestamp.
Json projectFields(const Project& project, const Json& updatedAt) {
    return {{"name", {{"stringValue", project.name}}},
            {"json", {{"stringValue", encodeProjectFile(project)}}},
            {"updatedAt", updatedAt}};
}

Json timestamp(double seconds) { return {{"timestampValue", formatTimestamp(Date{seconds})}}; }

class CloudDatabaseTest : public ::testing::Test {
protected:
    CloudDatabaseTest() {
        database.addToken("jeton-u1", "u1");
        database.addToken("jeton-u2", "u2");
    }

    std::pair<std::vector<CloudProject>, CloudProjectStore::Failure> list(const std::string& user) {
        // Empty until the callback has run, which tells "no answer yet" from an answer with no
        // projects and no failure.
        std::optional<std::pair<std::vector<CloudProject>, CloudProjectStore::Failure>> answer;
        client.listProjects(user, [&](std::vector<CloudProject> projects, CloudProjectStore::Failure failure) {
            answer.emplace(std::move(projects), std::move(failure));
        });
        EXPECT_TRUE(testing::runUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::pair<std::vector<CloudProject>, CloudProjectStore::Failure>{});
    }
    // The outer optional says whether an answer came, the inner one whether it was a failure. A
    // success is thus a filled outer with an empty inner, and a call that never answers gives "no
    // answer", which cannot pass for a success.
    CloudProjectStore::Failure waitFor(const std::function<void(CloudProjectStore::Done)>& call) {
        std::optional<CloudProjectStore::Failure> answer;
        call([&](CloudProjectStore::Failure failure) { answer = std::move(failure); });
        EXPECT_TRUE(testing::runUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::string("no answer"));
    }
    CloudProjectStore::Failure save(const Project& project, const std::string& user) {
        return waitFor([&](auto done) { client.saveProject(project, user, done); });
    }
    CloudProjectStore::Failure remove(const Uuid& id, const std::string& user) {
        return waitFor([&](auto done) { client.deleteProject(id, user, done); });
    }

    // The order of these members matters: the client is built from the database's address and
    // keeps a reference to the tokens, so it comes last and is destroyed first.
    DatabaseStandIn database;
    FixedTokens tokens;
    CloudDatabaseClient client{database.documentsRoot(), tokens};
};

// Compares parsed JSON rather than text, so the order of keys does not matter but an extra or
// missing field fails the test.
TEST_F(CloudDatabaseTest, ListSaveAndDeleteSendTheServiceItsExactRequests) {
    const auto empty = list("u1");
    EXPECT_FALSE(empty.second);
    EXPECT_TRUE(empty.first.empty());
    // An empty result is a page that is not full, so the listing stops after one query.
    ASSERT_EQ(database.server().receivedCount(), 1u);
    const auto query = database.server().received()[0];
    EXPECT_EQ(query.method, "POST");
    EXPECT_EQ(query.path, DatabaseStandIn::documentsPath() + "/users/u1:runQuery");
    EXPECT_EQ(query.header("authorization"), "Bearer jeton-u1");
    EXPECT_EQ(Json::parse(query.body),
              Json::parse(R"({"structuredQuery":{"from":[{"collectionId":"projects"}],
        "orderBy":[{"field":{"fieldPath":"updatedAt"},"direction":"DESCENDING"},
                   {"field":{"fieldPath":"__name__"},"direction":"DESCENDING"}],"limit":100}})"));

    Project project = oneLevelProject("Maison");
    // The server's time differs from the project's own 1000, so the two cannot be mistaken for
    // each other below.
    database.setClock(Date{5000});
    ASSERT_EQ(save(project, "u1"), std::nullopt);
    const auto commit = database.server().received()[1];
    EXPECT_EQ(commit.method, "POST");
    EXPECT_EQ(commit.path, DatabaseStandIn::documentsPath() + ":commit");
    const std::string id = project.id.toString();
    // Document names are case-sensitive, so the id has to keep one spelling; this pins it to upper
    // case.
    EXPECT_EQ(id, QString::fromStdString(id).toUpper().toStdString());
    // A resource name starts at "projects/", so the four characters before it, as in "/v1/", are
    // cut off.
    const std::string name = DatabaseStandIn::documentsPath().substr(4) + "/users/u1/projects/" + id;
    EXPECT_EQ(Json::parse(commit.body),
              (Json{{"writes", {{{"update", {{"name", name}, {"fields", {{"name", {{"stringValue", "Maison"}}},
                                                                          {"json", {{"stringValue",
                                                                                     encodeProjectFile(project)}}}}}}},
                                 {"updateTransforms",
                                  {{{"fieldPath", "updatedAt"}, {"setToServerValue", "REQUEST_TIME"}}}}}}}}));
    EXPECT_EQ(database.fields("users/u1/projects/" + id), projectFields(project, timestamp(5000)));

    // A second save replaces all three fields, the time with the second write's.
    project.name = "Maison agrandie";
    // The project's own time moves to 2000 and the server's to 6000.25; the fraction shows that
    // parts of a second survive being written and read.
    project.updatedAt = Date{2000};
    database.setClock(Date{6000.25});
    ASSERT_EQ(save(project, "u1"), std::nullopt);
    EXPECT_EQ(database.fields("users/u1/projects/" + id), projectFields(project, timestamp(6000.25)));
    const auto listed = list("u1");
    // One entry, because the second save went to the same document name.
    ASSERT_EQ(listed.first.size(), 1u);
    // The listing gives the server's time next to the project, whose own time is still 2000.
    EXPECT_EQ(listed.first[0], (CloudProject{project, Date{6000.25}}));

    ASSERT_EQ(remove(project.id, "u1"), std::nullopt);
    const auto removal = database.server().received().back();
    EXPECT_EQ(removal.method, "DELETE");
    EXPECT_EQ(removal.path, DatabaseStandIn::documentsPath() + "/users/u1/projects/" + id);
    EXPECT_TRUE(list("u1").first.empty());
}

// Eight documents lie under u1, A to H, and three come back. C has no "json", D has one of the
// wrong type, E does not parse and F has no levels, so the client skips these four without failing
// the listing. G never arrives, since an ordered query leaves out documents that lack the ordering
// field. H is kept although its date is text.
TEST_F(CloudDatabaseTest, AListingSkipsDocumentsWithoutAProjectAndOrdersByServerTime) {
    const Project older = oneLevelProject("Ancienne"), newer = oneLevelProject("Récente"),
                  undated = oneLevelProject("Sans date"), oddDate = oneLevelProject("Date bizarre");
    Project levelless = oneLevelProject("Vide");
    levelless.levels.clear();
    database.putDocument("users/u1/projects/A", projectFields(older, timestamp(100)));
    database.putDocument("users/u1/projects/B", projectFields(newer, timestamp(300)));
    database.putDocument("users/u1/projects/C", {{"name", {{"stringValue", "x"}}}, {"updatedAt", timestamp(200)}});
    database.putDocument("users/u1/projects/D", {{"json", {{"integerValue", "3"}}}, {"updatedAt", timestamp(200)}});
    database.putDocument("users/u1/projects/E", {{"json", {{"stringValue", "{pas un projet"}}},
                                                 {"updatedAt", timestamp(200)}});
    database.putDocument("users/u1/projects/F", projectFields(levelless, timestamp(200)));
    Json missing = projectFields(undated, timestamp(0));
    missing.erase("updatedAt");
    database.putDocument("users/u1/projects/G", missing);
    database.putDocument("users/u1/projects/H", projectFields(oddDate, {{"stringValue", "hier"}}));
    // Later than all the others, so it would head the list if the query reached beyond the
    // account's own path.
    database.putDocument("users/u2/projects/I", projectFields(oneLevelProject("Autre compte"), timestamp(400)));

    const auto [projects, failure] = list("u1");
    EXPECT_FALSE(failure);
    // The service orders texts after timestamps, so the text date comes first in a descending order.
    ASSERT_EQ(projects.size(), 3u);
    // A date that is not a timestamp costs the entry its time, not its place in the list.
    EXPECT_EQ(projects[0], (CloudProject{oddDate, std::nullopt}));
    EXPECT_EQ(projects[1], (CloudProject{newer, Date{300}}));
    EXPECT_EQ(projects[2], (CloudProject{older, Date{100}}));
}

// Two hundred and fifty projects of about 40 kB, as the demonstration house is on the wire, hold more than
// one reply may carry: they come in pages of a hundred, newest first, each page starting after the last
// document of the one before, also when documents of one server time run across the end of a page.
TEST_F(CloudDatabaseTest, AListingOfManyProjectsIsReadInPagesAfterTheLastDocumentOfEach) {
    struct Stored {
        Project project;
        double time;
        std::string id;
    };
    std::vector<Stored> stored;
    qint64 bytes = 0;
    for (int i = 0; i < 250; ++i) {
        Project project = EditorStore::makeSampleProject();
        project.name = "Maison " + std::to_string(i);
        // A copy, because a reference into the vector would dangle once push_back moves the levels
        // to new storage.
        const Level ground = project.levels.front();
        for (int storey = 1; storey < 8; ++storey) project.levels.push_back(ground);
        const double time = i >= 95 && i < 105 ? 5000 : 10000 - i; // ten of one time across a page's end
        const std::string id = project.id.toString();
        database.putDocument("users/u1/projects/" + id, projectFields(project, timestamp(time)));
        bytes += static_cast<qint64>(encodeProjectFile(project).size());
        stored.push_back({std::move(project), time, id});
    }
    // Guards the test's premise: should the sample project shrink or the reply limit grow, paging
    // would no longer be needed here and the test would prove less.
    ASSERT_GT(bytes, client.limits.maxReplyBytes); // one reply could not hold them
    // The same order as the query's: time descending, then name descending. The names share one
    // path prefix, so comparing the ids is enough.
    std::sort(stored.begin(), stored.end(), [](const Stored& a, const Stored& b) {
        return a.time != b.time ? a.time > b.time : a.id > b.id;
    });

    const auto [projects, failure] = list("u1");
    EXPECT_EQ(failure, std::nullopt);
    ASSERT_EQ(projects.size(), stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_EQ(projects[i].project.name, stored[i].project.name) << i;
        EXPECT_EQ(projects[i].updatedAt, Date{stored[i].time}) << i;
    }
    const auto queries = database.server().received();
    // 250 documents at 100 a page: 100, 100 and 50. The third page is not full, so no fourth query
    // follows.
    ASSERT_EQ(queries.size(), 3u);
    for (std::size_t page = 0; page < queries.size(); ++page) {
        SCOPED_TRACE(page);
        const Json query = Json::parse(queries[page].body)["structuredQuery"];
        EXPECT_EQ(query["limit"], 100);
        if (page == 0) {
            EXPECT_FALSE(query.contains("startAt"));
            continue;
        }
        // The cursor is the last document of the page before: stored[99] for the second query,
        // stored[199] for the third.
        const Stored& last = stored[page * 100 - 1];
        EXPECT_EQ(query["startAt"], (Json{{"values",
                                           {timestamp(last.time),
                                            {{"referenceValue", DatabaseStandIn::documentsPath().substr(4) +
                                                                    "/users/u1/projects/" + last.id}}}},
                                          {"before", false}}));
    }
}

// 150 documents make a full first page, so a second query is certain; its failure must also
// withhold the 100 projects already read.
TEST_F(CloudDatabaseTest, APageThatFailsFailsTheWholeListing) {
    for (int i = 0; i < 150; ++i)
        database.putDocument("users/u1/projects/P" + std::to_string(i),
                             projectFields(oneLevelProject("Projet"), timestamp(100 + i)));
    // The second page's token is asked for once the first page has been read.
    tokens.onAsk = [&] {
        // The client asks for a token before each request, so the failure set at the second ask
        // meets the second query while the first page has gone through untouched.
        if (tokens.asked == 2)
            database.server().failWith(503, R"({"error":{"code":503,"status":"UNAVAILABLE"}})");
    };
    const auto [projects, failure] = list("u1");
    EXPECT_EQ(failure, "Le service en ligne a répondu par une erreur (code 503).");
    EXPECT_TRUE(projects.empty());
    // The failed page is not asked for again.
    EXPECT_EQ(database.server().receivedCount(), 2u);
}

// A server that does not follow the cursor would be asked for pages already read for ever: one that answers
// every query with the same full page fails the listing at the second query, one that hands back two pages in
// turn at the third.
TEST_F(CloudDatabaseTest, APageThatEndsWhereAnEarlierOneDidFailsTheListing) {
    // The body of a query reply with 100 documents, enough to count as full. fullPage(0) ends at
    // P99 and fullPage(100) at P199, so the two pages have different ends.
    const auto fullPage = [](int first) {
        Json page = Json::array();
        for (int i = first; i < first + 100; ++i) {
            const std::string name =
                DatabaseStandIn::documentsPath().substr(4) + "/users/u1/projects/P" + std::to_string(i);
            page.push_back(
                {{"document",
                  {{"name", name}, {"fields", projectFields(oneLevelProject("Projet"), timestamp(1000 - i))}}},
                 {"readTime", formatTimestamp(Date{2000})}});
        }
        return page.dump();
    };
    const std::vector<std::string> pages = {fullPage(0), fullPage(100)};
    // With one page in turn the replies are 0, 0 and the second end repeats. With two they are 0,
    // 1, 0 and the third repeats the first. A check against only the page just before would miss
    // the second case.
    for (const std::size_t inTurn : {std::size_t{1}, std::size_t{2}}) {
        SCOPED_TRACE(inTurn);
        // The server keeps counting across both rounds, so each round measures from its own start.
        const std::size_t queriesBefore = database.server().receivedCount();
        // Each query asks for its token first: the reply it will get is set then.
        tokens.onAsk = [&] {
            // The difference is the number of queries this listing has already sent: 0 at the
            // first ask, which picks pages[0].
            database.server().failWith(200, pages[(database.server().receivedCount() - queriesBefore) % inTurn]);
        };
        const auto [projects, failure] = list("u1");
        // The replies themselves were successful, so the text carries code 200.
        EXPECT_EQ(failure, "Le service en ligne a répondu par une erreur (code 200).");
        EXPECT_TRUE(projects.empty());
        EXPECT_EQ(database.server().receivedCount() - queriesBefore, inTurn + 1);
    }
}

// The client sends whatever account id it is given; it is the service that compares it with the
// token. All three operations on u2 with u1's token must end in the same refusal.
TEST_F(CloudDatabaseTest, OneAccountsTokenNeitherReadsNorWritesAnother) {
    const Project theirs = oneLevelProject("Chez u2");
    database.putDocument("users/u2/projects/" + theirs.id.toString(), projectFields(theirs, timestamp(10)));
    const std::string refused = "Le service en ligne a refusé l'accès : reconnectez-vous à votre compte.";

    EXPECT_EQ(list("u2").second, refused);
    EXPECT_EQ(save(oneLevelProject("Intrus"), "u2"), refused);
    EXPECT_EQ(remove(theirs.id, "u2"), refused);
    // Nothing was added by the save and nothing was taken away by the removal.
    EXPECT_EQ(database.documentPaths(), std::vector<std::string>{"users/u2/projects/" + theirs.id.toString()});

    // A token the service does not know is refused like one of the wrong account.
    tokens.token = QString("jeton-inconnu");
    EXPECT_EQ(list("u1").second, refused);
    const std::size_t sent = database.server().receivedCount();
    tokens.token.reset(); // nobody signed in: nothing goes out
    EXPECT_EQ(save(oneLevelProject("Hors ligne"), "u1"), refused);
    // The text is the same as for a refusal by the service, so only the unchanged count shows that
    // the client stopped before sending.
    EXPECT_EQ(database.server().receivedCount(), sent);
}

TEST_F(CloudDatabaseTest, FailuresAreDescribedInFrenchAndPlainHttpSendsNothing) {
    database.server().failWith(503, R"({"error":{"code":503,"status":"UNAVAILABLE"}})");
    EXPECT_EQ(save(oneLevelProject("Maison"), "u1"), "Le service en ligne a répondu par une erreur (code 503).");
    // A successful status with a body that cannot be read as a page is still a failure, and the
    // text names the 200.
    database.server().failWith(200, "pas du JSON");
    EXPECT_EQ(list("u1").second, "Le service en ligne a répondu par une erreur (code 200).");
    database.server().failWith(0);

    // Listening once yields a port number that is free on this machine; after close nobody answers
    // there, so the connection fails quickly instead of waiting for the time limit.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    CloudDatabaseClient nowhere(QUrl(QString("https://127.0.0.1:%1/v1/projects/p/databases/(default)/documents").arg(port)),
                                tokens);
    std::optional<CloudProjectStore::Failure> answer;
    nowhere.saveProject(oneLevelProject("Maison"), "u1", [&](CloudProjectStore::Failure f) { answer = f; });
    ASSERT_TRUE(testing::runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, "Le service en ligne ne répond pas. Vérifiez votre connexion.");

    QUrl plain = database.documentsRoot();
    // The same working server, only with the scheme changed, so an unchanged request count can
    // only come from the client's refusal to use plain http. The user reads the same text as for a
    // service that does not answer.
    plain.setScheme("http");
    CloudDatabaseClient insecure(plain, tokens);
    answer.reset();
    const std::size_t sent = database.server().receivedCount();
    insecure.saveProject(oneLevelProject("Maison"), "u1", [&](CloudProjectStore::Failure f) { answer = f; });
    ASSERT_TRUE(testing::runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, "Le service en ligne ne répond pas. Vérifiez votre connexion.");
    EXPECT_EQ(database.server().receivedCount(), sent);
    // An id that would climb out of the projects path gives no root at all.
    EXPECT_EQ(CloudDatabaseClient::documentsRoot(QUrl("https://h/v1/"), "../autre"), std::nullopt);
}

// The store's debounced save through the client: a project past the service's document limit shows the size
// text as the cloud status.
class CloudStoreTest : public testing::StorageTest {
protected:
    CloudStoreTest() { database.addToken("jeton-u1", "u1"); }
    DatabaseStandIn database;
    FixedTokens tokens;
    CloudDatabaseClient client{database.documentsRoot(), tokens};
};

// Also shows that the failure is not final: the same project, given a short name, is saved on the
// next try.
TEST_F(CloudStoreTest, AProjectOverTheDocumentLimitFailsWithTheSizeText) {
    EditorStore& editor = start();
    editor.connectCloud(client);
    editor.setUserID(std::string("u1"));
    // 1100 * 1024 is 1,126,400 bytes, above the 1,048,576 of 1 MiB whatever else the project
    // holds.
    editor.renameCurrentProject(std::string(1100 * 1024, 'a')); // the name alone is over 1 MiB
    // The save waits for a delay on the fixture's clock, which stands still until moved; advancing
    // makes it due and runDue starts it. The reply then comes over the real event loop, hence the
    // wait.
    clock_.advance(EditorStore::cloudSaveDelay);
    clock_.runDue();
    ASSERT_TRUE(testing::runUntil([&] { return editor.cloudStatus().kind == CloudStatus::Kind::failed; }));
    EXPECT_EQ(editor.cloudStatus().message,
              "Ce projet est trop volumineux pour être enregistré en ligne (plus de 1 Mio).");
    // The oversized write left nothing behind, not even a part.
    EXPECT_TRUE(database.documentPaths().empty());

    editor.renameCurrentProject("Maison");
    clock_.advance(EditorStore::cloudSaveDelay);
    clock_.runDue();
    ASSERT_TRUE(testing::runUntil([&] { return editor.cloudStatus() == CloudStatus::saved(); }));
    EXPECT_EQ(database.documentPaths().size(), 1u);
}

// One project exists on both sides, older on disk (own time 100) than in the cloud (500); another
// exists only on disk. Signing in must take the cloud's version of the first and upload the
// second.
TEST_F(CloudStoreTest, SigningInMergesThroughTheService) {
    Project newerInCloud = oneLevelProject("Modifiée ailleurs", 500);
    Project onlyHere = oneLevelProject("Seulement ici", 300);
    Project stale = newerInCloud;
    stale.name = "Ancienne version";
    stale.updatedAt = Date{100};
    writeFile(projectFile(projects("u1"), stale.id), encodeProjectFile(stale));
    writeFile(projectFile(projects("u1"), onlyHere.id), encodeProjectFile(onlyHere));
    // The server time of 50 is below the disk version's 100, so the cloud's version can only win
    // if the merge compares the projects' own times, 500 against 100.
    database.putDocument("users/u1/projects/" + newerInCloud.id.toString(), projectFields(newerInCloud, timestamp(50)));

    EditorStore& editor = start();
    editor.connectCloud(client);
    database.setClock(Date{9000});
    bool done = false;
    editor.switchAccount(std::string("u1"), [&] { done = true; });
    ASSERT_TRUE(testing::runUntil([&] { return done; }));
    EXPECT_EQ(editor.loadedAccountID(), "u1");
    EXPECT_EQ(editor.cloudStatus(), CloudStatus::saved());
    // The merged project is read back from disk next, so pending writes have to be finished first.
    files_->waitUntilWritten();
    EXPECT_EQ(readStoredProject(projects("u1"), newerInCloud.id).value_or(Project{}).name, "Modifiée ailleurs");
    // Uploaded during the merge: the field has the server's 9000, while the project's JSON keeps
    // its own 300.
    EXPECT_EQ(database.fields("users/u1/projects/" + onlyHere.id.toString()),
              projectFields(onlyHere, timestamp(9000)));
    ASSERT_TRUE(testing::runUntil([&] { return editor.cloudProjects().size() == 2; })); // the final refresh
    // Its server time of 9000 beats the other's 50, although its own time of 300 is older than
    // 500.
    EXPECT_EQ(editor.cloudProjects()[0].project, onlyHere); // newest server time first
}

} // namespace
} // namespace tavrelo
