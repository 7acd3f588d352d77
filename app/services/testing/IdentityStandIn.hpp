#pragma once
// A stand-in of the hosted identity service and its secure-token endpoint on one TLS stand-in: e-mail links,
// Google credentials, the profile lookup and the token refresh, with users, codes and tokens the test controls.

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "TlsStandIn.hpp"

namespace tavrelo::testing {

class IdentityStandIn {
public:
    struct User {
        std::string id;
        std::string email;
        std::optional<std::string> displayName;
        std::vector<std::string> providers;
        long long createdAtMs = 0;
        long long lastLoginAtMs = 0;
    };
    struct SentLink {
        std::string email;
        std::string continueUrl;
        bool canHandleCodeInApp = false;
        std::string locale;
        std::string oobCode;
    };

    static constexpr const char* apiKey = "cle-de-test";

    IdentityStandIn(); // started
    TlsStandIn& server() { return server_; }
    // The root of both the accounts methods and the token endpoint.
    QUrl address() const { return server_.address(); }

    // The service's clock, in milliseconds since 1970, for createdAt and lastLoginAt.
    void setClock(long long nowMs);
    void addUser(User user);
    // The Google ID token that names this e-mail address at signInWithIdp.
    void acceptGoogleToken(const std::string& googleIdToken, const std::string& email);
    void setTokenLifetime(int seconds);
    void setRotateRefreshTokens(bool rotate);
    // Every refresh token issued so far is refused with this error code ("TOKEN_EXPIRED", "USER_DISABLED").
    void revokeRefreshTokens(const std::string& errorCode);

    std::vector<SentLink> sentLinks() const;
    std::optional<User> user(const std::string& id) const;
    std::vector<std::string> issuedSecrets() const; // every ID token and refresh token handed out
    int refreshCount() const;

private:
    struct Tokens {
        std::string idToken;
        std::string refreshToken;
    };
    Tokens issue(User& user); // under the lock
    std::string signInReply(User& user);
    User& userForEmail(const std::string& email, const std::string& provider);

    TlsStandIn server_;
    mutable std::mutex mutex_;
    long long nowMs_ = 1'700'000'000'000;
    std::map<std::string, User> users_;
    std::map<std::string, std::string> linkCodes_; // oobCode → e-mail
    std::map<std::string, std::string> googleTokens_;
    std::map<std::string, std::string> idTokens_;      // → user id
    std::map<std::string, std::string> refreshTokens_; // → user id
    std::vector<SentLink> sentLinks_;
    std::vector<std::string> secrets_;
    std::string revokedWith_;
    int tokenLifetime_ = 3600;
    bool rotate_ = false;
    int counter_ = 0;
    int refreshes_ = 0;
};

} // namespace tavrelo::testing
