/*
 * Turns the service's user record into the values the program shows, each function working from
 * its argument alone.
 */
#include "IdentityUser.hpp"

namespace tavrelo {

AccountUser AccountUser::from(const IdentityUser& user) {
    QString label;
    if (user.displayName) label = *user.displayName;
    else if (user.email) label = *user.email;
    else if (user.phoneNumber) label = *user.phoneNumber;
    return {user.id, label};
}

QString signInMethod(const IdentityUser& user) {
    if (user.providerIds.empty()) return QStringLiteral("inconnu");
    return user.providerIds.front();
}

bool isNewAccount(const IdentityUser& user) {
    if (!user.createdAtMs || !user.lastLoginAtMs) return false;
    const qint64 apart = *user.lastLoginAtMs - *user.createdAtMs;
    // Both bounds are exclusive and either order passes: 9999 ms apart counts as new, as does
    // -9999, but 10000 does not.
    return apart > -10000 && apart < 10000;
}

} // namespace tavrelo
