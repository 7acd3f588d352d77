/*
 * Walks chains of deltas in which an entry fits only the project its newer neighbour leads to.
 * Moves and snapshots therefore begin at the back, and a change of the live project needs only the
 * newest entry recomputed.
 */
#include "store/EditHistory.hpp"

#include <algorithm>

namespace tavrelo {

void EditHistory::pushUndo(ProjectDelta delta) {
    undo_.push_back(std::move(delta));
    // The oldest entry leads from the one above it, so it can go without touching the others.
    while (undo_.size() > limit) undo_.pop_front();
}

bool EditHistory::move(Entries& from, Entries& to, Project& live) {
    if (from.empty()) return false;
    ProjectDelta delta = std::move(from.back());
    from.pop_back();
    to.push_back(applyDelta(std::move(delta), live));
    return true;
}

void EditHistory::rebaseNewest(Entries& entries, const Project& before, const Project& after) {
    if (entries.empty()) return;
    // The old delta applied to a copy of `before` recovers the snapshot; the new one reaches that
    // snapshot from `after`, so the older entries still fit.
    Project snapshot = before;
    applyDelta(std::move(entries.back()), snapshot);
    entries.back() = diffProjects(after, snapshot);
}

void EditHistory::rebase(const Project& before, const Project& after) {
    rebaseNewest(undo_, before, after);
    rebaseNewest(redo_, before, after);
}

std::vector<Project> EditHistory::snapshots(const Entries& entries, const Project& live) {
    std::vector<Project> result(entries.size());
    Project current = live;
    // Newest first, since each delta starts from the snapshot just built.
    for (std::size_t i = entries.size(); i-- > 0;) {
        applyDelta(entries[i], current);
        result[i] = current;
    }
    return result;
}

} // namespace tavrelo
