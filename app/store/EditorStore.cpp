/*
 * Holds the store's side effects: what follows when a tool, the options or the guides change, and
 * how the project is replaced and saved. Leaving the wall tool ends its chain, which drops points
 * no wall uses, passes the tidied copy through setProject and then saves it. setProject keeps the
 * undo history consistent with the new project but writes nothing. Saving is a separate step that
 * stamps the date, hands the project to the storage and schedules the cloud copy.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_set>

#include "geometry/WallGraph.hpp"
#include "store/CatalogLanguage.hpp"

namespace tavrelo {

EditorStore::EditorStore(StoreEnvironment environment, Project project, QObject* parent)
    : QObject(parent), clock_(environment.clock), defaults_(environment.defaults),
      locale_(environment.locale), storage_(environment.storage), folder_(std::move(environment.folder)),
      project_(std::move(project)), aiStarted_(clock_.now()), aiRequest_(Uuid::random()) {
    // currentLevel indexes the storeys without a check, so an empty list must never remain.
    if (project_.levels.empty()) project_.levels.push_back(Project::initWithOneLevel("", "").levels.front());
}

EditorStore::~EditorStore() { storage_.waitUntilWritten(); } // every save handed over reaches the disk

std::string EditorStore::catalogLanguageCode() const {
    return tavrelo::catalogLanguageCode(locale_);
}

// --- Change handlers ------------------------------------------------------------------------------------

void EditorStore::toolAssigned() {
    // A copy, so the three tests below judge the same tool even if a slot reacting to their
    // signals assigns another.
    const EditorTool tool = tool_;
    if (!tool.is(EditorTool::Kind::wall)) finishWallChain();
    if (!tool.is(EditorTool::Kind::measure)) {
        setMeasure(std::nullopt);
        setAreaPoints({});
    }
    if (!tool.is(EditorTool::Kind::select)) {
        setGroupEditing(std::nullopt);
        setPathEditing(std::nullopt);
        setSelection(std::nullopt);
    }
}

void EditorStore::optionsAssigned(const DisplayOptions& before) {
    if (options_ == before) return;
    std::string bytes;
    try {
        bytes = options_.encode();
    } catch (const std::exception&) {
        return; // the options in memory stay changed; the stored copy stays as it was
    }
    defaults_.setData(optionsKey, std::move(bytes));
}

void EditorStore::restoreOptions() {
    const auto stored = defaults_.data(optionsKey);
    if (!stored) return;
    try {
        setOptions(DisplayOptions::decode(*stored));
    } catch (const std::exception&) {
        // An unreadable stored value keeps the options in memory.
    }
}

void EditorStore::measuresAreaAssigned() {
    setMeasure(std::nullopt);
    setAreaPoints({});
}

namespace {

// Guides share a key when they have the same orientation and the same rounded position: vertical and
// horizontal lines to the millimetre, oblique ones by their first point to the centimetre.
using GuideKey = std::tuple<int, long long, long long>;

long long rounded(double value) {
    // llround has no defined result for NaN or infinity, so those count as 0.
    return std::isfinite(value) ? std::llround(value) : 0;
}

GuideKey guideKey(const SnapGuide& guide) {
    // A vertical guide at x = 2.5004 gives {0, 2500, 0}; its y is left out, so a guide that only
    // grows longer keeps its key.
    if (std::abs(guide.from.x - guide.to.x) < 1e-6) return {0, rounded(guide.from.x * 1000), 0};
    if (std::abs(guide.from.y - guide.to.y) < 1e-6) return {1, rounded(guide.from.y * 1000), 0};
    return {2, rounded(guide.from.x * 100), rounded(guide.from.y * 100)};
}

std::set<GuideKey> guideKeys(const std::vector<SnapGuide>& guides) {
    std::set<GuideKey> keys;
    for (const SnapGuide& guide : guides) keys.insert(guideKey(guide));
    return keys;
}

} // namespace

void EditorStore::guidesAssigned(const std::vector<SnapGuide>& before) {
    const std::set<GuideKey> old = guideKeys(before);
    for (const GuideKey& key : guideKeys(guides_)) {
        // One new key is enough: the tick rises once per assignment however many guides appear,
        // and not when guides only disappear.
        if (!old.contains(key)) {
            setAlignmentTick(alignmentTick_ + 1);
            return;
        }
    }
}

// --- The project and saving -----------------------------------------------------------------------------

void EditorStore::setProject(Project project) {
    if (project.levels.empty()) return; // every project the store holds keeps a storey
    // Must come before the comparison and the rebase, which both take project_ as the state the
    // histories lead from.
    settleUntracked();
    if (project_ == project) return;
    // Needs the old and the new project together, so it runs before the move.
    history_.rebase(project_, project);
    project_ = std::move(project);
    Q_EMIT projectChanged();
}

void EditorStore::save() {
    // Stamped before the write so that the stored file carries the new date.
    project_.updatedAt = clock_.now();
    Q_EMIT projectChanged();
    storage_.write(project_);
    storage_.rememberOpenProject(project_.id);
    scheduleCloudSave();
}

// --- Small level operations -----------------------------------------------------------------------------

namespace {

bool hasUnusedPoints(const Level& level) {
    std::unordered_set<Uuid> used;
    for (const Wall& wall : level.walls) {
        used.insert(wall.start);
        used.insert(wall.end);
    }
    return std::any_of(level.points.begin(), level.points.end(),
                       [&](const PlanPoint& point) { return !used.contains(point.id); });
}

} // namespace

void EditorStore::finishWallChain() {
    // Forgotten first, so the chain cannot start from a point removed below.
    setChainStart(std::nullopt);
    if (std::none_of(project_.levels.begin(), project_.levels.end(), hasUnusedPoints)) return;
    // Edited as a copy because setProject compares against project_ and would ignore a change
    // already made in place.
    Project tidied = project_;
    for (Level& level : tidied.levels) removeUnusedPoints(level);
    setProject(std::move(tidied));
    save();
}

} // namespace tavrelo
