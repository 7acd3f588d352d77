#include "CloudTexts.hpp"

#include "store/StoreText.hpp"

namespace tavrelo {

std::string noAnswerText() { return storeText("Le service en ligne ne répond pas. Vérifiez votre connexion."); }

std::string accessRefusedText() {
    return storeText("Le service en ligne a refusé l'accès : reconnectez-vous à votre compte.");
}

std::string tooLargeProjectText() {
    return storeText("Ce projet est trop volumineux pour être enregistré en ligne (plus de 1 Mio).");
}

std::string errorStatusText(int status) {
    return storeText("Le service en ligne a répondu par une erreur (code %1).", std::to_string(status));
}

std::string describeCloudFailure(const ServerReply& reply) {
    if (!reply.answered()) return noAnswerText(); // refused, no answer, or an endless reply
    if (reply.status == 401 || reply.status == 403) return accessRefusedText();
    // The service refuses a document past its limit as an invalid argument naming the maximum size.
    if (reply.status == 400 && reply.body.contains("INVALID_ARGUMENT") && reply.body.contains("maximum allowed size"))
        return tooLargeProjectText();
    return errorStatusText(reply.status);
}

} // namespace tavrelo
