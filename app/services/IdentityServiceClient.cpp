/*
 * Keeps one user session against a REST identity service and hands results to callbacks. A sign-in
 * takes two posts, the credential exchange and then the profile lookup; after both succeed it
 * replaces session_, is written to the vault and is reported to the listeners. A restore fills
 * session_ from the vault instead, without an ID token, so the first idToken() call leads to a
 * refresh. Sign-ins and sign-outs raise sessionGeneration_, and a vault or refresh callback that
 * captured an older number leaves the newer session alone. Token callers wait in tokenRequests_
 * while one refresh serves them.
 */
#include "IdentityServiceClient.hpp"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrlQuery>

#include "EmailLink.hpp"
#include "Settings.hpp"
#include "SignInTexts.hpp"
#include "StoredSignIn.hpp"

namespace tavrelo {

namespace {

// A root that names a folder, so "v1/accounts:lookup" is resolved under it.
std::optional<QUrl> folderAddress(std::optional<QUrl> address) {
    // QUrl::resolved replaces whatever follows the root's last slash. With the path "/api",
    // "v1/token" would become "/v1/token"; with "/api/" it becomes "/api/v1/token".
    if (address && !address->path().endsWith(QLatin1Char('/'))) address->setPath(address->path() + QLatin1Char('/'));
    return address;
}

// Reply handlers come here when answered() is false. Three outcomes get a fixed text without a
// look at the status; the rest is judged by status and body.
QString failureText(const ServerReply& reply) {
    if (reply.outcome == ServerReply::Outcome::noAnswer) return SignInTexts::noAnswer();
    if (reply.outcome == ServerReply::Outcome::refused) return SignInTexts::notConfigured();
    if (reply.outcome == ServerReply::Outcome::tooLarge) return SignInTexts::failed();
    return identityFailureText(reply.status, reply.body);
}

QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }


// Answers later, as a network call would: the store's busy flag turns on and off in order.
void later(QObject* context, std::function<void()> call) { QTimer::singleShot(0, context, std::move(call)); }

} // namespace

// An http address leaves its field empty, which is enough for configured() to say no. The timeout
// is not read from the settings and keeps its 30 seconds.
IdentityServiceConfig IdentityServiceConfig::fromSettings(const Settings& settings) {
    IdentityServiceConfig config;
    config.apiKey = settings.nonEmptyText(QStringLiteral("IdentityApiKey"));
    config.identityUrl = settings.secureAddress(QStringLiteral("IdentityURL"));
    config.secureTokenUrl = settings.secureAddress(QStringLiteral("SecureTokenURL"));
    return config;
}

// The vault and the network manager are held by reference, so both must outlive the client. The
// roots get their closing slash once, here, and post() relies on it.
IdentityServiceClient::IdentityServiceClient(IdentityServiceConfig config, CredentialVault& vault,
                                             QNetworkAccessManager& network, QObject* parent)
    : QObject(parent), config_(std::move(config)), vault_(vault), network_(network) {
    config_.identityUrl = folderAddress(config_.identityUrl);
    config_.secureTokenUrl = folderAddress(config_.secureTokenUrl);
}

// All three values are needed, so a missing secure-token root also stops link requests and
// sign-ins, not just refreshes.
bool IdentityServiceClient::configured() const {
    return config_.apiKey && config_.identityUrl && config_.secureTokenUrl;
}

// Handles count from 1: listener n sits at index n - 1. The first listener starts the restore; one
// added while the vault is being read is served by the same report.
int IdentityServiceClient::addStateListener(Listener listener) {
    listeners_.push_back(std::move(listener));
    const int handle = static_cast<int>(listeners_.size());
    if (restore_ == Restore::done) {
        // The listener is looked up by index when the timer fires, because a reference taken now
        // would dangle if another push_back moved the vector.
        later(this, [this, handle] { reportTo(listeners_[static_cast<size_t>(handle - 1)]); });
    } else {
        startRestore();
    }
    return handle;
}

