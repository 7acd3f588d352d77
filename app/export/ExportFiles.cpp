#include "export/ExportFiles.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "catalog/CatalogItem.hpp"
#include "core/AtomicFile.hpp"
#include "document/Project.hpp"
#include "store/EditorStore.hpp"

namespace tavrelo::Export {
namespace {

// A folder of ours: made with mode 0700 when missing; what is there must be a real folder (not a link) owned by
// the user, so that a folder planted by someone else in a shared place is never written into.
bool ensureOwnFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0) return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid();
}

constexpr std::string_view forbiddenCharacters = "/\\:?%*|\"<>";

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length in bytes of the control character the UTF-8 text starts with: C0 and DEL (one byte), C1 (two),
// and the line and paragraph separators U+2028 and U+2029 (three); 0 when it starts with anything else.
std::size_t controlCharacterLength(std::string_view text) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    if (byte(0) < 0x20 || byte(0) == 0x7F) return 1;
    if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return 2;
    if (text.size() >= 3 && byte(0) == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9)) return 3;
    return 0;
}

} // namespace

std::optional<std::filesystem::path> privateFolder() {
    std::filesystem::path folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        folder = std::filesystem::path(runtime) / "tavrelo3d";
    } else {
        folder = std::filesystem::path("/tmp") / ("tavrelo3d-" + std::to_string(::getuid()));
    }
    if (!ensureOwnFolder(folder)) return std::nullopt;
    return folder;
}

std::filesystem::path privateSubfolder(std::string_view name) {
    const auto base = privateFolder();
    // Without a safe base the path names a place that does not exist, so every writer fails there.
    if (!base) return std::filesystem::path("/nonexistent/tavrelo3d") / name;
    const std::filesystem::path folder = *base / name;
    ensureOwnFolder(folder); // a failure shows when the writer opens its file
    return folder;
}

std::filesystem::path exportsFolder() { return privateSubfolder("exports"); }

std::string fileNamePart(std::string_view text) {
    std::string out;
    out.reserve(std::min(text.size(), longestNamePart + 4));
    const auto putSpace = [&out] {
        if (out.empty() || out.back() != ' ') out += ' ';
    };
    for (std::size_t at = 0; at < text.size() && out.size() <= longestNamePart;) {
        if (const std::size_t length = controlCharacterLength(text.substr(at))) {
            putSpace();
            at += length;
            continue;
        }
        const char character = text[at++];
        if (character == ' ' || forbiddenCharacters.find(character) != std::string_view::npos) putSpace();
        else out += character;
    }
    if (out.size() > longestNamePart) {
        std::size_t cut = longestNamePart;
        while (cut > 0 && isContinuationByte(out[cut])) --cut;
        out.resize(cut);
        if (out.ends_with(' ')) out.pop_back(); // the cut fell after a word: no space before the extension
    }
    return out;
}

std::string exportBaseName(std::string_view projectName) {
    return projectName.empty() ? std::string("Plan") : fileNamePart(projectName);
}

std::filesystem::path fileURL(const EditorStore& store, std::string_view extension) {
    return exportsFolder() / (exportBaseName(store.project().name) + "." + std::string(extension));
}

std::optional<PlanBounds> levelPlanBounds(const Project& project, const Level& level) {
    std::optional<Box2> bounds;
    for (const PlanPoint& point : level.points) widenBox(bounds, point.position);
    if (!project.levels.empty() && project.levels.front().id == level.id) {
        for (const OutdoorZone& zone : project.zones) {
            for (const Vec2& vertex : zone.polygon) widenBox(bounds, vertex);
        }
    }
    return bounds;
}

std::optional<PlanBounds> levelPlanBounds(const EditorStore& store, const Level& level) {
    return levelPlanBounds(store.project(), level);
}

PlanRenderer planRenderer(const EditorStore& store, const Level& level, std::span<const CatalogItem> items) {
    const Project& project = store.project();
    const bool firstLevel = !project.levels.empty() && project.levels.front().id == level.id;
    // An index past the levels leaves the zones out; the level itself is the one passed in.
    PlanRenderer renderer =
        exportPlanRenderer(project, firstLevel ? 0 : project.levels.size() + 1, store.options(), items);
    renderer.level = level;
    return renderer;
}

bool replaceFile(const std::filesystem::path& path, std::string_view bytes) {
    struct stat status {};
    const std::filesystem::path folder = path.parent_path();
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    try {
        writeFileAtomically(path, bytes);
        return true;
    } catch (const FileWriteError&) {
        return false;
    }
}

} // namespace tavrelo::Export
