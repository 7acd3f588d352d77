#pragma once
// The client of the maker's server: the assistant, the intent check, the plan format text and the permit
// endpoints. Every POST goes to the functions base with "Content-Type: application/json" and
// "Authorization: Bearer <token>" (the token exactly as the caller passes it); answers are read by the pure
// readers of BackendReplies.hpp. Nothing of a request is logged, nothing is retried, nothing is kept between calls.
// Each call ends once on the main thread, unless its context is destroyed first.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QString>

#include "BackendConfig.hpp"
#include "BackendReplies.hpp"
#include "BackendRequests.hpp"

class QNetworkAccessManager;
class QNetworkRequest;
class QObject;

namespace tavrelo {

struct BackendTimeouts {
    std::chrono::milliseconds chat{std::chrono::seconds(240)};
    std::chrono::milliseconds intent{std::chrono::seconds(12)};
    std::chrono::milliseconds format{std::chrono::seconds(60)};
    std::chrono::milliseconds notice{std::chrono::seconds(180)};
    std::chrono::milliseconds lookup{std::chrono::seconds(60)};
    std::chrono::milliseconds pluChat{std::chrono::seconds(240)};
};

struct Backend {
    QNetworkAccessManager& network;
    BackendConfig config = BackendConfig::program();
    BackendTimeouts timeouts = {};
};

// An answer as it came: status 0 when it has no content we may read (a body past the cap).
struct BackendAnswer {
    int status = 0;
    std::string body;
};

template <class Value> using BackendDone = std::function<void(BackendResult<Value>)>;

// The request every POST sends: JSON, and the token exactly as passed ("Bearer " alone for an empty one).
QNetworkRequest backendPostRequest(const QUrl& address, const QString& token);

// The common POST: fails with the fixed sentences when there is no base address or no answer.
void backendPost(const Backend& backend, const QString& path, const std::string& body, const QString& token,
                 std::chrono::milliseconds timeout, QObject* context, BackendDone<BackendAnswer> done);

void backendChat(const Backend& backend, const ChatSession& session, const std::optional<ChatPicture>& picture,
                 bool project, const QString& token, QObject* context, BackendDone<ChatReply> done);
// Never fails: any failure answers none.
void backendIntent(const Backend& backend, const ChatSession& session, const QString& token, QObject* context,
                   std::function<void(std::optional<std::string>)> done);

void backendNotice(const Backend& backend, const std::string& facts, const QString& token, QObject* context,
                   BackendDone<std::string> done);
void backendPLULookup(const Backend& backend, const std::string& address, const QString& token, QObject* context,
                      BackendDone<PermitSite> done);
void backendPLUChat(const Backend& backend, const PermitSite& site, const std::vector<ChatMessage>& messages,
                    const std::string& facts, const QString& token, QObject* context, BackendDone<std::string> done);

struct PlanFormatError {
    enum class Kind { badAddress, badServerResponse, transportFailure };
    Kind kind;
    friend bool operator==(const PlanFormatError&, const PlanFormatError&) = default;
};

// The plan description format text ("format" under the server base), without a token; invalid UTF-8 is replaced.
void fetchPlanFormat(const Backend& backend, QObject* context,
                     std::function<void(std::variant<QString, PlanFormatError>)> done);

} // namespace tavrelo
