#pragma once
// The signed-in account's projects in the cloud document database: list, save, delete. Every call answers
// later, once, on the main thread; the caller guards its own lifetime. The database's REST client implements it;
// tests use MemoryCloudStore.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Uuid.hpp"
#include "document/Project.hpp"
#include "store/CloudProject.hpp"

namespace tavrelo {

class CloudProjectStore {
public:
    // A failure carries the French description shown to the user; none is success.
    using Failure = std::optional<std::string>;
    using Listed = std::function<void(std::vector<CloudProject> projects, Failure failure)>;
    using Done = std::function<void(Failure failure)>;

    virtual ~CloudProjectStore() = default;

    // The account's projects, newest server time first; documents that hold no usable project are left out.
    virtual void listProjects(const std::string& userId, Listed done) = 0;
    // Replaces the project's document (named by its uppercase id) with its name, its JSON and the server time.
    virtual void saveProject(const Project& project, const std::string& userId, Done done) = 0;
    virtual void deleteProject(const Uuid& projectId, const std::string& userId, Done done) = 0;
};

} // namespace tavrelo
