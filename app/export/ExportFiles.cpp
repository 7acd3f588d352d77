#include "export/ExportFiles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "document/Project.hpp"

namespace tavrelo::Export {

namespace {

// The folder, made private when new; kept only when it is a real folder of this user's with no access for
// others.
bool isPrivateFolder(const std::filesystem::path& folder) {
    ::mkdir(folder.c_str(), 0700);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return false;
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::getuid()) return false;
    return (status.st_mode & 0077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

} // namespace

std::optional<std::filesystem::path> temporaryFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        const std::filesystem::path folder = std::filesystem::path(runtime) / "tavrelo3d";
        if (isPrivateFolder(folder)) return folder;
    }
    const std::filesystem::path folder = "/tmp/tavrelo3d-" + std::to_string(::getuid());
    if (isPrivateFolder(folder)) return folder;
    return std::nullopt;
}

std::filesystem::path exportsFolder() {
    // Without a private folder the path lies under a device, where nothing can ever be made, so every export
    // fails cleanly instead of writing into a folder of someone else's.
    const std::filesystem::path folder = temporaryFolder().value_or("/dev/null") / "exports";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

std::string cleanedFileBase(const std::string& projectName) {
    constexpr std::string_view forbidden = "/\\:?%*|\"<>";
    std::string base = projectName;
    for (char& c : base) {
        if (forbidden.find(c) != std::string_view::npos) c = ' ';
    }
    return base.empty() ? std::string("Plan") : base;
}

std::filesystem::path fileURL(const Project& project, const std::string& extension) {
    return exportsFolder() / (cleanedFileBase(project.name) + "." + extension);
}

std::filesystem::path pieceFileURL(const std::string& code, const std::string& name) {
    return exportsFolder() / (code + " - " + name + ".pdf");
}

std::optional<Box2> levelPlanBounds(const Project& project, const Level& level) {
    std::optional<Box2> box;
    for (const PlanPoint& point : level.points) widenBox(box, point.position);
    if (!project.levels.empty() && level.id == project.levels.front().id) {
        for (const OutdoorZone& zone : project.zones) {
            for (const Vec2& vertex : zone.polygon) widenBox(box, vertex);
        }
    }
    return box;
}

} // namespace tavrelo::Export
