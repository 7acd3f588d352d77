/*
 * Converts a sign-in to compact JSON and back. Encoding leaves out optional fields that have no
 * value, and decoding reads a missing or wrongly typed optional field as none, so the two agree.
 * Only the refresh token and the user's id are required to be present and not empty.
 */
#include "StoredSignIn.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tavrelo {

namespace {

// No value means no key, rather than a null or an empty text, so an empty text survives the round
// trip as a value of its own.
void putText(QJsonObject& object, const QString& key, const std::optional<QString>& value) {
    if (value) object.insert(key, *value);
}

void putTime(QJsonObject& object, const QString& key, const std::optional<qint64>& value) {
    // As text: a double would not keep every millisecond.
    if (value) object.insert(key, QString::number(*value));
}

std::optional<QString> takeText(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

// A missing key or a JSON number gives an empty text here, which does not parse, so both end as
// none just like a text that is no whole number.
std::optional<qint64> takeTime(const QJsonObject& object, const QString& key) {
    bool ok = false;
    const qint64 value = object.value(key).toString().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

} // namespace

QByteArray StoredSignIn::encode() const {
    QJsonObject profile{{QStringLiteral("id"), user.id}};
    putText(profile, QStringLiteral("displayName"), user.displayName);
    putText(profile, QStringLiteral("email"), user.email);
    putText(profile, QStringLiteral("phoneNumber"), user.phoneNumber);
    QJsonArray providers;
    for (const QString& provider : user.providerIds) providers.append(provider);
    profile.insert(QStringLiteral("providers"), providers);
    putTime(profile, QStringLiteral("createdAt"), user.createdAtMs);
    putTime(profile, QStringLiteral("lastLoginAt"), user.lastLoginAtMs);
    const QJsonObject entry{{QStringLiteral("refreshToken"), refreshToken}, {QStringLiteral("user"), profile}};
    return QJsonDocument(entry).toJson(QJsonDocument::Compact);
}

std::optional<StoredSignIn> StoredSignIn::decode(const QByteArray& entry) {
    const QJsonDocument document = QJsonDocument::fromJson(entry);
    if (!document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const auto refreshToken = takeText(object, QStringLiteral("refreshToken"));
    const QJsonObject profile = object.value(QStringLiteral("user")).toObject();
    const auto id = takeText(profile, QStringLiteral("id"));
    // A missing or mistyped "user" became an empty object above, so it is caught here through its
    // absent id.
    if (!refreshToken || refreshToken->isEmpty() || !id || id->isEmpty()) return std::nullopt;
    StoredSignIn stored;
    stored.refreshToken = *refreshToken;
    stored.user.id = *id;
    stored.user.displayName = takeText(profile, QStringLiteral("displayName"));
    stored.user.email = takeText(profile, QStringLiteral("email"));
    stored.user.phoneNumber = takeText(profile, QStringLiteral("phoneNumber"));
    for (const QJsonValue& provider : profile.value(QStringLiteral("providers")).toArray()) {
        // An element that is not text is skipped and the other providers are kept.
        if (provider.isString()) stored.user.providerIds.push_back(provider.toString());
    }
    stored.user.createdAtMs = takeTime(profile, QStringLiteral("createdAt"));
    stored.user.lastLoginAtMs = takeTime(profile, QStringLiteral("lastLoginAt"));
    return stored;
}

} // namespace tavrelo
