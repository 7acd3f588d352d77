/*
 * Keeps the account state that the screens watch and runs the two ways of signing in, with Google
 * and with a link sent by e-mail. Neither way sets the user itself: it ends its busy state and its
 * message, while the user arrives through the listener that startListening() adds, by way of
 * applyReport(). Without that call a successful sign-in would not show here. The address a link
 * was sent to stays in the user settings until that link has signed the user in, so it survives a
 * restart. The sign-in callbacks hold a weak pointer, so an answer that comes after the store is
 * gone does nothing.
 */
#include "AccountStore.hpp"

#include <QLocale>
#include <QPointer>
#include <QTimer>

#include "Settings.hpp"
#include "SignInTexts.hpp"

namespace tavrelo {

namespace {

// The one change rule: store an equal value silently, a different one with a notification.
template <typename T, typename Signal>
void assign(AccountStore* store, T& member, const T& value, Signal changed) {
    if (member == value) return;
    // Stored before the signal, so that a slot reading the member finds the new value.
    member = value;
    emit(store->*changed)();
}

// The C locale and "any language" name no real language, so they give no code; a French locale
// gives "fr".
std::optional<QString> languageCode() {
    const QLocale locale;
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage) return std::nullopt;
    const QString code = QLocale::languageToCode(locale.language());
    if (code.isEmpty()) return std::nullopt;
    return code;
}

} // namespace

AccountStoreOptions AccountStoreOptions::fromSettings(const Settings& settings, QStringList launchArguments) {
    AccountStoreOptions options;
    options.launchArguments = std::move(launchArguments);
    options.googleClientId = settings.nonEmptyText(QStringLiteral("GoogleClientID"));
    // A root without its final "/" would lose its last segment: "…/site" + "connexion" is "…/connexion".
    const auto root = settings.secureAddress(QStringLiteral("WebSiteURL"));
    // A root without the slash is left out rather than mended, and sendSignInLink() then sets no
    // continueUrl.
    if (root && root->path().endsWith(QLatin1Char('/'))) options.webSiteRoot = root;
    return options;
}

AccountStore::AccountStore(IdentityClient& identity, GoogleSignIn& google, AnalyticsEvents& analytics,
                           QSettings& userDefaults, AccountStoreOptions options, QObject* parent)
    : QObject(parent),
      identity_(identity),
      google_(google),
      analytics_(analytics),
      userDefaults_(userDefaults),
      options_(std::move(options)) {
    // Forgets only the saved address and signs nobody out. A link opened afterwards finds no
    // address and has to wait for one.
    if (options_.launchArguments.contains(QStringLiteral("-reset"))) {
        userDefaults_.remove(QLatin1String(emailKey));
        userDefaults_.sync();
    }
}

// Applied both when sending a link and when completing it, so an address retyped with other
// capitals or stray spaces still comes out the same.
QString AccountStore::normalisedAddress(const QString& address) { return address.trimmed().toLower(); }

void AccountStore::setErrorMessage(const std::optional<QString>& message) {
    assign(this, errorMessage_, message, &AccountStore::errorMessageChanged);
}

void AccountStore::setEmailLinkSentTo(const std::optional<QString>& address) {
    assign(this, emailLinkSentTo_, address, &AccountStore::emailLinkSentToChanged);
}

void AccountStore::setPendingEmailLink(const std::optional<QUrl>& link) {
    assign(this, pendingEmailLink_, link, &AccountStore::pendingEmailLinkChanged);
}

void AccountStore::setUser(const std::optional<AccountUser>& user) {
    assign(this, user_, user, &AccountStore::userChanged);
}

void AccountStore::setBusy(bool busy) { assign(this, isBusy_, busy, &AccountStore::isBusyChanged); }

void AccountStore::setRestoring(bool restoring) {
    assign(this, isRestoring_, restoring, &AccountStore::isRestoringChanged);
}

