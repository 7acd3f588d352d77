/*
 * Builds the triangles of a roof from its RoofShape, and gives an upper bound on their number
 * without building them. roofSolids takes a short path for a flat roof; otherwise it walks the
 * four sides, adds each face with its skylights and tiles, then adds ridge caps, brackets and
 * gable walls. The helpers append to solids owned by roofSolids, which returns them in a fixed
 * order. mostRoofTriangles repeats the same branches and conditions, so a change to what is built
 * needs the matching change in the count.
 */
#include "scene/RoofSolids.hpp"

#include <algorithm>

#include "core/Ring.hpp"
#include "document/OutdoorZone.hpp"
#include "scene/Faces.hpp"
#include "scene/RoofTiles.hpp"

namespace tavrelo::SceneBuilder {

namespace {

constexpr double flatSlabThickness = 0.25;
constexpr double faceThickness = 0.22; // the lift of a sloping face's upper surface
constexpr double flatSkylightHalf = 0.45;
// One centimetre more than the slab thickness, so the glass does not coincide with the slab's top.
constexpr double flatSkylightRise = 0.26; // above the eaves
// Three centimetres more than faceThickness, which keeps the glass clear of the face's upper
// surface.
constexpr double slopingSkylightLift = 0.25;
constexpr std::int64_t mostSkylights = 6;
constexpr double overhangForBrackets = 0.2;
constexpr double defaultGableHalfThickness = 0.1;
// Rises up to this much count as none, so rounding in the heights does not produce gable pieces
// without area.
constexpr double aboveEaves = 0.000001;

constexpr RGB glassColor = RGB::fromBytes(191, 220, 235);
constexpr RGB bracketColor = RGB::fromBytes(138, 98, 67);

// Linear blend: an amount of 0 gives base and 1 gives toward.
RGB tint(RGB base, RGB toward, double amount) {
    return {base.r + (toward.r - base.r) * amount, base.g + (toward.g - base.g) * amount,
            base.b + (toward.b - base.b) * amount};
}

// The order matters: side i runs from corner i to corner (i + 1) % 4, and gableWalls and skylights
// index the array that way.
std::array<Vec2, 4> boxCorners(const RoofShape& shape) {
    return {Vec2{shape.x0, shape.z0}, Vec2{shape.x1, shape.z0}, Vec2{shape.x1, shape.z1},
            Vec2{shape.x0, shape.z1}};
}

int skylightCount(const Roof& roof) {
    if (!roof.skylights || *roof.skylights <= 0) return 0;
    // The limit is applied before the cast, so a very large count is never narrowed to int.
    return static_cast<int>(std::min(*roof.skylights, mostSkylights));
}

bool isFlat(const RoofShape& shape) {
    return std::all_of(shape.tangents.begin(), shape.tangents.end(), [](double t) { return t == 0; });
}

// The glass solid is returned even when it is empty, so a flat roof has two solids with or without
// skylights.
std::vector<Solid> flatRoof(const Roof& roof, const RoofShape& shape, double eaves, Solid roofSolid,
                            Solid glass) {
    const double o = shape.overhang;
    const double w = shape.x1 - shape.x0;
    const double d = shape.z1 - shape.z0;
    roofSolid.addBox({shape.x0 - o, eaves, shape.z0 - o}, {w + 2 * o, 0, 0}, {0, flatSlabThickness, 0},
                     {0, 0, d + 2 * o});
    const int n = skylightCount(roof);
    const double y = eaves + flatSkylightRise;
    const double z = (shape.z0 + shape.z1) / 2;
    for (int k = 0; k < n; ++k) {
        // Centres are spread evenly over the middle half of the width. One skylight sits at 0.5 of
        // it; with six on a 10 m box the first is at 10 × (0.25 + 0.5 × 0.5 / 6), about 2.92 m
        // from x0.
        const double x = shape.x0 + w * (0.25 + 0.5 * (k + 0.5) / n);
        const double r = flatSkylightHalf;
        addQuadBothSides(glass, {x - r, y, z - r}, {x - r, y, z + r}, {x + r, y, z + r}, {x + r, y, z - r});
    }
    std::vector<Solid> result;
    result.push_back(std::move(roofSolid));
    result.push_back(std::move(glass));
    return result;
}

// The underside in the roof solid, the upper surface faceThickness above it and the rims between, in the
// edge.
void addFace(const RoofShape& shape, const std::vector<Vec2>& face, Solid& underside, Solid& edge) {
    // The lift is vertical, not at right angles to the slope, so both surfaces share the same plan
    // outline and the rims stand upright.
    const auto lifted = [&](Vec2 p, double lift) { return scenePoint(p, shape.height(p) + lift); };
    for (Solid* solid : {&underside, &edge}) {
        const double lift = solid == &edge ? faceThickness : 0;
        // A fan from the first corner covers the face because it is convex: sideFace cuts a
        // rectangle with straight lines only. Four corners give two triangles, each then added in
        // both windings.
        for (std::size_t k = 1; k + 1 < face.size(); ++k) {
            const Vec3 p0 = lifted(face[0], lift);
            const Vec3 pk = lifted(face[k], lift);
            const Vec3 pNext = lifted(face[k + 1], lift);
            solid->addTriangle(p0, pNext, pk); // facing upwards
            solid->addTriangle(p0, pk, pNext);
        }
    }
    for (std::size_t j = 0; j < face.size(); ++j) {
        const Vec2 a = face[j];
        const Vec2 b = face[(j + 1) % face.size()];
        addQuadBothSides(edge, lifted(a, 0), lifted(b, 0), lifted(b, faceThickness),
                         lifted(a, faceThickness));
    }
}

// Walls of other kinds are ignored, however thick. A thickest bearing wall of 0.3 m gives 0.15,
// and a level without bearing walls falls back to the default.
double gableHalfThickness(const Level& level) {
    double thickest = 0;
    bool any = false;
    for (const Wall& wall : level.walls) {
        if (wall.kind != WallKind::bearing) continue;
        thickest = any ? std::max(thickest, wall.thickness) : wall.thickness;
        any = true;
    }
    return any ? thickest / 2 : defaultGableHalfThickness;
}

// Where along the side from a to b the roof line above it passes from one plane to another, as parameters
// from 0 at a to 1 at b, both ends included, in ascending order.
std::vector<double> roofLineBreaks(const RoofShape& shape, Vec2 a, Vec2 b) {
    std::vector<double> breaks{0, 1};
    for (int j = 0; j < 4; ++j) {
        for (int k = j + 1; k < 4; ++k) {
            const double tj = shape.tangents[static_cast<std::size_t>(j)];
            const double tk = shape.tangents[static_cast<std::size_t>(k)];
            if (!(tj > 0) || !(tk > 0)) continue;
            // f and g are the height differences between planes j and k at the two ends. They
            // change linearly along the side, so the planes cross where the difference is 0. On
            // side 1 of a 10 by 8 m gable with tangents of 1, f is -8 and g is 8, giving -8 / -16
            // = 0.5, the ridge.
            const double f = tj * shape.depth(j, a) - tk * shape.depth(k, a);
            const double g = tj * shape.depth(j, b) - tk * shape.depth(k, b);
            // The strict signs keep crossings at the ends out, as 0 and 1 are already listed. A
            // crossing above the lowest plane is also added; it merely splits a straight piece in
            // two.
            if ((f < 0 && 0 < g) || (g < 0 && 0 < f)) breaks.push_back(f / (f - g));
        }
    }
    std::sort(breaks.begin(), breaks.end());
    return breaks;
}

// One face of a gable wall, with its front and back, both lit as seen from the outside of that face.
void addGableQuad(Solid& gable, Vec2 p, Vec2 q, Vec2 offset, double eaves, double hp, double hq,
                  Vec3 normal) {
    // Taken before the quad is added, so that the fill below replaces only this quad's normals and
    // leaves earlier pieces alone.
    const std::size_t first = gable.normals.size();
    const Vec3 a = scenePoint(p + offset, eaves);
    const Vec3 b = scenePoint(q + offset, eaves);
    const Vec3 c = scenePoint(q + offset, hq);
    const Vec3 d = scenePoint(p + offset, hp);
    addQuadBothSides(gable, a, b, c, d);
    std::fill(gable.normals.begin() + static_cast<std::ptrdiff_t>(first), gable.normals.end(), normal);
}

void gableWalls(const RoofShape& shape, const Level& level, double eaves, Solid& gable) {
    const double t = gableHalfThickness(level);
    const auto corners = boxCorners(shape);
    for (int side = 0; side < 4; ++side) {
        // Sloping sides are already covered by their roof faces; only the upright ones need a
        // wall.
        if (shape.tangents[static_cast<std::size_t>(side)] != 0) continue;
        const Vec2 a = corners[static_cast<std::size_t>(side)];
        const Vec2 b = corners[static_cast<std::size_t>((side + 1) % 4)];
        const Vec2 outward = Vec2{0, 0} - RoofShape::inwardNormal(side);
        std::vector<Vec2> points;
        for (const double u : roofLineBreaks(shape, a, b)) points.push_back(a + (b - a) * u);
        for (std::size_t m = 0; m + 1 < points.size(); ++m) {
            const Vec2 p = points[m];
            const Vec2 q = points[m + 1];
            const double hp = shape.height(p);
            const double hq = shape.height(q);
            // A piece is dropped only when both ends are at the eaves. Half a gable from eaves to
            // ridge has one such end and is kept, as a quad narrowed to a triangle.
            if (!(hp - eaves > aboveEaves || hq - eaves > aboveEaves)) continue;
            // The two quads lie half a wall thickness outside and inside the box side, so the
            // gable is centred on that line.
            addGableQuad(gable, p, q, outward * t, eaves, hp, hq, {outward.x, 0, outward.y});
            addGableQuad(gable, p, q, outward * -t, eaves, hp, hq, {-outward.x, 0, -outward.y});
        }
    }
}

} // namespace

// Works in the face's own directions, u along the eave and inward up the slope, so the same code
// serves any of the four sides. Nothing is added for an empty face, one at most 0.8 m deep, or a
// box side of 1 m or less.
void skylights(const Roof& roof, const RoofShape& shape, int side, const std::vector<Vec2>& face,
               Solid& glass) {
    const int n = skylightCount(roof);
    if (n == 0 || face.empty()) return;
    // Depth is measured from the box side, not from the edge of the overhang, so an overhang does
    // not shift the skylights down the slope.
    double deepest = shape.depth(side, face.front());
    for (const Vec2& p : face) deepest = std::max(deepest, shape.depth(side, p));
    if (deepest <= 0.8) return;
    const auto corners = boxCorners(shape);
    const Vec2 start = corners[static_cast<std::size_t>(side)];
    const Vec2 end = corners[static_cast<std::size_t>((side + 1) % 4)];
    const double length = Vec2::distance(start, end);
    if (!(length > 1)) return;
    const Vec2 u = (end - start) * (1 / length);
    const Vec2 inward = RoofShape::inwardNormal(side);
    const double half = std::min(0.4 * length / n, 0.45);
    for (int j = 0; j < n; ++j) {
        // Three skylights on a 10 m side are centred at 3.33, 5 and 6.67 m from its start.
        const Vec2 centre = start + u * (length * ((j + 0.5) * 0.5 / n + 0.25));
        // The glass covers the band from 35 to 62 per cent of the greatest depth; a face 4 m deep
        // has it between 1.4 and 2.48 m.
        const std::array<Vec2, 4> quad{
            centre - u * half + inward * (0.35 * deepest), centre + u * half + inward * (0.35 * deepest),
            centre + u * half + inward * (0.62 * deepest), centre - u * half + inward * (0.62 * deepest)};
        // All four corners must lie on this face, since height would put a corner beyond a hip on
        // the neighbouring plane and bend the glass. On a hip roof over a 6 m square with six
        // skylights, the first starts at 1.35 m, but at depth 1.86 the face starts only at 1.86 m,
        // so it is left out.
        if (!std::all_of(quad.begin(), quad.end(), [&](Vec2 p) { return ringContains(face, p); })) continue;
        const auto lifted = [&](Vec2 p) { return scenePoint(p, shape.height(p) + slopingSkylightLift); };
        addQuadBothSides(glass, lifted(quad[0]), lifted(quad[1]), lifted(quad[2]), lifted(quad[3]));
    }
}

std::vector<Solid> roofSolids(const Roof& roof, const Level& level, bool closesGables, double eaves,
                              RGB facadeColor) {
    const auto found = roofShapeForLevel(roof, level, eaves);
    if (!found) return {};
    const RoofShape& shape = *found;
    const RGB cover = roof.coverColor();

    Solid roofSolid = Solid::init(Solid::Role::roof, cover);
    Solid edge = Solid::init(Solid::Role::roofEdge, cover);
    Solid gable = Solid::init(Solid::Role::gable, facadeColor);
    Solid glass = Solid::init(Solid::Role::glass, glassColor, 0.6);
    Solid brackets = Solid::init(Solid::Role::roofEdge, bracketColor);
    // Three shades for the covering: the cover colour itself, a lighter blend and a darker one.
    TileSolids tiles{Solid::init(Solid::Role::roofEdge, cover),
                     Solid::init(Solid::Role::roofEdge, tint(cover, RGB::fromBytes(240, 201, 160), 0.42)),
                     Solid::init(Solid::Role::roofEdge, tint(cover, RGB::fromBytes(110, 53, 36), 0.34))};

    // roofSolid and glass are moved from here, so they must not be used after this call; the
    // return ensures that.
    if (isFlat(shape)) return flatRoof(roof, shape, eaves, std::move(roofSolid), std::move(glass));

    bool skylightsPlaced = false;
    for (int side = 0; side < 4; ++side) {
        const auto face = shape.sideFace(side);
        if (face.size() < 3) continue;
        addFace(shape, face, roofSolid, edge);
        if (!skylightsPlaced) {
            skylights(roof, shape, side, face, glass);
            // Set after the first face even if no skylight fitted there, so later faces do not get
            // any instead.
            skylightsPlaced = true;
        }
        // Passing faceThickness puts the tiles on the face's upper surface rather than on its
        // underside.
        roofTiles(shape, side, face, tiles, faceThickness);
    }
    ridgeCaps(shape, tiles, faceThickness);
    if (shape.overhang >= overhangForBrackets) eaveBrackets(shape, brackets);
    if (closesGables) gableWalls(shape, level, eaves, gable);

    std::vector<Solid> result;
    result.reserve(8);
    // Callers can pick a solid by position, so unused ones stay in the list as empty solids.
    // Reordering this list changes what each index means.
    for (Solid* solid : {&roofSolid, &edge, &gable, &glass, &brackets, &tiles[0], &tiles[1], &tiles[2]}) {
        result.push_back(std::move(*solid));
    }
    return result;
}

namespace {

// addFace: the underside and the upper surface in triangles from the first corner, each seen from both sides,
// and a rim quad seen from both sides along each side.
std::size_t faceTriangles(std::size_t corners) {
    return 2 * 2 * (corners - 2) + 2 * 2 * corners;
}

// gableWalls: on each side without a slope, two quads seen from both sides between each two breaks of the
// roof line above it, which the two ends and each pair of sloping sides may add.
std::size_t mostGableTriangles(const RoofShape& shape) {
    // Two ends plus one break for each of the six pairs of four sides. Eight breaks bound seven
    // pieces, so an upright side counts 7 × 8 = 56 triangles.
    constexpr std::size_t mostBreaks = 2 + 6;
    std::size_t triangles = 0;
    for (const double tangent : shape.tangents) {
        if (tangent == 0) triangles += (mostBreaks - 1) * 2 * 2 * 2;
    }
    return triangles;
}

} // namespace

// An upper bound rather than the exact number: skylights that do not fit and gable pieces that are
// never made are still counted.
std::size_t mostRoofTriangles(const Roof& roof, const Level& level, bool closesGables, double eaves) {
    const auto found = roofShapeForLevel(roof, level, eaves);
    if (!found) return 0;
    const RoofShape& shape = *found;
    // A quad seen from both sides for each skylight, on a flat roof or on the first sloping face.
    const std::size_t glass = 2 * 2 * static_cast<std::size_t>(skylightCount(roof));
    if (isFlat(shape)) return Solid::boxTriangles + glass;
    std::size_t triangles = glass + mostCapTriangles(shape);
    for (int side = 0; side < 4; ++side) {
        const auto face = shape.sideFace(side);
        // The same test as in roofSolids, and it also keeps faceTriangles within its valid range.
        if (face.size() < 3) continue;
        triangles += faceTriangles(face.size()) + mostTileTriangles(shape, side, face);
    }
    if (shape.overhang >= overhangForBrackets) triangles += mostBracketTriangles(shape);
    if (closesGables) triangles += mostGableTriangles(shape);
    return triangles;
}

} // namespace tavrelo::SceneBuilder
