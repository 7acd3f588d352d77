#pragma once
// A real account store over fake identity and Google clients, its user defaults in a temporary folder, for the
// shell's tests of what reads or drives the account store.

#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "AccountFakes.hpp"
#include "AccountStore.hpp"
#include "AnalyticsEvents.hpp"
#include "EventLoop.hpp"

namespace tavrelo::testing {

struct AccountFixture {
    AccountFixture() { make(); }

    void make(QStringList arguments = {}) {
        AccountStoreOptions options;
        options.launchArguments = std::move(arguments);
        options.googleClientId = QStringLiteral("client");
        options.webSiteRoot = QUrl(QStringLiteral("https://exemple.fr/"));
        store = std::make_unique<AccountStore>(identity, google, analytics, defaults, options);
    }

    static IdentityUser someone(const QString& id, std::optional<QString> email = QStringLiteral("nom@example.fr")) {
        IdentityUser user;
        user.id = id;
        user.email = std::move(email);
        user.providerIds = {QStringLiteral("password")};
        return user;
    }

    // Starts listening when needed, then has the identity client report the user; waits until the store shows it.
    bool report(const std::optional<IdentityUser>& user) {
        store->startListening();
        identity.report(user);
        return runUntil([&] {
            return !store->isRestoring() &&
                   (user ? store->user() && store->user()->id == user->id : !store->user());
        });
    }

    QTemporaryDir folder;
    QSettings defaults{folder.filePath(QStringLiteral("tavrelo3d.conf")), QSettings::IniFormat};
    FakeIdentityClient identity;
    FakeGoogleSignIn google;
    RecordingLogger logger;
    AnalyticsEvents analytics{logger, true};
    std::unique_ptr<AccountStore> store;
};

} // namespace tavrelo::testing
