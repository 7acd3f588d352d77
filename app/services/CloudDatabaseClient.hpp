#pragma once
// The client of the hosted document database's v1 REST interface: the signed-in account's projects under
// users/<uid>/projects/<ID> and the shared copies under shared/<id>. Every request carries the identity token
// asked for just before it, goes only to https, and fails after 60 s without an answer.

#include <memory>
#include <optional>

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include "SecureRequest.hpp"
#include "store/CloudDocuments.hpp"
#include "store/CloudProjectStore.hpp"
#include "store/IdTokenSource.hpp"
#include "store/ProjectSharing.hpp"

namespace tavrelo {

class Settings;

class CloudDatabaseClient final : public QObject, public CloudProjectStore, public ProjectSharing {
public:
    // documentsRoot: ".../v1/projects/<project>/databases/(default)/documents"; none refuses every call.
    CloudDatabaseClient(std::optional<QUrl> documentsRoot, IdTokenSource& tokens, QObject* parent = nullptr);

    // "DatabaseURL" (https, the REST root such as "https://host/v1/") and "DatabaseProject" (a safe id).
    static std::optional<QUrl> documentsRootFromSettings(const Settings& settings);
    static std::optional<QUrl> documentsRoot(const QUrl& restRoot, const QString& project);

    void listProjects(const std::string& userId, Listed done) override;
    void saveProject(const Project& project, const std::string& userId, Done done) override;
    void deleteProject(const Uuid& projectId, const std::string& userId, Done done) override;
    void shareProject(const Project& project, const std::string& owner, Shared done) override;

    // A new share id: 20 characters of [A-Za-z0-9] from the system's cryptographic source.
    static std::string newShareId();
    // What a shared copy publishes: the project without its share id, reference pictures and permit file.
    static Project sharedCopy(Project project);

    RequestLimits limits;
    // Documents asked for in each query of a listing.
    static constexpr std::size_t listPageSize = 100;

private:
    struct Listing;
    static QByteArray pageQuery(const std::optional<ProjectListPage>& previous);
    void listNextPage(std::shared_ptr<Listing> listing);
    // Asks for the token, then sends; done gets the reply, or a refusal without sending when there is no token.
    void send(const QString& path, const QByteArray& verb, const QByteArray& body, ReplyHandler done);
    QString documentName(const QString& path) const;
    void later(std::function<void()> answer);

    std::optional<QUrl> root_;
    IdTokenSource& tokens_;
    QNetworkAccessManager network_;
};

} // namespace tavrelo
