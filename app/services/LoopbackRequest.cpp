/*
 * Turns the bytes collected from a connection into a checked request. status() tells the reader
 * whether to keep waiting, and parse() does the strict reading. status() ends by asking parse(),
 * so a head is complete exactly when parse() accepts it.
 */
#include "LoopbackRequest.hpp"

#include <QUrl>

namespace tavrelo {

namespace {

bool isToken(const QByteArray& text) {
    if (text.isEmpty()) return false;
    for (const char c : text) {
        if (c < 'A' || c > 'Z') return false;
    }
    return true;
}

} // namespace

LoopbackRequest::Status LoopbackRequest::status(const QByteArray& received) {
    const qsizetype end = received.indexOf("\r\n\r\n");
    // 8192 bytes without a blank line still read as incomplete; the 8193rd makes them malformed.
    if (end < 0) return received.size() > maxBytes ? Status::malformed : Status::incomplete;
    if (end + 4 > maxBytes) return Status::malformed;
    return parse(received) ? Status::complete : Status::malformed;
}

std::optional<LoopbackRequest> LoopbackRequest::parse(const QByteArray& received) {
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0 || end + 4 > maxBytes) return std::nullopt;
    const qsizetype lineEnd = received.indexOf("\r\n");
    const QList<QByteArray> parts = received.left(lineEnd).split(' ');
    // split() keeps empty parts, so "GET  / HTTP/1.1" with two spaces gives four and is refused.
    if (parts.size() != 3 || !isToken(parts[0]) || !parts[2].startsWith("HTTP/1.")) return std::nullopt;
    const QByteArray& target = parts[1];
    // Origin form only: "/path?query", never an absolute or authority form ("//host/..." names a host).
    if (!target.startsWith('/') || target.startsWith("//")) return std::nullopt;
    const QUrl url(QString::fromLatin1(target), QUrl::StrictMode);
    if (!url.isValid() || !url.scheme().isEmpty() || url.hasFragment()) return std::nullopt;
    const QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(QLatin1Char('/')) || url.authority() != QString()) return std::nullopt;
    return LoopbackRequest{parts[0], path, QUrlQuery(url)};
}

} // namespace tavrelo
