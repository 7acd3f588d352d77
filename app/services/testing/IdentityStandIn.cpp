/*
 * Answers the sign-in, lookup and token refresh requests over TLS from maps kept in memory. The
 * constructor registers the routes; each checks the API key first, then works under mutex_,
 * because requests arrive on server threads while the test calls the setters and getters. Codes
 * stored by sendOobCode are redeemed by signInWithEmailLink, and both sign-ins go through
 * userForEmail and signInReply. These fill idTokens_ and refreshTokens_, which the lookup and the
 * refresh search later.
 */
#include "IdentityStandIn.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace tavrelo::testing {

namespace {

// A body that is not a JSON object gives an empty object, so handlers see missing fields instead
// of a parse failure.
QJsonObject bodyOf(const httplib::Request& request) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// A missing or non-string member gives an empty string, which the handlers refuse like a wrong
// value.
std::string field(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toString().toStdString();
}

void reply(httplib::Response& response, const QJsonObject& object) {
    response.set_content(QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

// The status is repeated in the body as "code", while the textual code goes into "message".
// Returning void lets a handler end with "return error(...)".
void error(httplib::Response& response, const std::string& code, int status = 400) {
    response.status = status;
    reply(response, {{"error", QJsonObject{{"code", status}, {"message", QString::fromStdString(code)}}}});
}

// On false the 400 answer is already written, and the handler must return without touching the
// response.
bool keyed(const httplib::Request& request, httplib::Response& response) {
    if (request.get_param_value("key") == IdentityStandIn::apiKey) return true;
    error(response, "API_KEY_INVALID");
    return false;
}

} // namespace

IdentityStandIn::IdentityStandIn() {
    httplib::Server& routes = server_.routes();
    routes.Post("/v1/accounts:sendOobCode", [this](const httplib::Request& request, httplib::Response& response) {
        if (!keyed(request, response)) return;
        const QJsonObject body = bodyOf(request);
        const std::string email = field(body, "email");
        if (field(body, "requestType") != "EMAIL_SIGNIN") return error(response, "INVALID_REQ_TYPE");
        if (email.empty()) return error(response, "MISSING_EMAIL");
        if (email.find('@') == std::string::npos) return error(response, "INVALID_EMAIL");
        std::lock_guard lock(mutex_);
        const std::string code = "code-" + std::to_string(++counter_);
        linkCodes_[code] = email;
        sentLinks_.push_back({email, field(body, "continueUrl"), body.value("canHandleCodeInApp").toBool(),
                              request.get_header_value("X-Firebase-Locale"), code});
        reply(response, {{"kind", "identitytoolkit#GetOobConfirmationCodeResponse"},
                         {"email", QString::fromStdString(email)}});
    });
    routes.Post("/v1/accounts:signInWithEmailLink",
                [this](const httplib::Request& request, httplib::Response& response) {
                    if (!keyed(request, response)) return;
                    const QJsonObject body = bodyOf(request);
                    std::lock_guard lock(mutex_);
                    const auto code = linkCodes_.find(field(body, "oobCode"));
                    if (code == linkCodes_.end()) return error(response, "INVALID_OOB_CODE");
                    // A wrong address leaves the code in place, so the right one can still redeem
                    // it afterwards.
                    if (code->second != field(body, "email")) return error(response, "INVALID_EMAIL");
                    // Copied first, because erase destroys the entry that holds the address.
                    // Erasing makes the code work only once.
                    const std::string email = code->second;
                    linkCodes_.erase(code);
                    response.set_content(signInReply(userForEmail(email, "password")), "application/json");
                });
    routes.Post("/v1/accounts:signInWithIdp", [this](const httplib::Request& request, httplib::Response& response) {
        if (!keyed(request, response)) return;
        // The credential is form-encoded text inside a JSON string, hence a second parse as a
        // query.
        const QUrlQuery credential(field(bodyOf(request), "postBody").c_str());
        if (credential.queryItemValue("providerId") != "google.com") return error(response, "INVALID_PROVIDER_ID");
        if (credential.queryItemValue("access_token").isEmpty()) return error(response, "INVALID_IDP_RESPONSE");
        std::lock_guard lock(mutex_);
        const auto email =
            googleTokens_.find(credential.queryItemValue("id_token", QUrl::FullyDecoded).toStdString());
        if (email == googleTokens_.end()) return error(response, "INVALID_IDP_RESPONSE");
        response.set_content(signInReply(userForEmail(email->second, "google.com")), "application/json");
    });
    routes.Post("/v1/accounts:lookup", [this](const httplib::Request& request, httplib::Response& response) {
        if (!keyed(request, response)) return;
        std::lock_guard lock(mutex_);
        const auto id = idTokens_.find(field(bodyOf(request), "idToken"));
        if (id == idTokens_.end()) return error(response, "INVALID_ID_TOKEN");
        // at() finds the user because tokens are stored only for users in users_, and no entry is
        // ever removed from it.
        const User& user = users_.at(id->second);
        QJsonArray providers;
        for (const auto& provider : user.providers) providers.append(QJsonObject{{"providerId", provider.c_str()}});
        // The times are sent as decimal strings, not as JSON numbers.
        QJsonObject entry{{"localId", user.id.c_str()},
                          {"email", user.email.c_str()},
                          {"providerUserInfo", providers},
                          {"createdAt", QString::number(user.createdAtMs)},
                          {"lastLoginAt", QString::number(user.lastLoginAtMs)}};
        if (user.displayName) entry.insert("displayName", user.displayName->c_str());
        reply(response, {{"users", QJsonArray{entry}}});
    });
    routes.Post("/v1/token", [this](const httplib::Request& request, httplib::Response& response) {
        if (!keyed(request, response)) return;
        const QUrlQuery form(QString::fromStdString(request.body));
        std::lock_guard lock(mutex_);
        // Counted before the grant and token checks, so refused refreshes count too; requests with
        // a wrong API key do not.
        ++refreshes_;
        if (form.queryItemValue("grant_type") != "refresh_token") return error(response, "INVALID_GRANT_TYPE");
        const auto id =
            refreshTokens_.find(form.queryItemValue("refresh_token", QUrl::FullyDecoded).toStdString());
        if (id == refreshTokens_.end()) return error(response, "INVALID_REFRESH_TOKEN");
        // Comes after the search, so an unknown token still gets INVALID_REFRESH_TOKEN. While a
        // code is set, known tokens are refused whenever they were issued.
        if (!revokedWith_.empty()) return error(response, revokedWith_);
        User& user = users_.at(id->second);
        // Copied because erasing the entry below destroys its key. Without rotation the client
        // gets this same token back.
        std::string refreshToken = id->first;
        if (rotate_) {
            // With rotation a refresh token works once: its successor is stored for the same user,
            // and the old one is unknown from then on.
            refreshTokens_.erase(id);
            refreshToken = "refresh-" + user.id + "-" + std::to_string(++counter_);
            refreshTokens_[refreshToken] = user.id;
            secrets_.push_back(refreshToken);
        }
        // Earlier ID tokens stay in idTokens_, so the lookup goes on accepting them after a
        // refresh.
        const std::string idToken = "id-" + user.id + "-" + std::to_string(++counter_);
        idTokens_[idToken] = user.id;
        secrets_.push_back(idToken);
        reply(response, {{"id_token", idToken.c_str()},
                         {"refresh_token", refreshToken.c_str()},
                         {"expires_in", QString::number(tokenLifetime_)},
                         {"user_id", user.id.c_str()}});
    });
    // Last, so that no request can arrive before its route is registered.
    server_.start();
}

// Call with mutex_ held. A known address only gets a new login time: provider is used for a new
// user alone and is not added to an existing one. The reference stays valid after later
// insertions, since std::map does not move its entries.
IdentityStandIn::User& IdentityStandIn::userForEmail(const std::string& email, const std::string& provider) {
    for (auto& [id, user] : users_) {
        if (user.email == email) {
            user.lastLoginAtMs = nowMs_;
            return user;
        }
    }
    // Numbered from the size of the map: with two users present the next id is "uid3".
    const std::string id = "uid" + std::to_string(users_.size() + 1);
    return users_[id] = User{id, email, std::nullopt, {provider}, nowMs_, nowMs_};
}

IdentityStandIn::Tokens IdentityStandIn::issue(User& user) {
    // Braced initialisers run left to right, so the ID token always gets the lower number of the
    // pair.
    Tokens tokens{"id-" + user.id + "-" + std::to_string(++counter_),
                  "refresh-" + user.id + "-" + std::to_string(++counter_)};
    idTokens_[tokens.idToken] = user.id;
    refreshTokens_[tokens.refreshToken] = user.id;
    secrets_.push_back(tokens.idToken);
    secrets_.push_back(tokens.refreshToken);
    return tokens;
}

// Call with mutex_ held: the mutex is not recursive, so neither this nor issue() may lock it
// again. Each call hands out a new token pair and leaves the user's earlier ones valid.
std::string IdentityStandIn::signInReply(User& user) {
    const Tokens tokens = issue(user);
    const QJsonObject body{{"localId", user.id.c_str()},
                           {"email", user.email.c_str()},
                           {"idToken", tokens.idToken.c_str()},
                           {"refreshToken", tokens.refreshToken.c_str()},
                           {"expiresIn", QString::number(tokenLifetime_)}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
}

void IdentityStandIn::setClock(long long nowMs) {
    std::lock_guard lock(mutex_);
    nowMs_ = nowMs;
}

void IdentityStandIn::addUser(User user) {
    std::lock_guard lock(mutex_);
    // The key is read before the assignment moves the strings out, as std::move itself moves
    // nothing. A user with the same id is replaced.
    users_[user.id] = std::move(user);
}

void IdentityStandIn::acceptGoogleToken(const std::string& googleIdToken, const std::string& email) {
    std::lock_guard lock(mutex_);
    googleTokens_[googleIdToken] = email;
}

// Changes only the lifetime announced in later replies; no token expires here by the clock.
void IdentityStandIn::setTokenLifetime(int seconds) {
    std::lock_guard lock(mutex_);
    tokenLifetime_ = seconds;
}

void IdentityStandIn::setRotateRefreshTokens(bool rotate) {
    std::lock_guard lock(mutex_);
    rotate_ = rotate;
}

// The code stays in force for later refreshes until it is replaced; an empty one lifts the
// refusal. Sign-ins and ID tokens are not affected.
void IdentityStandIn::revokeRefreshTokens(const std::string& errorCode) {
    std::lock_guard lock(mutex_);
    revokedWith_ = errorCode;
}

// Returns a copy, which the test can read without the lock while requests add more links.
std::vector<IdentityStandIn::SentLink> IdentityStandIn::sentLinks() const {
    std::lock_guard lock(mutex_);
    return sentLinks_;
}

// A snapshot as well: a later sign-in changes the stored user, not the one returned.
std::optional<IdentityStandIn::User> IdentityStandIn::user(const std::string& id) const {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(id);
    if (found == users_.end()) return std::nullopt;
    return found->second;
}

// Includes refresh tokens that rotation has retired, in the order of issue.
std::vector<std::string> IdentityStandIn::issuedSecrets() const {
    std::lock_guard lock(mutex_);
    return secrets_;
}

int IdentityStandIn::refreshCount() const {
    std::lock_guard lock(mutex_);
    return refreshes_;
}

} // namespace tavrelo::testing
