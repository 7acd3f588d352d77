/*
 * Picks the clip that edits apply to and routes every change of it through editProject. The stored
 * selection may be unset or name a clip that is gone; selectedClip() then falls back to the first
 * clip, so edits and deletion do the same.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>

// The camera clip being edited and its changes, each one whole-project step.

namespace tavrelo {

std::optional<Clip> EditorStore::selectedClip() const {
    const auto& clips = project_.clips;
    if (clips.empty()) return std::nullopt;
    if (selectedClipID_) {
        const auto found = std::find_if(clips.begin(), clips.end(),
                                        [&](const Clip& clip) { return clip.id == *selectedClipID_; });
        if (found != clips.end()) return *found;
    }
    return clips.front();
}

void EditorStore::addClip(Clip clip) {
    // Taken before the clip is moved into the project, since the selection needs it afterwards.
    const Uuid id = clip.id;
    editProject([&](Project& project) { project.clips.push_back(std::move(clip)); });
    setSelectedClipID(id);
}

void EditorStore::updateSelectedClip(const std::function<void(Clip&)>& edit) {
    const auto clip = selectedClip();
    if (!clip) return;
    editProject([&](Project& project) {
        // selectedClip() returns a copy, so the clip is looked up again by id in the project being
        // edited; changing the copy would be lost.
        const auto found = std::find_if(project.clips.begin(), project.clips.end(),
                                        [&](const Clip& c) { return c.id == clip->id; });
        if (found != project.clips.end()) edit(*found);
    });
}

void EditorStore::updateSelectedClipAddKey(const CameraKey& key) {
    updateSelectedClip([&](Clip& clip) { clip.appendKey(key); });
}

void EditorStore::updateSelectedClipRemoveKey() {
    updateSelectedClip([](Clip& clip) { clip.removeLastKey(); });
}

void EditorStore::updateSelectedClipSetValue(double seconds) {
    if (!std::isfinite(seconds)) return;
    updateSelectedClip([seconds](Clip& clip) { clip.setKeySeconds(seconds); });
}

void EditorStore::deleteClip() {
    const auto clip = selectedClip();
    if (!clip) return;
    editProject([&](Project& project) {
        std::erase_if(project.clips, [&](const Clip& c) { return c.id == clip->id; });
    });
    // With clips A, B, C and C selected, deletion selects A; with none left the selection is
    // cleared.
    setSelectedClipID(project_.clips.empty() ? std::nullopt : std::optional<Uuid>(project_.clips.front().id));
}

} // namespace tavrelo
