/*
 * Turns the HTTP status and body of identity and token replies into typed results or a French
 * failure text. Each reader first checks the status, then parses the body as a JSON object, then
 * demands the fields its result cannot do without. A 200 reply that lacks one of them is a failure
 * like any other. The functions keep no state between calls and send nothing, so a caller can pass
 * them any status and body.
 */
#include "IdentityReplies.hpp"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "SignInTexts.hpp"

namespace tavrelo {

namespace {

std::optional<QJsonObject> jsonObject(const QByteArray& body) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // An empty body is a parse error, and a top-level array is refused too, so callers can look up
    // fields at once.
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    return document.object();
}

// A non-empty string field.
std::optional<QString> text(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty()) return std::nullopt;
    return value.toString();
}

// A string field that may be empty (a name the user left blank is still a name).
std::optional<QString> presentText(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

// The service writes integers as strings ("3600", "1700000000000"); numbers are taken too.
std::optional<qint64> integer(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isString()) {
        bool ok = false;
        // ok turns false on stray characters and on values beyond 64 bits, so "12x" gives none,
        // not 12.
        const qint64 number = value.toString().toLongLong(&ok);
        if (ok) return number;
        return std::nullopt;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 9.0e15, just under 2^53, a double holds whole numbers exactly and the cast cannot
        // overflow; 3600.5 is refused, not rounded.
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 9.0e15) {
            return static_cast<qint64>(number);
        }
    }
    return std::nullopt;
}

// The error code: "TOO_MANY_ATTEMPTS_TRY_LATER : Too many..." gives "TOO_MANY_ATTEMPTS_TRY_LATER".
QString errorCode(const QByteArray& body) {
    const auto object = jsonObject(body);
    // The empty code matches none of the codes compared below, so an unreadable body ends in the
    // general failure.
    if (!object) return {};
    const QJsonValue error = object->value(QStringLiteral("error"));
    QString message;
    if (error.isObject()) message = error.toObject().value(QStringLiteral("message")).toString();
    else if (error.isString()) message = error.toString(); // the token endpoints' {"error": "invalid_grant"}
    // A message with neither space nor colon, such as "INVALID_EMAIL", is returned whole.
    const qsizetype end = message.indexOf(QRegularExpression(QStringLiteral("[ :]")));
    return end < 0 ? message : message.left(end);
}

qint64 expiresIn(const QJsonObject& object, const QString& key) {
    const auto seconds = integer(object, key);
    // A missing or senseless lifetime: the service's usual hour. Over a day is senseless, and one of centuries
    // would overflow the deadline it becomes.
    constexpr qint64 day = 24 * 3600;
    // 86400 is accepted as it is; 0, a negative value and 86401 all become 3600.
    if (!seconds || *seconds <= 0 || *seconds > day) return 3600;
    return *seconds;
}

} // namespace

QString identityFailureText(int status, const QByteArray& body) {
    // The codes are looked at for status 400 alone; a 500 gets the general text whatever its body
    // says.
    if (status == 400) {
        const QString code = errorCode(body);
        if (code == QLatin1String("INVALID_EMAIL") || code == QLatin1String("MISSING_EMAIL")) {
            return SignInTexts::invalidEmail();
        }
        if (code == QLatin1String("INVALID_OOB_CODE") || code == QLatin1String("EXPIRED_OOB_CODE")) {
            return SignInTexts::expiredLink();
        }
        if (code == QLatin1String("TOO_MANY_ATTEMPTS_TRY_LATER") || code == QLatin1String("QUOTA_EXCEEDED")) {
            return SignInTexts::tooManyAttempts();
        }
        if (code == QLatin1String("USER_DISABLED")) return SignInTexts::accountDisabled();
    }
    return SignInTexts::failed();
}

// The optional holds the failure, so none means that the link was sent.
std::optional<QString> readSendLinkReply(int status, const QByteArray& body) {
    if (status != 200) return identityFailureText(status, body);
    // A 200 whose body is not a JSON object, such as an HTML page from a proxy, does not count as
    // success.
    if (!jsonObject(body)) return SignInTexts::failed();
    return std::nullopt;
}

