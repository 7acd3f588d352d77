#pragma once
// The one request a browser sends to the Google sign-in listener on 127.0.0.1: its request line, read from at
// most maxBytes of the connection.

#include <optional>

#include <QByteArray>
#include <QString>
#include <QUrlQuery>

namespace tavrelo {

struct LoopbackRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;

    static constexpr qsizetype maxBytes = 8 * 1024;

    enum class Status { incomplete, complete, malformed };

    // complete once the head (up to the blank line) has arrived; malformed for a head over maxBytes or a request
    // line that is not "METHOD /target HTTP/1.x".
    static Status status(const QByteArray& received);
    static std::optional<LoopbackRequest> parse(const QByteArray& received);
};

} // namespace tavrelo
