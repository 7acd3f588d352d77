#include "scene/RoofTiles.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "scene/Faces.hpp"
#include "scene/PieceCount.hpp"

namespace tavrelo::SceneBuilder {

namespace {

constexpr double tileRowDepth = 0.42;
constexpr double tileColumnWidth = 0.34;
constexpr double tileBudget = 2600; // tiles per face at most, about
constexpr double tileLift = 0.01;   // above the face's upper surface
constexpr double tileCrest = 0.045;
constexpr double tileLip = 0.05; // the extra thickness at a row's lower edge
constexpr double shortestTiledSpan = 0.05;
constexpr double loopEnd = 0.000001; // keeps the last row or column from starting on the far edge

constexpr double capHalfWidth = 0.19;
constexpr double capPieceLength = 0.46;
constexpr double capGap = 0.02;
constexpr double capRiseAtStart = 0.21;
constexpr double capRiseAtEnd = 0.17;
constexpr double shortestCappedEdge = 0.2;
constexpr double onOuterBoundary = 0.01;

constexpr double bracketSpacing = 0.6;
constexpr double bracketEndMargin = 0.15;
constexpr double bracketHalfWidth = 0.04;
constexpr double bracketTopGap = 0.005;
constexpr double bracketBottom = 0.12;
constexpr double bracketStart = 0.03; // inside the eave line
constexpr double bracketReach = 0.02; // inside the box edge
constexpr double onEave = 0.01;

// The coordinate that runs along the eave of a side: x for sides 0 and 2, z for sides 1 and 3.
double along(int side, Vec2 p) {
    return side % 2 == 0 ? p.x : p.y;
}

Vec2 alongDirection(int side) {
    return side % 2 == 0 ? Vec2{1, 0} : Vec2{0, 1};
}

double fraction(double x) {
    return x - std::floor(x);
}

// A fixed pattern of three tile colours, the same on every build of the same roof.
int tileColour(double column, double row, int side) {
    const double v = fraction(std::sin(column * 91.7 + row * 47.3 + side * 13.1) * 43758.5453);
    if (v < 0.5) return 0;
    if (v < 0.78) return 1;
    return 2;
}

struct Range {
    double low;
    double high;
};

template <typename Measure> Range rangeOf(const std::vector<Vec2>& points, Measure measure) {
    Range range{measure(points.front()), measure(points.front())};
    for (const Vec2& p : points) {
        range.low = std::min(range.low, measure(p));
        range.high = std::max(range.high, measure(p));
    }
    return range;
}

// The rows and columns of tiles over one face: the face's extent across and along its eave, and the size of
// the tiles that cover it within the budget.
struct TileGrid {
    Range depths;
    Range alongs;
    double rowDepth;
    double columnWidth;
};

std::optional<TileGrid> tileGrid(const RoofShape& shape, int side, const std::vector<Vec2>& face) {
    if (face.empty()) return std::nullopt;
    const Range depths = rangeOf(face, [&](Vec2 p) { return shape.depth(side, p); });
    if (depths.high - depths.low <= shortestTiledSpan) return std::nullopt;
    const Range alongs = rangeOf(face, [&](Vec2 p) { return along(side, p); });

    const double rowsWanted = (depths.high - depths.low) / tileRowDepth;
    const double columnsWanted = (alongs.high - alongs.low) / tileColumnWidth;
    // The budget alone would leave a long narrow face endless columns (or rows) of small tiles.
    const double scale = std::max({1.0, std::sqrt(rowsWanted * columnsWanted / tileBudget),
                                   rowsWanted / static_cast<double>(mostPieces),
                                   columnsWanted / static_cast<double>(mostPieces)});
    return TileGrid{depths, alongs, tileRowDepth * scale, tileColumnWidth * scale};
}

std::size_t capPieces(double length) {
    return pieceCount(std::round(length / capPieceLength), 1);
}

// One half of a tile: its surface rises (or falls) across the half to the crest, and thickens towards the
// row's lower edge so that rows step like overlapping tiles.
void addTileHalf(const RoofShape& shape, int side, const std::vector<Vec2>& piece, Range half, bool rising,
                 double rowStart, double rowDepth, double lift, Solid& solid) {
    std::vector<Vec3> corners;
    corners.reserve(piece.size());
    for (const Vec2& p : piece) {
        const double s = (along(side, p) - half.low) / (half.high - half.low);
        const double crest = rising ? s : 1 - s;
        const double lip = 1 - (shape.depth(side, p) - rowStart) / rowDepth;
        corners.push_back(
            scenePoint(p, shape.height(p) + lift + tileLift + tileCrest * crest + tileLip * lip));
    }
    for (std::size_t k = 1; k + 1 < corners.size(); ++k) {
        addTriangleBothSides(solid, corners[0], corners[k], corners[k + 1]);
    }
}

bool onOuterEdge(Vec2 a, Vec2 b, const Range& xs, const Range& zs) {
    const auto near = [](double v, double target) { return std::abs(v - target) <= onOuterBoundary; };
    return (near(a.x, xs.low) && near(b.x, xs.low)) || (near(a.x, xs.high) && near(b.x, xs.high)) ||
           (near(a.y, zs.low) && near(b.y, zs.low)) || (near(a.y, zs.high) && near(b.y, zs.high));
}

std::string edgeKey(Vec2 a, Vec2 b) {
    std::string ka = RoofShape::ridgeKey(a.x, a.y);
    std::string kb = RoofShape::ridgeKey(b.x, b.y);
    if (kb < ka) std::swap(ka, kb);
    return ka + "-" + kb;
}

// One cap piece from a to b: a triangular prism whose crest dips from its start to its end.
void addCapPiece(const RoofShape& shape, Vec2 a, Vec2 b, Vec2 across, double lift, Solid& solid) {
    const double ha = shape.height(a) + lift;
    const double hb = shape.height(b) + lift;
    const Vec3 aLeft = scenePoint(a + across, ha);
    const Vec3 aRight = scenePoint(a - across, ha);
    const Vec3 bLeft = scenePoint(b + across, hb);
    const Vec3 bRight = scenePoint(b - across, hb);
    const Vec3 aCrest = scenePoint(a, ha + capRiseAtStart);
    const Vec3 bCrest = scenePoint(b, hb + capRiseAtEnd);
    addQuadBothSides(solid, aLeft, bLeft, bCrest, aCrest);
    addQuadBothSides(solid, bRight, aRight, aCrest, bCrest);
    addTriangleBothSides(solid, aLeft, aCrest, aRight);
    addTriangleBothSides(solid, bLeft, bRight, bCrest);
}

void capEdge(const RoofShape& shape, Vec2 start, Vec2 end, TileSolids& tiles, double lift) {
    const double length = Vec2::distance(start, end);
    const Vec2 t = (end - start) * (1 / length);
    const Vec2 across = Vec2{-t.y, t.x} * capHalfWidth;
    const std::size_t pieces = capPieces(length);
    for (std::size_t k = 0; k < pieces; ++k) {
        const Vec2 a = start + t * (static_cast<double>(k) * length / static_cast<double>(pieces));
        const Vec2 b =
            start + t * (static_cast<double>(k + 1) * length / static_cast<double>(pieces) - capGap);
        addCapPiece(shape, a, b, across, lift, tiles[k % 3]);
    }
}

void addBracket(const RoofShape& shape, Vec2 onEaveLine, int side, Solid& solid) {
    const Vec2 inward = RoofShape::inwardNormal(side);
    const Vec2 w = alongDirection(side) * bracketHalfWidth;
    const Vec2 p0 = onEaveLine + inward * bracketStart;
    const Vec2 p1 = onEaveLine + inward * (shape.overhang + bracketReach);
    const double top0 = shape.height(p0) - bracketTopGap;
    const double top1 = shape.height(p1) - bracketTopGap;
    const double bottom0 = shape.height(p0) - bracketBottom;
    const double bottom1 = shape.height(p1) - bracketBottom;
    const std::array<Vec3, 4> top{scenePoint(p0 - w, top0), scenePoint(p0 + w, top0),
                                  scenePoint(p1 + w, top1), scenePoint(p1 - w, top1)};
    const std::array<Vec3, 4> bottom{scenePoint(p0 - w, bottom0), scenePoint(p0 + w, bottom0),
                                     scenePoint(p1 + w, bottom1), scenePoint(p1 - w, bottom1)};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t next = (i + 1) % 4;
        addQuadBothSides(solid, top[i], top[next], bottom[next], bottom[i]);
    }
    // No top face: it lies against the roof's underside.
    addQuadBothSides(solid, bottom[0], bottom[1], bottom[2], bottom[3]);
}

// Where the ridges and hips run: every inner edge of the faces, once even where two faces share it.
template <typename Visit> void visitCappedEdges(const RoofShape& shape, Visit visit) {
    std::array<std::vector<Vec2>, 4> faces;
    std::vector<Vec2> all;
    for (int side = 0; side < 4; ++side) {
        faces[static_cast<std::size_t>(side)] = shape.sideFace(side);
        all.insert(all.end(), faces[static_cast<std::size_t>(side)].begin(),
                   faces[static_cast<std::size_t>(side)].end());
    }
    if (all.empty()) return;
    const Range xs = rangeOf(all, [](Vec2 p) { return p.x; });
    const Range zs = rangeOf(all, [](Vec2 p) { return p.y; });

    std::set<std::string> capped;
    for (const auto& face : faces) {
        if (face.size() < 3) continue;
        for (std::size_t j = 0; j < face.size(); ++j) {
            const Vec2 a = face[j];
            const Vec2 b = face[(j + 1) % face.size()];
            if (onOuterEdge(a, b, xs, zs)) continue;
            if (!(Vec2::distance(a, b) > shortestCappedEdge)) continue;
            // An edge shared by two faces is capped once, by the first face that has it.
            if (!capped.insert(edgeKey(a, b)).second) continue;
            visit(a, b);
        }
    }
}

// Where the brackets go along each eave: the side, the eave's span along it, a point of the eave line and
// the number of gaps between the brackets.
template <typename Visit> void visitBracketRows(const RoofShape& shape, Visit visit) {
    for (int side = 0; side < 4; ++side) {
        const auto face = shape.sideFace(side);
        if (face.size() < 3) continue;
        const double least = rangeOf(face, [&](Vec2 p) { return shape.depth(side, p); }).low;
        std::vector<Vec2> eave;
        for (const Vec2& p : face) {
            if (std::abs(shape.depth(side, p) - least) <= onEave) eave.push_back(p);
        }
        if (eave.size() < 2) continue;
        const Range span = rangeOf(eave, [&](Vec2 p) { return along(side, p); });
        const double length = span.high - span.low;
        if (!(length > bracketSpacing)) continue;
        visit(side, span, eave.front(), pieceCount(std::round(length / bracketSpacing), 2));
    }
}

} // namespace

