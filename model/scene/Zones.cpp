/*
 * Builds the outdoor ground of a project as solids and answers how high the ground lies at a plan
 * point. For each zone, zones() takes one of two paths: a plot in a project with relief becomes a
 * terrain grid, while other zones become a slab with a rim, and pools also get coping stones. A
 * plan point's y becomes the scene's z throughout. The style table feeds the slabs, the ground
 * probe and the triangle estimate alike. mostZoneTriangles() repeats the branches of zones()
 * without building anything, so a change to what is built must be made there too.
 */
#include "scene/Zones.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/Ring.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/RoomDetection.hpp"
#include "scene/Faces.hpp"
#include "scene/PieceCount.hpp"
#include "scene/Triangulation.hpp"

namespace tavrelo::SceneBuilder {
namespace {

// Heights are in metres from the ground-floor level, negative below it. The subdivision only
// matters when the amplitude is not 0, since a flat top is never split.
struct ZoneStyle {
    double top;    // height of the surface
    double bottom; // where the rim ends below it
    RGB color;
    double opacity;
    Solid::Role role;
    std::optional<std::string> floor;
    double amplitude;   // metres a midpoint of the uneven top may move; 0 keeps the top flat
    double subdivision; // longest horizontal edge left unsplit
};

ZoneStyle zoneStyle(OutdoorKind kind) {
    using Role = Solid::Role;
    switch (kind) {
    case OutdoorKind::plot:
        // The plot's rim goes down to −0.45, while the other kinds end at −0.16, which is the
        // plot's own surface: a terrace shows a rim of 0.14 m above the plot.
        return {-0.16, -0.45, RGB::fromBytes(141, 176, 111), 1, Role::ground, {}, 0.012, 2.2};
    case OutdoorKind::terrace:
        return {-0.02, -0.16, RGB::fromBytes(156, 116, 80), 1, Role::floor, "terrace", 0, 0};
    case OutdoorKind::paving:
        return {-0.04, -0.16, RGB::fromBytes(221, 210, 188), 1, Role::floor, {}, 0.005, 0.7};
    case OutdoorKind::driveway:
        return {-0.12, -0.16, RGB::fromBytes(201, 183, 154), 1, Role::floor, {}, 0.005, 0.7};
    case OutdoorKind::gravel:
        return {-0.12, -0.16, RGB::fromBytes(212, 200, 176), 1, Role::floor, {}, 0.005, 0.7};
    case OutdoorKind::lawn:
        return {-0.14, -0.16, RGB::fromBytes(127, 168, 98), 1, Role::floor, {}, 0.012, 2.2};
    case OutdoorKind::flowerbed:
        return {-0.08, -0.16, RGB::fromBytes(107, 79, 58), 1, Role::floor, {}, 0, 0};
    case OutdoorKind::pool:
        return {-0.1, -0.16, RGB::fromBytes(61, 191, 208), 0.85, Role::floor, {}, 0.018, 0.9};
    }
    // Reached only by a value without a case above. The plot has its own case, so the call
    // recurses once at most.
    return zoneStyle(OutdoorKind::plot);
}

// The same height as the plot's top in zoneStyle, the lower end of the other zones' rims and the
// foot of the coping stones. Change them together, or zones will float above the terrain or sink
// into it.
constexpr double terrainBaseLevel = -0.16; // the plot's surface below the ground-floor level
const RGB terrainColor = RGB::fromBytes(141, 176, 111);
constexpr int deepestSplit = 5; // levels of the uneven-top subdivision; 4^5 triangles at most per triangle

// A repeatable pseudo-random offset in [−amplitude, amplitude] for a plan point.
double noise(double x, double z, double amplitude) {
    // The offset depends on the position alone, so two triangles that split a shared edge move its
    // midpoint equally. A fraction of 0.75 with amplitude 0.012 gives 0.25 × 2 × 0.012 = 0.006 m.
    const double v = std::sin(127.1 * x + 311.7 * z) * 43758.5453;
    return (v - std::floor(v) - 0.5) * 2 * amplitude;
}

// Height is left out so that the random offsets of the top have no influence on how far it is
// split.
double horizontalLength(const Vec3& a, const Vec3& b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// Splits triangles recursively and writes the final ones straight into the solid it refers to,
// which must outlive it.
struct RoughTop {
    Solid& solid;
    double amplitude;
    double subdivision;

    // Boundary edges stay straight so that the top meets the rim exactly.
    Vec3 midpoint(const Vec3& a, const Vec3& b, bool boundary) const {
        const double x = (a.x + b.x) / 2, z = (a.z + b.z) / 2;
        const double y = (a.y + b.y) / 2 + (boundary ? 0 : noise(x, z, amplitude));
        return {x, y, z};
    }

    // Each flag tells whether the edge between those two corners lies on the zone's outline. The
    // halves of an edge inherit its flag, and the edges between midpoints are always inner ones.
    // All four children keep the parent's turning direction, so they face the same way. With a
    // subdivision of 2.2, a longest edge of 5 m goes to 2.5 and then 1.25: two splits, 16
    // triangles.
    void add(const Vec3& p0, const Vec3& p1, const Vec3& p2, bool f01, bool f12, bool f20, int depth) const {
        // Ends the recursion however large the zone is: a 100 m edge stops at 100 / 32 = 3.125 m
        // even where the style asks for 2.2.
        if (depth >= deepestSplit) return solid.addTriangle(p0, p1, p2);
        ++depth;
        const double longest =
            std::max({horizontalLength(p0, p1), horizontalLength(p1, p2), horizontalLength(p2, p0)});
        if (longest <= subdivision) return solid.addTriangle(p0, p1, p2);
        const Vec3 m01 = midpoint(p0, p1, f01), m12 = midpoint(p1, p2, f12), m20 = midpoint(p2, p0, f20);
        add(p0, m01, m20, f01, false, f20, depth);
        add(m01, p1, m12, f01, f12, false, depth);
        add(m20, m12, p2, false, f12, f20, depth);
        add(m01, m12, m20, false, false, false, depth);
    }
};

// The triangulation's indices refer to the polygon's corners and are used on the lifted top as
// well, so both must keep the same order.
Solid zoneSlab(const OutdoorZone& zone) {
    const ZoneStyle style = zoneStyle(zone.kind);
    Solid solid = Solid::init(style.role, style.color, style.opacity, style.floor);
    const std::vector<Vec3> top = liftedPolygon(zone.polygon, style.top);
    const std::size_t n = top.size();
    // Two corners share an outline edge when their indices differ by one or are the first and
    // last. With five corners, 0 and 4 are neighbours through the closing edge, while 1 and 3 are
    // joined by an inner diagonal.
    const auto neighbours = [n](std::size_t a, std::size_t b) {
        const std::size_t gap = a > b ? a - b : b - a;
        return gap == 1 || gap == n - 1;
    };
    const RoughTop rough{solid, style.amplitude, style.subdivision};
    for (const IndexTriple& t : triangulate(zone.polygon)) {
        const auto [i, j, k] = t;
        // Plan triangles turn counter-clockwise; swapping two corners makes them face up in the scene.
        if (style.amplitude == 0) {
            solid.addTriangle(top[i], top[k], top[j]);
        } else {
            // The flags follow the swapped corner order i, k, j. Mixing them up would move points
            // on the outline away from the straight rim.
            rough.add(top[i], top[k], top[j], neighbours(i, k), neighbours(k, j), neighbours(j, i), 0);
        }
    }
    addSlabEdge(solid, top, style.top - style.bottom);
    return solid;
}

// Used both to lay the stones and to count them for the triangle estimate, which keeps the two in
// step.
constexpr double copingOverhang = 0.16;
constexpr double copingStoneLength = 0.6;
constexpr double shortestCopedEdge = 0.01;

// The stones along an edge of the pool this long.
std::size_t copingStones(double length) {
    // An edge of 4 m gives 4.32 / 0.6 = 7.2, so 7 stones. The stones are then stretched or shrunk
    // to fill the span exactly.
    return pieceCount(std::round((length + 2 * copingOverhang) / copingStoneLength), 1);
}

// Stones 0.32 m wide along every edge, cycling through three shades, with slightly different heights.
std::vector<Solid> poolCoping(const std::vector<Vec2>& polygon) {
    // The width is twice the overhang, which centres the stones on the pool's edge. Changing one
    // without the other shifts them to one side.
    constexpr double width = 0.32, overhang = copingOverhang, gap = 0.016;
    std::vector<Solid> coping{Solid::init(Solid::Role::floor, RGB::fromBytes(232, 224, 204)),
                              Solid::init(Solid::Role::floor, RGB::fromBytes(220, 210, 186)),
                              Solid::init(Solid::Role::floor, RGB::fromBytes(207, 196, 170))};
    std::size_t shade = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        const double length = Vec2::distance(a, b);
        // Also skips repeated corners, whose zero length would otherwise be divided by below.
        if (length <= shortestCopedEdge) continue;
        const double span = length + 2 * overhang;
        const std::size_t count = copingStones(length);
        // Each stone gives up one gap, half at either end. For a 4 m edge, 4.32 / 7 − 0.016 is
        // about 0.601 m.
        const double stone = span / static_cast<double>(count) - gap;
        const Vec2 d = (b - a) * (1 / length);
        for (std::size_t k = 0; k < count; ++k) {
            shade = (shade + i + 1) % 3;
            // Starts 0.16 m before the corner plus half a gap, at −0.152 m, so the run covers both
            // corners of the edge.
            const double t = static_cast<double>(k) * span / static_cast<double>(count) - overhang + gap / 2;
            // The three shades end at −0.02, −0.008 and 0.004 m, as the stones stand on −0.16.
            const double height = 0.14 + 0.012 * static_cast<double>(shade);
            coping[shade].addBox({a.x + d.x * t + overhang * d.y, -0.16, a.y + d.y * t - overhang * d.x},
                                 {d.x * stone, 0, d.y * stone}, {0, height, 0},
                                 {-width * d.y, 0, width * d.x});
        }
    }
    return coping;
}

// Heights and normals of the grid corners, each sampled once although up to four cells share it.
class TerrainGrid {
public:
    // A grid of cells has one more corner than cells in each direction. The relief is held by
    // reference and must outlive the grid.
    TerrainGrid(const ReliefField& relief, double step, std::size_t columns, std::size_t rows)
        : relief_(relief), step_(step), columns_(columns), samples_((columns + 1) * (rows + 1)) {}

