#pragma once
// Readers of the identity service's, the token endpoint's and Google's token endpoint's replies. Each takes the
// status and the body as received and gives the values, or the French failure text. Nothing is logged.

#include <optional>
#include <variant>

#include <QByteArray>
#include <QString>

#include "IdentityUser.hpp"

namespace tavrelo {

// A signed-in session: accounts:signInWithEmailLink and accounts:signInWithIdp.
struct SignInReply {
    QString idToken;
    QString refreshToken;
    QString userId;
    qint64 expiresInSeconds = 3600;
};

// The secure-token refresh.
struct TokenRefreshReply {
    QString idToken;
    std::optional<QString> refreshToken; // present when the service rotated it
    qint64 expiresInSeconds = 3600;
};

// Google's answer to the authorization code.
struct GoogleTokenReply {
    std::optional<QString> idToken;
    QString accessToken;
};

template <typename T>
using ReplyResult = std::variant<T, QString>; // the values, or the failure text

// The failure text of a status other than 200: the service's error code in {"error": {"message": ...}} when it is
// one of the known ones, else the generic text.
QString identityFailureText(int status, const QByteArray& body);

// accounts:sendOobCode: success is a 200 with a JSON object.
std::optional<QString> readSendLinkReply(int status, const QByteArray& body);

ReplyResult<SignInReply> readSignInReply(int status, const QByteArray& body);

// accounts:lookup: the first user of "users".
ReplyResult<IdentityUser> readLookupReply(int status, const QByteArray& body);

ReplyResult<TokenRefreshReply> readTokenRefreshReply(int status, const QByteArray& body);

// Whether a refused refresh means the sign-in is over (revoked, expired, disabled, unknown user), rather than a
// passing fault of the service.
bool refreshRevokesSignIn(int status, const QByteArray& body);

ReplyResult<GoogleTokenReply> readGoogleTokenReply(int status, const QByteArray& body);

} // namespace tavrelo
