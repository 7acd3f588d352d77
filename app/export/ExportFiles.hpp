#pragma once
// Where exported files go and how they are named, and the extent of a storey's plan. Every export writes into
// the "exports" folder of the program's private temporary folder, replacing a file of the same name.

#include <filesystem>
#include <optional>
#include <string>

#include "core/Box2.hpp"

namespace tavrelo {

struct Level;
struct Project;

namespace Export {

// The per-user private temporary folder: $XDG_RUNTIME_DIR/tavrelo3d, else /tmp/tavrelo3d-<uid>, made with mode
// 0700 and used only when it is a folder of the user's and not a link. None when no such folder can be had.
std::optional<std::filesystem::path> temporaryFolder();

// "exports" in the temporary folder, created when missing; a failure to create it is ignored (the writer that
// uses the path then fails on its own terms).
std::filesystem::path exportsFolder();

// The project's name with each of / \ : ? % * | " < > turned into one space; "Plan" for an empty name.
std::string cleanedFileBase(const std::string& projectName);

// The cleaned name, a full stop and the extension, in the exports folder.
std::filesystem::path fileURL(const Project& project, const std::string& extension);

// A permit piece's file: code + " - " + name + ".pdf" in the exports folder.
std::filesystem::path pieceFileURL(const std::string& code, const std::string& name);

// The extent of a storey's plan: its points, and on the ground floor every vertex of every outdoor zone; none
// when there is nothing to measure. No margin.
std::optional<Box2> levelPlanBounds(const Project& project, const Level& level);

} // namespace Export
} // namespace tavrelo
