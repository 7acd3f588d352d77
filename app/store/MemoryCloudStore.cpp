/*
 * Queues each list, save and delete request with its callback, and does nothing more until a test
 * picks one by index. complete() then applies the request to the documents and answers it, while
 * fail() only answers. Both use take(), which removes the call from the queue first, so a callback
 * that issues a new request just adds to the end. A document is identified by account and project
 * id together.
 */
#include "store/MemoryCloudStore.hpp"

#include <algorithm>
#include <stdexcept>

namespace tavrelo {

void MemoryCloudStore::listProjects(const std::string& userId, Listed done) {
    pending_.push_back({Kind::list, userId, {}, {}, std::move(done), {}});
}

void MemoryCloudStore::saveProject(const Project& project, const std::string& userId, Done done) {
    pending_.push_back({Kind::save, userId, project, project.id, {}, std::move(done)});
}

void MemoryCloudStore::deleteProject(const Uuid& projectId, const std::string& userId, Done done) {
    pending_.push_back({Kind::remove, userId, {}, projectId, {}, std::move(done)});
}

MemoryCloudStore::Call MemoryCloudStore::take(std::size_t index) {
    if (index >= pending_.size()) throw std::out_of_range("no such cloud call waiting");
    Call call = std::move(pending_[index]);
    pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
    return call;
}

void MemoryCloudStore::complete(std::size_t index) {
    Call call = take(index);
    const auto same = [&call](const Document& document) {
        return document.userId == call.userId && document.project.id == call.projectId;
    };
    switch (call.kind) {
    case Kind::list:
        call.listed(stored(call.userId), std::nullopt);
        return;
    case Kind::save:
        std::erase_if(documents_, same);
        // The replacement goes to the end with the current server time, which then moves on, so a
        // later save gets a newer time unless a test sets serverTime back.
        documents_.push_back({call.userId, call.project, serverTime});
        serverTime.seconds += 1;
        saved_.push_back(call.project);
        call.done(std::nullopt);
        return;
    case Kind::remove:
        std::erase_if(documents_, same);
        call.done(std::nullopt);
        return;
    }
}

void MemoryCloudStore::fail(std::size_t index, std::string failure) {
    Call call = take(index);
    if (call.kind == Kind::list) {
        call.listed({}, std::move(failure));
    } else {
        call.done(std::move(failure));
    }
}

// Requests that the callbacks issue meanwhile join the queue and are completed too.
void MemoryCloudStore::completeAll() {
    while (!pending_.empty()) complete(0);
}

std::vector<CloudProject> MemoryCloudStore::stored(const std::string& userId) const {
    std::vector<const Document*> mine;
    for (const Document& document : documents_)
        if (document.userId == userId) mine.push_back(&document);
    // Documents with equal times keep the order they are stored in. Sorting pointers avoids moving
    // whole projects about.
    std::stable_sort(mine.begin(), mine.end(),
                     [](const Document* a, const Document* b) { return a->updatedAt > b->updatedAt; });
    std::vector<CloudProject> projects;
    for (const Document* document : mine) projects.push_back({document->project, document->updatedAt});
    return projects;
}

void MemoryCloudStore::store(const std::string& userId, const Project& project, Date time) {
    std::erase_if(documents_, [&](const Document& d) { return d.userId == userId && d.project.id == project.id; });
    documents_.push_back({userId, project, time});
}

} // namespace tavrelo