void roofTiles(const RoofShape& shape, int side, const std::vector<Vec2>& face, TileSolids& tiles,
               double lift) {
    const std::optional<TileGrid> grid = tileGrid(shape, side, face);
    if (!grid) return;
    const auto depthOf = [&](Vec2 p) { return shape.depth(side, p); };
    const auto alongOf = [&](Vec2 p) { return along(side, p); };
    const Range& depths = grid->depths;
    const double rowDepth = grid->rowDepth;
    const double columnWidth = grid->columnWidth;

    for (long row = 0;; ++row) {
        const double d = depths.low + static_cast<double>(row) * rowDepth;
        if (!(d < depths.high - loopEnd)) break;
        auto strip = clipPolygon(face, [&](Vec2 p) { return d - depthOf(p); });
        strip = clipPolygon(strip, [&](Vec2 p) { return depthOf(p) - (d + rowDepth); });
        if (strip.size() < 3) continue;

        const Range span = rangeOf(strip, alongOf);
        // Columns lie on multiples of their width from the scene origin, so that faces of the same
        // orientation have their columns in line.
        const double first = std::floor(span.low / columnWidth) * columnWidth;
        for (long column = 0;; ++column) {
            const double c = first + static_cast<double>(column) * columnWidth;
            if (!(c < span.high - loopEnd)) break;
            Solid& solid = tiles[static_cast<std::size_t>(tileColour(c, d, side))];
            const std::array<Range, 2> halves{Range{c, c + columnWidth / 2},
                                              Range{c + columnWidth / 2, c + columnWidth}};
            for (std::size_t h = 0; h < halves.size(); ++h) {
                const Range half = halves[h];
                auto piece = clipPolygon(strip, [&](Vec2 p) { return half.low - alongOf(p); });
                piece = clipPolygon(piece, [&](Vec2 p) { return alongOf(p) - half.high; });
                if (piece.size() < 3) continue;
                addTileHalf(shape, side, piece, half, h == 0, d, rowDepth, lift, solid);
            }
        }
    }
}

