#pragma once
// Google sign-in as an installed application: the authorization-code flow through the user's browser with a
// listener on 127.0.0.1 for the redirect, PKCE S256 and a random state, then the code exchanged for the tokens.
// Main thread.

#include <chrono>
#include <memory>
#include <optional>

#include <QObject>
#include <QUrl>

#include "GoogleSignIn.hpp"

class QNetworkAccessManager;

namespace tavrelo {

class Settings;

// Opens an address in the user's browser; tests put themselves in its place.
class BrowserOpener {
public:
    virtual ~BrowserOpener() = default;
    virtual void open(const QUrl& address) = 0;
};

// The desktop's browser, through xdg-open.
class SystemBrowser : public BrowserOpener {
public:
    void open(const QUrl& address) override;
};

struct GoogleSignInConfig {
    std::optional<QString> clientSecret; // the desktop client's, which Google does not treat as a secret
    std::optional<QUrl> authorizationUrl;
    std::optional<QUrl> tokenUrl;
    std::chrono::milliseconds requestTimeout{std::chrono::seconds(30)};
    std::chrono::milliseconds flowTimeout{std::chrono::minutes(5)};

    static GoogleSignInConfig fromSettings(const Settings& settings);
};

class LoopbackGoogleSignIn : public QObject, public GoogleSignIn {
public:
    LoopbackGoogleSignIn(GoogleSignInConfig config, BrowserOpener& browser, QNetworkAccessManager& network,
                         QObject* parent = nullptr);
    ~LoopbackGoogleSignIn() override;

    void configure(const QString& clientId) override;
    // A sign-in started while another waits replaces it; the other ends as cancelled.
    void signIn(Done done) override;
    bool handle(const QUrl& link) override;

    // The port of the waiting flow's listener; none when no flow waits.
    std::optional<quint16> listeningPort() const;

private:
    class Flow;
    void finish(const GoogleSignInOutcome& outcome);
    void exchange(const QString& code, const QString& redirectUri, const QByteArray& verifier);

    GoogleSignInConfig config_;
    BrowserOpener& browser_;
    QNetworkAccessManager& network_;
    QString clientId_;
    std::unique_ptr<Flow> flow_;
    Done done_;
};

} // namespace tavrelo
