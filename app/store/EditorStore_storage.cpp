// The project files of the current space, the packs, and putting a project in place.
#include "catalog/Catalog.hpp"
#include "catalog/PackFolder.hpp"
#include "geometry/SampleHouse.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/StorageLayout.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

std::filesystem::path EditorStore::spaceFolder() const { return tavrelo::spaceFolder(folder_, space_); }

std::string EditorStore::openProjectKey() const { return tavrelo::openProjectKey(space_); }

std::filesystem::path EditorStore::projectsFolder() const { return tavrelo::projectsFolder(folder_, space_); }

// Waits for pending writes first, so a project handed to writeProject a moment ago is read back in
// its new form and not from a stale or half-written file.
ProjectFileRead EditorStore::readStoredFile(const Uuid& id) const {
    storage_.waitUntilWritten();
    return readProject(projectFile(projectsFolder(), id));
}

std::optional<Project> EditorStore::readStoredProject(const Uuid& id) const {
    return readStoredFile(id).project;
}

// Adds a file to unreadableProjects_ only when it exists and gave no project; a missing file is no
// damage and is passed over. The signal goes out once per new entry.
void EditorStore::noteUnreadable(const std::filesystem::path& file, const ProjectFileRead& read) {
    if (read.project || read.missing) return;
    std::error_code error;
    // The absolute path is the key, so a file reached once by a relative and once by a full path
    // is named once. If it cannot be resolved, the path as given stands in.
    std::filesystem::path kept = std::filesystem::absolute(file, error);
    if (error) kept = file;
    if (!namedUnreadable_.insert(kept).second) return;
    // A stored name made only of blanks would show as an empty line, so the file name replaces it.
    const bool named = read.storedName.find_first_not_of(" \t\r\n") != std::string::npos;
    unreadableProjects_.push_back({named ? read.storedName : kept.filename().string(), kept});
    Q_EMIT unreadableProjectsChanged();
}

void EditorStore::writeProject(const Project& project) { storage_.write(project); }

// None both when nothing was remembered and when the remembered text is not a valid id.
std::optional<Uuid> EditorStore::rememberedProjectId() const {
    const auto text = defaults_.data(openProjectKey());
    return text ? Uuid::parse(*text) : std::nullopt;
}

Project EditorStore::makeSampleProject() {
    std::vector<std::string> rooms;
    for (const std::string_view room : sampleHouseTexts::roomNames) rooms.push_back(storeText(std::string(room).c_str()));
    return sampleHouse(storeText("Maison de plain-pied"), storeText("Rez-de-chaussée"), rooms);
}

void EditorStore::loadPacks() { setPacks(packsOf(tavrelo::loadPacks(packsFolder(folder_)))); }

std::vector<CatalogItem> EditorStore::allCatalogItems() const {
    std::vector<CatalogItem> items = Catalog::allItems();
    for (const CatalogPack& pack : packs_) items.insert(items.end(), pack.items.begin(), pack.items.end());
    return items;
}

// Looks the id up in Catalog's own items only; those of packs_ are not passed on.
void EditorStore::placeCatalogItem(const std::string& itemId, Level& level, double x, double y,
                                   double rotation) const {
    tavrelo::placeCatalogItem(Catalog::allItems(), itemId, level, x, y, rotation);
}

// Tries the remembered project, then the library's first entry, and ends with a new sample. Later
// library entries are not tried when the first cannot be read.
void EditorStore::restoreOpenProject() {
    if (const auto id = rememberedProjectId()) {
        if (auto project = readStoredProject(*id)) return openProject(std::move(*project));
    }
    if (!library_.empty()) {
        if (auto project = readStoredProject(library_.front().id)) return openProject(std::move(*project));
    }
    Project sample = makeSampleProject();
    // Written before the library is reloaded, and before openProject takes the sample over by
    // move.
    writeProject(sample);
    reloadLibrary();
    openProject(std::move(sample));
    if (userID_) scheduleCloudSave();
}

// The level index, undo steps, selection and chain start all refer to the former project, so each
// is reset once the new one is in.
void EditorStore::replaceProject(Project project) {
    setProject(std::move(project));
    setLevelIndex(0);
    clearHistory();
    setSelection(std::nullopt);
    setChainStart(std::nullopt);
    setMeasure(std::nullopt);
    setTool(EditorTool::select());
}

} // namespace tavrelo
