#pragma once
// The program's project storage: each space's project files under the storage root, written by one writer
// thread, and the remembered open project of each space in the user defaults.

#include <filesystem>
#include <functional>
#include <string>

#include "store/ProjectFileWriter.hpp"
#include "store/ProjectStorage.hpp"
#include "store/UserDefaults.hpp"

namespace tavrelo {

class ProjectFiles final : public ProjectStorage {
public:
    ProjectFiles(std::filesystem::path root, UserDefaults& defaults);
    explicit ProjectFiles(std::filesystem::path root, UserDefaults& defaults, ProjectFileWriter::WriteFile write);

    void followSpace(std::function<std::string()> currentSpace) override;
    void write(const Project& project) override;
    void rememberOpenProject(const Uuid& projectId) override;
    void waitUntilWritten() override;

    const std::filesystem::path& root() const { return root_; }
    ProjectFileWriter& writer() { return writer_; }

private:
    std::string space() const;

    std::filesystem::path root_;
    UserDefaults& defaults_;
    std::function<std::string()> currentSpace_;
    ProjectFileWriter writer_;
};

} // namespace tavrelo
