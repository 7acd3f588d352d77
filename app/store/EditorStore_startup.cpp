// What the store does when the program starts, and the launch arguments it obeys.
#include <algorithm>

#include "core/AtomicFile.hpp"
#include "core/ReadFile.hpp"
#include "geometry/Storeys.hpp"
#include "plandesc/BuildSupport.hpp"
#include "store/Analytics.hpp"
#include "store/Demonstration.hpp"
#include "store/EditorStore.hpp"
#include "store/LaunchArgs.hpp"
#include "store/StorageLayout.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

namespace fs = std::filesystem;

// The store is made with the sample project, which startUp replaces when a stored one can be
// opened. Analytics and cloud are connected before that, so they are in place while the launch
// arguments run.
std::unique_ptr<EditorStore> EditorStore::start(StoreEnvironment environment, const LaunchArgs& arguments,
                                                 Analytics& analytics, CloudProjectStore* cloud) {
    auto store = std::make_unique<EditorStore>(std::move(environment), makeSampleProject());
    if (!arguments.has("-reset")) store->connectAnalytics(analytics); // a trial run logs nothing
    if (cloud) store->connectCloud(*cloud);
    store->startUp(arguments);
    return store;
}

// Keeps only the address, so the analytics object must outlive its use by the store.
void EditorStore::connectAnalytics(Analytics& analytics) { analytics_ = &analytics; }

// The order matters. Folders exist before anything is read from them, an old project is migrated
// before the library is listed, and the library is listed before openAtStart looks in it. The
// arguments come last and so override restored options and the opened project.
void EditorStore::startUp(const LaunchArgs& arguments) {
    const bool reset = arguments.has("-reset");
    storage_.followSpace([this] { return space_; });
    if (!reset) restoreOptions();
    prepareSpaceFolders();
    if (!reset) {
        // The migrated project becomes the remembered one, so openAtStart tries it first.
        if (const auto moved = migrateLegacyProject(folder_, projectsFolder())) storage_.rememberOpenProject(moved->id);
    }
    loadPacks();
    reloadLibrary();
    openAtStart(reset);
    applyLaunchArguments(arguments);
}

void EditorStore::prepareSpaceFolders() {
    storage_.waitUntilWritten(); // a save on its way has its temporary file in "projets": it is no leftover
    std::error_code ignored;
    // Each folder is created before it is cleaned. A creation error is ignored, and a folder that
    // already exists is not an error.
    for (const fs::path& folder : {projectsFolder(), plansFolder(folder_, space_), packsFolder(folder_)}) {
        fs::create_directories(folder, ignored);
        removeInterruptedWrites(folder); // what a save cut short left behind
    }
}

// Tries the remembered project, then the newest in the library, and otherwise stores the sample.
// The remembered one opens directly, while the other two cases show the library, except after a
// reset.
void EditorStore::openAtStart(bool reset) {
    if (!reset) {
        if (const auto id = rememberedProjectId()) {
            if (auto project = readStoredProject(*id)) return setProject(std::move(*project));
        }
        if (!library_.empty()) {
            // Only the first entry is tried; if it can no longer be read, the sample is used.
            if (auto project = readStoredProject(library_.front().id)) {
                setProject(std::move(*project));
                return setShowsLibrary(true);
            }
        }
    }
    writeProject(project_); // the sample the store was made with
    reloadLibrary();
    setShowsLibrary(!reset);
}

// Arguments are applied in the order of the code, not of the command line, so a later block wins.
// With both -demo and -openProject, the project read from the file is the one left open.
void EditorStore::applyLaunchArguments(const LaunchArgs& arguments) {
    if (const auto text = arguments.value("-mode")) {
        // An unknown mode is ignored and the current one stays.
        if (const auto mode = parseViewMode(*text)) setMode(*mode);
    }
    if (arguments.has("-selectFirstPartition")) {
        const auto& walls = currentLevel().walls;
        const auto partition = std::find_if(walls.begin(), walls.end(),
                                            [](const Wall& wall) { return wall.kind == WallKind::partition; });
        if (partition != walls.end()) setSelection(Selection::wall(partition->id));
    }
    if (arguments.has("-library")) setShowsLibrary(true);
    // Options are replaced as a whole, so each change is made on a fresh copy and the other
    // options, including those set by earlier arguments, are kept.
    const auto changeOptions = [this](const std::function<void(DisplayOptions&)>& change) {
        DisplayOptions options = options_;
        change(options);
        setOptions(options);
    };
    if (arguments.has("-interior")) changeOptions([](DisplayOptions& options) { options.interior = true; });
    if (const auto hour = arguments.number("-sun")) {
        changeOptions([hour](DisplayOptions& options) { options.sunHour = *hour; });
    }
    if (arguments.has("-demo")) loadDemoProject();
    if (arguments.has("-lineup")) {
        std::optional<PersonActivity> activity;
        // Without -lineupActivity, or when no activity is recognised after it, the figures stand.
        if (const auto position = arguments.indexOf("-lineupActivity")) activity = lineupActivity(arguments, *position);
        loadPeopleLineup(activity.value_or(PersonActivity::stand));
    }
    if (const auto path = arguments.value("-openPlan")) {
        // The size limit bounds how much is read. If the file gives no bytes, the level and
        // interior settings below are skipped too.
        if (const auto bytes = readWholeFile(*path, plandesc::sizeLimit)) {
            createProjectFromPlanSpec(*bytes);
            // Clears the report that the build has just set, whether it held warnings or an error.
            setAiReport(std::nullopt);
            if (const auto level = arguments.integer("-level")) {
                // With three storeys, -level 5 gives 2 and -level -1 gives 0. The clamp is done in
                // 64 bits, before narrowing to int.
                const auto last = static_cast<std::int64_t>(project_.levels.size()) - 1;
                setLevelIndex(static_cast<int>(std::clamp<std::int64_t>(*level, 0, last)));
            }
            const bool interior = !arguments.has("-whole");
            changeOptions([interior](DisplayOptions& options) { options.interior = interior; });
        }
    }
    if (const auto path = arguments.value("-openProject")) {
        ProjectFileRead read = readProject(*path);
        // A file that cannot be read leaves the current project open and is noted.
        if (read.project) {
            setProject(std::move(*read.project));
            setLevelIndex(0);
            changeOptions([](DisplayOptions& options) { options.interior = false; });
        } else {
            noteUnreadable(*path, read);
        }
    }
    if (arguments.has("-attic")) {
        // The storey and the roof are added to a copy and set together. The project must be set
        // before the index, which refers to the new storey.
        Project project = project_;
        const std::size_t attic = addStorey(project, storeText("Combles"));
        Roof roof = Roof::init(RoofKind::gable, 35, 0.4);
        roof.attic = true;
        project.roof = roof;
        setProject(std::move(project));
        setLevelIndex(static_cast<int>(attic));
        // Read only together with -attic: the roof is shown when -roof is given and hidden
        // otherwise.
        const bool showsRoof = arguments.has("-roof");
        changeOptions([showsRoof](DisplayOptions& options) {
            options.interior = false;
            options.roof = showsRoof;
        });
    }
}

} // namespace tavrelo