    struct Sample {
        Vec3 position;
        Vec3 normal;
    };

    // The coordinates count only on the first call for a corner; later calls return the stored
    // sample, so callers must pass the same position for the same column and row. The slots are
    // never resized, so returned references stay valid as long as the grid does.
    const Sample& at(std::size_t column, std::size_t row, double x, double z) {
        auto& slot = samples_[row * (columns_ + 1) + column];
        if (!slot)
            slot =
                Sample{{x, relief_.height(x, z) + terrainBaseLevel, z}, reliefNormal(relief_, x, z, step_)};
        return *slot;
    }

private:
    const ReliefField& relief_;
    double step_;
    std::size_t columns_;
    std::vector<std::optional<Sample>> samples_;
};

struct TerrainCells {
    double step;
    std::size_t columns;
    std::size_t rows;
};

// Shared by plotTerrain and the triangle estimate. A 90 × 30 m plot gets 1 m cells, 90 by 30; a 20
// × 10 m one would get 0.22 m cells, so the minimum applies and it has 40 by 20.
TerrainCells terrainCells(const Box2& box) {
    const double minX = box.min.x, maxX = box.max.x, minZ = box.min.y, maxZ = box.max.y;
    // At most 90 cells along the longer side, never smaller than half a metre.
    const double step = std::max(0.5, std::max(maxX - minX, maxZ - minZ) / 90);
    // A plot too wide to measure (its width overflows) has an infinite cell size and no cells.
    return {step, pieceCount(std::ceil((maxX - minX) / step), 0),
            pieceCount(std::ceil((maxZ - minZ) / step), 0)};
}

// The most triangles the uneven top of a zone puts in place of each triangle of its outline: four for each
// split, as many splits as it takes to bring the polygon's diagonal down to the style's longest edge.
std::size_t mostRoughTriangles(const ZoneStyle& style, const std::vector<Vec2>& polygon) {
    // A flat top is passed on unsplit.
    if (style.amplitude == 0) return 1;
    const auto box = boundingBox(polygon);
    const double diagonal = box ? std::hypot(box->max.x - box->min.x, box->max.y - box->min.y) : 0;
    std::size_t triangles = 1;
    double longest = diagonal;
    // The negated comparison also counts full depth for a length that is not a number, as
    // RoughTop::add would split it. A 10 m diagonal with subdivision 2.2 halves three times, to
    // 1.25, giving 64.
    for (int depth = 0; depth < deepestSplit && !(longest <= style.subdivision); ++depth) {
        triangles *= 4;
        longest /= 2;
    }
    return triangles;
}

// Adds three vertices of its own for each triangle. Shading still looks smooth across triangles
// because those meeting at a grid corner copy the same sampled normal. Texture coordinates are
// plan metres.
void appendSmoothTriangle(Solid& solid, const TerrainGrid::Sample& a, const TerrainGrid::Sample& b,
                          const TerrainGrid::Sample& c) {
    const auto base = static_cast<std::uint32_t>(solid.positions.size());
    for (const TerrainGrid::Sample* s : {&a, &b, &c}) {
        solid.positions.push_back(s->position);
        solid.normals.push_back(s->normal);
        solid.uvs.push_back({s->position.x, s->position.z});
    }
    solid.indices.insert(solid.indices.end(), {base, base + 1, base + 2});
}

} // namespace

// Takes the slope from heights half a step to either side, so the step must be positive. Ground
// rising 0.1 m per metre along x gives (−0.1, 1, 0) before scaling. The upward part of 1 keeps the
// length from being zero.
Vec3 reliefNormal(const ReliefField& relief, double x, double z, double step) {
    const double half = step / 2;
    const double hx = (relief.height(x + half, z) - relief.height(x - half, z)) / step;
    const double hz = (relief.height(x, z + half) - relief.height(x, z - half)) / step;
    const Vec3 n{-hx, 1, -hz};
    return n * (1 / n.length());
}

Solid plotTerrain(const std::vector<Vec2>& polygon, const ReliefField& relief) {
    Solid solid = Solid::init(Solid::Role::ground, terrainColor);
    const auto box = boundingBox(polygon);
    if (!box) return solid;
    const double minX = box->min.x, maxX = box->max.x, minZ = box->min.y, maxZ = box->max.y;
    const TerrainCells cells = terrainCells(*box);
    const double step = cells.step;
    const std::size_t columns = cells.columns, rows = cells.rows;
    TerrainGrid grid(relief, step, columns, rows);
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t q = 0; q < columns; ++q) {
            const Vec2 centre{minX + (static_cast<double>(q) + 0.5) * step,
                              minZ + (static_cast<double>(r) + 0.5) * step};
            // A cell is kept or dropped whole by its centre, so the terrain's border follows the
            // grid rather than the outline.
            if (!ringContains(polygon, centre)) continue;
            // The last cell may reach past the box and is trimmed: 20.3 m in 0.5 m cells makes 41,
            // the last only 0.3 m wide. The neighbouring cell computes its shared side by the same
            // formula, as the grid's stored samples require.
            const double xa = std::min(maxX, minX + static_cast<double>(q) * step);
            const double xb = std::min(maxX, minX + static_cast<double>(q + 1) * step);
            const double za = std::min(maxZ, minZ + static_cast<double>(r) * step);
            const double zb = std::min(maxZ, minZ + static_cast<double>(r + 1) * step);
            const auto& aa = grid.at(q, r, xa, za);
            const auto& ba = grid.at(q + 1, r, xb, za);
            const auto& ab = grid.at(q, r + 1, xa, zb);
            const auto& bb = grid.at(q + 1, r + 1, xb, zb);
            // The first letter is the side along x, the second along z. Both triangles share the
            // diagonal from aa to bb and turn so that they face up.
            appendSmoothTriangle(solid, aa, bb, ba);
            appendSmoothTriangle(solid, aa, ab, bb);
        }
    }
    return solid;
}

