// The debounced cloud save of the open project and the account's list of cloud projects.
#include <QPointer>

#include "store/EditorStore.hpp"

namespace tavrelo {

void EditorStore::connectCloud(CloudProjectStore& cloud) { cloud_ = &cloud; }

void EditorStore::scheduleCloudSave() {
    if (!userID_ || !cloud_) return; // without a database nothing would ever send it
    setCloudStatus(CloudStatus::saving());
    pendingCloud_ = PendingCloudSave{project_, *userID_, ++cloudSaveGeneration_};
    cloudTimer_.start(cloudSaveDelay, [this] { sendPendingCloudSave(); });
    setCloudSave(cloudTimer_.id());
}

void EditorStore::sendPendingCloudSave() {
    cloudTimer_.cancel();
    if (!pendingCloud_) return;
    PendingCloudSave save = std::move(*pendingCloud_);
    pendingCloud_.reset();
    if (!cloud_) return;
    QPointer<EditorStore> self(this);
    cloud_->saveProject(save.snapshot, save.userId,
                        [self, user = save.userId, generation = save.generation](CloudProjectStore::Failure failure) {
                            if (self) self->cloudSaveAnswered(user, generation, std::move(failure));
                        });
}

void EditorStore::cloudSaveAnswered(const std::string& userId, std::uint64_t generation,
                                    CloudProjectStore::Failure failure) {
    if (userID_ != userId) return; // another account by now: its status is its own
    if (failure) {
        setCloudStatus(CloudStatus::failed(std::move(*failure)));
    } else if (generation == cloudSaveGeneration_) {
        setCloudStatus(CloudStatus::saved()); // no later save was scheduled since this one
    }
}

void EditorStore::cancelCloudSave() {
    cloudTimer_.cancel();
    pendingCloud_.reset();
}

void EditorStore::refreshCloudProjects() {
    if (!userID_ || !cloud_) return;
    QPointer<EditorStore> self(this);
    cloud_->listProjects(*userID_, [self, user = *userID_](std::vector<CloudProject> projects,
                                                           CloudProjectStore::Failure failure) {
        if (!self || failure || self->userID_ != user) return;
        self->setCloudProjects(std::move(projects));
    });
}

} // namespace tavrelo
