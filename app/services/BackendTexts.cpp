/*
 * Each sentence is looked up in the "Backend" translation context at every call, so a translator
 * must be installed before the call for its wording to appear; without a translation the French
 * key itself comes back.
 */
#include "BackendTexts.hpp"

#include <QCoreApplication>

namespace tavrelo::BackendTexts {

namespace {
std::string text(const char* french) { return QCoreApplication::translate("Backend", french).toStdString(); }
} // namespace

std::string unavailable() { return text("Le chat n'est pas disponible."); }
std::string noAnswer() { return text("Pas de réponse de l'assistant. Vérifiez votre connexion et réessayez."); }
std::string couldNotAnswer() { return text("L'assistant n'a pas pu répondre. Réessayez."); }
std::string planNotFound() { return text("Le plan local d'urbanisme n'a pas pu être retrouvé."); }

} // namespace tavrelo::BackendTexts
