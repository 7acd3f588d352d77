#pragma once
// What the account store needs of the Google sign-in client. The program's client runs the installed-application
// flow through the browser (LoopbackGoogleSignIn); tests use a fake. Every answer comes on the main thread.

#include <functional>
#include <optional>

#include <QString>
#include <QUrl>

namespace tavrelo {

struct GoogleSignInResult {
    std::optional<QString> idToken;
    QString accessToken;
};

struct GoogleSignInOutcome {
    std::optional<GoogleSignInResult> result; // none on failure
    QString failure;                           // the French description of a failure
    bool cancelled = false;                    // the user said no, or another sign-in replaced this one

    static GoogleSignInOutcome success(GoogleSignInResult result) { return {std::move(result), {}, false}; }
    static GoogleSignInOutcome failed(QString description) { return {std::nullopt, std::move(description), false}; }
    static GoogleSignInOutcome cancel() { return {std::nullopt, {}, true}; }
};

class GoogleSignIn {
public:
    using Done = std::function<void(const GoogleSignInOutcome& outcome)>;

    virtual ~GoogleSignIn() = default;

    virtual void configure(const QString& clientId) = 0;
    // Completes once.
    virtual void signIn(Done done) = 0;
    // An opened link that may belong to a sign-in; the answer is not used.
    virtual bool handle(const QUrl& link) = 0;
};

} // namespace tavrelo
