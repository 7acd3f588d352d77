#pragma once
// What the account store needs of the hosted identity service. The program's client speaks its REST interface
// (IdentityServiceClient); tests use a fake. Every answer comes on the main thread.

#include <functional>
#include <optional>

#include <QString>
#include <QUrl>

#include "IdentityUser.hpp"

namespace tavrelo {

struct EmailLinkSettings {
    std::optional<QUrl> continueUrl; // the web site's "connexion" page; none when the site is not configured
    bool handleCodeInApp = true;
    QString bundleIdentifier;
};

// Called once with none on success, else with the failure's French description.
using IdentityDone = std::function<void(const std::optional<QString>& failure)>;
using IdentityTokenAnswer = std::function<void(const std::optional<QString>& token)>;

class IdentityClient {
public:
    using Listener = std::function<void(const std::optional<IdentityUser>& user)>;

    virtual ~IdentityClient() = default;

    // Reports the restored user (or none) soon after, then every sign-in and sign-out. Returns a handle.
    virtual int addStateListener(Listener listener) = 0;
    // Forgets the sign-in; the listeners then hear none.
    virtual void signOut(IdentityDone done) = 0;
    virtual bool isSignInWithEmailLink(const QString& link) const = 0;
    virtual void sendSignInLink(const QString& email, const EmailLinkSettings& settings, IdentityDone done) = 0;
    virtual void signInWithEmailLink(const QString& email, const QString& link, IdentityDone done) = 0;
    virtual void signInWithGoogle(const QString& googleIdToken, const QString& googleAccessToken,
                                  IdentityDone done) = 0;
    // The language of the e-mails the service sends; none for the service's default.
    virtual void setLanguageCode(const std::optional<QString>& languageCode) = 0;
    virtual std::optional<IdentityUser> currentUser() const = 0;
    // The current user's identity token; none when nobody is signed in or it cannot be had.
    virtual void idToken(bool forceRefresh, IdentityTokenAnswer answer) = 0;
};

} // namespace tavrelo
