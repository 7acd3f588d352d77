/*
 * Builds a fixed two-message conversation and saves it through the same path as a real one, so it
 * is read back like any other. It carries neither plan nor fingerprint, so opening the project
 * afterwards describes the plan from the project itself.
 */
#include "DemonstrationChat.hpp"

#include <QCoreApplication>

#include "ConversationStore.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo {
namespace {
// translate() returns the French source itself when no translation is installed.
std::string text(const char* french) {
    return QCoreApplication::translate("DemonstrationChat", french).toStdString();
}
} // namespace

ChatSession demonstrationChat(const Uuid& projectID) {
    ChatSession session;
    session.projectID = projectID;
    session.messages.push_back(
        {.role = "user", .text = text("Un appartement T2 de 50 m² avec une cuisine ouverte et un balcon.")});
    session.messages.push_back(
        {.role = "assistant",
         .text = text(
             "J'ai conçu un T2 de 49,6 m² et un balcon de 5,8 m². Le séjour (17,5 m²) donne sur le balcon "
             "par une baie coulissante et s'ouvre sur la cuisine (7,2 m²). La chambre (12,9 m²) a une salle "
             "d'eau attenante (5,3 m²)."),
         .summary = text("Appartement : 49,6 m², 6 pièces et un balcon")});
    return session;
}

void storeDemonstrationChat(EditorStore& store) {
    saveChatSession(store, demonstrationChat(store.project().id));
}

} // namespace tavrelo
