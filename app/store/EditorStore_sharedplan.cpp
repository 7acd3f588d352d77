// Plans an outside assistant stored on the maker's server, opened by their code.
#include <QPointer>

#include "store/EditorStore.hpp"
#include "store/ShareLinks.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

// Only the address is kept, so the source must outlive its use by the store.
void EditorStore::connectSharedPlans(SharedPlanSource& plans) { sharedPlans_ = &plans; }

// The text is checked before the source, so a wrong code gets its own message even when no source
// is connected.
void EditorStore::openSharedPlan(std::string_view text) {
    const auto code = extractSharedPlanCode(text);
    if (!code) return setAiReport(AIReport::make(true, {storeText("Ce code ou ce lien n'est pas celui d'un plan.")}));
    // Takes the store as a parameter so that the later callback can use it without holding a plain
    // pointer to the store.
    const auto failed = [](EditorStore& store) {
        store.setAiReport(AIReport::make(
            true, {storeText("Le plan n'a pas pu être chargé. Vérifiez le code et votre connexion.")}));
    };
    if (!sharedPlans_) return failed(*this);
    QPointer<EditorStore> self(this);
    sharedPlans_->fetchSharedPlan(*code, [self, failed](std::optional<std::string> body) {
        if (!self) return;
        if (!body) return failed(*self);
        // From here on, a plan that cannot be built is reported by createProjectFromPlanSpec.
        self->createProjectFromPlanSpec(*body);
    });
}

} // namespace tavrelo
