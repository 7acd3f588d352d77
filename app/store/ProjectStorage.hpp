#pragma once
// Where the store hands the open project after each save. The storage layer implements it (project files of
// the current space, the remembered open project); tests record what they are handed.

#include <functional>
#include <string>
#include <vector>

#include "core/Uuid.hpp"
#include "document/Project.hpp"

namespace tavrelo {

class ProjectStorage {
public:
    virtual ~ProjectStorage() = default;

    // Writes the project's file in the current space, replacing any earlier one. Never reports an error.
    virtual void write(const Project& project) = 0;
    // Remembers the project as the open one of the current space, to reopen it at the next start.
    virtual void rememberOpenProject(const Uuid& projectId) = 0;
    // Where the current space is asked from, each time a file is written or a project remembered.
    virtual void followSpace(std::function<std::string()> currentSpace) { (void)currentSpace; }
    // Returns once every write handed over so far is made; reads, listings and removals of project files wait
    // for it first.
    virtual void waitUntilWritten() {}
};

// Keeps every project it is handed, for tests.
class RecordingStorage final : public ProjectStorage {
public:
    void write(const Project& project) override { written.push_back(project); }
    void rememberOpenProject(const Uuid& projectId) override { remembered.push_back(projectId); }

    std::vector<Project> written;
    std::vector<Uuid> remembered;
};

// Does nothing, for benchmarks.
class NullStorage final : public ProjectStorage {
public:
    void write(const Project&) override {}
    void rememberOpenProject(const Uuid&) override {}
};

} // namespace tavrelo
