// The project library of the current space and its actions.
#include <algorithm>
#include <chrono>
#include <cmath>

#include <QPointer>
#include <QString>

#include "geometry/PlanShape.hpp"
#include "geometry/RoomDetection.hpp"
#include "store/Analytics.hpp"
#include "store/EditorStore.hpp"
#include "store/StorageLayout.hpp"
#include "store/StoreText.hpp"

namespace tavrelo {

namespace fs = std::filesystem;

namespace {

// Going through QString strips Unicode white space as well as ASCII blanks, so a name made only of
// such characters ends up empty.
std::string trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// Gives nothing instead of throwing when the time cannot be read. The file clock may count from
// another epoch, hence the conversion to system time before taking Unix seconds.
std::optional<Date> modificationDate(const fs::path& file) {
    std::error_code error;
    const auto time = fs::last_write_time(file, error);
    if (error) return std::nullopt;
    const auto system = std::chrono::file_clock::to_sys(time);
    const double unixSeconds = std::chrono::duration<double>(system.time_since_epoch()).count();
    return Date::fromUnixSeconds(unixSeconds);
}

// Gives one two-point line per wall for drawing the plan. A wall with an end whose point is
// missing is left out.
std::vector<std::vector<Vec2>> groundSegments(const Level& level) {
    std::vector<std::vector<Vec2>> segments;
    const auto position = [&level](const Uuid& id) -> std::optional<Vec2> {
        for (const PlanPoint& point : level.points)
            if (point.id == id) return point.position;
        return std::nullopt;
    };
    for (const Wall& wall : level.walls) {
        const auto start = position(wall.start);
        const auto end = position(wall.end);
        if (start && end) segments.push_back({*start, *end});
    }
    return segments;
}

} // namespace

// The date falls back from the project's own to the file's and then to the distant past, which
// sorts last. The area adds up all storeys, while the drawn segments come from the first one
// alone, so the project needs at least one storey.
ProjectSummary ProjectSummary::ofProject(const Project& project, const fs::path& file) {
    ProjectSummary summary;
    summary.id = project.id;
    summary.name = project.name;
    summary.updatedAt =
        project.updatedAt ? *project.updatedAt : modificationDate(file).value_or(Date::distantPast());
    for (const Level& level : project.levels) summary.area += totalRoomArea(level);
    summary.levels = static_cast<int>(project.levels.size());
    summary.segments = groundSegments(project.levels.front());
    return summary;
}

// Other extensions and files that cannot be read both give nothing, without telling them apart.
std::optional<ProjectSummary> ProjectSummary::initFromFile(const fs::path& file) {
    if (file.extension() != ".json") return std::nullopt;
    const auto project = readProjectFile(file);
    if (!project) return std::nullopt;
    return ofProject(*project, file);
}

// Rebuilds the list from the files on disk, so a method that writes or removes a project must do
// so before calling this. A file that cannot be read is reported and left out of the list.
void EditorStore::reloadLibrary() {
    storage_.waitUntilWritten(); // the files just saved are listed, the ones just removed are not
    std::vector<ProjectSummary> library;
    std::error_code error;
    // The error code keeps a missing or unreadable folder from throwing. The loop then ends and
    // the list holds the entries read so far.
    for (fs::directory_iterator entries(projectsFolder(), error), end; !error && entries != end;
         entries.increment(error)) {
        const fs::path& file = entries->path();
        if (file.extension() != ".json") continue;
        const ProjectFileRead read = readProject(file); // each file read once, and none past the bound
        if (read.project) {
            library.push_back(ProjectSummary::ofProject(*read.project, file));
        } else {
            noteUnreadable(file, read);
        }
    }
    // Newest first, with equal dates kept in the order the folder gave them. Code that takes
    // library_.front() for the latest project relies on this.
    std::stable_sort(library.begin(), library.end(),
                     [](const ProjectSummary& a, const ProjectSummary& b) { return a.updatedAt > b.updatedAt; });
    setLibrary(std::move(library));
}

void EditorStore::openProject(Project project) {
    sendPendingCloudSave(); // the last edits of the project left behind still reach the cloud
    replaceProject(std::move(project));
    setShowsLibrary(false);
    // The argument has been moved from by now, so the id is read from the store's own project.
    storage_.rememberOpenProject(project_.id);
}

void EditorStore::openProjectFile(const Uuid& id) {
    ProjectFileRead read = readStoredFile(id);
    // On failure the project that is open stays open, and the reason is noted against the file.
    if (!read.project) return noteUnreadable(projectFile(projectsFolder(), id), read);
    openProject(std::move(*read.project));
}

void EditorStore::newProject(const ProjectStart& start, const std::optional<std::string>& name) {
    const std::string ground = storeText("Rez-de-chaussée");
    Project project;
    std::string depart;
    switch (start.kind) {
    case ProjectStart::Kind::shape:
        // Returning here leaves the current project in place and writes nothing.
        if (!std::isfinite(start.width) || !std::isfinite(start.depth)) return;
        project = Project::init(Uuid::random(), storeText("Nouveau projet"),
                                {initFromShape(start.shape, ground, start.width, start.depth)});
        depart = "forme";
        break;
    case ProjectStart::Kind::scan: {
        // The scan is copied because the start is constant and the storey takes the ground floor's
        // name.
        Level level = start.scanned;
        level.name = ground;
        project = Project::init(Uuid::random(), storeText("Pièce scannée"), {std::move(level)});
        depart = "scan";
        break;
    }
    case ProjectStart::Kind::blank:
        project = Project::initWithOneLevel(storeText("Nouveau projet"), ground);
        depart = "vierge";
        break;
    case ProjectStart::Kind::sample:
        project = makeSampleProject();
        depart = "exemple";
        break;
    }
    if (name) {
        // A name of blanks alone counts as none, and the default chosen above stays.
        if (const std::string given = trimmed(*name); !given.empty()) project.name = given;
    }
    project.updatedAt = clock_.now();
    if (!project.levels.empty()) {
        // The project is written and listed before it is opened, because opening moves it away.
        // The cloud save comes last, since it concerns the project that is open by then.
        writeProject(project);
        reloadLibrary();
        openProject(std::move(project));
        scheduleCloudSave();
    }
    if (analytics_) analytics_->logEvent("projet_cree", {{"depart", depart}});
}

// Works from the stored project and leaves the open one as it is. The new id gives the copy its
// own file, and the new date puts it near the top of the library.
void EditorStore::duplicateProject(const Uuid& id) {
    auto copy = readStoredProject(id);
    if (!copy) return;
    copy->id = Uuid::random();
    copy->name = storeText("%1 (copie)", copy->name);
    copy->shareID.reset(); // publishing the copy must not replace the original's shared page
    copy->updatedAt = clock_.now();
    writeProject(*copy);
    reloadLibrary();
}

// The rename is made as an ordinary edit of the open project, then the library is read again to
// show it.
void EditorStore::renameCurrentProject(const std::string& name) {
    const std::string given = trimmed(name);
    if (given.empty()) return;
    editProject([&given](Project& project) { project.name = given; });
    reloadLibrary();
}

void EditorStore::renameProject(const Uuid& id, const std::string& name) {
    const std::string given = trimmed(name);
    if (given.empty()) return;
    // The open project lives in memory too. Changing only its file would leave the old name in the
    // store.
    if (id == project_.id) return renameCurrentProject(given);
    auto project = readStoredProject(id);
    if (!project) return;
    project->name = given;
    project->updatedAt = clock_.now();
    writeProject(*project);
    reloadLibrary();
    // This project is not the open one, so it is sent to the cloud directly. A failure is ignored
    // and the local rename stands.
    if (userID_ && cloud_) cloud_->saveProject(*project, *userID_, [](CloudProjectStore::Failure) {});
}

// The file goes first, then the cloud copy. If the deleted project was open, the store must move
// on to another one: the newest left in the library, or a blank one when none can be read.
void EditorStore::deleteProject(const Uuid& id) {
    storage_.waitUntilWritten(); // a save still on its way would bring the file back
    std::error_code ignored;
    fs::remove(projectFile(projectsFolder(), id), ignored);
    reloadLibrary();
    if (userID_ && cloud_) {
        // The answer may arrive after the store is destroyed; the guarded pointer is then null and
        // nothing is refreshed.
        QPointer<EditorStore> self(this);
        cloud_->deleteProject(id, *userID_, [self](CloudProjectStore::Failure) {
            if (self) self->refreshCloudProjects();
        });
    }
    if (id != project_.id) return;
    // The deleted project's waiting cloud save would put it back online.
    if (pendingCloud_ && pendingCloud_->snapshot.id == id) cancelCloudSave();
    std::optional<Project> newest;
    // The library was reloaded after the removal, so its first entry is no longer the deleted
    // project.
    if (!library_.empty()) newest = readStoredProject(library_.front().id);
    if (newest) {
        openProject(std::move(*newest));
    } else {
        newProject(ProjectStart::blank());
    }
    // Has to come last, because opening either project above hides the library.
    setShowsLibrary(true);
}

} // namespace tavrelo
