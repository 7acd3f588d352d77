#include "SecureRequest.hpp"

#include <memory>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace tavrelo {

namespace {

// One exchange in flight: the reply, its deadline and what has been read so far.
struct Exchange {
    QPointer<QObject> context;
    ReplyHandler done;
    qint64 maxReplyBytes = 0;
    QByteArray body;
    bool finished = false;

    void finish(const ServerReply& reply) {
        if (finished) return;
        finished = true;
        if (context) done(reply);
    }
};

ServerReply failure(ServerReply::Outcome outcome) {
    ServerReply reply;
    reply.outcome = outcome;
    return reply;
}

// Past the cap: the status, when one came, and the body as far as it was read (the cap and one byte).
ServerReply tooLarge(Exchange& exchange, QNetworkReply* reply) {
    ServerReply answer = failure(ServerReply::Outcome::tooLarge);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) answer.status = status.toInt();
    answer.body = std::move(exchange.body);
    return answer;
}

} // namespace

QByteArray formEncoded(std::initializer_list<std::pair<const char*, QString>> fields) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += name;
        body += '=';
        body += QUrl::toPercentEncoding(value);
    }
    return body;
}

void sendSecureRequest(QNetworkAccessManager& network, QNetworkRequest request, const QByteArray& verb,
                       const QByteArray& body, const RequestLimits& limits, QObject* context, ReplyHandler done) {
    auto exchange = std::make_shared<Exchange>();
    exchange->context = context;
    exchange->done = std::move(done);
    exchange->maxReplyBytes = limits.maxReplyBytes;

    if (request.url().scheme() != QLatin1String("https") || request.url().host().isEmpty()) {
        // Answer later, as a sent request would, so callers have one code path.
        QTimer::singleShot(0, context, [exchange] { exchange->finish(failure(ServerReply::Outcome::refused)); });
        return;
    }
    // Redirects could leave https; a server of ours answers where it is asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);

    QObject::connect(deadline, &QTimer::timeout, reply, [exchange, reply] {
        exchange->finish(failure(ServerReply::Outcome::noAnswer));
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [exchange, reply] {
        if (exchange->finished) return;
        const qint64 room = exchange->maxReplyBytes - exchange->body.size();
        exchange->body += reply->read(room + 1);
        if (exchange->body.size() > exchange->maxReplyBytes) {
            exchange->finish(tooLarge(*exchange, reply));
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [exchange, reply] {
        reply->deleteLater();
        if (exchange->finished || !reply->isOpen()) return exchange->finish(failure(ServerReply::Outcome::noAnswer));
        exchange->body += reply->read(exchange->maxReplyBytes - exchange->body.size() + 1);
        if (exchange->body.size() > exchange->maxReplyBytes) {
            exchange->finish(tooLarge(*exchange, reply));
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // An HTTP error status still is an answer; only a failed exchange has no status.
        if (!status.isValid()) {
            exchange->finish(failure(ServerReply::Outcome::noAnswer));
            return;
        }
        ServerReply answer;
        answer.outcome = ServerReply::Outcome::answered;
        answer.status = status.toInt();
        answer.body = std::move(exchange->body);
        exchange->finish(answer);
    });
    // The context going away ends the exchange: no answer reaches a destroyed caller.
    if (context) QObject::connect(context, &QObject::destroyed, reply, [reply] { reply->abort(); });
    deadline->start(limits.timeout);
}

} // namespace tavrelo
