/*
 * Stacks storeys: it sums heights from the bottom up and adds a new storey on top of the last. A
 * new storey starts from walls selected on the level below, which are then copied with new ids and
 * new points, so later edits to one storey do not touch the other. The order of the project's
 * levels is the vertical order, with the last one on top.
 */
#include "geometry/Storeys.hpp"

#include "geometry/LevelIndex.hpp"
#include "geometry/PointLookup.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"

#include <algorithm>
#include <map>
#include <vector>

namespace tavrelo {

namespace {

constexpr double thinnestOutlineWall = 0.2; // metres: the walls carried up bear the storey above

std::vector<Wall> ofKind(const std::vector<Wall>& walls, WallKind kind) {
    std::vector<Wall> result;
    std::copy_if(walls.begin(), walls.end(), std::back_inserter(result),
                 [&](const Wall& wall) { return wall.kind == kind; });
    return result;
}

// The walls a new storey on top starts from: the bearing walls when they close a room on their own, else the
// walls along exactly one room (the outer walls of the rooms).
std::vector<Wall> outlineWalls(const Level& top) {
    // Only the walls are replaced in this copy; the points stay, so the remaining walls still find
    // their ends.
    Level bearingOnly = top;
    bearingOnly.walls = ofKind(top.walls, WallKind::bearing);
    // One closed room is enough, and then all bearing walls are returned, including those that
    // border no room.
    if (!rooms(bearingOnly).empty()) return bearingOnly.walls;

    const std::vector<Room> topRooms = rooms(top);
    const LevelIndex index(top);
    std::vector<Wall> outer;
    for (const Wall& wall : top.walls) {
        // A wall between two rooms counts 2 and a free-standing one 0, so both are left out.
        if (!isGardenType(wall.kind) && roomsAlongWall(index, wall, topRooms).size() == 1)
            outer.push_back(wall);
    }
    return outer;
}

// Copies the walls onto the storey with new points and ids, each shared point made once.
void copyOutline(Level& storey, const Level& top, const std::vector<Wall>& walls) {
    std::map<Uuid, Uuid> copies;
    const detail::PointLookup points(top);
    // Gives the new id for an old point, making the point on first use, or null when the old point
    // has no position. The pointer leads into the map, whose elements stay in place on insertion,
    // so start remains valid while end is looked up.
    const auto copyOf = [&](const Uuid& pointId) -> const Uuid* {
        auto found = copies.find(pointId);
        if (found == copies.end()) {
            const auto position = points.position(pointId);
            if (!position) return nullptr;
            storey.points.push_back(PlanPoint::init(Uuid::random(), *position));
            found = copies.emplace(pointId, storey.points.back().id).first;
        }
        return &found->second;
    };
    for (const Wall& wall : walls) {
        const Uuid* start = copyOf(wall.start);
        const Uuid* end = copyOf(wall.end);
        if (!start || !end) continue;
        // Thin walls are widened and thicker ones kept: 0.1 becomes 0.2, 0.3 stays 0.3.
        storey.walls.push_back(Wall::init(Uuid::random(), *start, *end,
                                          std::max(thinnestOutlineWall, wall.thickness), wall.height,
                                          WallKind::bearing));
    }
}

} // namespace

// Storey 0 is at 0, and each level below adds its ceiling height and one slab. An index past the
// end is clamped, giving the elevation a next storey would have.
double levelElevation(const Project& project, std::size_t storey) {
    double elevation = 0;
    const std::size_t below = std::min(storey, project.levels.size());
    for (std::size_t i = 0; i < below; ++i)
        elevation += project.levels[i].ceilingHeight + Level::slabThickness;
    return elevation;
}

// The top level adds its ceiling height without a slab; a project with no levels gets the default
// height.
double eavesHeight(const Project& project) {
    if (project.levels.empty()) return Level::defaultCeilingHeight;
    const std::size_t last = project.levels.size() - 1;
    return levelElevation(project, last) + project.levels[last].ceilingHeight;
}

std::size_t addStorey(Project& project, const std::string& name) {
    Level storey = Level::init(Uuid::random(), name, {}, {}, {}, {}, {}, Level::defaultCeilingHeight);
    if (!project.levels.empty()) {
        const Level& top = project.levels.back();
        copyOutline(storey, top, outlineWalls(top));
        storey.ceilingHeight = top.ceilingHeight;
    }
    // This may reallocate the levels and invalidate top, so everything needed from it is read
    // beforehand.
    project.levels.push_back(std::move(storey));
    return project.levels.size() - 1;
}

} // namespace tavrelo
