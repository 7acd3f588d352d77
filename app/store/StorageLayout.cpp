#include "store/StorageLayout.hpp"

#include "core/AtomicFile.hpp"
#include "core/ReadFile.hpp"
#include "core/SafeFileId.hpp"
#include "document/DocumentJson.hpp"

namespace tavrelo {

namespace fs = std::filesystem;

fs::path chooseStorageRoot(const StorageFolders& folders, bool reset) {
    if (reset) return folders.temporary / ("essai-" + Uuid::random().toString());
    if (folders.dataHome) {
        const fs::path root = *folders.dataHome / "tavrelo3d";
        std::error_code error;
        fs::create_directories(root, error);
        if (!error && fs::is_directory(root, error)) return root;
    }
    return folders.temporary;
}

fs::path spaceFolder(const fs::path& root, std::string_view space) {
    if (space == guestSpace || !isSafeFileId(space)) return root;
    return root / "comptes" / std::string(space);
}

fs::path projectsFolder(const fs::path& root, std::string_view space) { return spaceFolder(root, space) / "projets"; }

fs::path plansFolder(const fs::path& root, std::string_view space) { return spaceFolder(root, space) / "plans"; }

fs::path packsFolder(const fs::path& root) { return root / "packs"; }

std::string openProjectKey(std::string_view space) {
    if (space == guestSpace) return "projetOuvert";
    return "projetOuvert-" + std::string(space);
}

fs::path projectFile(const fs::path& projects, const Uuid& id) { return projects / (id.toString() + ".json"); }

ProjectFileRead readProject(const fs::path& file) {
    ProjectFileRead read;
    const FileRead bytes = readFile(file, largestProjectFile);
    if (!bytes.bytes) {
        read.missing = bytes.failure == FileReadFailure::missing;
        return read;
    }
    try {
        Project project = decodeJson<Project>(*bytes.bytes);
        if (project.levels.empty()) {
            read.storedName = std::move(project.name);
        } else {
            read.project = std::move(project);
        }
    } catch (const std::exception&) {
        // not a project: neither a project nor a name
    }
    return read;
}

std::optional<Project> readProjectFile(const fs::path& file) {
    return readProject(file).project;
}

std::optional<Project> readStoredProject(const fs::path& projects, const Uuid& id) {
    return readProjectFile(projectFile(projects, id));
}

std::string encodeProjectFile(const Project& project) { return encodeJson(project); }

std::optional<Project> migrateLegacyProject(const fs::path& base, const fs::path& projects) {
    const fs::path legacy = base / "projet.json";
    auto project = readProjectFile(legacy);
    if (!project) return std::nullopt;
    const fs::path target = projectFile(projects, project->id);
    // A stored copy at least as new was moved at an earlier start whose removal of the legacy file failed,
    // and may have been edited since: putting the old copy back would undo those edits. A file of that name
    // that cannot be read is kept as it is.
    const ProjectFileRead stored = readProject(target);
    if (!stored.missing && !stored.project) return std::nullopt;
    if (stored.project && stored.project->updatedAt &&
        (!project->updatedAt || *project->updatedAt <= *stored.project->updatedAt))
        return std::nullopt;
    try {
        writeFileAtomically(target, encodeProjectFile(*project));
    } catch (const std::exception&) {
        return std::nullopt; // kept where it is until a copy exists
    }
    std::error_code ignored;
    fs::remove(legacy, ignored);
    return project;
}

} // namespace tavrelo
