/*
 * Turns a roof's settings and a storey's building box into four planes, one per box side, and
 * answers plan and height questions about them. makeRoofShape admits only a sloping attic roof and
 * fixes its eaves height, then roofShapeForLevel fills in the box, tangents and overhang. The
 * queries build on depth: height takes the lowest sloping plane, while sideFace and outline start
 * from a rectangle and cut it down with clipPolygon. Nothing is cached, so results follow the
 * fields as they stand.
 */
#include "scene/RoofShape.hpp"

#include <algorithm>
#include <cmath>

#include "core/Angles.hpp"
#include "geometry/WallQueries.hpp"
#include "geometry/Storeys.hpp"

namespace tavrelo::SceneBuilder {

namespace {

constexpr double defaultKneeWall = 1; // metres, when the roof does not say
constexpr double highestKneeWall = 2.5;
constexpr double largestOverhang = 2;
constexpr double shortestOutlineEdge = 0.05;
constexpr double onBoxSide = 0.01; // an outline edge this close to a box side lies on it

// An unset value gives the 1 m default, but an explicit 0 or less means no knee wall; 3 is cut to
// 2.5.
double kneeWall(const Roof& roof) {
    if (!roof.kneeWall) return defaultKneeWall;
    if (*roof.kneeWall <= 0) return 0;
    return std::min(highestKneeWall, *roof.kneeWall);
}

bool slopes(const RoofShape& shape) {
    return std::any_of(shape.tangents.begin(), shape.tangents.end(), [](double t) { return t != 0; });
}

} // namespace

double RoofShape::depth(int side, Vec2 point) const {
    switch (side) {
    case 0:
        return point.y - z0;
    case 1:
        return x1 - point.x;
    case 2:
        return z1 - point.y;
    default:
        return point.x - x0;
    }
}

Vec2 RoofShape::inwardNormal(int side) {
    switch (side) {
    case 0:
        return {0, 1};
    case 1:
        return {-1, 0};
    case 2:
        return {0, -1};
    default:
        return {1, 0};
    }
}

double RoofShape::height(double x, double z) const {
    double lowest = 0;
    bool any = false;
    for (int side = 0; side < 4; ++side) {
        const double t = tangents[side];
        if (!(t > 0)) continue;
        const double h = top + t * depth(side, {x, z});
        // The flag lets the first sloping plane replace the starting 0, which would otherwise win
        // over planes above level 0.
        if (!any || h < lowest) lowest = h;
        any = true;
    }
    return any ? lowest : top;
}

std::vector<Vec2> RoofShape::sideFace(int side) const {
    if (side < 0 || side > 3 || !(tangents[side] > 0)) return {};
    const double o = overhang;
    std::vector<Vec2> face{{x0 - o, z0 - o}, {x1 + o, z0 - o}, {x1 + o, z1 + o}, {x0 - o, z1 + o}};
    for (int other = 0; other < 4; ++other) {
        if (other == side || !(tangents[other] > 0)) continue;
        // The eaves height is common to both planes and cancels, so comparing rises is enough.
        // With tangents of 1 on a 10 by 8 box, (9, 4) rises 4 from side 0 but only 1 from side 1,
        // so side 0's face loses it.
        face = clipPolygon(face, [&](Vec2 p) {
            return depth(side, p) * tangents[side] - depth(other, p) * tangents[other];
        });
    }
    if (face.size() <= 2) return {};
    return face;
}

std::vector<std::pair<Vec2, Vec2>> RoofShape::outline(double heightAboveFloor, double floorHeight) const {
    if (!slopes(*this)) return {};
    const double h = heightAboveFloor + floorHeight;
    std::vector<Vec2> polygon{{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    std::array<double, 4> insets{};
    for (int side = 0; side < 4; ++side) {
        const double t = tangents[side];
        if (!(t > 0)) continue;
        // How far in from the side its plane reaches h: eaves at 3, h at 4 and a tangent of 1 give
        // 1 m. Below the eaves d is negative, so the cut falls outside the box and the inset stays
        // 0.
        const double d = (h - top) / t;
        insets[side] = std::max(0.0, d);
        polygon = clipPolygon(polygon, [&](Vec2 p) { return d - depth(side, p); });
    }
    if (polygon.size() < 3) return {};

    std::vector<std::pair<Vec2, Vec2>> segments;
    for (std::size_t j = 0; j < polygon.size(); ++j) {
        const Vec2 a = polygon[j];
        const Vec2 b = polygon[(j + 1) % polygon.size()];
        // The midpoint decides, because a line across a gable roof ends on the unsloped box sides
        // although it runs inside the box.
        const Vec2 m = (a + b) * 0.5;
        const bool onUninsetSide =
            (m.y - z0 < onBoxSide && insets[0] == 0) || (x1 - m.x < onBoxSide && insets[1] == 0) ||
            (z1 - m.y < onBoxSide && insets[2] == 0) || (m.x - x0 < onBoxSide && insets[3] == 0);
        if (onUninsetSide || Vec2::distance(a, b) <= shortestOutlineEdge) continue;
        segments.emplace_back(a, b);
    }
    return segments;
}

std::string RoofShape::ridgeKey(double x, double z) {
    return std::to_string(std::lround(20 * x)) + ":" + std::to_string(std::lround(20 * z));
}

std::optional<RoofShape> roofShapeForLevel(const Roof& roof, const Level& level, double top) {
    const auto box = buildingBox(level);
    if (!box) return std::nullopt;
    RoofShape shape;
    shape.x0 = box->min.x;
    shape.x1 = box->max.x;
    shape.z0 = box->min.y;
    shape.z1 = box->max.y;
    shape.top = top;
    // A flat roof has no side pitches at all: its four tangents stay 0.
    const std::vector<double> pitches = roof.sidePitches(shape.x1 - shape.x0, shape.z1 - shape.z0);
    // Sides beyond the end of a short list keep tangent 0, as do sides with a zero or negative
    // pitch.
    for (std::size_t side = 0; side < 4 && side < pitches.size(); ++side) {
        const double p = pitches[side];
        shape.tangents[side] = p > 0 ? std::tan(toRadians(p)) : 0;
    }
    shape.overhang = std::clamp(roof.overhang, 0.0, largestOverhang);
    return shape;
}

std::optional<RoofShape> makeRoofShape(const Project& project) {
    // The test for no levels must come before size() - 1 and back() below. An unset attic flag
    // counts as false.
    if (!project.roof || !project.roof->attic.value_or(false) || project.levels.empty()) return std::nullopt;
    const Roof& roof = *project.roof;
    const double eaves = levelElevation(project, project.levels.size() - 1) + kneeWall(roof);
    auto shape = roofShapeForLevel(roof, project.levels.back(), eaves);
    if (!shape || !slopes(*shape)) return std::nullopt;
    return shape;
}

} // namespace tavrelo::SceneBuilder
