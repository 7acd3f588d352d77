/*
 * Room edits find a room by its index in a list of the level's rooms, then change its label or the
 * walls along it through mutateCurrentLevel. The reference picture belongs to the level and takes
 * the same way, while the permit belongs to the project and goes through editProject. An index
 * outside the list ends the call before any edit begins.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>

#include "catalog/Catalog.hpp"
#include "geometry/LabelEdits.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/WallGraph.hpp"

// Rooms through their labels and walls, the reference picture, the permit file and catalogue lookups.

namespace tavrelo {
namespace {

constexpr double newReferenceOpacity = 0.5;

// The room is passed as a list of one, so the answer concerns this room alone, whatever else lies
// along the wall.
bool borders(const Level& level, const Wall& wall, const Room& room) {
    return !roomsAlongWall(level, wall, {room}).empty();
}

// Computes the rooms afresh, so the index must fit the level as it is now. With three rooms, 2
// gives the last one and 3 gives none.
std::optional<Room> roomAt(const Level& level, int index) {
    std::vector<Room> found = rooms(level);
    if (index < 0 || static_cast<std::size_t>(index) >= found.size()) return std::nullopt;
    return std::move(found[static_cast<std::size_t>(index)]);
}

} // namespace

// The index counts in the caller's list, not in one computed here.
void EditorStore::updateRoomLabels(const std::vector<Room>& rooms, int index,
                                   const std::function<void(RoomLabel&)>& change) {
    if (index < 0 || static_cast<std::size_t>(index) >= rooms.size()) return;
    const Room& room = rooms[static_cast<std::size_t>(index)];
    mutateCurrentLevel([&](Level& level) { updateRoomLabel(level, room, change); });
}

void EditorStore::copyRoomStyle(int index) {
    const Level& level = currentLevel();
    const auto room = roomAt(level, index);
    if (!room) return;
    RoomStyle style;
    // The first bordering wall in the level's order lends its paint, even if the others are
    // painted differently. Without such a wall, or without a label, that part of the style keeps
    // its default.
    const auto wall = std::find_if(level.walls.begin(), level.walls.end(),
                                   [&](const Wall& w) { return borders(level, w, *room); });
    if (wall != level.walls.end()) style.paint = wall->paint;
    if (const auto label = labelInRoom(level, *room)) style.floor = label->floor;
    setCopiedStyle(style);
}

void EditorStore::paintRoomWalls(int index, const std::optional<std::string>& paint) {
    const auto room = roomAt(currentLevel(), index);
    if (!room) return;
    // Ids are gathered first and looked up again inside the edit, so no reference into the level
    // is held across the change.
    std::vector<Uuid> walls;
    for (const Wall& wall : currentLevel().walls)
        if (borders(currentLevel(), wall, *room)) walls.push_back(wall.id);
    mutateCurrentLevel([&](Level& level) {
        for (const Uuid& wall : walls) updateWall(level, wall, [&](Wall& w) { w.paint = paint; });
    });
}

void EditorStore::setReference(const std::string& imageID, double originX, double originY, double width,
                               double aspect) {
    // A NaN or an infinity must not enter the project, which could then no longer be encoded and
    // saved.
    if (!std::isfinite(originX) || !std::isfinite(originY) || !std::isfinite(width) || !std::isfinite(aspect))
        return;
    mutateCurrentLevel([&](Level& level) {
        level.reference =
            ReferencePlan::init(imageID, {originX, originY}, width, aspect, newReferenceOpacity);
    });
}

void EditorStore::adjustReference(const std::function<void(ReferencePlan&)>& change) {
    mutateCurrentLevel([&](Level& level) {
        if (!level.reference) return;
        change(*level.reference);
        // Runs after the change to limit the width it leaves: 0.2 becomes 0.5 and 800 becomes 500.
        level.reference->width = std::clamp(level.reference->width, 0.5, 500.0);
    });
}

void EditorStore::removeReference() {
    mutateCurrentLevel([](Level& level) { level.reference.reset(); });
}

void EditorStore::updatePermit(const std::optional<PermitFile>& permit) {
    // Setting an equal permit again makes no edit.
    if (project_.permit == permit) return;
    editProject([&](Project& project) { project.permit = permit; });
}

std::optional<CatalogItem> EditorStore::catalogItem(const std::string& id) const {
    // allItems() comes first, so an id that is also in a pack gives the item found here; among the
    // packs the earliest in packs_ wins. The result is a copy and stays valid when the packs
    // change.
    if (const CatalogItem* item = Catalog::findItem(Catalog::allItems(), id)) return *item;
    for (const CatalogPack& pack : packs_)
        if (const CatalogItem* item = Catalog::findItem(pack.items, id)) return *item;
    return std::nullopt;
}

} // namespace tavrelo
