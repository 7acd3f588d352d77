#pragma once
// A stand-in of the hosted document database's v1 REST interface on one TLS stand-in: runQuery, commit and
// DELETE with the service's rules that matter here: the access rules of the repository's rules file; queries
// ordered by fields and then by name (documents without an ordered field are not listed), read from a cursor
// ("startAt", "endAt" with their values and "before") and cut to a "limit"; the 1 MiB document limit by the
// service's size rules and server timestamps from a clock the test sets. Failure statuses and held requests
// through server().

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TlsStandIn.hpp"
#include "core/Date.hpp"

namespace tavrelo::testing {

class DatabaseStandIn {
public:
    static constexpr const char* project = "tavrelo-essai";
    static constexpr long long maxDocumentBytes = 1048576;

    DatabaseStandIn(); // started
    TlsStandIn& server() { return server_; }
    // The REST root, "https://127.0.0.1:<port>/v1/".
    QUrl restRoot() const;
    // ".../v1/projects/<project>/databases/(default)/documents"
    QUrl documentsRoot() const;
    // The path every document route starts with.
    static std::string documentsPath();

    // A token the service accepts as that user's.
    void addToken(const std::string& token, const std::string& userId);
    // The server time of the next writes and reads.
    void setClock(Date now);

    // Puts a document in place as another client would have: fields in the REST value form.
    void putDocument(const std::string& path, nlohmann::json fields);
    // The stored document's fields, in the REST value form; none when there is none.
    std::optional<nlohmann::json> fields(const std::string& path) const;
    std::vector<std::string> documentPaths() const;

    // The service's size of a document: its name (each segment + 1, + 16), each field name + 1 and value
    // (text + 1, timestamp or number 8, boolean or null 1, maps and arrays by their contents), + 32.
    static long long documentSize(const std::string& path, const nlohmann::json& fields);

private:
    struct Document {
        nlohmann::json fields;
        Date updateTime;
    };
    enum class Access { read, create, update, remove };

    void runQuery(const httplib::Request& request, httplib::Response& response);
    void commit(const httplib::Request& request, httplib::Response& response);
    void remove(const httplib::Request& request, httplib::Response& response);
    // The caller's user id; false (with the answer written) when a token was sent but is unknown.
    bool caller(const httplib::Request& request, httplib::Response& response, std::optional<std::string>& user) const;
    bool allowed(const std::optional<std::string>& user, const std::string& path, Access access,
                 const nlohmann::json* newFields) const;
    nlohmann::json documentJson(const std::string& path, const Document& document) const;

    TlsStandIn server_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> tokens_;
    std::map<std::string, Document> documents_;
    Date clock_{800000000.0};
};

} // namespace tavrelo::testing
