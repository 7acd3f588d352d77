/*
 * Builds a fixed exchange of one request and one answer, tied to the given project by its id.
 * Nothing is computed from the project's contents, so the areas quoted in the answer stay the same
 * whatever the plan holds.
 */
#include "DemoChat.hpp"

#include <QObject>

#include "document/Project.hpp"

namespace tavrelo {
namespace {

// Without a matching translation, tr returns the source text, so the French wording is the
// fallback.
std::string translated(const char* text) {
    return QObject::tr(text).toStdString();
}

} // namespace

ChatSession demonstrationChat(const Project& project) {
    ChatSession session;
    // A new random id on every call, so two calls give two separate conversations.
    session.conversationID = Uuid::random().toString();
    session.projectID = project.id;
    ChatMessage request;
    request.role = "user";
    request.text = translated("Un appartement T2 de 50 m² avec une cuisine ouverte et un balcon.");
    ChatMessage answer;
    answer.role = "assistant";
    answer.text = translated("J'ai conçu un T2 de 49,6 m² et un balcon de 5,8 m². Le séjour (17,5 m²) donne sur le "
                             "balcon par une baie coulissante et s'ouvre sur la cuisine (7,2 m²). La chambre "
                             "(12,9 m²) a une salle d'eau attenante (5,3 m²).");
    answer.summary = translated("Appartement : 49,6 m², 6 pièces et un balcon");
    session.messages = {std::move(request), std::move(answer)};
    return session;
}

} // namespace tavrelo
