/*
 * Builds the account objects together in one private structure and hands out references into it.
 * The vault and the network feed the identity client, that client and the browser sign-in feed the
 * store, and the store feeds the state. The references come from parts_, so callers must not keep
 * them beyond the life of the AccountServices object.
 */
#include "AccountServices.hpp"

#include <QNetworkAccessManager>
#include <QSettings>

#include "AccountStore.hpp"
#include "AccountStoreState.hpp"
#include "IdentityServiceClient.hpp"
#include "KeychainVault.hpp"
#include "LoopbackGoogleSignIn.hpp"
#include "store/Settings.hpp"

namespace tavrelo {
namespace {

QStringList qtArguments(const LaunchArgs& arguments) {
    QStringList list;
    for (const std::string& argument : arguments.all()) list.append(QString::fromStdString(argument));
    return list;
}

} // namespace

// Members are built in the order they are declared, whatever the initializer list says, and
// destroyed in reverse. Those that take references use only members declared above them, so moving
// a field can pass on an object that does not exist yet.
struct AccountServices::Parts {
    Parts(const Settings& settings, const LaunchArgs& arguments, AnalyticsEvents& analytics,
          std::unique_ptr<CredentialVault> chosenVault)
        : vault(chosenVault ? std::move(chosenVault) : std::make_unique<KeychainVault>()),
          identity(IdentityServiceConfig::fromSettings(settings), *vault, network),
          google(GoogleSignInConfig::fromSettings(settings), browser, network),
          // The program's user defaults file, where "connexionEmail" lives beside the editor's keys.
          defaults(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tavrelo3d"),
                   QStringLiteral("tavrelo3d")),
          store(identity, google, analytics, defaults,
                AccountStoreOptions::fromSettings(settings, qtArguments(arguments))),
          state(store, identityConfigured(settings)) {}

    QNetworkAccessManager network;
    // Not null once built: a null chosenVault is replaced by a KeychainVault, so identity can take
    // *vault.
    std::unique_ptr<CredentialVault> vault;
    IdentityServiceClient identity;
    SystemBrowser browser;
    LoopbackGoogleSignIn google;
    QSettings defaults;
    AccountStore store;
    AccountStoreState state;
};

AccountServices::AccountServices(const Settings& settings, const LaunchArgs& arguments, AnalyticsEvents& analytics,
                                 std::unique_ptr<CredentialVault> vault)
    : parts_(std::make_unique<Parts>(settings, arguments, analytics, std::move(vault))) {}

// Defined here because deleting Parts needs its full definition, which the header does not have.
AccountServices::~AccountServices() = default;

AccountStore& AccountServices::store() {
    return parts_->store;
}

AccountState& AccountServices::state() {
    return parts_->state;
}

IdentityClient& AccountServices::identity() {
    return parts_->identity;
}

BrowserOpener& AccountServices::browser() {
    return parts_->browser;
}

QNetworkAccessManager& AccountServices::network() {
    return parts_->network;
}

// All three values must be present; a key without secureTokenUrl gives false, which the state then
// reports as offersAccounts().
bool AccountServices::identityConfigured(const Settings& settings) {
    const IdentityServiceConfig config = IdentityServiceConfig::fromSettings(settings);
    return config.apiKey && config.identityUrl && config.secureTokenUrl;
}

std::optional<QUrl> AccountServices::webSiteRoot(const Settings& settings) {
    return AccountStoreOptions::fromSettings(settings, {}).webSiteRoot;
}

} // namespace tavrelo
