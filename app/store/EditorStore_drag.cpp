/*
 * Lets the pointer move wall points, furniture, people, zones, mounds and openings. The begin
 * methods check that the thing can be dragged and fill a DragTarget with its id and, where the
 * move needs them, its starting positions. updateDrag sends people and mounds through small edits,
 * zones through dragZone and the rest through dragOnStorey, which rebuilds the storey from a copy.
 * A drag must finish through endDrag, which also welds dragged points, or through cancelDrag,
 * which puts the starting project back. Both end in finishDrag, which clears the target, the
 * highlighted points and the guides.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "store/GridRounding.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/OpeningReattach.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/PointWelding.hpp"
#include "geometry/Snapping.hpp"
#include "geometry/WallQueries.hpp"

// Pointer drags. A drag keeps the project from its start and computes every intermediate state from it and the
// total displacement, never from the state before, so that the plan follows the pointer without drifting; the
// live project changes outside the history until the end records the start as one step.

namespace tavrelo {
namespace {

// Grid steps in plan units, used only while magnetism is on. The zone and furniture steps are
// applied here, while the point step is handed to snapPoints.
constexpr double zoneGrid = 0.1;
constexpr double furnitureGrid = 0.05;
constexpr double pointGrid = 0.1;
// A snapped axis that differs from the raw displacement by no more than this counts as left alone,
// so floating-point noise is not taken for a snap.
constexpr double unmovedSnap = 1e-9;
// Used when the drag ends. No weld runs while the pointer moves, so a point can pass over others
// without being joined to them.
constexpr double weldTolerance = 0.01;

// The result points into the vector, so it is valid only until the vector is changed. An unknown
// id gives null.
template <class T> const T* findById(const std::vector<T>& list, const Uuid& id) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const T& element) { return element.id == id; });
    return found == list.end() ? nullptr : &*found;
}

// Writable counterpart for edits. The drag code dereferences its result without a test, so the
// caller must first have checked that the element exists.
template <class T> T* findById(std::vector<T>& list, const Uuid& id) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const T& element) { return element.id == id; });
    return found == list.end() ? nullptr : &*found;
}

// The points moved by the displacement from where they stood in the base storey.
void movePointsFromBase(Level& level, const Level& base, const std::set<Uuid>& points, Vec2 displacement) {
    for (const Uuid& id : points) {
        // An id that has no position in the base storey is skipped. For a point at x = 2,
        // successive displacements of 0.3 and 0.5 give 2.3 and then 2.5, not 2.8.
        if (const auto start = pointPosition(base, id)) movePoint(level, id, *start + displacement);
    }
}

// The weld lays the walls at the dragged points again at the end of the list. Walls that were there before go
// back to their places (new pieces of split walls follow them), so that the undo step holds only what changed
// rather than most of the storey's walls.
void keepWallOrder(Level& level, const Level& before) {
    // The leading walls whose ids already agree stay untouched; only the tail after them is
    // rearranged.
    std::size_t same = 0;
    while (same < level.walls.size() && same < before.walls.size() && level.walls[same].id == before.walls[same].id)
        ++same;
    // Every remaining wall is already in its old place, so there is nothing to reorder.
    if (same == level.walls.size()) return;
    std::unordered_map<Uuid, std::size_t> place;
    place.reserve(before.walls.size() - same);
    // Slots count from the start of the tail. With A B C D before and A C E B after, same is 1 and
    // the slots are B 0, C 1, D 2; the result is A B C E.
    for (std::size_t i = same; i < before.walls.size(); ++i) place.emplace(before.walls[i].id, i - same);
    // A slot stays empty when its wall is gone after the weld, and the rebuild below skips it.
    std::vector<std::optional<Wall>> kept(before.walls.size() - same);
    std::vector<Wall> added;
    for (std::size_t i = same; i < level.walls.size(); ++i) {
        const auto found = place.find(level.walls[i].id);
        // A slot takes one wall. A second wall with the same id goes to the added ones instead of
        // overwriting the first.
        if (found != place.end() && !kept[found->second])
            kept[found->second] = std::move(level.walls[i]);
        else
            added.push_back(std::move(level.walls[i]));
    }
    // The tail now holds moved-from walls, so it is cut off before the kept and added walls are
    // appended.
    level.walls.resize(same);
    for (std::optional<Wall>& wall : kept)
        if (wall) level.walls.push_back(std::move(*wall));
    for (Wall& wall : added) level.walls.push_back(std::move(wall));
}

} // namespace

// The presence of the base is what defines a running drag; the begin methods use this to refuse a
// second one.
bool EditorStore::isDragging() const { return dragBase_.has_value(); }

// Does not test for a running drag itself. Each begin method does that first, because a second
// call would replace the state that cancel and undo go back to.
void EditorStore::beginDrag(DragTarget target) {
    setDragBase(project_);
    setDragTarget(std::move(target));
}

// Locked walls or an empty set start nothing. The ids are also published as the dragged points
// until finishDrag clears them.
void EditorStore::beginPointsDrag(const std::set<Uuid>& points) {
    if (isDragging() || points.empty() || options_.wallsLocked) return;
    DragTarget target;
    target.kind = DragTarget::Kind::points;
    target.points = points;
    beginDrag(std::move(target));
    setDraggedPointIDs(points);
}

// The whole group of the item is dragged. Each member's own start is stored and the same shift is
// later added to all of them, so their spacing is kept.
void EditorStore::beginFurnitureDrag(const Uuid& furnitureId) {
    if (isDragging()) return;
    const Furniture* item = findById(currentLevel().furniture, furnitureId);
    if (!item) return;
    DragTarget target;
    target.kind = DragTarget::Kind::furniture;
    for (const Furniture& member : groupMembers(*item)) target.furnitureOrigins[member.id] = member.position;
    beginDrag(std::move(target));
}

// The path is stored beside the position, so that both can be shifted together from where they
// started.
void EditorStore::beginPersonDrag(const Uuid& personId) {
    if (isDragging()) return;
    const Person* person = findById(currentLevel().people, personId);
    if (!person) return;
    DragTarget target;
    target.kind = DragTarget::Kind::person;
    target.id = personId;
    target.origin = person->position;
    target.pathOrigin = person->path;
    beginDrag(std::move(target));
}

// Zones belong to the project rather than to a storey, and can be dragged only while the storey
// index is 0.
void EditorStore::beginZoneDrag(const Uuid& zoneId, std::optional<int> corner) {
    if (isDragging() || levelIndex_ != 0) return;
    const OutdoorZone* zone = findById(project_.zones, zoneId);
    if (!zone) return;
    DragTarget target;
    target.kind = DragTarget::Kind::zone;
    target.id = zoneId;
    target.polygonOrigin = zone->polygon;
    // A negative corner is no corner of the polygon: the whole zone moves, as for any index outside it.
    if (corner && *corner >= 0) target.vertex = static_cast<std::size_t>(*corner);
    beginDrag(std::move(target));
}

// Mounds also belong to the project, but unlike zones they can be dragged whatever the storey
// index is.
void EditorStore::beginMoundDrag(const Uuid& moundId) {
    if (isDragging()) return;
    const Mound* mound = findById(project_.relief, moundId);
    if (!mound) return;
    DragTarget target;
    target.kind = DragTarget::Kind::mound;
    target.id = moundId;
    target.origin = mound->center;
    beginDrag(std::move(target));
}

// No starting position is stored: moveOpening places the opening from the pointer, not from a
// displacement.
void EditorStore::beginOpeningDrag(const Uuid& openingId) {
    if (isDragging() || options_.wallsLocked) return;
    DragTarget target;
    target.kind = DragTarget::Kind::opening;
    target.id = openingId;
    beginDrag(std::move(target));
}

void EditorStore::updateDrag(Vec2 displacement, Vec2 pointer, double tolerance) {
    if (!dragBase_ || !dragTarget_) return;
    // A non-finite value would spread into stored coordinates, so such an update is dropped and
    // the last good state stays.
    if (!isFinite(displacement) || !isFinite(pointer) || !std::isfinite(tolerance)) return;
    const DragTarget& target = *dragTarget_;
    switch (target.kind) {
    case DragTarget::Kind::zone:
        dragZone(target, displacement);
        return;
    case DragTarget::Kind::person:
        // The edit below dereferences its lookup, so the person must still exist in the live
        // project.
        if (!findById(currentLevel().people, target.id)) return;
        changeProjectUntracked([&](Project& project) {
            Person& person = *findById(project.levels[currentLevelIndex()].people, target.id);
            person.position = target.origin + displacement;
            // The path is first put back to its start. Shifting the live path instead would add up
            // the displacements of successive updates.
            person.path = target.pathOrigin;
            for (Vec2& point : person.path) point = point + displacement;
        });
        return;
    case DragTarget::Kind::mound:
        if (!findById(project_.relief, target.id)) return;
        changeProjectUntracked(
            [&](Project& project) { findById(project.relief, target.id)->center = target.origin + displacement; });
        return;
    case DragTarget::Kind::points:
    case DragTarget::Kind::furniture:
    case DragTarget::Kind::opening:
        dragOnStorey(target, displacement, pointer, tolerance);
        return;
    }
}

// With magnetism, a dragged corner lands on the grid itself: 1.23 moved by 0.5 gives 1.73, rounded
// to 1.7. When the whole zone moves by 0.52, the shift becomes 0.5 and that corner goes to 1.73.
void EditorStore::dragZone(const DragTarget& target, Vec2 displacement) {
    if (!findById(project_.zones, target.id)) return;
    const bool snaps = options_.magnetism;
    std::vector<Vec2> polygon = target.polygonOrigin;
    if (target.vertex && *target.vertex < polygon.size()) {
        const Vec2 corner = polygon[*target.vertex] + displacement;
        polygon[*target.vertex] = snaps ? roundedToGrid(corner, zoneGrid) : corner;
    } else {
        // The displacement, not the corners, goes on the grid: a zone off the grid stays off it.
        const Vec2 shift = snaps ? roundedToGrid(displacement, zoneGrid) : displacement;
        for (Vec2& vertex : polygon) vertex = vertex + shift;
    }
    changeProjectUntracked([&](Project& project) { findById(project.zones, target.id)->polygon = std::move(polygon); });
}

void EditorStore::dragOnStorey(const DragTarget& target, Vec2 displacement, Vec2 pointer, double tolerance) {
    const Project& base = *dragBase_;
    // The index is held within the base's storeys, which must not be empty: -1 gives 0, and 5 with
    // three storeys gives 2. The live project is checked separately on the next step.
    const std::size_t index =
        std::min(static_cast<std::size_t>(std::max(levelIndex_, 0)), base.levels.size() - 1);
    if (index >= project_.levels.size()) return;
    const Level& baseLevel = base.levels[index];
    Level level = baseLevel;
    // Unset means the guides on show are left as they are, while an empty list clears them. A
    // points drag without magnetism clears them; an opening drag does not touch them.
    std::optional<std::vector<SnapGuide>> guides;

    switch (target.kind) {
    case DragTarget::Kind::furniture: {
        Vec2 shift = displacement;
        if (options_.magnetism) {
            // Both axes start from the grid and a snap then replaces them one by one. For a
            // displacement of (0.42, 0.31) snapped to (0.50, 0.31), x takes 0.50 and y keeps its
            // grid value 0.30.
            shift = roundedToGrid(displacement, furnitureGrid);
            SnappedDrag snapped = snapFurniture(baseLevel, target.furnitureOrigins, displacement, tolerance);
            // An axis the snap left alone keeps its grid value.
            if (std::fabs(snapped.displacement.x - displacement.x) > unmovedSnap) shift.x = snapped.displacement.x;
            if (std::fabs(snapped.displacement.y - displacement.y) > unmovedSnap) shift.y = snapped.displacement.y;
            guides = std::move(snapped.guides);
        }
        for (Furniture& item : level.furniture) {
            const auto start = target.furnitureOrigins.find(item.id);
            if (start != target.furnitureOrigins.end()) item.position = start->second + shift;
        }
        break;
    }
    case DragTarget::Kind::opening:
        // An opening gets twice the tolerance used for snapping furniture and points. The storey
        // is a fresh copy of the base, so each update starts from the opening's original place.
        moveOpening(level, target.id, pointer, 2 * tolerance);
        break;
    case DragTarget::Kind::points: {
        Vec2 shift = displacement;
        guides.emplace();
        if (options_.magnetism) {
            // The grid step goes into the snap itself, so the result needs no rounding here,
            // unlike the furniture shift.
            SnappedDrag snapped = snapPoints(baseLevel, target.points, displacement, tolerance, pointGrid);
            shift = snapped.displacement;
            guides = std::move(snapped.guides);
        }
        movePointsFromBase(level, baseLevel, target.points, shift);
        // Has to follow the point move, because it works from the moved storey together with the
        // base one.
        reattachOpenings(level, baseLevel);
        break;
    }
    default:
        return;
    }
    // The whole storey is replaced by one derived from the base, so other changes made to it
    // during the drag do not outlast an update.
    changeProjectUntracked([&](Project& project) { project.levels[index] = std::move(level); });
    if (guides) setGuides(std::move(*guides));
}

void EditorStore::endDrag() {
    if (!dragBase_) return;
    if (dragTarget_ && dragTarget_->kind == DragTarget::Kind::points) {
        const std::set<Uuid> moved = dragTarget_->points;
        changeProjectUntracked([&](Project& project) {
            Level& level = project.levels[currentLevelIndex()];
            // This is the storey as dragged but not yet welded. It gives the wall order to return
            // to and the reference for reattaching openings, so it must be copied before the weld.
            const Level before = level;
            weldMovedPoints(level, moved, weldTolerance);
            keepWallOrder(level, before);
            reattachOpenings(level, before);
        });
    }
    // The base leaves dragBase_ before finishDrag announces the change, so listeners already find
    // isDragging() false. The selection is validated after that, since the weld may have removed
    // what was selected.
    const Project base = std::move(*dragBase_);
    dragBase_.reset();
    finishDrag();
    validateSelection();
    pushUndo(base);
}

// The updates were made outside the history, so putting the base back is enough and no undo step
// is recorded.
void EditorStore::cancelDrag() {
    if (!dragBase_) return;
    Project base = std::move(*dragBase_);
    dragBase_.reset();
    setProject(std::move(base));
    finishDrag();
}

// The base has been taken out of dragBase_ already.
void EditorStore::finishDrag() {
    // The change is announced first, then the target, the dragged points and the guides are
    // cleared.
    Q_EMIT dragBaseChanged();
    setDragTarget(std::nullopt);
    setDraggedPointIDs({});
    setGuides({});
}

} // namespace tavrelo
