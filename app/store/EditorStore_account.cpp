// The account switch: the space of the account (or of the guest), and for an account the merge of its cloud
// copies with the device's before its project opens.
#include <set>

#include <QPointer>

#include "core/SafeFileId.hpp"
#include "store/EditorStore.hpp"
#include "store/StorageLayout.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

namespace {

// Absent dates count as the distant past.
Date dateOf(const Project& project) { return project.updatedAt.value_or(Date::distantPast()); }

} // namespace

struct EditorStore::AccountMerge {
    std::uint64_t generation;
    std::string user;
    std::vector<Uuid> uploads; // library order
    std::size_t next = 0;
    std::optional<std::string> firstFailure;
    std::function<void()> done;
};

bool EditorStore::isCurrentSwitch(std::uint64_t generation, const std::string& user) const {
    return generation == switchGeneration_ && userID_ == user;
}

void EditorStore::switchAccount(std::optional<std::string> user, std::function<void()> done) {
    if (!done) done = [] {};
    if (user && !isSafeFileId(*user)) user.reset(); // it names a folder: an unsafe id is nobody
    if (user == userID_) {
        // A switch to this account still running sets loadedAccountID itself once its projects are in place.
        if (!(user && switchingTo_ == user)) setLoadedAccountID(user);
        return done();
    }
    const std::uint64_t generation = ++switchGeneration_;
    setLoadedAccountID(std::nullopt);
    cancelCloudSave();
    setCloudSave(std::nullopt);
    setUserID(user);
    setCloudProjects({});
    setSpace(user ? *user : std::string(guestSpace));
    prepareSpaceFolders();
    replaceProject(makeSampleProject()); // fills the editor while the space loads; neither written nor remembered
    setLibrary({});
    if (!user) {
        switchingTo_.reset();
        setCloudStatus(CloudStatus::local());
        reloadLibrary();
        restoreOpenProject();
        setLoadedAccountID(std::nullopt);
        return done();
    }
    switchingTo_ = user;
    if (!cloud_) {
        // No database to list from or send to: the device's copies are all there is, and nothing is online.
        setCloudStatus(CloudStatus::local());
        return finishSwitch(generation, *user, std::move(done));
    }
    setCloudStatus(CloudStatus::saving());
    QPointer<EditorStore> self(this);
    cloud_->listProjects(*user, [self, generation, user = *user, done](std::vector<CloudProject> listing,
                                                                       CloudProjectStore::Failure failure) {
        if (!self) return;
        if (!self->isCurrentSwitch(generation, user)) return done(); // the account changed meanwhile
        if (failure) {
            self->setCloudStatus(CloudStatus::failed(storeText("Projets en ligne inaccessibles pour le moment.")));
            return self->finishSwitch(generation, user, done);
        }
        self->mergeListing(generation, user, std::move(listing), done);
    });
}

void EditorStore::mergeListing(std::uint64_t generation, const std::string& user, std::vector<CloudProject> listing,
                               std::function<void()> done) {
    setCloudProjects(listing);
    // Cloud copies newer than the device's (or missing on it) come down; device copies newer than the cloud's
    // go up, with the projects the cloud does not have.
    std::set<Uuid> upToDateInCloud;
    for (const CloudProject& cloud : listing) {
        const ProjectFileRead read = readStoredFile(cloud.project.id);
        if (!read.project && !read.missing && !read.levelless) {
            // A device file that cannot be read is never written over: it is named, and its cloud copy stays
            // online, listed with the account's projects.
            noteUnreadable(projectFile(projectsFolder(), cloud.project.id), read);
            continue;
        }
        const std::optional<Project>& device = read.project;
        if (!device || dateOf(*device) < dateOf(cloud.project)) {
            writeProject(cloud.project);
            upToDateInCloud.insert(cloud.project.id);
        } else if (dateOf(*device) == dateOf(cloud.project)) {
            upToDateInCloud.insert(cloud.project.id);
        }
    }
    reloadLibrary();
    auto merge = std::make_shared<AccountMerge>();
    merge->generation = generation;
    merge->user = user;
    merge->done = std::move(done);
    for (const ProjectSummary& entry : library_)
        if (!upToDateInCloud.count(entry.id)) merge->uploads.push_back(entry.id);
    uploadNext(std::move(merge));
}

void EditorStore::uploadNext(std::shared_ptr<AccountMerge> merge) {
    // The account's own folder, whatever space is current by now: an abandoned merge still finishes its uploads.
    storage_.waitUntilWritten();
    const auto folder = tavrelo::projectsFolder(folder_, merge->user);
    while (merge->next < merge->uploads.size()) {
        const auto project = tavrelo::readStoredProject(folder, merge->uploads[merge->next++]);
        if (!project || !cloud_) continue;
        QPointer<EditorStore> self(this);
        return cloud_->saveProject(*project, merge->user, [self, merge](CloudProjectStore::Failure failure) {
            if (!self) return;
            if (failure && !merge->firstFailure) merge->firstFailure = std::move(failure);
            self->uploadNext(merge);
        });
    }
    if (!isCurrentSwitch(merge->generation, merge->user)) return merge->done();
    setCloudStatus(merge->firstFailure ? CloudStatus::failed(*merge->firstFailure) : CloudStatus::saved());
    finishSwitch(merge->generation, merge->user, merge->done);
}

void EditorStore::finishSwitch(std::uint64_t generation, const std::string& user, std::function<void()> done) {
    if (!isCurrentSwitch(generation, user)) return done();
    reloadLibrary();
    restoreOpenProject();
    switchingTo_.reset();
    setLoadedAccountID(user);
    refreshCloudProjects();
    done();
}

} // namespace tavrelo
