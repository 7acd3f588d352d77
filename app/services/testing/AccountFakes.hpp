/*
 * Lets a test play the remote side of sign-in by hand. Link and Google requests are stored with
 * their callbacks, which the test calls when it wants an answer, while signOut() and idToken()
 * answer before they return. Fields are public so that tests can set up answers and inspect calls
 * directly.
 */
#pragma once
// In-memory stand-ins of the identity client, the Google sign-in client and the analytics logger, for tests of
// the account store. Calls are recorded; each asynchronous call waits until the test completes it.

#include <vector>

#include "AnalyticsLogger.hpp"
#include "GoogleSignIn.hpp"
#include "IdentityClient.hpp"

namespace tavrelo::testing {

class FakeIdentityClient : public IdentityClient {
public:
    struct LinkRequest {
        QString email;
        EmailLinkSettings settings;
        IdentityDone done;
    };
    struct LinkSignIn {
        QString email;
        QString link;
        IdentityDone done;
    };
    struct GoogleCredential {
        QString idToken;
        QString accessToken;
        IdentityDone done;
    };

    // The id is the count after adding, so the first listener gets 1.
    int addStateListener(Listener listener) override {
        listeners.push_back(std::move(listener));
        return static_cast<int>(listeners.size());
    }
    // Clears the user and completes at once, but tells no listener. A test that needs the state
    // change to be seen calls report(std::nullopt) itself.
    void signOut(IdentityDone done) override {
        ++signOuts;
        current.reset();
        done(std::nullopt);
    }
    // Any link with "oobCode=" somewhere in it counts; nothing else of it is looked at.
    bool isSignInWithEmailLink(const QString& link) const override { return link.contains("oobCode="); }
    void sendSignInLink(const QString& email, const EmailLinkSettings& settings, IdentityDone done) override {
        linkRequests.push_back({email, settings, std::move(done)});
    }
    void signInWithEmailLink(const QString& email, const QString& link, IdentityDone done) override {
        linkSignIns.push_back({email, link, std::move(done)});
    }
    void signInWithGoogle(const QString& idToken, const QString& accessToken, IdentityDone done) override {
        googleCredentials.push_back({idToken, accessToken, std::move(done)});
    }
    void setLanguageCode(const std::optional<QString>& code) override { languageCode = code; }
    std::optional<IdentityUser> currentUser() const override { return current; }
    // Records whether a refresh was forced, then answers with the token the test has set, or none
    // by default.
    void idToken(bool forceRefresh, IdentityTokenAnswer answer) override {
        tokenRequests.push_back(forceRefresh);
        answer(token);
    }

    // Reports to every listener, as the service does after a sign-in or sign-out.
    void report(const std::optional<IdentityUser>& user) {
        // Set before the listeners run, so that one asking for currentUser() gets the user it is
        // being told about.
        current = user;
        for (const auto& listener : listeners) listener(user);
    }

    std::vector<Listener> listeners;
    std::vector<LinkRequest> linkRequests;
    std::vector<LinkSignIn> linkSignIns;
    std::vector<GoogleCredential> googleCredentials;
    std::vector<bool> tokenRequests;
    std::optional<QString> languageCode;
    std::optional<IdentityUser> current;
    std::optional<QString> token;
    int signOuts = 0;
};

class FakeGoogleSignIn : public GoogleSignIn {
public:
    void configure(const QString& id) override { clientId = id; }
    void signIn(Done done) override { pending.push_back(std::move(done)); }
    // Records the link and reports it as not handled, whatever it is.
    bool handle(const QUrl& link) override {
        handled.push_back(link);
        return false;
    }

    std::optional<QString> clientId;
    std::vector<Done> pending;
    std::vector<QUrl> handled;
};

class RecordingLogger : public AnalyticsLogger {
public:
    struct Event {
        // The defaulted comparison covers name and parameters, so a test can compare the whole
        // list of events with an expected one.
        QString name;
        std::optional<AnalyticsParameters> parameters;
        bool operator==(const Event&) const = default;
    };
    void logEvent(const QString& name, const std::optional<AnalyticsParameters>& parameters) override {
        events.push_back({name, parameters});
    }
    void setCollectionEnabled(bool enabled) override { collection = enabled; }

    std::vector<Event> events;
    // Empty until the setting is first made, which tells "never called" apart from "switched off".
    std::optional<bool> collection;
};

} // namespace tavrelo::testing
