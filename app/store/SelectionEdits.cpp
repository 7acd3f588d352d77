/*
 * Applies inspector changes to whatever is currently selected. Methods that act on the selection
 * look up its id first and return untouched when another kind is selected. Walls and furniture are
 * then changed through mutateCurrentLevel, while zones and mounds go through editProject because
 * they belong to the project, not to a level. Wall geometry passes through editSelectedWall, which
 * honours the wall lock and repairs joints and openings. Group editing also relies on
 * groupEditing_, set when it starts and cleared when it finishes.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>

#include "core/Angles.hpp"
#include "core/Rounding.hpp"
#include "geometry/FurnitureEdits.hpp"
#include "geometry/OpeningReattach.hpp"
#include "geometry/PointWelding.hpp"
#include "geometry/WallGraph.hpp"

// The inspectors' edits of the selected wall, furniture, zone and mound, and furniture groups.

namespace tavrelo {
namespace {

constexpr double weldTolerance = 0.01; // metres

} // namespace

void EditorStore::editSelectedWall(const std::function<std::set<Uuid>(Level&, const Uuid&)>& edit) {
    const auto wall = selectedWallID();
    if (!wall || options_.wallsLocked) return;
    mutateCurrentLevel([&](Level& level) {
        const std::set<Uuid> moved = edit(level, *wall);
        if (moved.empty()) return;
        // Copied after the edit but before the weld, so that reattachOpenings can compare the
        // level on both sides of the weld.
        const Level beforeWelding = level;
        weldMovedPoints(level, moved, weldTolerance);
        reattachOpenings(level, beforeWelding);
    });
    validateSelection();
}

void EditorStore::splitSelectedWall() {
    editSelectedWall([](Level& level, const Uuid& wall) {
        splitWall(level, wall);
        // No point is reported as moved, so editSelectedWall skips welding and reattaching but
        // still validates the selection.
        return std::set<Uuid>{};
    });
}

void EditorStore::setSelectedWallLength(double length) {
    if (!std::isfinite(length)) return;
    editSelectedWall([length](Level& level, const Uuid& wall) { return setWallLength(level, wall, length); });
}

// Does not check wallsLocked, unlike editSelectedWall, so properties such as thickness can change
// while the walls are locked.
void EditorStore::updateSelectedWall(const std::function<void(Wall&)>& change) {
    const auto wall = selectedWallID();
    if (!wall) return;
    mutateCurrentLevel([&](Level& level) { updateWall(level, *wall, change); });
}

void EditorStore::editSelectedFurniture(const std::function<void(Furniture&)>& change) {
    const auto id = selectedId(Selection::Kind::furniture);
    if (!id) return;
    mutateCurrentLevel([&](Level& level) { updateFurniture(level, *id, change); });
}

void EditorStore::startGroupEditing() {
    const auto item = selectedFurniture();
    if (!item) return;
    Uuid group;
    if (item->group) {
        group = *item->group;
    } else {
        // Only an item without a group needs a project change; entering an existing group just
        // sets editor state.
        group = Uuid::random();
        mutateCurrentLevel(
            [&](Level& level) { updateFurniture(level, item->id, [&](Furniture& f) { f.group = group; }); });
    }
    setGroupEditing(group);
}

void EditorStore::finishGroupEditing() {
    if (!groupEditing_) return;
    // Copied before groupEditing_ is cleared, since the count and the reset below still need the
    // id.
    const Uuid group = *groupEditing_;
    setGroupEditing(std::nullopt);
    const auto& furniture = currentLevel().furniture;
    const auto members = std::count_if(furniture.begin(), furniture.end(),
                                       [&](const Furniture& item) { return item.group == group; });
    if (members != 1) return; // a group of one is dissolved; others stay as they are
    mutateCurrentLevel([&](Level& level) {
        for (Furniture& item : level.furniture)
            if (item.group == group) item.group.reset();
    });
}

void EditorStore::ungroupSelection() {
    const auto item = selectedFurniture();
    if (!item || !item->group) return;
    const Uuid group = *item->group;
    mutateCurrentLevel([&](Level& level) {
        for (Furniture& other : level.furniture)
            if (other.group == group) other.group.reset();
    });
}

void EditorStore::rotateFurnitureGroup(const std::vector<Furniture>& members, double centerX, double centerY,
                                       double degrees) {
    if (!std::isfinite(centerX) || !std::isfinite(centerY) || !std::isfinite(degrees)) return;
    const double a = toRadians(degrees);
    const double c = std::cos(a);
    const double s = std::sin(a);
    mutateCurrentLevel([&](Level& level) {
        // Members supply ids only; position and rotation are read from the level. About (1, 0), 90
        // degrees takes (0, 0) to (1, -1), because dx is -1 and y becomes 0 + dx * s.
        for (const Furniture& member : members) {
            updateFurniture(level, member.id, [&](Furniture& item) {
                const double dx = item.position.x - centerX;
                const double dy = item.position.y - centerY;
                // Rounding removes the residue of cos and sin, such as the 6e-17 that cos gives
                // for a right angle.
                item.position = {roundToMillimetre(centerX + dx * c - dy * s),
                                 roundToMillimetre(centerY + dy * c + dx * s)};
                // fmod keeps the sign of the sum: 350 + 15 gives 5, and -350 - 15 gives -5.
                item.rotation = std::fmod(item.rotation + degrees, 360.0);
            });
        }
    });
}

void EditorStore::editSelectedZone(OutdoorKind kind) {
    const auto id = selectedId(Selection::Kind::zone);
    if (!id) return;
    editProject([&](Project& project) {
        auto& zones = project.zones;
        const auto found =
            std::find_if(zones.begin(), zones.end(), [&](const OutdoorZone& z) { return z.id == *id; });
        if (found == zones.end()) return;
        found->kind = kind;
        if (found == zones.begin() || kind != OutdoorKind::plot) return;
        // Taken out of the list first so that the erase_if below, which drops the remaining plots,
        // cannot remove it. From plot, lawn, terrace, making the terrace a plot leaves terrace,
        // lawn.
        OutdoorZone plot = std::move(*found);
        zones.erase(found);
        std::erase_if(zones, [](const OutdoorZone& z) { return z.kind == OutdoorKind::plot; });
        zones.insert(zones.begin(), std::move(plot));
    });
}

void EditorStore::editSelectedMound(const std::function<void(Mound&)>& change) {
    const auto id = selectedId(Selection::Kind::mound);
    if (!id) return;
    editProject([&](Project& project) {
        const auto mound = std::find_if(project.relief.begin(), project.relief.end(),
                                        [&](const Mound& m) { return m.id == *id; });
        if (mound == project.relief.end()) return;
        change(*mound);
        // Clamped after the callback, so the limits hold whatever it wrote: a radius of 50 becomes
        // 30, a height of -10 becomes -4.
        mound->radius = std::clamp(mound->radius, 1.0, 30.0);
        mound->height = std::clamp(mound->height, -4.0, 8.0);
    });
}

void EditorStore::setSelectedMoundRadius(double radius) {
    // Needed before the clamp: NaN compares false with both bounds, so std::clamp would return it
    // unchanged.
    if (!std::isfinite(radius)) return;
    editSelectedMound([radius](Mound& mound) { mound.radius = radius; });
}

void EditorStore::setSelectedMoundHeight(double height) {
    if (!std::isfinite(height)) return;
    editSelectedMound([height](Mound& mound) { mound.height = height; });
}

} // namespace tavrelo
