/*
 * Removes the selected element or adds a shifted copy of it, then moves the selection to match.
 * Walls, openings, furniture and people belong to the current level and are changed through
 * mutateCurrentLevel; zones and mounds belong to the project and go through editProject. Copies
 * get fresh ids and become the new selection, so duplicating again continues from the latest copy.
 */
#include "store/EditorStore.hpp"

#include <algorithm>

#include "geometry/OpeningPlacement.hpp"
#include "geometry/WallGraph.hpp"

// Deleting and duplicating the selection.

namespace tavrelo {
namespace {

// Offsets of the copies, metres.
constexpr Vec2 furnitureCopyOffset{0.3, 0.3};
constexpr Vec2 personCopyOffset{0.6, 0};
constexpr Vec2 zoneCopyOffset{1, 1};
// A factor of the mound's own radius rather than a length: a mound of radius 4 is copied 4.8 m
// further along x.
constexpr double moundCopyRadii = 1.2;

// Leaves the list as it is when no element has the id.
template <class T> void eraseId(std::vector<T>& list, const Uuid& id) {
    std::erase_if(list, [&](const T& element) { return element.id == id; });
}

// The pointer leads into the list and is invalid once the list grows or shrinks, so callers copy
// the element before they edit the project.
template <class T> const T* findId(const std::vector<T>& list, const Uuid& id) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const T& element) { return element.id == id; });
    return found == list.end() ? nullptr : &*found;
}

} // namespace

void EditorStore::deleteSelection() {
    // A room cannot be deleted; it stays selected and the project is not touched.
    if (!selection_ || selection_->is(Selection::Kind::room)) return;
    const Uuid id = selection_->id;
    switch (selection_->kind) {
    case Selection::Kind::wall:
        mutateCurrentLevel([&](Level& level) { deleteWall(level, id); });
        break;
    case Selection::Kind::opening:
        mutateCurrentLevel([&](Level& level) { eraseId(level.openings, id); });
        break;
    case Selection::Kind::furniture:
        mutateCurrentLevel([&](Level& level) { eraseId(level.furniture, id); });
        break;
    case Selection::Kind::person:
        mutateCurrentLevel([&](Level& level) { eraseId(level.people, id); });
        // Path editing must not outlive the person whose path it was.
        setPathEditing(std::nullopt);
        break;
    case Selection::Kind::zone:
        editProject([&](Project& project) { eraseId(project.zones, id); });
        break;
    case Selection::Kind::mound:
        editProject([&](Project& project) { eraseId(project.relief, id); });
        break;
    case Selection::Kind::room:
        break;
    }
    // Comes after the edit, and also clears a selection whose element no longer exists.
    setSelection(std::nullopt);
}

// Returns true only when a copy was added and selected; on false neither the project nor the
// selection has changed. Walls and rooms cannot be duplicated.
bool EditorStore::duplicateSelection() {
    if (!selection_) return false;
    const Uuid id = selection_->id;
    switch (selection_->kind) {
    case Selection::Kind::wall:
    case Selection::Kind::room:
        return false;
    case Selection::Kind::opening: {
        // Tried on a copy of the level first, so that a failed placement starts no edit; on
        // success only the openings are taken over.
        Level copy = currentLevel();
        const auto added = duplicateOpening(copy, id);
        if (!added) return false;
        mutateCurrentLevel([&](Level& level) { level.openings = std::move(copy.openings); });
        setSelection(Selection::opening(*added));
        return true;
    }
    case Selection::Kind::furniture:
        return duplicateFurniture();
    case Selection::Kind::zone: {
        const OutdoorZone* zone = findId(project_.zones, id);
        if (!zone) return false;
        OutdoorZone copy = *zone;
        copy.id = Uuid::random();
        for (Vec2& vertex : copy.polygon) vertex = vertex + zoneCopyOffset;
        editProject([&](Project& project) { project.zones.push_back(copy); });
        setSelection(Selection::zone(copy.id));
        return true;
    }
    case Selection::Kind::person: {
        const Person* person = findId(currentLevel().people, id);
        if (!person) return false;
        Person copy = *person;
        copy.id = Uuid::random();
        copy.position = copy.position + personCopyOffset;
        // The path moves with the person, so the route keeps its shape and its distance from the
        // figure.
        for (Vec2& point : copy.path) point = point + personCopyOffset;
        mutateCurrentLevel([&](Level& level) { level.people.push_back(copy); });
        setSelection(Selection::person(copy.id));
        return true;
    }
    case Selection::Kind::mound: {
        const Mound* mound = findId(project_.relief, id);
        if (!mound) return false;
        Mound copy = *mound;
        copy.id = Uuid::random();
        copy.center.x += moundCopyRadii * copy.radius;
        editProject([&](Project& project) { project.relief.push_back(copy); });
        setSelection(Selection::mound(copy.id));
        return true;
    }
    }
    return false;
}

// Copies the selected item with its whole group, the copies forming a new group of their own. False when the
// item is gone: nothing was copied.
bool EditorStore::duplicateFurniture() {
    const auto item = selectedFurniture();
    if (!item) return false;
    // Drawn once, before the loop, so that all copies share it and stay separate from the original
    // group; an item without a group gives a copy without one.
    const std::optional<Uuid> group = item->group ? std::optional<Uuid>(Uuid::random()) : std::nullopt;
    std::vector<Furniture> copies;
    Uuid selectedCopy;
    for (const Furniture& member : groupMembers(*item)) {
        Furniture copy = member;
        copy.id = Uuid::random();
        copy.group = group;
        copy.position = copy.position + furnitureCopyOffset;
        // Remembers which copy stands for the selected item. This relies on groupMembers returning
        // the item itself among the members.
        if (member.id == item->id) selectedCopy = copy.id;
        copies.push_back(std::move(copy));
    }
    // The copies go in together, in a single mutation, rather than one by one.
    mutateCurrentLevel(
        [&](Level& level) { level.furniture.insert(level.furniture.end(), copies.begin(), copies.end()); });
    setSelection(Selection::furniture(selectedCopy));
    return true;
}

} // namespace tavrelo
