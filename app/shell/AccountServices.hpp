#pragma once
// The program's account services, made once from the service settings: the identity client over the network
// with its keyring entry, Google sign-in through the browser, the user defaults that remember where a link was
// sent, the account store itself and the gate's view of it.

#include <QUrl>
#include <memory>
#include <optional>

#include "store/LaunchArgs.hpp"

class QNetworkAccessManager;

namespace tavrelo {

class AccountState;
class CredentialVault;
class AccountStore;
class AnalyticsEvents;
class BrowserOpener;
class IdentityClient;
class Settings;

class AccountServices {
public:
    // vault: where the sign-in is kept; none for the system keyring.
    AccountServices(const Settings& settings, const LaunchArgs& arguments, AnalyticsEvents& analytics,
                    std::unique_ptr<CredentialVault> vault = nullptr);
    ~AccountServices();

    AccountStore& store();
    AccountState& state();
    IdentityClient& identity();
    BrowserOpener& browser();
    QNetworkAccessManager& network();

    // Whether the settings name the identity service (its key and address): without them nobody can sign in.
    static bool identityConfigured(const Settings& settings);
    // The maker's web site ("WebSiteURL", https, ending in "/"): the legal pages and the e-mail links' page.
    static std::optional<QUrl> webSiteRoot(const Settings& settings);

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace tavrelo
