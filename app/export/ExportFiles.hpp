#pragma once
// Where exported files go and how they are named, what a level's plan covers, and the plan painter set up for
// print. Every export (plan and 3D images, the 3D model, photos, videos, the PDF documents) leans on these.
// Main thread only, as every export is.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Box2.hpp"
#include "plan/PlanRenderer.hpp"

namespace tavrelo {

class EditorStore;
struct CatalogItem;
struct Level;
struct Project;

namespace Export {

// The per-user private folder that stands for the temporary folder: $XDG_RUNTIME_DIR/tavrelo3d when the runtime
// folder is set, else /tmp/tavrelo3d-<uid>. Created with mode 0700; none when it cannot be made or when what is
// there is not a folder of ours (a link, another user's folder, a file), so nothing is ever written through it.
std::optional<std::filesystem::path> privateFolder();

// A folder of the private folder ("exports", "photos"), created as needed. When it cannot be made safely the
// path is still returned (the callers' writers then fail on their own), but it points nowhere writable.
std::filesystem::path privateSubfolder(std::string_view name);

// "exports" in the private folder, created at every call.
std::filesystem::path exportsFolder();

// The longest part of a file name made from a user's text, in bytes of UTF-8: two such parts and their joins
// stay well within the 255 bytes a file name may take.
inline constexpr std::size_t longestNamePart = 120;

// A user's text (a project or clip name) as part of a file name: each control character (line breaks, tabs)
// and each of / \ : ? % * | " < > becomes a space, each run of spaces one space, and the whole is cut to
// longestNamePart bytes at a character boundary (a space the cut leaves at the end goes too). Nothing else is
// trimmed.
std::string fileNamePart(std::string_view text);

// The project name as fileNamePart makes it; "Plan" when the name is empty.
std::string exportBaseName(std::string_view projectName);

// The exports folder's file of the open project: its base name, a full stop and the extension.
std::filesystem::path fileURL(const EditorStore& store, std::string_view extension);

// What the plan of a level shows: its points and, for the project's first level, every vertex of every outdoor
// zone; none when that is nothing. No margin.
using PlanBounds = Box2;
std::optional<PlanBounds> levelPlanBounds(const Project& project, const Level& level);
std::optional<PlanBounds> levelPlanBounds(const EditorStore& store, const Level& level);

// The plan painter as the printed plans use it: the level alone (no storey below, no relief, no editing
// aids, no selection), the project's zones on its first level only, the user's display options with wall
// lengths and outer dimensions on and the grid off, on a white page in the light palette. `items` are the
// catalogue items to draw furniture with (`EditorStore::allCatalogItems`); they must outlive the painter.
PlanRenderer planRenderer(const EditorStore& store, const Level& level, std::span<const CatalogItem> items);

// Replaces the file with the bytes through a temporary name in the same folder and a rename, never writing
// through a link at the destination; false when the folder is missing or the write fails.
bool replaceFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace Export
} // namespace tavrelo
