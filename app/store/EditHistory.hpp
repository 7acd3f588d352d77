#pragma once
// The undo and redo histories: up to 100 steps that behave as whole-project snapshots but hold only what
// each step changed. Each entry is the delta from its newer neighbour (the live project for the newest
// entry) back to its own snapshot, so popping an entry and applying it to the live project restores that
// snapshot exactly, and the returned delta goes on the other history.

#include <cstddef>
#include <deque>
#include <vector>

#include "store/ProjectDelta.hpp"

namespace tavrelo {

class EditHistory {
public:
    static constexpr std::size_t limit = 100;

    std::size_t undoDepth() const { return undo_.size(); }
    std::size_t redoDepth() const { return redo_.size(); }

    // A new step whose snapshot the delta leads to from the live project; drops the oldest beyond the limit.
    void pushUndo(ProjectDelta delta);
    // Moves the newest entry of one history onto the other, changing the live project; false when empty.
    bool undo(Project& live) { return move(undo_, redo_, live); }
    bool redo(Project& live) { return move(redo_, undo_, live); }

    // Keeps both histories valid after the live project changed from `before` to `after` outside them.
    void rebase(const Project& before, const Project& after);
    void clearUndo() { undo_.clear(); }
    void clearRedo() { redo_.clear(); }

    // The snapshots themselves, oldest first (undo) and most recently undone last (redo); each is a copy.
    std::vector<Project> undoSnapshots(const Project& live) const { return snapshots(undo_, live); }
    std::vector<Project> redoSnapshots(const Project& live) const { return snapshots(redo_, live); }

private:
    using Entries = std::deque<ProjectDelta>;
    static bool move(Entries& from, Entries& to, Project& live);
    static void rebaseNewest(Entries& entries, const Project& before, const Project& after);
    static std::vector<Project> snapshots(const Entries& entries, const Project& live);

    Entries undo_;
    Entries redo_;
};

} // namespace tavrelo
