#pragma once
// The one keyring entry of a sign-in: the refresh token and the user's profile, as compact JSON.

#include <optional>

#include <QByteArray>
#include <QString>

#include "IdentityUser.hpp"

namespace tavrelo {

struct StoredSignIn {
    QString refreshToken;
    IdentityUser user;

    QByteArray encode() const;
    // None for anything that is not a whole entry (a keyring holding something else counts as nobody).
    static std::optional<StoredSignIn> decode(const QByteArray& entry);
};

} // namespace tavrelo
