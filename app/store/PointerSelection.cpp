/*
 * Turns a click into a selection and answers questions about the selected object. select() first
 * gives the click to a running group or path edit, and only otherwise searches the plan with hit()
 * and stores the result, including an empty one. The selection holds an id or a room index and not
 * the object, so the getters look the object up again on each call and give nothing once it is
 * gone or is of another kind. The editing methods start from the same selection and do nothing
 * without a fitting one.
 */
#include "store/EditorStore.hpp"

#include <algorithm>
#include <cmath>

#include "core/Ring.hpp"
#include "geometry/FurnitureEdits.hpp"
#include "geometry/OpeningPlacement.hpp"
#include "geometry/PlanMath.hpp"
#include "geometry/PointWelding.hpp"

// What a click on the plan selects, the read-only views of the selection, the storey switch and the changes
// of the selected object in place.

namespace tavrelo {
namespace {

// A lower bound on the click distance: with a tolerance of 0.1 m a person 0.3 m away is still hit,
// while a tolerance of 0.75 m replaces it.
constexpr double minimumPersonReach = 0.35; // metres
// A mound of radius 4 m answers within 1.4 m of its centre, or within the tolerance if that is
// larger.
constexpr double moundReachFraction = 0.35; // of the radius

// Gives a copy, so the caller may keep it while the level changes, but changing it does not alter
// the plan.
template <class T> std::optional<T> firstWithId(const std::vector<T>& list, const std::optional<Uuid>& id) {
    if (!id) return std::nullopt;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const T& element) { return element.id == *id; });
    if (found == list.end()) return std::nullopt;
    return *found;
}

// The first object under the pointer, in the order of precedence; none over empty plan.
std::optional<Selection> hit(const Project& project, const Level& level, bool groundFloor,
                             bool furnitureShown, Vec2 p, double tolerance) {
    const double personReach = std::max(tolerance, minimumPersonReach);
    // Walking the list backwards lets the later person win where two reaches overlap, even if the
    // earlier one is nearer.
    for (auto person = level.people.rbegin(); person != level.people.rend(); ++person)
        if (Vec2::distance(person->position, p) <= personReach) return Selection::person(person->id);
    if (furnitureShown)
        if (const auto item = furnitureAt(level, p, 0)) return Selection::furniture(item->id);
    // Openings lie in walls, so testing walls first would make them hard to hit.
    if (const auto opening = openingAt(level, p, tolerance)) return Selection::opening(opening->id);
    if (const auto wall = nearestWall(level, p, tolerance)) return Selection::wall(wall->id);
    // Rooms are computed from the level and are selected by their index in this result, unlike the
    // other objects, which go by id.
    const std::vector<Room> found = rooms(level);
    for (std::size_t i = 0; i < found.size(); ++i)
        if (ringContains(found[i].polygon, p)) return Selection::roomAt(static_cast<int>(i));
    // Relief and zones belong to the project and not to a level, so they can be clicked on the
    // ground floor only.
    if (!groundFloor) return std::nullopt;
    for (auto mound = project.relief.rbegin(); mound != project.relief.rend(); ++mound)
        if (Vec2::distance(mound->center, p) <= std::max(moundReachFraction * mound->radius, tolerance))
            return Selection::mound(mound->id);
    if (const auto zone = project.zoneAt(p)) return Selection::zone(zone->id);
    return std::nullopt;
}

} // namespace

// A click during group editing toggles the furniture under it, or ends the editing when there is
// none. During path editing it adds a point. Neither case reaches the selection code below, and
// group editing goes first if both are set.
void EditorStore::select(Vec2 at, double tolerance) {
    if (!isFinite(at) || !std::isfinite(tolerance)) return;
    if (groupEditing_) {
        const auto item = furnitureAt(currentLevel(), at, 0);
        if (item)
            toggleGroupMember(item->id, *groupEditing_);
        else
            finishGroupEditing();
        return;
    }
    if (pathEditing_) {
        appendPathPoint(*pathEditing_, at);
        return;
    }
    setSelection(hit(project_, currentLevel(), levelIndex_ == 0, options_.furniture, at, tolerance));
}

