#pragma once
// The identity service's REST interface: e-mail links, Google credentials, the user's profile and the
// secure-token refresh. The ID token lives in memory only; the refresh token and the profile are one entry of the
// credential vault. Main thread.

#include <chrono>
#include <optional>
#include <vector>

#include <QDeadlineTimer>
#include <QObject>
#include <QUrl>

#include "CredentialVault.hpp"
#include "IdentityClient.hpp"
#include "IdentityReplies.hpp"
#include "SecureRequest.hpp"

class QNetworkAccessManager;

namespace tavrelo {

class Settings;

struct IdentityServiceConfig {
    std::optional<QString> apiKey;
    std::optional<QUrl> identityUrl;    // root of the accounts methods ("IdentityURL")
    std::optional<QUrl> secureTokenUrl; // root of the token refresh ("SecureTokenURL")
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};

    static IdentityServiceConfig fromSettings(const Settings& settings);
};

class IdentityServiceClient : public QObject, public IdentityClient {
public:
    // A token with less than this left is refreshed before it is handed out.
    static constexpr std::chrono::minutes refreshMargin{5};

    IdentityServiceClient(IdentityServiceConfig config, CredentialVault& vault, QNetworkAccessManager& network,
                          QObject* parent = nullptr);

    int addStateListener(Listener listener) override;
    void signOut(IdentityDone done) override;
    bool isSignInWithEmailLink(const QString& link) const override;
    void sendSignInLink(const QString& email, const EmailLinkSettings& settings, IdentityDone done) override;
    void signInWithEmailLink(const QString& email, const QString& link, IdentityDone done) override;
    void signInWithGoogle(const QString& googleIdToken, const QString& googleAccessToken,
                          IdentityDone done) override;
    void setLanguageCode(const std::optional<QString>& languageCode) override;
    std::optional<IdentityUser> currentUser() const override;
    void idToken(bool forceRefresh, IdentityTokenAnswer answer) override;

private:
    struct Session {
        IdentityUser user;
        QString refreshToken;
        QString idToken; // empty until the first refresh after a restore
        QDeadlineTimer idTokenExpiry;
    };
    enum class Restore { notStarted, reading, done };

    void startRestore();
    void reportTo(const Listener& listener);
    void reportToAll();
    void post(const QUrl& root, const QString& method, const QByteArray& contentType, const QByteArray& body,
              ReplyHandler handler);
    void signIn(const QString& method, const QJsonObject& body, IdentityDone done);
    void lookUp(const SignInReply& signedIn, IdentityDone done);
    void refresh();
    void answerTokenRequests(const std::optional<QString>& token);
    void endSession();
    bool configured() const;

    IdentityServiceConfig config_;
    CredentialVault& vault_;
    QNetworkAccessManager& network_;
    std::optional<QString> languageCode_;
    std::vector<Listener> listeners_;
    Restore restore_ = Restore::notStarted;
    std::optional<Session> session_;
    quint64 sessionGeneration_ = 0; // changes with every sign-in and sign-out, so late answers are dropped
    std::vector<IdentityTokenAnswer> tokenRequests_;
    bool refreshing_ = false;
};

} // namespace tavrelo