GroundProbe groundSampler(const Project& project) {
    // Each room with its box, so that most rooms are ruled out without walking their outline.
    std::vector<std::pair<Box2, std::vector<Vec2>>> floors;
    if (!project.levels.empty()) {
        for (Room& room : rooms(project.levels.front())) {
            if (const auto box = boundingBox(room.polygon))
                floors.emplace_back(*box, std::move(room.polygon));
        }
    }
    // The function keeps its own copies of the room outlines and the project, so it answers for
    // the project as it was when the probe was made.
    return [floors = std::move(floors), project, relief = ReliefField(project)](double x, double z) {
        const Vec2 point{x, z};
        for (const auto& [box, outline] : floors) {
            const bool inBox = x >= box.min.x && x <= box.max.x && z >= box.min.y && z <= box.max.y;
            // Rooms of the first level come before zones, so a terrace or plot drawn beneath the
            // house does not lower its floor.
            if (inBox && ringContains(outline, point)) return 0.0;
        }
        const auto zone = project.zoneAt(point);
        if (!zone) return 0.0;
        // Gives the nominal height of the surface, without the small random offsets of uneven
        // tops; a driveway answers −0.12.
        if (zone->kind != OutdoorKind::plot) return zoneStyle(zone->kind).top;
        return relief.height(x, z) + terrainBaseLevel;
    };
}