// The pointer leads into the project's level list, so it must not be kept across a change to that
// list. It is null on the ground floor or when the option is off.
const Level* EditorStore::levelBelow() const {
    if (!options_.levelBelow || levelIndex_ <= 0) return nullptr;
    if (static_cast<std::size_t>(levelIndex_) >= project_.levels.size()) return nullptr;
    return &project_.levels[static_cast<std::size_t>(levelIndex_) - 1];
}

// Empty when the level has no points and, on the ground floor, no zone has a vertex either.
std::optional<Box2> EditorStore::currentPlanBounds() const {
    std::optional<Box2> box;
    for (const PlanPoint& point : currentLevel().points) widenBox(box, point.position);
    if (levelIndex_ == 0)
        for (const OutdoorZone& zone : project_.zones)
            for (const Vec2& vertex : zone.polygon) widenBox(box, vertex);
    return box;
}

void EditorStore::selectLevel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= project_.levels.size() || index == levelIndex_)
        return;
    // The chain is finished before the index changes, while the current level is still the one
    // being left.
    finishWallChain();
    setLevelIndex(index);
    setSelection(std::nullopt);
    setMeasure(std::nullopt);
}

std::optional<Wall> EditorStore::selectedWall() const {
    return firstWithId(currentLevel().walls, selectedWallID());
}

std::optional<Opening> EditorStore::selectedOpening() const {
    return firstWithId(currentLevel().openings, selectedId(Selection::Kind::opening));
}

std::optional<Furniture> EditorStore::selectedFurniture() const {
    return firstWithId(currentLevel().furniture, selectedId(Selection::Kind::furniture));
}

std::optional<Person> EditorStore::selectedPerson() const {
    return firstWithId(currentLevel().people, selectedId(Selection::Kind::person));
}

std::optional<OutdoorZone> EditorStore::selectedZone() const {
    if (levelIndex_ != 0) return std::nullopt;
    return firstWithId(project_.zones, selectedId(Selection::Kind::zone));
}

// Has no storey check, unlike selectedZone(), so a selected mound is found from any level.
std::optional<Mound> EditorStore::selectedMound() const {
    return firstWithId(project_.relief, selectedId(Selection::Kind::mound));
}

// An item without a group counts as a group of its own. Members are sought on the current level
// only.
std::vector<Furniture> EditorStore::groupMembers(const Furniture& item) const {
    if (!item.group) return {item};
    std::vector<Furniture> members;
    for (const Furniture& other : currentLevel().furniture)
        if (other.group == item.group) members.push_back(other);
    return members;
}

void EditorStore::rotateSelection(double degrees) {
    if (!std::isfinite(degrees) || !selection_) return;
    if (selection_->is(Selection::Kind::furniture)) {
        const auto item = selectedFurniture();
        if (!item) return;
        const std::vector<Furniture> members = groupMembers(*item);
        Vec2 sum{0, 0};
        for (const Furniture& member : members) sum = sum + member.position;
        // The pivot is the mean of the members' positions: items at (0, 0) and (2, 0) turn about
        // (1, 0). The list cannot be empty, since the item was just found on this level and
        // matches its own group.
        const Vec2 centre = sum * (1.0 / static_cast<double>(members.size()));
        rotateFurnitureGroup(members, centre.x, centre.y, degrees);
    } else if (selection_->is(Selection::Kind::wall)) {
        editSelectedWall(
            [degrees](Level& level, const Uuid& wall) { return rotateWall(level, wall, degrees); });
    }
}

void EditorStore::editSelectedOpening(const std::function<void(Opening&)>& change) {
    const auto id = selectedId(Selection::Kind::opening);
    if (!id) return;
    mutateCurrentLevel([&](Level& level) { updateOpening(level, *id, change); });
}

// The person is looked up inside the mutation, so the change works on the level being edited and
// not on a copy. An id that is not on this level changes nothing.
void EditorStore::editSelectedPerson(const std::function<void(Person&)>& change) {
    const auto id = selectedId(Selection::Kind::person);
    if (!id) return;
    mutateCurrentLevel([&](Level& level) {
        const auto person = std::find_if(level.people.begin(), level.people.end(),
                                         [&](const Person& p) { return p.id == *id; });
        if (person != level.people.end()) change(*person);
    });
}

} // namespace tavrelo
