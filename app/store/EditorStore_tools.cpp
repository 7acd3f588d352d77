/*
 * Turns pointer positions on the plan into edits of the project. The additions share one path:
 * refuse unusable input, round to the object's grid where it has one, build the object, note its
 * id, and hand it to a place or append method. A refused addition returns before the tool and the
 * selection are touched. The roof and facade edits go through editProject instead, and the attic
 * line only reads the project.
 */
#include "store/EditorStore.hpp"

#include <cmath>

#include "catalog/CatalogItem.hpp"
#include "store/GridRounding.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/Storeys.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/RoofShape.hpp"

// The drawing tools of the plan and the sheets, the roof and facade edits, and the attic line. Every addition
// but a wall hands the editor back to the selection tool with the new object selected, so that its inspector
// opens at once; the wall tool keeps its chain going. Non-finite numbers change nothing.

namespace tavrelo {
namespace {

constexpr double wallGrid = 0.1;
constexpr double zoneGrid = 0.1;
// Compared with the area after rounding: corners that round to 0.4 by 0.6 give 0.24 and are
// refused.
constexpr double smallestZone = 0.25; // m²
constexpr double personGrid = 0.1;
constexpr double furnitureGrid = 0.05;
constexpr double moundRadius = 4;
constexpr double raisedMound = 1.0;
constexpr double dugMound = -0.8;
constexpr double atticLimitHeight = 1.8;

} // namespace

// With the chain at (2, 1) and a tolerance of 0.15, a click at (2.13, 3.98) rounds to (2.1, 4); x
// is 0.1 away and takes the start's 2, y is 3 away and stays, so the wall ends at (2, 4). Rounding
// comes first, so the start's coordinate wins even when it is off the grid.
void EditorStore::wallToolClick(Vec2 position, double tolerance) {
    if (!isFinite(position) || !std::isfinite(tolerance)) return;
    Vec2 q = roundedToGrid(position, wallGrid);
    if (const auto start = chainStartPoint()) {
        // Square to the chain's start: a wall within the tolerance of horizontal or vertical becomes so.
        if (std::fabs(q.x - start->x) <= tolerance) q.x = start->x;
        if (std::fabs(q.y - start->y) <= tolerance) q.y = start->y;
    }
    const std::optional<Uuid> previous = chainStart_;
    const std::optional<Uuid> point = placeWallPoint(q, tolerance, previous);
    // No point could be placed; the chain keeps its start and the next click tries again.
    if (!point) return;
    // Coming back to the chain's own start ends the chain; any other point becomes the start of
    // the next wall.
    setChainStart(point == previous ? std::nullopt : point);
}

// The chain holds only an id, so the position is looked up in the current level at each call and
// follows a point that has moved.
std::optional<Vec2> EditorStore::chainStartPoint() const {
    if (!chainStart_) return std::nullopt;
    return pointPosition(currentLevel(), *chainStart_);
}

void EditorStore::addZone(OutdoorKind kind, Vec2 a, Vec2 b) {
    if (!isFinite(a) || !isFinite(b)) return;
    OutdoorZone zone = OutdoorZone::initRectangle(kind, roundedToGrid(a, zoneGrid), roundedToGrid(b, zoneGrid));
    if (zone.area() < smallestZone) return;
    // Copied now because the zone is moved away before it is selected.
    const Uuid id = zone.id;
    placeZone(std::move(zone));
    setTool(EditorTool::select());
    setSelection(Selection::zone(id));
}

// Uses the first level's building box, or a 10 by 8 one when there is none: a margin of 3 then
// gives a plot from (-3, -3) to (13, 11). The project must have at least one level. That level is
// made current before the zone is added, and stays so even if the zone is refused.
void EditorStore::addPlot(double margin) {
    if (!std::isfinite(margin)) return;
    const Box2 box = buildingBox(project_.levels.front()).value_or(Box2{{0, 0}, {10, 8}});
    selectLevel(0);
    addZone(OutdoorKind::plot, box.min - Vec2{margin, margin}, box.max + Vec2{margin, margin});
}

// The centre is kept exactly where it was given, with no grid. Only the sign and size of the
// height tell a bump from a hollow.
void EditorStore::addMound(bool raised, Vec2 position) {
    if (!isFinite(position)) return;
    Mound mound = Mound::init(Uuid::random(), position, moundRadius, raised ? raisedMound : dugMound);
    const Uuid id = mound.id;
    placeMound(std::move(mound));
    setTool(EditorTool::select());
    setSelection(Selection::mound(id));
}

// placeOpening decides whether an opening can go there; on none, the caller gets false and the
// tool and selection stay.
bool EditorStore::addOpening(OpeningKind kind, Vec2 position, double tolerance) {
    const std::optional<Uuid> opening = placeOpening(kind, position, tolerance);
    if (!opening) return false;
    setTool(EditorTool::select());
    setSelection(Selection::opening(*opening));
    return true;
}

void EditorStore::addPerson(const PersonLook& look, Vec2 position) {
    if (!isFinite(position)) return;
    Person person = Person::init(Uuid::random(), look.kind, roundedToGrid(position, personGrid), 0,
                                 PersonActivity::stand, {}, look.id);
    const Uuid id = person.id;
    appendPerson(std::move(person));
    setTool(EditorTool::select());
    setSelection(Selection::person(id));
}

void EditorStore::addFurniture(const CatalogItem& item, Vec2 position) {
    if (!isFinite(position)) return;
    Furniture piece = initFromItem(item, roundedToGrid(position, furnitureGrid));
    const Uuid id = piece.id;
    appendFurniture(std::move(piece));
    setTool(EditorTool::select());
    // The new piece must be visible and pickable.
    DisplayOptions shown = options_;
    shown.furniture = true;
    // Equal options are not written again, so this costs nothing when furniture was already shown.
    setOptions(shown);
    setSelection(Selection::furniture(id));
}

void EditorStore::applyAmbiance(const Facade::Ambiance& ambiance) {
    editProject([&](Project& project) { Facade::apply(ambiance, project); });
}

void EditorStore::setShutters(const std::optional<std::string>& shutters) {
    editProject([&](Project& project) { project.shutters = shutters; });
}

// None takes the roof away.
void EditorStore::editRoof(const std::optional<Roof>& roof) {
    editProject([&](Project& project) { project.roof = roof; });
}

std::vector<std::pair<Vec2, Vec2>> EditorStore::atticLimitLines() const {
    // Only the last level has an attic line. The sign is tested before the cast, because -1 would
    // become the largest size and wrap to 0 when one is added.
    if (levelIndex_ < 0 || static_cast<std::size_t>(levelIndex_) + 1 != project_.levels.size()) return {};
    const auto shape = SceneBuilder::roofShape(project_);
    if (!shape) return {};
    return shape->outline(atticLimitHeight, levelElevation(project_, static_cast<std::size_t>(levelIndex_)));
}

} // namespace tavrelo
