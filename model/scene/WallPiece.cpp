#include "scene/WallPiece.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/PieceCount.hpp"

namespace tavrelo::SceneBuilder {

namespace {

constexpr double thinnestPiece = 0.0001; // metres of length or height below which a piece is dropped
constexpr double columnsPerMetre = 4;
constexpr double underRoof = 0.03; // the wall stops this far below the roof
constexpr double visibleEnd = 0.000001;

// A block whose top rises from riseA above y0 at its start to riseB at its end, with the faces of
// Solid::addBox in its order; an end face is left out where the block has no height.
void addSlopedBlock(Solid& solid, const WallFrame& frame, double sA, double sB, double y0, double riseA,
                    double riseB, double depth) {
    const Vec3 o = frame.point(sA, -depth / 2, y0);
    const Vec3 a = frame.along(sB - sA);
    const Vec3 c = frame.across(depth);
    const Vec3 bA{0, riseA, 0};
    const Vec3 bB{0, riseB, 0};
    const bool reversed = Vec3::dot(Vec3::cross(a, {0, 1, 0}), c) < 0;
    const auto face = [&](const Vec3& p, const Vec3& q, const Vec3& r, const Vec3& s) {
        if (reversed) {
            solid.addQuad(p, s, r, q);
        } else {
            solid.addQuad(p, q, r, s);
        }
    };
    face(o, o + bA, o + a + bB, o + a);
    face(o + c, o + a + c, o + a + bB + c, o + bA + c);
    face(o, o + a, o + a + c, o + c);
    face(o + bA, o + bA + c, o + a + bB + c, o + a + bB);
    if (riseA > visibleEnd) face(o, o + c, o + bA + c, o + bA);
    if (riseB > visibleEnd) face(o + a, o + a + bB, o + a + bB + c, o + a + c);
}

} // namespace

Vec3 WallFrame::point(double s, double u, double y) const {
    const Vec2 p = planPoint(s, u);
    return {p.x, base + y, p.y};
}

WallFrame wallFrame(Vec2 a, Vec2 b, double thickness, double base, const std::optional<Box2>& buildingBox) {
    const double length = Vec2::distance(a, b);
    const Vec2 d = (b - a) * (1 / length);
    double outward = 1;
    if (buildingBox) {
        const Vec2 c = (buildingBox->min + buildingBox->max) * 0.5;
        const Vec2 m = (a + b) * 0.5;
        outward = (m.y - c.y) * d.x - (m.x - c.x) * d.y >= 0 ? 1 : -1;
    }
    return {a, d, {-d.y, d.x}, length, thickness, outward, base};
}

void wallPiece(Solid& solid, const WallFrame& frame, double s0, double s1, double y0, double y1, double depth,
               const std::optional<RoofShape>& roof) {
    if (s1 - s0 <= thinnestPiece || y1 - y0 <= thinnestPiece) return;
    if (!roof) {
        solid.addBox(frame.point(s0, -depth / 2, y0), frame.along(s1 - s0), {0, y1 - y0, 0},
                     frame.across(depth));
        return;
    }
    const std::size_t columns = pieceCount(std::ceil(columnsPerMetre * (s1 - s0)), 1);
    // The rise allowed at each column boundary, measured on both faces of the wall whatever the piece's
    // depth.
    std::vector<double> rise(columns + 1);
    for (std::size_t i = 0; i <= columns; ++i) {
        const double s = s0 + (s1 - s0) * static_cast<double>(i) / static_cast<double>(columns);
        const double half = frame.thickness / 2;
        const double allowed =
            std::min(roof->height(frame.planPoint(s, half)), roof->height(frame.planPoint(s, -half))) -
            frame.base - underRoof;
        rise[i] = std::min(y1, std::max(0.0, allowed)) - y0;
    }
    for (std::size_t i = 0; i < columns; ++i) {
        if (!(rise[i] > thinnestPiece || rise[i + 1] > thinnestPiece)) continue;
        const double sA = s0 + (s1 - s0) * static_cast<double>(i) / static_cast<double>(columns);
        const double sB = s0 + (s1 - s0) * static_cast<double>(i + 1) / static_cast<double>(columns);
        addSlopedBlock(solid, frame, sA, sB, y0, std::max(0.0, rise[i]), std::max(0.0, rise[i + 1]), depth);
    }
}

std::size_t mostPieceTriangles(double length, bool underRoof) {
    if (length <= thinnestPiece) return 0;
    if (!underRoof) return Solid::boxTriangles;
    return Solid::boxTriangles * pieceCount(std::ceil(columnsPerMetre * length), 1);
}

} // namespace tavrelo::SceneBuilder
