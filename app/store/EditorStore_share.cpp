// Share links of the open project.
#include <QPointer>

#include "core/SafeFileId.hpp"
#include "store/EditorStore.hpp"
#include "store/ShareLinks.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

void EditorStore::connectSharing(ProjectSharing& sharing, std::optional<std::string> linkPrefix) {
    // Only the address is kept, so the service must live as long as the store may use it. Without
    // a link prefix neither shareURL nor shareCurrentProject gives a link.
    sharing_ = &sharing;
    shareLinkPrefix_ = std::move(linkPrefix);
}

std::optional<std::string> EditorStore::shareURL() const {
    // The stored id becomes part of a link, so one that does not pass the file-name test gives no
    // link.
    if (!project_.shareID || !isSafeFileId(*project_.shareID) || !shareLinkPrefix_) return std::nullopt;
    return shareLink(*shareLinkPrefix_, *project_.shareID);
}

void EditorStore::shareCurrentProject(const std::string& owner, ShareDone done) {
    if (!sharing_ || !shareLinkPrefix_)
        return done(std::nullopt, storeText("Le service en ligne ne répond pas. Vérifiez votre connexion."));
    QPointer<EditorStore> self(this);
    // The answer may come after another project was opened, so the id of the one being published
    // is kept for comparison.
    const Uuid published = project_.id;
    sharing_->shareProject(project_, owner, [self, published, done](std::optional<std::string> id,
                                                                    std::optional<std::string> failure) {
        // If the store is gone, the answer is dropped and done is not called.
        if (!self) return;
        // The service's own message comes first; a missing id without a message gets the general
        // one.
        if (failure || !id) return done(std::nullopt, failure ? failure : storeText("Le lien n'a pas pu être créé."));
        const auto link = shareLink(*self->shareLinkPrefix_, *id);
        // Another project opened meanwhile keeps what it has: the id belongs to the one published.
        if (self->project_.id == published && self->project_.shareID != id) {
            Project shared = self->project_; // an observable change, not an undoable edit
            shared.shareID = *id;
            self->setProject(std::move(shared));
            self->save();
        }
        if (!link) return done(std::nullopt, storeText("Le lien n'a pas pu être créé."));
        done(link, std::nullopt);
    });
}

} // namespace tavrelo
