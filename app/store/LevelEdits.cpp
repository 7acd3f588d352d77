/*
 * Applies edits to the open project: rooms, walls, openings, people, furniture, mounds and outdoor
 * zones. Nearly all of them pass a closure to mutateCurrentLevel or editProject, which own the
 * surrounding work of an edit; renameLevel records its own step because it can address a level
 * other than the current one. Code that returns an identifier looks it up again after the edit,
 * since the level may have changed once the closure ended.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>

#include "store/GridRounding.hpp"
#include "geometry/FurnitureEdits.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/WallGraph.hpp"
#include "geometry/WallQueries.hpp"

// Level operations of the plan view and the levels sheet, and the document side of the pointer and tool
// edits. Non-finite numbers from outside change nothing.

namespace tavrelo {
// Both corners are rounded to the grid before the room is built. The tolerance is capped at 0.15,
// so a request of 0.5 becomes 0.15 while 0.05 is kept.
void EditorStore::addRectangleRoom(Vec2 a, Vec2 b, double tolerance) {
    if (!isFinite(a) || !isFinite(b) || !std::isfinite(tolerance)) return;
    const Vec2 from = roundedToGrid(a, gridStep);
    const Vec2 to = roundedToGrid(b, gridStep);
    mutateCurrentLevel(
        [&](Level& level) { tavrelo::addRectangleRoom(level, from, to, std::min(tolerance, 0.15), 0.1); });
}

// An index outside the project changes nothing. The name is stored as given, without trimming.
// Renaming also brings the ceiling height into 2 to 5, so a level at 1.5 comes out at 2.
void EditorStore::renameLevel(int index, const std::string& name) {
    if (index < 0 || static_cast<std::size_t>(index) >= project_.levels.size()) return;
    settleUntracked();
    const auto at = static_cast<std::size_t>(index);
    // This copy must be taken after settleUntracked and before the first change, because it is
    // what the recorded step holds as the earlier state.
    Level previous = project_.levels[at];
    Level& level = project_.levels[at];
    level.name = name;
    level.ceilingHeight = std::clamp(level.ceilingHeight, 2.0, 5.0);
    recordLevelEdit(at, std::move(previous));
}

// Returns the point so that the caller can pass it back as the previous one and draw a chain of
// walls. Without a previous point only the point is made; with one, a wall of the current kind and
// its default size joins the two.
std::optional<Uuid> EditorStore::placeWallPoint(Vec2 position, double tolerance,
                                                std::optional<Uuid> previous) {
    if (!isFinite(position) || !std::isfinite(tolerance)) return std::nullopt;
    std::optional<Uuid> point;
    const WallKind kind = newWallKind_;
    mutateCurrentLevel([&](Level& level) {
        point = pointForPosition(level, position, tolerance);
        if (point && previous) {
            const WallSize size = defaultSize(kind);
            addWall(level, *previous, *point, kind, size.thickness, size.height);
        }
    });
    // The point may have been welded away by the clean-up, or the edit undone.
    if (point && !pointPosition(currentLevel(), *point)) return std::nullopt;
    return point;
}

std::optional<Uuid> EditorStore::placeOpening(OpeningKind kind, Vec2 position, double tolerance) {
    if (!isFinite(position) || !std::isfinite(tolerance)) return std::nullopt;
    std::optional<Uuid> opening;
    mutateCurrentLevel([&](Level& level) { opening = tavrelo::addOpening(level, kind, position, tolerance); });
    // An opening that did not survive the edit is reported as none, so the caller never receives
    // an identifier that finds nothing in the level.
    if (opening && std::none_of(currentLevel().openings.begin(), currentLevel().openings.end(),
                                [&](const Opening& o) { return o.id == *opening; }))
        return std::nullopt;
    return opening;
}

void EditorStore::appendPerson(Person person) {
    mutateCurrentLevel([&](Level& level) { level.people.push_back(std::move(person)); });
}

void EditorStore::appendFurniture(Furniture furniture) {
    mutateCurrentLevel([&](Level& level) { level.furniture.push_back(std::move(furniture)); });
}

// Adding a point also sets the person walking, whatever they did before. An unknown identifier
// leaves the people as they are.
void EditorStore::appendPathPoint(const Uuid& personId, Vec2 position) {
    if (!isFinite(position)) return;
    const Vec2 point = roundedToGrid(position, gridStep);
    mutateCurrentLevel([&](Level& level) {
        for (Person& person : level.people) {
            if (person.id != personId) continue;
            person.path.push_back(point);
            person.activity = PersonActivity::walk;
            return;
        }
    });
}

// An item already in this group leaves it. An item in another group moves straight to this one,
// without first becoming ungrouped.
void EditorStore::toggleGroupMember(const Uuid& furnitureId, const Uuid& group) {
    mutateCurrentLevel([&](Level& level) {
        updateFurniture(level, furnitureId, [&](Furniture& item) {
            if (item.group == group)
                item.group.reset();
            else
                item.group = group;
        });
    });
}

// A mound needs a plot, so one is created in the same edit if absent. It extends 12 beyond the
// building on each side: a box from (0, 0) to (10, 8) gives (-12, -12) to (22, 20), which is also
// the default when there is no box. The project must have at least one level.
void EditorStore::placeMound(Mound mound) {
    editProject([&](Project& project) {
        if (!project.plotZone()) {
            Vec2 from{-12, -12};
            Vec2 to{22, 20};
            if (const auto box = buildingBox(project.levels.front())) {
                from = box->min - Vec2{12, 12};
                to = box->max + Vec2{12, 12};
            }
            project.zones.insert(project.zones.begin(),
                                 OutdoorZone::initRectangle(OutdoorKind::plot, from, to));
        }
        project.relief.push_back(std::move(mound));
    });
}

// A project keeps a single plot, at the front of the list. A new plot therefore replaces the old
// one, while other kinds are added at the end.
void EditorStore::placeZone(OutdoorZone zone) {
    editProject([&](Project& project) {
        if (zone.kind != OutdoorKind::plot) {
            project.zones.push_back(std::move(zone));
            return;
        }
        std::erase_if(project.zones, [](const OutdoorZone& z) { return z.kind == OutdoorKind::plot; });
        project.zones.insert(project.zones.begin(), std::move(zone));
    });
}

} // namespace tavrelo