void IdentityServiceClient::startRestore() {
    if (restore_ != Restore::notStarted) return;
    restore_ = Restore::reading;
    // A sign-out during the read turns, say, generation 0 into 1, and the entry read under 0 is
    // then ignored.
    const quint64 generation = sessionGeneration_;
    // The stored user, with no network call: the ID token is fetched when first asked for.
    vault_.read([this, generation](const std::optional<QByteArray>& entry) {
        restore_ = Restore::done;
        // A sign-in or sign-out during the read wins over what was stored.
        if (generation == sessionGeneration_ && entry) {
            if (auto stored = StoredSignIn::decode(*entry)) {
                // The ID token is empty and the default deadline has already expired, so idToken()
                // refreshes before it answers.
                session_ = Session{std::move(stored->user), std::move(stored->refreshToken), {}, {}};
            }
        }
        // Runs even when the entry is absent, undecodable or outdated, since this is how listeners
        // learn that the restore has ended.
        reportToAll();
    });
}

void IdentityServiceClient::reportTo(const Listener& listener) { listener(currentUser()); }

void IdentityServiceClient::reportToAll() {
    if (restore_ != Restore::done) return; // the restore reports when it ends
    // The copy keeps the loop valid if a listener adds another one while it is being called.
    const auto listeners = listeners_;
    for (const Listener& listener : listeners) reportTo(listener);
}

// Also gives nullopt while the stored user is still being read, so a caller that must tell this
// from "signed out" waits for the listener's report.
std::optional<IdentityUser> IdentityServiceClient::currentUser() const {
    if (!session_) return std::nullopt;
    return session_->user;
}

void IdentityServiceClient::setLanguageCode(const std::optional<QString>& languageCode) {
    languageCode_ = languageCode;
}

// Uses the same parser as signInWithEmailLink, so a link accepted here is not turned down there
// for lack of a code.
bool IdentityServiceClient::isSignInWithEmailLink(const QString& link) const {
    return EmailLink::oobCode(link).has_value();
}

// The key is dereferenced unchecked: callers must have seen configured() return true. The language
// is read at this moment, so a change affects later requests only.
void IdentityServiceClient::post(const QUrl& root, const QString& method, const QByteArray& contentType,
                                 const QByteArray& body, ReplyHandler handler) {
    // In "v1/accounts:lookup" the slash comes before the colon, so QUrl reads a relative path and
    // not a scheme.
    QUrl address = root.resolved(QUrl(method));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("key"), *config_.apiKey);
    address.setQuery(query);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (languageCode_) request.setRawHeader("X-Firebase-Locale", languageCode_->toUtf8());
    RequestLimits limits;
    limits.timeout = config_.timeout;
    sendSecureRequest(network_, request, "POST", body, limits, this, std::move(handler));
}

void IdentityServiceClient::sendSignInLink(const QString& email, const EmailLinkSettings& settings,
                                           IdentityDone done) {
    // The failure is answered from the event loop, so done does not run before this method has
    // returned.
    if (!configured() || !settings.continueUrl) {
        return later(this, [done = std::move(done)] { done(SignInTexts::notConfigured()); });
    }
    const QJsonObject body{{QStringLiteral("requestType"), QStringLiteral("EMAIL_SIGNIN")},
                           {QStringLiteral("email"), email},
                           {QStringLiteral("continueUrl"), settings.continueUrl->toString(QUrl::FullyEncoded)},
                           {QStringLiteral("canHandleCodeInApp"), settings.handleCodeInApp}};
    post(*config_.identityUrl, QStringLiteral("v1/accounts:sendOobCode"), "application/json", json(body),
         [done = std::move(done)](const ServerReply& reply) {
             if (!reply.answered()) return done(failureText(reply));
             done(readSendLinkReply(reply.status, reply.body));
         });
}

