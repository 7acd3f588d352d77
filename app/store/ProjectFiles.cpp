/*
 * Turns the current space, asked for anew at each call, into a file path for the writer or a key
 * in the user defaults.
 */
#include "store/ProjectFiles.hpp"

#include "store/StorageLayout.hpp"

namespace tavrelo {

ProjectFiles::ProjectFiles(std::filesystem::path root, UserDefaults& defaults)
    : root_(std::move(root)), defaults_(defaults) {}

ProjectFiles::ProjectFiles(std::filesystem::path root, UserDefaults& defaults, ProjectFileWriter::WriteFile write)
    : root_(std::move(root)), defaults_(defaults), writer_(std::move(write)) {}

void ProjectFiles::followSpace(std::function<std::string()> currentSpace) { currentSpace_ = std::move(currentSpace); }

// The guest space applies until followSpace() has supplied a function.
std::string ProjectFiles::space() const { return currentSpace_ ? currentSpace_() : std::string(guestSpace); }

void ProjectFiles::write(const Project& project) {
    // The path is settled before queuing, so a write still waiting when the space changes lands in
    // the space it was saved from.
    writer_.write(projectFile(projectsFolder(root_, space()), project.id), project);
}

void ProjectFiles::rememberOpenProject(const Uuid& projectId) {
    defaults_.setData(openProjectKey(space()), projectId.toString());
}

void ProjectFiles::waitUntilWritten() { writer_.waitUntilWritten(); }

} // namespace tavrelo
