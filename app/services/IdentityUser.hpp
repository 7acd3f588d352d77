#pragma once
// A user as the identity service reports it, and the account user the program shows.

#include <optional>
#include <vector>

#include <QString>

namespace tavrelo {

struct IdentityUser {
    QString id;
    std::optional<QString> displayName;
    std::optional<QString> email;
    std::optional<QString> phoneNumber;
    std::vector<QString> providerIds; // linked sign-in providers, first linked first
    std::optional<qint64> createdAtMs; // milliseconds since 1970
    std::optional<qint64> lastLoginAtMs;

    bool operator==(const IdentityUser&) const = default;
};

struct AccountUser {
    QString id;
    QString label;

    bool operator==(const AccountUser&) const = default;

    // The label is the first of display name, e-mail and phone number that is present, even when it is empty.
    static AccountUser from(const IdentityUser& user);
};

// The first linked provider's id, or "inconnu".
QString signInMethod(const IdentityUser& user);

// Whether the account was created less than 10.0 s before this sign-in; a missing time gives false.
bool isNewAccount(const IdentityUser& user);

} // namespace tavrelo