void IdentityServiceClient::signInWithEmailLink(const QString& email, const QString& link, IdentityDone done) {
    const auto code = EmailLink::oobCode(link);
    if (!code) return later(this, [done = std::move(done)] { done(SignInTexts::expiredLink()); });
    signIn(QStringLiteral("v1/accounts:signInWithEmailLink"),
           {{QStringLiteral("email"), email}, {QStringLiteral("oobCode"), *code}}, std::move(done));
}

void IdentityServiceClient::signInWithGoogle(const QString& googleIdToken, const QString& googleAccessToken,
                                             IdentityDone done) {
    // The credential is a form-encoded string carried inside the JSON body. A "+" in a token must
    // be escaped at this level, or form decoding would turn it into a space.
    const QByteArray credential = formEncoded({{"id_token", googleIdToken},
                                        {"access_token", googleAccessToken},
                                        {"providerId", QStringLiteral("google.com")}});
    signIn(QStringLiteral("v1/accounts:signInWithIdp"),
           {{QStringLiteral("postBody"), QString::fromLatin1(credential)},
            {QStringLiteral("requestUri"), QStringLiteral("http://127.0.0.1")},
            {QStringLiteral("returnIdpCredential"), true}},
           std::move(done));
}

// Common to both kinds of sign-in. The current session stays untouched while the requests run, so
// a failure at any point before lookUp() accepts the profile leaves the earlier user signed in.
void IdentityServiceClient::signIn(const QString& method, const QJsonObject& fields, IdentityDone done) {
    if (!configured()) return later(this, [done = std::move(done)] { done(SignInTexts::notConfigured()); });
    QJsonObject body = fields;
    body.insert(QStringLiteral("returnSecureToken"), true);
    post(*config_.identityUrl, method, "application/json", json(body),
         [this, done = std::move(done)](const ServerReply& reply) {
             if (!reply.answered()) return done(failureText(reply));
             auto signedIn = readSignInReply(reply.status, reply.body);
             if (const auto* failure = std::get_if<QString>(&signedIn)) return done(*failure);
             lookUp(std::get<SignInReply>(signedIn), done);
         });
}

// The profile (providers and times) comes from the lookup; only then is the sign-in kept and reported.
void IdentityServiceClient::lookUp(const SignInReply& signedIn, IdentityDone done) {
    post(*config_.identityUrl, QStringLiteral("v1/accounts:lookup"), "application/json",
         json({{QStringLiteral("idToken"), signedIn.idToken}}),
         [this, signedIn, done = std::move(done)](const ServerReply& reply) {
             if (!reply.answered()) return done(failureText(reply));
             auto looked = readLookupReply(reply.status, reply.body);
             if (const auto* failure = std::get_if<QString>(&looked)) return done(*failure);
             IdentityUser user = std::get<IdentityUser>(std::move(looked));
             // A profile of another account than the one that signed in is turned down before
             // anything is replaced.
             if (user.id != signedIn.userId) return done(SignInTexts::failed());
             // The number rises before the new session is stored, so a refresh reply of the old
             // session can no longer write its tokens into this one.
             ++sessionGeneration_;
             refreshing_ = false; // a refresh still on its way belongs to the previous session
             session_ = Session{user, signedIn.refreshToken, signedIn.idToken,
                                QDeadlineTimer(std::chrono::seconds(signedIn.expiresInSeconds))};
             answerTokenRequests(std::nullopt); // callers of the previous session get none
             const quint64 generation = sessionGeneration_;
             // The write's result is ignored: the session in memory counts as signed in either
             // way. If a sign-out or another sign-in came meanwhile, the report is skipped but
             // done is still called.
             vault_.write(StoredSignIn{signedIn.refreshToken, user}.encode(), [this, generation, done](bool) {
                 if (generation == sessionGeneration_) reportToAll();
                 done(std::nullopt);
             });
         });
}

