/*
 * Turns project operations into REST calls: a listing becomes a chain of paged queries, a save or
 * a share becomes a commit holding one write, a removal becomes a DELETE. Each public call first
 * checks the account id, because that id becomes part of a path, then passes its request to send,
 * which asks for the token before anything goes out. The status of the reply decides between
 * success and a failure text. Refusals decided here are queued on the event loop, so a caller's
 * callback does not run before the call has returned.
 */
#include "CloudDatabaseClient.hpp"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>

#include <set>

#include <nlohmann/json.hpp>

#include "CloudTexts.hpp"
#include "core/SafeFileId.hpp"
#include "store/CloudDocuments.hpp"
#include "store/Settings.hpp"
#include "store/StorageLayout.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

namespace {

using Json = nlohmann::json;

// The database wants each field value wrapped in its type: "Maison" goes out as {"stringValue":
// "Maison"}.
Json stringValue(const std::string& text) { return {{"stringValue", text}}; }

// The service writes its own time into the field when it applies the write, so the order of a
// listing does not depend on the clocks of the devices.
Json serverTime(const char* field) { return {{"fieldPath", field}, {"setToServerValue", "REQUEST_TIME"}}; }

// Compact JSON; a text that is not UTF-8 cannot be sent and ends the call before anything goes out.
std::optional<QByteArray> bodyOf(const Json& json) {
    try {
        return QByteArray::fromStdString(json.dump());
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::string unsentText() { return storeText("Le projet n'a pas pu être préparé pour l'envoi."); }

// The status counts only once a reply has come; 200 to 299 pass, so a 304 is a failure like a 404.
bool succeeded(const ServerReply& reply) { return reply.answered() && reply.status >= 200 && reply.status < 300; }

} // namespace

CloudDatabaseClient::CloudDatabaseClient(std::optional<QUrl> documentsRoot, IdTokenSource& tokens, QObject* parent)
    : QObject(parent), root_(std::move(documentsRoot)), tokens_(tokens) {}

std::optional<QUrl> CloudDatabaseClient::documentsRoot(const QUrl& restRoot, const QString& project) {
    if (!isSafeFileId(project.toStdString())) return std::nullopt;
    QUrl root = restRoot;
    QString path = root.path();
    if (!path.endsWith('/')) path += '/';
    root.setPath(path + "projects/" + project + "/databases/(default)/documents");
    return root;
}

std::optional<QUrl> CloudDatabaseClient::documentsRootFromSettings(const Settings& settings) {
    const auto rest = settings.secureAddress("DatabaseURL");
    const auto project = settings.nonEmptyText("DatabaseProject");
    if (!rest || !project) return std::nullopt;
    return documentsRoot(*rest, *project);
}

QString CloudDatabaseClient::documentName(const QString& path) const {
    // The resource name the service knows the document by: "projects/<p>/databases/(default)/documents/<path>".
    const QString rootPath = root_->path();
    // The path comes without a leading slash: under the root path
    // "/v1/projects/p/databases/(default)/documents", "shared/abc" becomes
    // "projects/p/databases/(default)/documents/shared/abc".
    return rootPath.mid(rootPath.indexOf("projects/")) + "/" + path;
}

void CloudDatabaseClient::later(std::function<void()> answer) {
    // With this object as the timer's context, an answer still queued when the client is destroyed
    // is dropped.
    QTimer::singleShot(0, this, std::move(answer)); // callers are always answered later, never from inside the call
}

void CloudDatabaseClient::send(const QString& path, const QByteArray& verb, const QByteArray& body,
                               ReplyHandler done) {
    if (!root_) {
        ServerReply refused;
        refused.outcome = ServerReply::Outcome::refused;
        return later([done, refused] { done(refused); });
    }
    QUrl url = *root_;
    // Joined as it stands, so the path brings its own separator: "/users/u1:runQuery" or
    // ":commit".
    url.setPath(root_->path() + path);
    // The token may arrive after the client has been destroyed; the pointer is then null and done
    // is not called.
    QPointer<CloudDatabaseClient> self(this);
    tokens_.idToken([self, url, verb, body, done = std::move(done)](std::optional<QString> token) {
        if (!self) return;
        if (!token || token->isEmpty()) {
            ServerReply refused;
            // Marked as answered so that the invented 401 is described like a refusal by the
            // service itself.
            refused.outcome = ServerReply::Outcome::answered;
            refused.status = 401; // no account signed in: nothing goes out
            return self->later([done, refused] { done(refused); });
        }
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
        // A DELETE has no body and therefore declares no content type.
        if (!body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        sendSecureRequest(self->network_, request, verb, body, self->limits, self, done);
    });
}

// The account's projects, newest first, in pages: each query asks for at most a page's worth, ordered by time
// and then by name so that every document has one place, and starts just after the last document of the page
// before. A page with fewer documents is the last; a page that fails fails the whole listing.
struct CloudDatabaseClient::Listing {
    QString path;
    Listed done;
    // Gathered page by page and handed over only after the last page, so a failure never delivers
    // a partial list.
    std::vector<CloudProject> projects;
    // The page read last, kept for its cursor; none before the first query.
    std::optional<ProjectListPage> previous;
    std::set<std::string> pageEnds; // the last document of each full page read so far
};

// The cursor holds one value for each orderBy entry, in the same order: the time, then the
// document name. Changing one list without the other breaks the paging.
QByteArray CloudDatabaseClient::pageQuery(const std::optional<ProjectListPage>& previous) {
    const auto descending = [](const char* field) {
        return Json{{"field", {{"fieldPath", field}}}, {"direction", "DESCENDING"}};
    };
    Json query = {{"from", Json::array({{{"collectionId", "projects"}}})},
                  {"orderBy", Json::array({descending("updatedAt"), descending("__name__")})},
                  {"limit", listPageSize}};
    if (previous) {
        // The time was kept as JSON text and goes back with the type it was read with, which
        // matters for a document whose updatedAt is not a timestamp.
        query["startAt"] = {{"values", Json::array({Json::parse(previous->lastUpdatedAt),
                                                    {{"referenceValue", previous->lastName}}})},
                            {"before", false}};
    }
    return *bodyOf({{"structuredQuery", query}});
}

void CloudDatabaseClient::listProjects(const std::string& userId, Listed done) {
    if (!isSafeFileId(userId)) return later([done] { done({}, accessRefusedText()); });
    auto listing = std::make_shared<Listing>();
    listing->path = "/users/" + QString::fromStdString(userId) + ":runQuery";
    listing->done = std::move(done);
    listNextPage(std::move(listing));
}

// One step of the chain: the handler of each reply starts the next query, and the shared Listing
// lives as long as a handler holds it. The chain ends at the first failure, at a repeated page end
// or at a page that is not full.
void CloudDatabaseClient::listNextPage(std::shared_ptr<Listing> listing) {
    QPointer<CloudDatabaseClient> self(this);
    send(listing->path, "POST", pageQuery(listing->previous), [self, listing](const ServerReply& reply) {
        if (!succeeded(reply)) return listing->done({}, describeCloudFailure(reply));
        auto page = readProjectListPage(std::string_view(reply.body.constData(), reply.body.size()));
        // A full page that ends where an earlier one did would lead to pages already read, again and again.
        const bool full = page && page->documents >= listPageSize;
        // insert reports false for a name already in the set. If the same full page comes twice,
        // the first insert succeeds and the second fails, so the listing ends at the second query.
        const bool stuck = full && !listing->pageEnds.insert(page->lastName).second;
        // The request itself succeeded here, so the failure text names a code such as 200.
        if (!page || stuck) return listing->done({}, errorStatusText(reply.status));
        for (CloudProject& project : page->projects) listing->projects.push_back(std::move(project));
        // Counts the documents, not the projects read from them: a page of 100 with one unreadable
        // document is still full. 250 documents take pages of 100, 100 and 50; exactly 200 take a
        // third, empty page.
        if (page->documents < listPageSize) return listing->done(std::move(listing->projects), std::nullopt);
        page->projects.clear();
        listing->previous = std::move(*page);
        if (self) self->listNextPage(listing);
    });
}

// The write names no field mask, so it replaces the whole document, and it creates the document if
// there is none.
void CloudDatabaseClient::saveProject(const Project& project, const std::string& userId, Done done) {
    if (!isSafeFileId(userId)) return later([done] { done(accessRefusedText()); });
    const QString path = "/users/" + QString::fromStdString(userId) + "/projects/" +
                         QString::fromStdString(project.id.toString());
    std::optional<QByteArray> body;
    // Encoding may throw, and bodyOf gives none for text that is not UTF-8; both leave body empty
    // and end in the same unsent text.
    try {
        const Json commit = {
            {"writes", Json::array({{{"update",
                                      {{"name", documentName(path.mid(1)).toStdString()},
                                       {"fields",
                                        {{"name", stringValue(project.name)},
                                         {"json", stringValue(encodeProjectFile(project))}}}}},
                                     {"updateTransforms", Json::array({serverTime("updatedAt")})}}})}};
        body = bodyOf(commit);
    } catch (const std::exception&) { // a project that does not encode
    }
    if (!body) return later([done] { done(unsentText()); });
    send(":commit", "POST", *body, [done](const ServerReply& reply) {
        done(succeeded(reply) ? CloudProjectStore::Failure{} : describeCloudFailure(reply));
    });
}

void CloudDatabaseClient::deleteProject(const Uuid& projectId, const std::string& userId, Done done) {
    if (!isSafeFileId(userId)) return later([done] { done(accessRefusedText()); });
    send("/users/" + QString::fromStdString(userId) + "/projects/" + QString::fromStdString(projectId.toString()),
         "DELETE", {}, [done](const ServerReply& reply) {
             done(succeeded(reply) ? CloudProjectStore::Failure{} : describeCloudFailure(reply));
         });
}

std::string CloudDatabaseClient::newShareId() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string id;
    // The alphabet has 26 + 26 + 10 = 62 characters, so indexes 0 to 61 never reach the
    // terminating zero. Twenty draws give 62^20 ids, about 2^119.
    for (int i = 0; i < 20; ++i) id += alphabet[QRandomGenerator::system()->bounded(62)];
    return id;
}

// Works on its own copy, so the caller's project keeps its share id, permit and references.
Project CloudDatabaseClient::sharedCopy(Project project) {
    project.shareID.reset();
    project.permit.reset(); // the applicant's name, address and parcel stay private
    for (Level& level : project.levels) level.reference.reset();
    return project;
}

void CloudDatabaseClient::shareProject(const Project& project, const std::string& owner, Shared done) {
    if (!isSafeFileId(owner)) return later([done] { done(std::nullopt, accessRefusedText()); });
    // A project already shared under a usable id is written to the same document again, so its id
    // stays valid. A stored id that is not safe is treated as absent, since it would become part
    // of a document name.
    const bool republish = project.shareID && isSafeFileId(*project.shareID);
    const std::string id = republish ? *project.shareID : newShareId();
    std::optional<QByteArray> body;
    try {
        Json write = {{"update",
                       {{"name", documentName("shared/" + QString::fromStdString(id)).toStdString()},
                        {"fields",
                         {{"name", stringValue(project.name)},
                          {"json", stringValue(encodeProjectFile(sharedCopy(project)))},
                          {"owner", stringValue(owner)}}}}},
                      {"updateTransforms", Json::array({serverTime("createdAt")})}};
        // A first publication never replaces a document that exists already.
        if (!republish) write["currentDocument"] = {{"exists", false}};
        body = bodyOf({{"writes", Json::array({write})}});
    } catch (const std::exception&) {
    }
    if (!body) return later([done] { done(std::nullopt, unsentText()); });
    send(":commit", "POST", *body, [done, id](const ServerReply& reply) {
        if (!succeeded(reply)) return done(std::nullopt, describeCloudFailure(reply));
        // The id is handed out only once the commit has succeeded; the caller has to keep it in
        // the project for the next share to update the same document.
        done(id, std::nullopt);
    });
}

} // namespace tavrelo
