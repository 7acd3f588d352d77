#pragma once
// Where the project spaces live on disk, and the one reader of project files.
//
//   root/                      the guest space ("invite")
//     projets/<UUID>.json      one file per project
//     plans/<id>.png           reference plans and assistant attachments
//     packs/<id>.json          the user's catalogue packs, shared by every space
//     comptes/<account>/       one space per account, with its own "projets" and "plans"
//     projet.json              a project of the earliest layout, moved into "projets" at start

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/ReadFile.hpp"
#include "core/Uuid.hpp"
#include "document/Project.hpp"

namespace tavrelo {

inline constexpr std::string_view guestSpace = "invite";

// The folders the storage root is chosen from: the user's data folder ($XDG_DATA_HOME, else
// ~/.local/share; none when there is no home) and the temporary folder.
struct StorageFolders {
    std::optional<std::filesystem::path> dataHome;
    std::filesystem::path temporary;

    // The program's own, from the environment.
    static StorageFolders fromSystem();
};

// The program's folder inside the data folder ("tavrelo3d", created when missing), else the temporary folder.
// With "-reset", a new folder "essai-<UUID>" inside the temporary folder instead, not yet created.
std::filesystem::path chooseStorageRoot(const StorageFolders& folders, bool reset);

// The root for the guest space, else root/comptes/<space>. An account id that could name anything but one
// folder ([A-Za-z0-9][A-Za-z0-9._-]{0,127}) counts as no account: the guest space.
std::filesystem::path spaceFolder(const std::filesystem::path& root, std::string_view space);
std::filesystem::path projectsFolder(const std::filesystem::path& root, std::string_view space);
std::filesystem::path plansFolder(const std::filesystem::path& root, std::string_view space);
std::filesystem::path packsFolder(const std::filesystem::path& root);

// The user-defaults key remembering the open project of a space: "projetOuvert", or "projetOuvert-<space>".
std::string openProjectKey(std::string_view space);

// "<UUID>.json" in the folder, the id in uppercase.
std::filesystem::path projectFile(const std::filesystem::path& projects, const Uuid& id);

// The largest project file read: thousands of times a furnished house, and a file above it is refused before
// a byte of it is read, so that a stray large file in "projets" costs nothing.
inline constexpr std::uintmax_t largestProjectFile = 64 * mebibyte;

// What a project file gave.
struct ProjectFileRead {
    std::optional<Project> project; // when the file reads whole, decodes and has at least one level
    bool missing = false;           // there is nothing at the path
    std::string storedName;         // the name inside a file that decodes but holds no level
};
ProjectFileRead readProject(const std::filesystem::path& file);
// The project alone; none otherwise, silently.
std::optional<Project> readProjectFile(const std::filesystem::path& file);
// The same for the project of that id in a "projets" folder.
std::optional<Project> readStoredProject(const std::filesystem::path& projects, const Uuid& id);

// The project file's bytes: compact JSON, dates in seconds since 2001. Throws EncodeError for a number that is
// not finite.
std::string encodeProjectFile(const Project& project);

// Moves the legacy "projet.json" of base into the "projets" folder: when it holds a project with a level,
// that project is written under its id, and only then is the legacy file removed (a failed removal is
// ignored). Returns the moved project; none, with everything left in place, when the file is missing,
// unreadable, undecodable, level-less or could not be copied, or when a stored copy of that id is at least as
// new or cannot be read (it is never written over).
std::optional<Project> migrateLegacyProject(const std::filesystem::path& base,
                                            const std::filesystem::path& projects);

} // namespace tavrelo
