#include "EmailLink.hpp"

#include <QUrl>
#include <QUrlQuery>

namespace tavrelo::EmailLink {

namespace {

std::optional<QString> ownCode(const QUrlQuery& query) {
    if (query.queryItemValue(QStringLiteral("mode"), QUrl::FullyDecoded) != QLatin1String("signIn")) {
        return std::nullopt;
    }
    const QString code = query.queryItemValue(QStringLiteral("oobCode"), QUrl::FullyDecoded);
    if (code.isEmpty()) return std::nullopt;
    return code;
}

} // namespace

std::optional<QString> oobCode(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    const QUrlQuery query(url);
    if (const auto code = ownCode(query)) return code;
    // One level of nesting only: a link inside a link inside a link is no link the service sends.
    const QString nested = query.queryItemValue(QStringLiteral("link"), QUrl::FullyDecoded);
    if (nested.isEmpty()) return std::nullopt;
    const QUrl inner(nested, QUrl::StrictMode);
    if (!inner.isValid()) return std::nullopt;
    return ownCode(QUrlQuery(inner));
}

} // namespace tavrelo::EmailLink
