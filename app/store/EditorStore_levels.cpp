/*
 * Adds, deletes and resizes the storeys of the open project, and installs or removes furniture
 * packs on disk. Adding or deleting a storey also sets the current index to an existing storey and
 * clears the selection. The pack methods change files in the packs folder and then call loadPacks,
 * so that the store's list follows the disk.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "catalog/PackFolder.hpp"
#include "core/Errors.hpp"
#include "geometry/Storeys.hpp"
#include "store/StorageLayout.hpp"
#include "store/StoreText.hpp"

// The storeys of the levels sheet and the user's furniture packs of the catalogue sheets.

namespace tavrelo {
namespace {

// Ceiling heights are held within these bounds: 1.5 becomes 2 and 6 becomes 5.
constexpr double lowestCeiling = 2;
constexpr double highestCeiling = 5;

// What the online library sheet shows after "Le téléchargement a échoué : ".
std::string notAPackMessage(const DecodeError& error) {
    // Without a path there is no key to name, so the message stays general.
    if (error.path().empty()) return storeText("ce fichier n'est pas un pack de meubles.");
    return storeText("ce fichier n'est pas un pack de meubles (la clé « %1 » est invalide).", error.path());
}

} // namespace

void EditorStore::addLevel() {
    const std::size_t count = project_.levels.size();
    // The number comes from the storey count before the addition: the second storey is "Étage" and
    // the third "Étage 2".
    const std::string name = count == 1 ? storeText("Étage") : storeText("Étage %1", std::to_string(count));
    std::optional<std::size_t> added;
    editProject([&](Project& project) { added = addStorey(project, name); });
    if (!added) return;
    setLevelIndex(static_cast<int>(*added));
    setSelection(std::nullopt);
}

void EditorStore::deleteLevel(int index) {
    const std::size_t count = project_.levels.size();
    // The last remaining storey cannot be deleted, so the project keeps at least one.
    if (count <= 1 || index < 0 || static_cast<std::size_t>(index) >= count) return;
    editProject([&](Project& project) { project.levels.erase(project.levels.begin() + index); });
    // The size is read after the erase. Deleting the top of three storeys while it is shown takes
    // the index from 2 to 1.
    setLevelIndex(std::min(levelIndex_, static_cast<int>(project_.levels.size()) - 1));
    setSelection(std::nullopt);
}

void EditorStore::setCeilingHeight(int index, double height) {
    if (index < 0 || static_cast<std::size_t>(index) >= project_.levels.size() || !std::isfinite(height)) return;
    // Pending untracked changes are settled before the old storey is copied, and the copy is taken
    // before the height changes, because recordLevelEdit needs the state from before this edit.
    settleUntracked();
    const auto at = static_cast<std::size_t>(index);
    Level previous = project_.levels[at];
    project_.levels[at].ceilingHeight = std::clamp(height, lowestCeiling, highestCeiling);
    recordLevelEdit(at, std::move(previous));
}

void EditorStore::importPack(std::string_view bytes) {
    try {
        // The qualified name reaches the free function rather than this method. If it throws,
        // loadPacks is not run, and a DecodeError reaches the caller as a PackImportError with a
        // readable message.
        tavrelo::importPack(packsFolder(folder_), bytes);
    } catch (const DecodeError& error) {
        throw PackImportError(notAPackMessage(error));
    }
    loadPacks();
}

void EditorStore::deletePack(const std::string& packId) {
    // Only the files the packs were read from: a path is never built from the id.
    const std::filesystem::path folder = packsFolder(folder_);
    // Every loaded pack with this id is deleted, so duplicates go together.
    for (const LoadedPack& loaded : tavrelo::loadPacks(folder)) {
        if (loaded.pack.id == packId) tavrelo::deletePack(folder, loaded);
    }
    loadPacks();
}

} // namespace tavrelo