void IdentityServiceClient::signOut(IdentityDone done) {
    // The session ends before the vault answers, so idToken() gives none while the removal is
    // still pending.
    endSession();
    // Nothing is left to restore: a read of the vault started now could still find the entry being removed.
    if (restore_ == Restore::notStarted) restore_ = Restore::done;
    // Listeners are told of the sign-out even if the removal failed; only done receives the
    // failure text.
    vault_.remove([this, done = std::move(done)](bool removed) {
        reportToAll();
        done(removed ? std::nullopt : std::optional<QString>(SignInTexts::failed()));
    });
}

void IdentityServiceClient::endSession() {
    ++sessionGeneration_;
    refreshing_ = false; // a refresh still on its way belongs to the ended session
    // Cleared before the waiting callers are answered, so one that asks again at once gets none
    // and does not start a refresh.
    session_.reset();
    answerTokenRequests(std::nullopt);
}

void IdentityServiceClient::idToken(bool forceRefresh, IdentityTokenAnswer answer) {
    if (!session_) return answer(std::nullopt);
    const auto margin = std::chrono::duration_cast<std::chrono::milliseconds>(refreshMargin);
    // A one-hour token is handed out for its first 55 minutes; one of 200 seconds is under the
    // margin from the start and is refreshed at each use. In the first case answer runs before
    // this method returns.
    if (!forceRefresh && !session_->idToken.isEmpty() &&
        session_->idTokenExpiry.remainingTimeAsDuration() > margin) {
        return answer(session_->idToken);
    }
    // Queued before refresh() is called, because an unconfigured client answers the queue right
    // there.
    tokenRequests_.push_back(std::move(answer));
    if (!refreshing_) refresh();
}

// One refresh for every caller waiting on it.
void IdentityServiceClient::refresh() {
    if (!configured()) return answerTokenRequests(std::nullopt);
    refreshing_ = true;
    const QByteArray body =
        formEncoded({{"grant_type", QStringLiteral("refresh_token")}, {"refresh_token", session_->refreshToken}});
    const quint64 generation = sessionGeneration_;
    post(*config_.secureTokenUrl, QStringLiteral("v1/token"), "application/x-www-form-urlencoded", body,
         [this, generation](const ServerReply& reply) {
             // Signed out or in again meanwhile: the new session's refresh, if any, is not this one.
             if (generation != sessionGeneration_) return;
             refreshing_ = false;
             if (!reply.answered()) return answerTokenRequests(std::nullopt); // still signed in, no token now
             auto refreshed = readTokenRefreshReply(reply.status, reply.body);
             if (std::holds_alternative<QString>(refreshed)) {
                 if (refreshRevokesSignIn(reply.status, reply.body)) {
                     // endSession(), called by signOut(), answers the waiting callers, so this
                     // branch does not.
                     signOut([](const std::optional<QString>&) {});
                 } else {
                     answerTokenRequests(std::nullopt);
                 }
                 return;
             }
             const TokenRefreshReply& tokens = std::get<TokenRefreshReply>(refreshed);
             // session_ is certain to be set: whatever clears it also raises the generation
             // checked above.
             session_->idToken = tokens.idToken;
             session_->idTokenExpiry = QDeadlineTimer(std::chrono::seconds(tokens.expiresInSeconds));
             // The vault is rewritten only when the refresh token really changed. The new ID token
             // alone is not stored.
             if (tokens.refreshToken && *tokens.refreshToken != session_->refreshToken) {
                 session_->refreshToken = *tokens.refreshToken;
                 vault_.write(StoredSignIn{session_->refreshToken, session_->user}.encode(), [](bool) {});
             }
             answerTokenRequests(tokens.idToken);
         });
}

void IdentityServiceClient::answerTokenRequests(const std::optional<QString>& token) {
    // The queue is emptied first, so a callback that calls idToken() again joins a fresh queue and
    // does not alter the one being walked.
    auto waiting = std::move(tokenRequests_);
    tokenRequests_.clear();
    for (const auto& answer : waiting) answer(token);
}

} // namespace tavrelo