ReplyResult<SignInReply> readSignInReply(int status, const QByteArray& body) {
    if (status != 200) return identityFailureText(status, body);
    const auto object = jsonObject(body);
    if (!object) return SignInTexts::failed();
    const auto idToken = text(*object, QStringLiteral("idToken"));
    const auto refreshToken = text(*object, QStringLiteral("refreshToken"));
    const auto userId = text(*object, QStringLiteral("localId"));
    // All three are required together, so a SignInReply never holds an empty token or user id; a
    // missing lifetime is no failure, as expiresIn replaces it.
    if (!idToken || !refreshToken || !userId) return SignInTexts::failed();
    return SignInReply{*idToken, *refreshToken, *userId, expiresIn(*object, QStringLiteral("expiresIn"))};
}

ReplyResult<IdentityUser> readLookupReply(int status, const QByteArray& body) {
    if (status != 200) return identityFailureText(status, body);
    const auto object = jsonObject(body);
    if (!object) return SignInTexts::failed();
    // toArray() gives an empty array when the field is missing or of another type, so the check
    // below covers these cases too.
    const QJsonArray users = object->value(QStringLiteral("users")).toArray();
    if (users.isEmpty() || !users.first().isObject()) return SignInTexts::failed();
    // Entries after the first are ignored.
    const QJsonObject user = users.first().toObject();
    const auto id = text(user, QStringLiteral("localId"));
    if (!id) return SignInTexts::failed();
    IdentityUser result;
    result.id = *id;
    // These three may be absent without failing the lookup, and an empty string stays distinct
    // from a missing field.
    result.displayName = presentText(user, QStringLiteral("displayName"));
    result.email = presentText(user, QStringLiteral("email"));
    result.phoneNumber = presentText(user, QStringLiteral("phoneNumber"));
    for (const QJsonValue& provider : user.value(QStringLiteral("providerUserInfo")).toArray()) {
        // An entry that is not an object converts to an empty one, has no providerId and is
        // skipped; the others keep their order.
        if (const auto providerId = text(provider.toObject(), QStringLiteral("providerId"))) {
            result.providerIds.push_back(*providerId);
        }
    }
    // A missing or malformed time stays none instead of failing the lookup.
    result.createdAtMs = integer(user, QStringLiteral("createdAt"));
    result.lastLoginAtMs = integer(user, QStringLiteral("lastLoginAt"));
    return result;
}

ReplyResult<TokenRefreshReply> readTokenRefreshReply(int status, const QByteArray& body) {
    if (status != 200) return identityFailureText(status, body);
    const auto object = jsonObject(body);
    if (!object) return SignInTexts::failed();
    // This reply names its fields in snake case, unlike the idToken and refreshToken of the
    // sign-in reply.
    const auto idToken = text(*object, QStringLiteral("id_token"));
    if (!idToken) return SignInTexts::failed();
    // The refresh token is optional here: none tells the caller that the reply brought no new one.
    return TokenRefreshReply{*idToken, text(*object, QStringLiteral("refresh_token")),
                             expiresIn(*object, QStringLiteral("expires_in"))};
}

// Separates a refusal that ends the sign-in from a failure that may pass. A 500, or a 400 with an
// unlisted code, returns false.
bool refreshRevokesSignIn(int status, const QByteArray& body) {
    if (status == 401 || status == 403) return true;
    if (status != 400) return false;
    static const QStringList revoking = {
        QStringLiteral("TOKEN_EXPIRED"),         QStringLiteral("INVALID_REFRESH_TOKEN"),
        QStringLiteral("USER_DISABLED"),         QStringLiteral("USER_NOT_FOUND"),
        QStringLiteral("INVALID_ID_TOKEN"),      QStringLiteral("invalid_grant"),
        QStringLiteral("CREDENTIAL_TOO_OLD_LOGIN_AGAIN"),
    };
    // The comparison is exact and case-sensitive, which is why the list has both upper-case codes
    // and "invalid_grant"; a body without a code gives an empty string, which is not listed.
    return revoking.contains(errorCode(body));
}

ReplyResult<GoogleTokenReply> readGoogleTokenReply(int status, const QByteArray& body) {
    // The error codes are not examined here: each failure gives the same general text.
    if (status != 200) return SignInTexts::failed();
    const auto object = jsonObject(body);
    if (!object) return SignInTexts::failed();
    const auto accessToken = text(*object, QStringLiteral("access_token"));
    if (!accessToken) return SignInTexts::failed();
    // Only the access token is required; a reply without id_token still succeeds and passes none
    // on.
    return GoogleTokenReply{text(*object, QStringLiteral("id_token")), *accessToken};
}

} // namespace tavrelo
