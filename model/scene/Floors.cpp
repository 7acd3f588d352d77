#include "scene/Floors.hpp"

#include <algorithm>
#include <optional>

#include "catalog/Materials.hpp"
#include "core/Ring.hpp"
#include "geometry/FurnitureEdits.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/Faces.hpp"
#include "scene/Triangulation.hpp"

namespace tavrelo::SceneBuilder {
namespace {

constexpr double cellSize = 0.1;      // metres: the grid of a floor with stair holes
constexpr double cellEndSlack = 1e-9; // keeps a row from gaining a sliver cell through rounding
constexpr double mostCells = 4e6;     // a 200 m square room; larger ones keep their top whole
constexpr double slabGap = 0.004;     // metres the slabs stay under the floors above them
constexpr double slabThickness = 0.196;

bool inClosedBox(const Box2& box, Vec2 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

// Holes with a corner in the box; whether they really overlap the room is left to the cells.
std::vector<const std::vector<Vec2>*> holesTouching(const Box2& box,
                                                    const std::vector<std::vector<Vec2>>& holes) {
    std::vector<const std::vector<Vec2>*> touching;
    for (const auto& hole : holes) {
        if (std::any_of(hole.begin(), hole.end(), [&](Vec2 p) { return inClosedBox(box, p); }))
            touching.push_back(&hole);
    }
    return touching;
}

// Whether the cell grid over the box stays of a size that can be walked: not too many cells, and coordinates
// small enough that adding a cell still moves on (far from the origin it would not, and the rows never end).
bool cellsFit(const Box2& box) {
    const auto advances = [](double v) { return v + cellSize > v; };
    const double cells = (box.max.x - box.min.x) / cellSize * ((box.max.y - box.min.y) / cellSize);
    return cells <= mostCells && advances(box.min.x) && advances(box.max.x) && advances(box.min.y) &&
           advances(box.max.y);
}

void addTriangulatedTop(Solid& solid, const std::vector<Vec2>& polygon, const std::vector<Vec3>& corners) {
    for (const IndexTriple& t : triangulate(polygon)) {
        // Plan triangles turn counter-clockwise; swapping two corners makes them face up.
        solid.addTriangle(corners[t[0]], corners[t[2]], corners[t[1]]);
    }
}

// Runs of floor cells, one quad per run, never across two rows.
void addCellTop(Solid& solid, const std::vector<Vec2>& polygon, const Box2& box, double base,
                const std::vector<const std::vector<Vec2>*>& holes) {
    const auto isFloor = [&](double x, double z) {
        const Vec2 centre{x + cellSize / 2, z + cellSize / 2};
        return ringContains(polygon, centre) &&
               std::none_of(holes.begin(), holes.end(),
                            [&](const auto* hole) { return ringContains(*hole, centre); });
    };
    const auto addRun = [&](double xs, double xe, double z) {
        solid.addQuad({xs, base, z}, {xs, base, z + cellSize}, {xe, base, z + cellSize}, {xe, base, z});
    };
    for (double z = box.min.y; z < box.max.y - cellEndSlack; z += cellSize) {
        std::optional<double> runStart;
        double x = box.min.x;
        for (; x < box.max.x - cellEndSlack; x += cellSize) {
            const bool floor = isFloor(x, z);
            if (floor && !runStart) runStart = x;
            if (!floor && runStart) {
                addRun(*runStart, x, z);
                runStart.reset();
            }
        }
        if (runStart) addRun(*runStart, x, z);
    }
}

// The most triangles addCellTop appends: a quad for each run of cells, and no row has more runs than the
// cells it holds allow, nor more than the room's and the holes' edges can cross it.
std::size_t mostCellTopTriangles(std::size_t corners, const Box2& box, std::size_t holes) {
    // A row or a column more than the box holds, for the rounding of the cells added one by one.
    const auto cellsAlong = [](double from, double to) {
        return static_cast<std::size_t>(std::floor((to - from) / cellSize)) + 2;
    };
    const std::size_t rows = cellsAlong(box.min.y, box.max.y);
    const std::size_t columns = cellsAlong(box.min.x, box.max.x);
    constexpr std::size_t holeCorners = 4;
    const std::size_t runs = std::min((columns + 1) / 2, (corners + holeCorners * holes) / 2 + 1);
    return 2 * rows * runs;
}

// A storey of partition walls around the outline, whose rooms are the slabs to draw.
Level outlineLevel(const std::vector<Vec2>& outline) {
    Level level;
    level.id = Uuid::random();
    for (const Vec2& corner : outline) level.points.push_back(PlanPoint::init(Uuid::random(), corner));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Uuid& start = level.points[i].id;
        const Uuid& end = level.points[(i + 1) % outline.size()].id;
        level.walls.push_back(Wall::init(Uuid::random(), start, end, 0.1, 2.5, WallKind::partition));
    }
    return level;
}

// The rooms of the slabs over the storey below, each with the storey of partition walls it was found in: the
// faces of each of the rooms' outlines, or of the building box when there is no room.
template <typename Visit>
void visitSlabRooms(const Level& below, const std::vector<Room>& belowRooms, Visit visit) {
    std::vector<std::vector<Vec2>> outlines;
    for (const Room& room : belowRooms) outlines.push_back(room.polygon);
    if (outlines.empty()) {
        const auto box = buildingBox(below);
        if (!box) return;
        outlines.push_back({box->min, {box->max.x, box->min.y}, box->max, {box->min.x, box->max.y}});
    }
    for (const auto& outline : outlines) {
        const Level level = outlineLevel(outline);
        for (const Room& room : rooms(level)) visit(room, level);
    }
}

} // namespace

std::vector<std::vector<Vec2>> stairHoles(const Level& below) {
    std::vector<std::vector<Vec2>> holes;
    for (const Furniture& piece : below.furniture) {
        if (piece.item.find("stairs") == std::string::npos) continue;
        const auto corners = footprintCorners(piece);
        holes.emplace_back(corners.begin(), corners.end());
    }
    return holes;
}

Solid roomFloor(const Room& room, const Level& level, double base,
                const std::vector<std::vector<Vec2>>& holes, double thickness) {
    Solid solid = Solid::init(Solid::Role::floor, Materials::defaultFloorColor);
    const auto label = labelInRoom(level, room);
    if (const auto material = Materials::findFloor(label ? label->floor : std::nullopt)) {
        solid.color = material->color;
        solid.floor = material->id;
    }
    const std::vector<Vec2>& polygon = room.polygon;
    const auto box = boundingBox(polygon);
    if (!box) return solid;
    const std::vector<Vec3> corners = liftedPolygon(polygon, base);
    const auto touching = holesTouching(*box, holes);
    if (touching.empty() || !cellsFit(*box)) {
        addTriangulatedTop(solid, polygon, corners);
    } else {
        addCellTop(solid, polygon, *box, base, touching);
    }
    addSlabEdge(solid, corners, thickness);
    return solid;
}

std::vector<Solid> lowerSlabs(const Level& below, const std::vector<std::vector<Vec2>>& holes, double base) {
    return lowerSlabs(below, rooms(below), holes, base);
}

std::vector<Solid> lowerSlabs(const Level& below, const std::vector<Room>& belowRooms,
                              const std::vector<std::vector<Vec2>>& holes, double base) {
    std::vector<Solid> slabs;
    visitSlabRooms(below, belowRooms, [&](const Room& room, const Level& level) {
        slabs.push_back(roomFloor(room, level, base - slabGap, holes, slabThickness));
    });
    return slabs;
}

std::size_t mostRoomFloorTriangles(const Room& room, const std::vector<std::vector<Vec2>>& holes) {
    const std::vector<Vec2>& polygon = room.polygon;
    const auto box = boundingBox(polygon);
    if (!box) return 0;
    const std::size_t corners = polygon.size();
    const auto touching = holesTouching(*box, holes);
    const std::size_t top =
        touching.empty() || !cellsFit(*box)
            ? (corners > 2 ? corners - 2 : 0) // ear clipping: a triangle for each corner cut
            : mostCellTopTriangles(corners, *box, touching.size());
    return top + slabEdgeTriangles * corners;
}

std::size_t mostLowerSlabTriangles(const Level& below, const std::vector<Room>& belowRooms,
                                   const std::vector<std::vector<Vec2>>& holes) {
    std::size_t triangles = 0;
    visitSlabRooms(below, belowRooms,
                   [&](const Room& room, const Level&) { triangles += mostRoomFloorTriangles(room, holes); });
    return triangles;
}

} // namespace tavrelo::SceneBuilder
