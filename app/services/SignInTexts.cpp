/*
 * Builds the sign-in messages by passing fixed French sentences through Qt's translation.
 */
#include "SignInTexts.hpp"

#include <QCoreApplication>

namespace tavrelo::SignInTexts {

namespace {
// The lookup happens at each call, so a translator installed later takes effect. Without a
// translation for the context "SignIn", Qt returns the French source text itself.
QString text(const char* french) { return QCoreApplication::translate("SignIn", french); }
} // namespace

QString noAnswer() { return text("Le service de connexion ne répond pas. Vérifiez votre connexion et réessayez."); }
QString invalidEmail() { return text("Cette adresse e-mail n'est pas valide."); }
QString expiredLink() { return text("Ce lien de connexion n'est plus valable. Demandez-en un nouveau."); }
QString tooManyAttempts() { return text("Trop de tentatives. Réessayez dans quelques minutes."); }
QString accountDisabled() { return text("Ce compte a été désactivé."); }
QString notConfigured() { return text("La connexion n'est pas configurée sur cet ordinateur."); }
QString googleIncomplete() { return text("La connexion avec Google n'a pas abouti. Réessayez."); }
QString failed() { return text("La connexion a échoué. Réessayez."); }

} // namespace tavrelo::SignInTexts