void ridgeCaps(const RoofShape& shape, TileSolids& tiles, double lift) {
    visitCappedEdges(shape, [&](Vec2 a, Vec2 b) { capEdge(shape, a, b, tiles, lift); });
}

void eaveBrackets(const RoofShape& shape, Solid& brackets) {
    visitBracketRows(shape, [&](int side, Range span, Vec2 onEave, std::size_t gaps) {
        const double length = span.high - span.low;
        for (std::size_t j = 0; j <= gaps; ++j) {
            const double at =
                span.low + bracketEndMargin +
                static_cast<double>(j) * (length - 2 * bracketEndMargin) / static_cast<double>(gaps);
            const Vec2 p = side % 2 == 0 ? Vec2{at, onEave.y} : Vec2{onEave.x, at};
            addBracket(shape, p, side, brackets);
        }
    });
}

std::size_t mostTileTriangles(const RoofShape& shape, int side, const std::vector<Vec2>& face) {
    const std::optional<TileGrid> grid = tileGrid(shape, side, face);
    if (!grid) return 0;
    // A row or a column more than the face holds, for the rounding of the rows and columns added one by one,
    // and one more column where a row's first column starts before the face.
    // Far from the origin the rows and columns, placed by adding to a large number, may also fall short of
    // their step by the rounding of that number.
    const auto roundingAt = [](Range range) {
        return 4 * std::numeric_limits<double>::epsilon() *
               std::max(std::abs(range.low), std::abs(range.high));
    };
    const Range& depths = grid->depths;
    const Range& alongs = grid->alongs;
    const double rows = std::floor((depths.high - depths.low + roundingAt(depths)) / grid->rowDepth) + 2;
    const double columns =
        std::floor((alongs.high - alongs.low + roundingAt(alongs)) / grid->columnWidth) + 3;
    // Tiles that far apart do not come: a step too large to add leaves the rows and columns at once.
    if (!std::isfinite(rows) || !std::isfinite(columns)) return 0;
    constexpr double farBeyondAnyFace = 1e9; // keeps the conversion defined; no face comes near it
    // A half tile is the face cut by a row and a half column: a convex polygon of at most the face's corners
    // and four more, seen from both sides.
    const std::size_t halfTriangles = 2 * (face.size() + 4 - 2);
    return static_cast<std::size_t>(std::min(rows, farBeyondAnyFace)) *
           static_cast<std::size_t>(std::min(columns, farBeyondAnyFace)) * 2 * halfTriangles;
}

std::size_t mostCapTriangles(const RoofShape& shape) {
    std::size_t triangles = 0;
    // Each piece: two sloping quads and two end triangles, seen from both sides.
    visitCappedEdges(shape,
                     [&](Vec2 a, Vec2 b) { triangles += capPieces(Vec2::distance(a, b)) * 2 * (2 * 2 + 2); });
    return triangles;
}

std::size_t mostBracketTriangles(const RoofShape& shape) {
    std::size_t triangles = 0;
    // Each bracket: four sides and the bottom, seen from both sides.
    visitBracketRows(shape, [&](int, Range, Vec2, std::size_t gaps) { triangles += (gaps + 1) * 5 * 2 * 2; });
    return triangles;
}

} // namespace tavrelo::SceneBuilder
