#pragma once
// A cloud in memory for tests: every call waits until the test completes or fails it, in any order.

#include <deque>

#include "store/CloudProjectStore.hpp"

namespace tavrelo {

class MemoryCloudStore final : public CloudProjectStore {
public:
    enum class Kind { list, save, remove };

    struct Call {
        Kind kind;
        std::string userId;
        Project project;  // save
        Uuid projectId;   // save and remove
        Listed listed;    // list
        Done done;        // save and remove
    };

    void listProjects(const std::string& userId, Listed done) override;
    void saveProject(const Project& project, const std::string& userId, Done done) override;
    void deleteProject(const Uuid& projectId, const std::string& userId, Done done) override;

    // The calls still waiting, oldest first.
    const std::deque<Call>& pending() const { return pending_; }
    // Completes the waiting call at that index: applies it to the stored documents and answers success (a
    // listing answers what is stored then).
    void complete(std::size_t index = 0);
    // Answers the waiting call at that index with the failure; nothing stored changes.
    void fail(std::size_t index, std::string failure);
    void completeAll();

    // The documents of an account, newest server time first, as a listing gives them.
    std::vector<CloudProject> stored(const std::string& userId) const;
    // Puts a document in place at once, as another device would have.
    void store(const std::string& userId, const Project& project, Date serverTime);
    // Every project a completed save wrote, in order.
    const std::vector<Project>& saved() const { return saved_; }

    // The server time given to the next completed save; each save moves it on by a second.
    Date serverTime{900000000.0};

private:
    struct Document {
        std::string userId;
        Project project;
        Date updatedAt;
    };

    Call take(std::size_t index);

    std::deque<Call> pending_;
    std::vector<Document> documents_;
    std::vector<Project> saved_;
};

} // namespace tavrelo
