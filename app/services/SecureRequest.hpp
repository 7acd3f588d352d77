#pragma once
// The one way our clients send a request to an outside server: https only, a time-out for the whole exchange and
// a cap on the reply body, so a silent or endless server ends as a failed answer.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <utility>

#include <QByteArray>
#include <QString>
#include <QNetworkRequest>

class QNetworkAccessManager;
class QObject;

namespace tavrelo {

struct RequestLimits {
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    qint64 maxReplyBytes = 8 * 1024 * 1024;
};

struct ServerReply {
    enum class Outcome {
        answered, // a status and a body within the cap arrived
        noAnswer, // no connection, TLS failure, time-out
        tooLarge, // the body went past the cap: the status, and the body's first cap + 1 bytes
        refused,  // the address is not https: nothing was sent
    };
    Outcome outcome = Outcome::noAnswer;
    int status = 0;
    QByteArray body;

    bool answered() const { return outcome == Outcome::answered; }
};

using ReplyHandler = std::function<void(const ServerReply& reply)>;

// Sends verb (GET, POST, DELETE, PATCH...) with body to the request's address and calls done once on the thread
// of network, unless context is destroyed first. The reply is read as it comes and dropped past the cap.
void sendSecureRequest(QNetworkAccessManager& network, QNetworkRequest request, const QByteArray& verb,
                       const QByteArray& body, const RequestLimits& limits, QObject* context, ReplyHandler done);

// An application/x-www-form-urlencoded body, every value percent-encoded.
QByteArray formEncoded(std::initializer_list<std::pair<const char*, QString>> fields);

} // namespace tavrelo
