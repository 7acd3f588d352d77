#pragma once
// The program's one record of who is signed in: follows the identity service, signs in with Google or an e-mail
// link, remembers where a link was sent, completes opened links and hands out the identity token. Main thread.

#include <optional>

#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include "AnalyticsEvents.hpp"
#include "GoogleSignIn.hpp"
#include "IdTokenSource.hpp"
#include "IdentityClient.hpp"

namespace tavrelo {

class Settings;

struct AccountStoreOptions {
    QStringList launchArguments;           // "-reset", "-signOut"
    std::optional<QString> googleClientId; // without one, Google sign-in only says it is not configured
    std::optional<QUrl> webSiteRoot;       // https, ending in "/"; the continue address is root + "connexion"
    QString bundleIdentifier = QStringLiteral("tavrelo3d");

    // "GoogleClientID" and "WebSiteURL" (used only when https and ending in "/").
    static AccountStoreOptions fromSettings(const Settings& settings, QStringList launchArguments);
};

class AccountStore : public QObject, public IdTokenSource {
    Q_OBJECT

public:
    // userDefaults holds "connexionEmail"; it, the clients and analytics outlive the store.
    AccountStore(IdentityClient& identity, GoogleSignIn& google, AnalyticsEvents& analytics,
                 QSettings& userDefaults, AccountStoreOptions options, QObject* parent = nullptr);

    const std::optional<AccountUser>& user() const { return user_; }
    bool isBusy() const { return isBusy_; }
    bool isRestoring() const { return isRestoring_; }
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    const std::optional<QString>& emailLinkSentTo() const { return emailLinkSentTo_; }
    const std::optional<QUrl>& pendingEmailLink() const { return pendingEmailLink_; }

    // The sign-in screens clear these to let the user change the address; the account sheet writes a failed
    // sign-out's text. Equal values notify nobody.
    void setErrorMessage(const std::optional<QString>& message);
    void setEmailLinkSentTo(const std::optional<QString>& address);
    void setPendingEmailLink(const std::optional<QUrl>& link);

    void startListening();
    void signInWithGoogle();
    void sendSignInLink(const QString& address);
    void handle(const QUrl& link);
    void completeEmailLink(const QString& address, const std::optional<QUrl>& link = std::nullopt);
    void idToken(Answer answer) override;

    // Trimmed of surrounding white space and line breaks, lower-cased.
    static QString normalisedAddress(const QString& address);

    static constexpr const char* emailKey = "connexionEmail";

signals:
    void userChanged();
    void isBusyChanged();
    void isRestoringChanged();
    void errorMessageChanged();
    void emailLinkSentToChanged();
    void pendingEmailLinkChanged();

private:
    void applyReport(const std::optional<AccountUser>& user, const QString& method, bool isNew);
    void setUser(const std::optional<AccountUser>& user);
    void setBusy(bool busy);
    void setRestoring(bool restoring);
    void finishGoogle(const std::optional<QString>& failure);
    std::optional<QString> storedAddress() const;

    IdentityClient& identity_;
    GoogleSignIn& google_;
    AnalyticsEvents& analytics_;
    QSettings& userDefaults_;
    AccountStoreOptions options_;

    std::optional<AccountUser> user_;
    bool isBusy_ = false;
    bool isRestoring_ = true;
    std::optional<QString> errorMessage_;
    std::optional<int> listener_;
    std::optional<QString> emailLinkSentTo_;
    std::optional<QUrl> pendingEmailLink_;
};

} // namespace tavrelo