std::optional<QString> AccountStore::storedAddress() const {
    const QVariant value = userDefaults_.value(QLatin1String(emailKey));
    // Tells an address that was never saved from one saved as empty text; the latter is returned
    // as it is.
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

void AccountStore::startListening() {
    // Further calls do nothing: a second listener would apply each report twice.
    if (listener_) return;
    // Asked for before the listener is added, and its failure is ignored.
    if (options_.launchArguments.contains(QStringLiteral("-signOut"))) {
        identity_.signOut([](const std::optional<QString>&) {});
    }
    QPointer<AccountStore> weak(this);
    listener_ = identity_.addStateListener([weak](const std::optional<IdentityUser>& reported) {
        // Worked out now, applied in a task of its own.
        std::optional<AccountUser> user;
        QString method = QStringLiteral("inconnu");
        bool isNew = false;
        if (reported) {
            user = AccountUser::from(*reported);
            method = signInMethod(*reported);
            isNew = isNewAccount(*reported);
        }
        // Checked here because the task below needs a living object as its context, and again
        // inside the task because the store may go in the meantime. The task takes copies, so it
        // doesn't depend on the reported user outlasting this call.
        if (!weak) return;
        QTimer::singleShot(0, weak.data(), [weak, user, method, isNew] {
            if (weak) weak->applyReport(user, method, isNew);
        });
    });
}

void AccountStore::applyReport(const std::optional<AccountUser>& user, const QString& method, bool isNew) {
    // A restored sign-in, or a change from one user straight to another, logs nothing.
    if (!isRestoring_ && !user_ && user) analytics_.logSignIn(method, isNew);
    // Set after the test above, which needs the previous user. Restoring ends last, so a slot on
    // userChanged can still see that a user was restored and not newly signed in.
    setUser(user);
    setRestoring(false);
}

// Works in two steps: google_ fetches the tokens, then identity_ exchanges them for a sign-in.
// Once busy is set, each way out goes through finishGoogle(), which is what ends it; a new early
// return has to do the same.
void AccountStore::signInWithGoogle() {
    if (!options_.googleClientId || options_.googleClientId->isEmpty()) {
        // Said as the e-mail path says it: a button that does nothing would leave the user guessing.
        return setErrorMessage(SignInTexts::notConfigured());
    }
    google_.configure(*options_.googleClientId);
    setBusy(true);
    setErrorMessage(std::nullopt);
    QPointer<AccountStore> weak(this);
    google_.signIn([weak](const GoogleSignInOutcome& outcome) {
        if (!weak) return;
        // The user's own cancellation ends the operation without a message.
        if (outcome.cancelled) return weak->finishGoogle(std::nullopt);
        if (!outcome.result) return weak->finishGoogle(outcome.failure);
        // A result without an identity token can't be exchanged, so it counts as a failure
        // although Google reported none.
        if (!outcome.result->idToken) return weak->finishGoogle(SignInTexts::googleIncomplete());
        weak->identity_.signInWithGoogle(*outcome.result->idToken, outcome.result->accessToken,
                                         [weak](const std::optional<QString>& failure) {
                                             if (weak) weak->finishGoogle(failure);
                                         });
    });
}

void AccountStore::finishGoogle(const std::optional<QString>& failure) {
    if (failure) setErrorMessage(*failure);
    setBusy(false);
    // Only this operation drops a cancellation's message.
    if (errorMessage_ && errorMessage_->contains(QLatin1String("cancel"), Qt::CaseInsensitive)) {
        // A cancellation may also arrive as an ordinary failure text. Looking for "cancel" in any
        // case covers both "canceled" and "Cancelled". The message has been set just before, so
        // errorMessageChanged can fire twice.
        setErrorMessage(std::nullopt);
    }
}

void AccountStore::sendSignInLink(const QString& address) {
    const QString email = normalisedAddress(address);
    EmailLinkSettings settings;
    // Resolved against the root: "…/site/" gives "…/site/connexion".
    if (options_.webSiteRoot) settings.continueUrl = options_.webSiteRoot->resolved(QUrl(QStringLiteral("connexion")));
    settings.handleCodeInApp = true;
    settings.bundleIdentifier = options_.bundleIdentifier;
    identity_.setLanguageCode(languageCode());
    setBusy(true);
    setErrorMessage(std::nullopt);
    QPointer<AccountStore> weak(this);
    identity_.sendSignInLink(email, settings, [weak, email](const std::optional<QString>& failure) {
        if (!weak) return;
        if (failure) {
            weak->setErrorMessage(*failure);
        } else {
            // Saved only once the link has been sent, so that handle() can complete the sign-in
            // without asking for the address again. sync() writes it out at once, in case the link
            // is opened after a restart.
            weak->userDefaults_.setValue(QLatin1String(emailKey), email);
            weak->userDefaults_.sync();
            weak->setEmailLinkSentTo(email);
        }
        weak->setBusy(false);
    });
}

void AccountStore::handle(const QUrl& link) {
    if (!identity_.isSignInWithEmailLink(link.toString(QUrl::FullyEncoded))) {
        // Whatever isn't an e-mail sign-in link is passed on to the Google sign-in.
        google_.handle(link);
        return;
    }
    // Runs after the caller has returned, and not at all if the store is destroyed first.
    QTimer::singleShot(0, this, [this, link] {
        // With no saved address, as after "-reset", the link waits in pendingEmailLink_ until
        // completeEmailLink() is called with one.
        if (const auto address = storedAddress()) completeEmailLink(*address, link);
        else setPendingEmailLink(link);
    });
}

void AccountStore::completeEmailLink(const QString& address, const std::optional<QUrl>& link) {
    // A link passed in wins over the waiting one. With neither, the call returns before it touches
    // the busy state or the message.
    const std::optional<QUrl> chosen = link ? link : pendingEmailLink_;
    if (!chosen) return;
    setBusy(true);
    setErrorMessage(std::nullopt);
    QPointer<AccountStore> weak(this);
    identity_.signInWithEmailLink(normalisedAddress(address), chosen->toString(QUrl::FullyEncoded),
                                  [weak](const std::optional<QString>& failure) {
                                      if (!weak) return;
                                      if (failure) {
                                          weak->setErrorMessage(*failure);
                                      } else {
                                          // Only a success clears the saved address and the
                                          // waiting link. After a failure both stay, so the user
                                          // can try again with another address.
                                          weak->userDefaults_.remove(QLatin1String(emailKey));
                                          weak->userDefaults_.sync();
                                          weak->setPendingEmailLink(std::nullopt);
                                          weak->setEmailLinkSentTo(std::nullopt);
                                      }
                                      // Comes last, so that when busy ends the message or the
                                      // cleared link is already in place.
                                      weak->setBusy(false);
                                  });
}

void AccountStore::idToken(Answer answer) {
    if (!identity_.currentUser()) {
        // Signed out, the answer comes before this call returns; callers must be ready for that.
        answer(std::nullopt);
        return;
    }
    // The callback owns the answer and doesn't touch the store, so it needs no weak pointer.
    identity_.idToken(false, [answer = std::move(answer)](const std::optional<QString>& token) { answer(token); });
}

} // namespace tavrelo
