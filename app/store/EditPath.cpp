/*
 * Changes the live project first, then works out the delta back to its earlier state and records
 * that as one step, which also empties the redo history and saves. Untracked changes leave no
 * step: untrackedBase_ keeps the project they began from, and the histories lead from it until
 * they are rebased, which has to happen before another edit or history move. An edit without
 * effect is dropped, and one that leaves a non-finite number is rolled back. Undo and redo share
 * moveHistory, which then fits the level index, selection and chain start to the restored project.
 */
#include "store/EditorStore.hpp"

#include <algorithm>

#include "geometry/OpeningReattach.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"

// The one path of undoable edits, undo and redo, and the selection check that follows them.

namespace tavrelo {

std::size_t EditorStore::currentLevelIndex() const {
    // Needs at least one storey, or the subtraction wraps around; the edit paths below keep one.
    // With two storeys, -1 gives 0 and 5 gives 1.
    const std::size_t last = project_.levels.size() - 1;
    return levelIndex_ < 0 ? 0 : std::min(static_cast<std::size_t>(levelIndex_), last);
}

void EditorStore::clearHistory() {
    // Also drops the base, which would otherwise be taken for the start of the next untracked
    // changes.
    settleUntracked();
    if (canUndo()) {
        history_.clearUndo();
        Q_EMIT undoStackChanged();
    }
    if (canRedo()) {
        history_.clearRedo();
        Q_EMIT redoStackChanged();
    }
}

void EditorStore::settleUntracked() {
    if (!untrackedBase_) return;
    history_.rebase(*untrackedBase_, project_);
    untrackedBase_.reset();
}

void EditorStore::changeProjectUntracked(const std::function<void(Project&)>& change) {
    // Copied only on the first change of a run, and only when there is a history to keep valid.
    if (!untrackedBase_ && (canUndo() || canRedo())) untrackedBase_ = project_;
    change(project_);
    if (project_.levels.empty())
        project_.levels.push_back(untrackedBase_ ? untrackedBase_->levels.front() : Level{});
    Q_EMIT projectChanged();
}

void EditorStore::mutateCurrentLevel(const std::function<void(Level&)>& edit) {
    settleUntracked();
    const std::size_t index = currentLevelIndex();
    Level previous = project_.levels[index];
    Level& level = project_.levels[index];
    edit(level);
    // Done before the difference is taken, so that openings which had to move belong to the same
    // step as the wall edit.
    reattachOpenings(level, previous);
    recordLevelEdit(index, std::move(previous));
}

void EditorStore::editProject(const std::function<void(Project&)>& edit) {
    settleUntracked();
    const Project previous = project_;
    edit(project_);
    recordProjectEdit(previous);
}

void EditorStore::pushUndo(const Project& previous) {
    // The histories must lead from `previous`: after untracked changes they lead from where those began,
    // after a plain assignment from the project now.
    if (untrackedBase_) {
        if (!(*untrackedBase_ == previous)) history_.rebase(*untrackedBase_, previous);
        untrackedBase_.reset();
    } else if (!(project_ == previous)) {
        history_.rebase(project_, previous);
    }
    // The new delta leads from the live project to `previous`, and the entry below it leads on
    // from there.
    recordProjectEdit(previous);
}

void EditorStore::recordLevelEdit(std::size_t index, Level previous) {
    ProjectDelta back = diffLevel(project_, index, std::move(previous));
    if (back.sameContent()) return;
    if (!replacedPartsFinite(back, project_)) {
        applyDelta(std::move(back), project_); // a project that could not be saved: the edit is undone
        return;
    }
    recordStep(std::move(back));
}

void EditorStore::recordProjectEdit(const Project& previous) {
    if (project_.levels.empty()) {
        project_ = previous; // every project keeps a storey
        return;
    }
    ProjectDelta back = diffProjects(project_, previous);
    // Unlike a level edit, a project edit that changes only the date still counts as a step.
    if (back.sameContent() && back.updatedAt == project_.updatedAt) return;
    if (!replacedPartsFinite(back, project_)) {
        applyDelta(std::move(back), project_);
        return;
    }
    recordStep(std::move(back));
}

void EditorStore::recordStep(ProjectDelta back) {
    history_.pushUndo(std::move(back));
    Q_EMIT undoStackChanged();
    // The redo entries led from the project before this edit and no longer fit. The signal is sent
    // only if there was something to clear.
    if (canRedo()) {
        history_.clearRedo();
        Q_EMIT redoStackChanged();
    }
    save();
}

void EditorStore::undo() {
    moveHistory(true);
}

void EditorStore::redo() {
    moveHistory(false);
}

void EditorStore::moveHistory(bool undoing) {
    settleUntracked();
    const bool moved = undoing ? history_.undo(project_) : history_.redo(project_);
    if (!moved) return;
    Q_EMIT undoStackChanged();
    Q_EMIT redoStackChanged();
    afterHistoryMove();
}

void EditorStore::afterHistoryMove() {
    const int last = static_cast<int>(project_.levels.size()) - 1;
    // The index comes first because the selection and chain start are looked up on the current
    // level.
    if (levelIndex_ > last) setLevelIndex(last);
    validateSelection();
    if (chainStart_ && !pointPosition(currentLevel(), *chainStart_)) setChainStart(std::nullopt);
    save(); // also when the restored project equals the one it replaced
}

namespace {

template <class T> bool hasId(const std::vector<T>& list, const Uuid& id) {
    return std::any_of(list.begin(), list.end(), [&](const T& element) { return element.id == id; });
}

bool designates(const Selection& selection, const Project& project, const Level& level, int levelIndex) {
    switch (selection.kind) {
    case Selection::Kind::wall:
        return findWall(level, selection.id) != nullptr;
    case Selection::Kind::opening:
        return hasId(level.openings, selection.id);
    case Selection::Kind::furniture:
        return hasId(level.furniture, selection.id);
    case Selection::Kind::room:
        // A room is known by its index, not an id, so this shows only that some room has that
        // number.
        return selection.room >= 0 && static_cast<std::size_t>(selection.room) < rooms(level).size();
    case Selection::Kind::zone:
        // Zones can be selected on the ground floor only; mounds, below, on every storey.
        return levelIndex == 0 && hasId(project.zones, selection.id);
    case Selection::Kind::person:
        return hasId(level.people, selection.id);
    case Selection::Kind::mound:
        return hasId(project.relief, selection.id);
    }
    return false;
}

} // namespace

void EditorStore::validateSelection() {
    if (!selection_) return;
    if (!designates(*selection_, project_, currentLevel(), levelIndex_)) setSelection(std::nullopt);
}

} // namespace tavrelo
