/*
 * Sends the requests to the maker's server and turns each outcome into a typed result. The POST
 * calls share one path: a body is built, backendPost adds the address and token and sorts the
 * transport outcomes, and a reader interprets status and body. Only when there was no answer does
 * backendPost make the failure sentence itself; a bad status is the reader's matter. The format
 * text is fetched by a separate GET with its own error kinds.
 */
#include "BackendClient.hpp"

#include <QNetworkRequest>

#include "BackendTexts.hpp"
#include "SecureRequest.hpp"

namespace tavrelo {

namespace {

// The answer of a POST handed to a reader; the failures before any answer pass through.
template <class Value, class Read>
BackendDone<BackendAnswer> readWith(Read read, BackendDone<Value> done) {
    return [read, done = std::move(done)](BackendResult<BackendAnswer> answer) {
        // A failure without an answer skips the reader, which would otherwise have no status to
        // judge.
        if (auto* failure = std::get_if<ChatFailure>(&answer)) return done(*failure);
        const auto& [status, body] = std::get<BackendAnswer>(answer);
        done(read(status, body));
    };
}

} // namespace

QNetworkRequest backendPostRequest(const QUrl& address, const QString& token) {
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // No check for an empty token: it gives "Bearer " and the server decides.
    request.setRawHeader(QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8());
    return request;
}

void backendPost(const Backend& backend, const QString& path, const std::string& body, const QString& token,
                 std::chrono::milliseconds timeout, QObject* context, BackendDone<BackendAnswer> done) {
    // Here done runs before backendPost returns, so a caller must have its state ready before the
    // call.
    if (!backend.config.functionsURL) return done(ChatFailure{BackendTexts::unavailable()});
    const QNetworkRequest request = backendPostRequest(backendAddress(*backend.config.functionsURL, path), token);
    // The callback owns done by move and nothing here outlives the request; context bounds its
    // life.
    sendSecureRequest(backend.network, request, QByteArrayLiteral("POST"), QByteArray::fromStdString(body),
                      RequestLimits{.timeout = timeout}, context, [done = std::move(done)](const ServerReply& reply) {
                          switch (reply.outcome) {
                          // Any status counts as answered, 500 included; telling success from
                          // failure is left to the reader.
                          case ServerReply::Outcome::answered:
                              return done(BackendAnswer{reply.status, reply.body.toStdString()});
                          case ServerReply::Outcome::tooLarge:
                              // Read as an answer without content: the fixed sentence of an unusable answer.
                              return done(BackendAnswer{});
                          case ServerReply::Outcome::noAnswer:
                          // A refused request shows the user the same sentence as a missing
                          // answer; fetchPlanFormat below keeps the two apart.
                          case ServerReply::Outcome::refused:
                              return done(ChatFailure{BackendTexts::noAnswer()});
                          }
                      });
}

void backendChat(const Backend& backend, const ChatSession& session, const std::optional<ChatPicture>& picture,
                 bool project, const QString& token, QObject* context, BackendDone<ChatReply> done) {
    // The body is built from the session during the call, so later changes to the session do not
    // affect what is sent.
    backendPost(backend, QStringLiteral("api/chat"), chatRequestBody(session, picture, project), token,
                backend.timeouts.chat, context, readWith<ChatReply>(&readChatAnswer, std::move(done)));
}

// Does not use readWith, since its callback has no place for a failure: a missing address, a
// time-out and an unusable answer all become none, and the caller goes on without an intent.
void backendIntent(const Backend& backend, const ChatSession& session, const QString& token, QObject* context,
                   std::function<void(std::optional<std::string>)> done) {
    backendPost(backend, QStringLiteral("api/intent"), intentRequestBody(session), token, backend.timeouts.intent,
                context, [done = std::move(done)](BackendResult<BackendAnswer> answer) {
                    const auto* reply = std::get_if<BackendAnswer>(&answer);
                    done(reply ? readIntentAnswer(reply->status, reply->body) : std::nullopt);
                });
}

void backendNotice(const Backend& backend, const std::string& facts, const QString& token, QObject* context,
                   BackendDone<std::string> done) {
    // Sends the facts alone, without session or site.
    backendPost(backend, QStringLiteral("api/notice"), noticeRequestBody(facts), token, backend.timeouts.notice,
                context, readWith<std::string>(&readNoticeAnswer, std::move(done)));
}

void backendPLULookup(const Backend& backend, const std::string& address, const QString& token, QObject* context,
                      BackendDone<PermitSite> done) {
    // The site this yields is what backendPLUChat takes, so a lookup normally comes first.
    backendPost(backend, QStringLiteral("api/plu/lookup"), lookupRequestBody(address), token,
                backend.timeouts.lookup, context, readWith<PermitSite>(&readLookupAnswer, std::move(done)));
}

void backendPLUChat(const Backend& backend, const PermitSite& site, const std::vector<ChatMessage>& messages,
                    const std::string& facts, const QString& token, QObject* context, BackendDone<std::string> done) {
    // The site, messages and facts are sent with every question, since nothing is kept between
    // calls.
    backendPost(backend, QStringLiteral("api/plu/chat"), pluChatRequestBody(site, messages, facts), token,
                backend.timeouts.pluChat, context, readWith<std::string>(&readPLUChatAnswer, std::move(done)));
}

// Uses serverURL, not functionsURL: with just a functions base it reports badAddress although the
// POST calls work. As with backendPost, that report comes before the function returns.
void fetchPlanFormat(const Backend& backend, QObject* context,
                     std::function<void(std::variant<QString, PlanFormatError>)> done) {
    using Kind = PlanFormatError::Kind;
    if (!backend.config.serverURL) return done(PlanFormatError{Kind::badAddress});
    // Built directly rather than by backendPostRequest, which would add the token header.
    const QNetworkRequest request(backendAddress(*backend.config.serverURL, QStringLiteral("format")));
    sendSecureRequest(backend.network, request, QByteArrayLiteral("GET"), {},
                      RequestLimits{.timeout = backend.timeouts.format}, context,
                      [done = std::move(done)](const ServerReply& reply) {
                          // noAnswer and refused are taken out first, so what reaches the status
                          // test is an answer or a body past the cap. An oversized body and a 404
                          // both end as badServerResponse.
                          if (reply.outcome == ServerReply::Outcome::noAnswer)
                              return done(PlanFormatError{Kind::transportFailure});
                          if (reply.outcome == ServerReply::Outcome::refused)
                              return done(PlanFormatError{Kind::badAddress});
                          if (!reply.answered() || reply.status != 200)
                              return done(PlanFormatError{Kind::badServerResponse});
                          // fromUtf8 replaces every invalid sequence with U+FFFD.
                          done(QString::fromUtf8(reply.body));
                      });
}

} // namespace tavrelo
