#pragma once
// Publishes a copy of a project under a web link, in the cloud database's "shared" collection. The database's
// REST client implements it; store tests use a fake.

#include <functional>
#include <optional>
#include <string>

#include "document/Project.hpp"

namespace tavrelo {

class ProjectSharing {
public:
    // The shared copy's id, or none with the French description of the failure.
    using Shared = std::function<void(std::optional<std::string> shareId, std::optional<std::string> failure)>;

    virtual ~ProjectSharing() = default;

    // Writes the copy (no share id, no reference pictures, no permit file) with the owner and the server time,
    // under the project's share id when it is a safe one, else under a new id that no document has yet.
    // Answers once, later, on the main thread; the caller guards its own lifetime.
    virtual void shareProject(const Project& project, const std::string& owner, Shared done) = 0;
};

} // namespace tavrelo
