/*
 * Stores values in the observed fields of the store and tells listeners about them through Qt
 * signals. Most setters go through one shared template that drops a value equal to the stored one,
 * while a few signal on every call. The last group also runs a handler between the store and the
 * signal, even for an equal value. The account and cloud code changes its state through these
 * setters, so what counts as a change here decides which of its steps listeners hear about.
 */
#include "store/EditorStore.hpp"

// The plain setters: one per observed field, by the notification rule.

namespace tavrelo {

// Takes the field by reference and the signal as a member pointer, so one body serves fields of
// different types; T needs an equality operator. The result tells whether the field changed. With
// 3 stored, assigning 3 returns false silently, while 4 is stored, signalled and returns true.
template <class T> bool EditorStore::assign(T& field, T value, void (EditorStore::*changed)()) {
    if (field == value) return false;
    // The store comes before the signal, so a directly connected slot reads the new value through
    // the store.
    field = std::move(value);
    (this->*changed)();
    return true;
}

void EditorStore::setLevelIndex(int value) {
    assign(levelIndex_, std::move(value), &EditorStore::levelIndexChanged);
}

void EditorStore::setMode(ViewMode value) {
    assign(mode_, std::move(value), &EditorStore::modeChanged);
}

void EditorStore::setSelection(std::optional<Selection> value) {
    assign(selection_, std::move(value), &EditorStore::selectionChanged);
}

// No comparison is made here: storing an equal session still signals, so slots must tolerate
// repeats.
void EditorStore::setAiSession(std::optional<ChatSession> value) {
    aiSession_ = std::move(value);
    Q_EMIT aiSessionChanged();
}

void EditorStore::setAiBusy(bool value) {
    assign(aiBusy_, std::move(value), &EditorStore::aiBusyChanged);
}

void EditorStore::setAiStarted(Date value) {
    assign(aiStarted_, std::move(value), &EditorStore::aiStartedChanged);
}

void EditorStore::setAiFailure(std::optional<std::string> value) {
    assign(aiFailure_, std::move(value), &EditorStore::aiFailureChanged);
}

void EditorStore::setAiDraft(std::string value) {
    assign(aiDraft_, std::move(value), &EditorStore::aiDraftChanged);
}

void EditorStore::setAiNotice(std::optional<std::string> value) {
    assign(aiNotice_, std::move(value), &EditorStore::aiNoticeChanged);
}

void EditorStore::setAiNeedsChat(bool value) {
    assign(aiNeedsChat_, std::move(value), &EditorStore::aiNeedsChatChanged);
}

// Passing the number already stored goes unnoticed, so a caller that wants listeners to react must
// pass a different one.
void EditorStore::setAiChatCloses(int value) {
    assign(aiChatCloses_, std::move(value), &EditorStore::aiChatClosesChanged);
}

void EditorStore::setAiRequest(Uuid value) {
    assign(aiRequest_, std::move(value), &EditorStore::aiRequestChanged);
}

void EditorStore::setBuildAnimation(std::optional<Uuid> value) {
    assign(buildAnimation_, std::move(value), &EditorStore::buildAnimationChanged);
}

void EditorStore::setBuildPrevious(std::optional<Project> value) {
    assign(buildPrevious_, std::move(value), &EditorStore::buildPreviousChanged);
}

void EditorStore::setBuildAnimationDate(Date value) {
    assign(buildAnimationDate_, std::move(value), &EditorStore::buildAnimationDateChanged);
}

void EditorStore::setShowsLibrary(bool value) {
    assign(showsLibrary_, std::move(value), &EditorStore::showsLibraryChanged);
}

void EditorStore::setWantsReferenceImport(bool value) {
    assign(wantsReferenceImport_, std::move(value), &EditorStore::wantsReferenceImportChanged);
}

// An account switch empties this list before reloading it, so entries of the previous space do not
// linger.
void EditorStore::setLibrary(std::vector<ProjectSummary> value) {
    assign(library_, std::move(value), &EditorStore::libraryChanged);
}

void EditorStore::setNewWallKind(WallKind value) {
    assign(newWallKind_, std::move(value), &EditorStore::newWallKindChanged);
}

void EditorStore::setChainStart(std::optional<Uuid> value) {
    assign(chainStart_, std::move(value), &EditorStore::chainStartChanged);
}

void EditorStore::setMeasure(std::optional<Measure> value) {
    measure_ = std::move(value);
    Q_EMIT measureChanged();
}

void EditorStore::setAreaPoints(std::vector<Vec2> value) {
    assign(areaPoints_, std::move(value), &EditorStore::areaPointsChanged);
}

void EditorStore::setGroupEditing(std::optional<Uuid> value) {
    assign(groupEditing_, std::move(value), &EditorStore::groupEditingChanged);
}

void EditorStore::setCopiedStyle(std::optional<RoomStyle> value) {
    copiedStyle_ = std::move(value);
    Q_EMIT copiedStyleChanged();
}

void EditorStore::setAlignmentTick(int value) {
    assign(alignmentTick_, std::move(value), &EditorStore::alignmentTickChanged);
}

// Sets compare by content, so the order in which the ids were inserted makes no difference.
void EditorStore::setDraggedPointIDs(std::set<Uuid> value) {
    assign(draggedPointIDs_, std::move(value), &EditorStore::draggedPointIDsChanged);
}

void EditorStore::setCloudStatus(CloudStatus value) {
    assign(cloudStatus_, std::move(value), &EditorStore::cloudStatusChanged);
}

// Lists compare element by element, in order. A refresh that returns the list the merge has just
// stored signals nothing.
void EditorStore::setCloudProjects(std::vector<CloudProject> value) {
    assign(cloudProjects_, std::move(value), &EditorStore::cloudProjectsChanged);
}

void EditorStore::setPacks(std::vector<CatalogPack> value) {
    assign(packs_, std::move(value), &EditorStore::packsChanged);
}

void EditorStore::setDragTarget(std::optional<DragTarget> value) {
    dragTarget_ = std::move(value);
    Q_EMIT dragTargetChanged();
}

void EditorStore::setDragBase(std::optional<Project> value) {
    assign(dragBase_, std::move(value), &EditorStore::dragBaseChanged);
}

// Late cloud answers are checked against this field, so changing it makes answers for the previous
// account be ignored.
void EditorStore::setUserID(std::optional<std::string> value) {
    assign(userID_, std::move(value), &EditorStore::userIDChanged);
}

void EditorStore::setSpace(std::string value) {
    assign(space_, std::move(value), &EditorStore::spaceChanged);
}

// Records the timer id only; passing nullopt does not stop the timer, which is why the account
// switch calls cancelCloudSave first.
void EditorStore::setCloudSave(std::optional<Clock::TimerId> value) {
    assign(cloudSave_, std::move(value), &EditorStore::cloudSaveChanged);
}

void EditorStore::setPathEditing(std::optional<Uuid> value) {
    assign(pathEditing_, std::move(value), &EditorStore::pathEditingChanged);
}

void EditorStore::setSelectedClipID(std::optional<Uuid> value) {
    assign(selectedClipID_, std::move(value), &EditorStore::selectedClipIDChanged);
}

void EditorStore::setAiReport(std::optional<AIReport> value) {
    aiReport_ = std::move(value);
    Q_EMIT aiReportChanged();
}

// Clearing an already empty list emits nothing.
void EditorStore::clearUnreadableProjects() {
    if (unreadableProjects_.empty()) return;
    unreadableProjects_.clear();
    Q_EMIT unreadableProjectsChanged();
}

// Stays empty while an account switch runs and receives the id only after the library and open
// project are restored.
void EditorStore::setLoadedAccountID(std::optional<std::string> value) {
    assign(loadedAccountID_, std::move(value), &EditorStore::loadedAccountIDChanged);
}

// --- The four fields with a change handler, run on every assignment ------------------------------------

void EditorStore::setTool(EditorTool value) {
    // Compared before the overwrite, since afterwards both sides would be equal. Setting the same
    // tool twice runs the handler twice but signals at most once.
    const bool changed = !(tool_ == value);
    tool_ = value;
    toolAssigned();
    if (changed) Q_EMIT toolChanged();
}

void EditorStore::setOptions(DisplayOptions value) {
    // The handler needs the previous options, so they are copied before being replaced.
    const DisplayOptions before = options_;
    const bool changed = !(options_ == value);
    options_ = std::move(value);
    optionsAssigned(before);
    if (changed) Q_EMIT optionsChanged();
}

// Lets the callback edit the stored options in place, then signals even if it altered nothing. If
// the callback throws, its partial edits remain and neither handler nor signal runs.
void EditorStore::editOptions(const std::function<void(DisplayOptions&)>& change) {
    const DisplayOptions before = options_;
    change(options_);
    optionsAssigned(before);
    Q_EMIT optionsChanged();
}

void EditorStore::setMeasuresArea(bool value) {
    const bool changed = measuresArea_ != value;
    measuresArea_ = value;
    // Runs before the signal, so listeners see the state the handler leaves behind.
    measuresAreaAssigned();
    if (changed) Q_EMIT measuresAreaChanged();
}

void EditorStore::setGuides(std::vector<SnapGuide> value) {
    std::vector<SnapGuide> before = guides_;
    // Order counts: the same guides in another sequence are a change.
    const bool changed = guides_ != value;
    guides_ = std::move(value);
    guidesAssigned(before);
    if (changed) Q_EMIT guidesChanged();
}

} // namespace tavrelo