std::vector<Solid> zones(const Project& project) {
    std::vector<Solid> solids;
    std::optional<ReliefField> relief;
    for (const OutdoorZone& zone : project.zones) {
        if (zone.polygon.size() < 3) continue;
        if (zone.kind == OutdoorKind::plot && !project.relief.empty()) {
            // Built for the first plot that needs it and reused for the others.
            if (!relief) relief.emplace(project);
            solids.push_back(plotTerrain(zone.polygon, *relief));
            continue;
        }
        solids.push_back(zoneSlab(zone));
        if (zone.kind == OutdoorKind::pool) {
            // A pool adds three more solids after its slab, one for each shade, even if a shade
            // has no stones.
            for (Solid& stone : poolCoping(zone.polygon)) solids.push_back(std::move(stone));
        }
    }
    return solids;
}

// An upper bound to be had before building. A 10 × 6 m pool counts 2 × 256 triangles for its top,
// the rim of four edges and 56 coping stones.
std::size_t mostZoneTriangles(const Project& project) {
    std::size_t triangles = 0;
    for (const OutdoorZone& zone : project.zones) {
        const std::vector<Vec2>& polygon = zone.polygon;
        const std::size_t corners = polygon.size();
        if (corners < 3) continue;
        if (zone.kind == OutdoorKind::plot && !project.relief.empty()) {
            if (const auto box = boundingBox(polygon)) {
                const TerrainCells cells = terrainCells(*box);
                // Two for every cell of the box, including those plotTerrain drops because their
                // centre lies outside the outline.
                triangles += 2 * cells.columns * cells.rows;
            }
            continue;
        }
        const ZoneStyle style = zoneStyle(zone.kind);
        // A simple polygon of n corners splits into n − 2 triangles, each replaced by at most the
        // rough count.
        triangles += (corners - 2) * mostRoughTriangles(style, polygon) + slabEdgeTriangles * corners;
        if (zone.kind != OutdoorKind::pool) continue;
        for (std::size_t i = 0; i < corners; ++i) {
            const double length = Vec2::distance(polygon[i], polygon[(i + 1) % corners]);
            if (length > shortestCopedEdge) triangles += copingStones(length) * Solid::boxTriangles;
        }
    }
    return triangles;
}

} // namespace tavrelo::SceneBuilder
