#pragma once
// The model of a roof over a storey's box: its heights, the plan polygon of each face and the line where the
// space under it reaches a given height. The walls of an attic, the roof solids and the plan's attic line
// share it.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Vec2.hpp"
#include "document/Level.hpp"
#include "document/Project.hpp"
#include "document/Roof.hpp"

namespace tavrelo::SceneBuilder {

// Sides are numbered 0: along z = z0, 1: along x = x1, 2: along z = z1, 3: along x = x0. Plan points are
// (x, z): the plan's y is the scene's z.
struct RoofShape {
    double x0 = 0;
    double x1 = 0;
    double z0 = 0;
    double z1 = 0;
    double top = 0;                   // height of the eaves line above level 0
    std::array<double, 4> tangents{}; // rise per metre inwards per side; 0 for a side that does not slope
    double overhang = 0;              // 0 to 2 m beyond the box

    // How far the plan point lies inside the box from the side (negative outside).
    double depth(int side, Vec2 point) const;
    // The unit plan direction in which depth from the side grows.
    static Vec2 inwardNormal(int side);
    // Height of the roof surface above a plan point: the lowest of the sloping planes, top when none slopes.
    double height(double x, double z) const;
    double height(Vec2 point) const { return height(point.x, point.y); }
    // The plan polygon of the face of one side, overhang included; empty for a side that does not slope.
    std::vector<Vec2> sideFace(int side) const;
    // The segments along which the roof surface lies at heightAboveFloor above a floor at floorHeight,
    // leaving out the box edges where the roof is already lower.
    std::vector<std::pair<Vec2, Vec2>> outline(double heightAboveFloor, double floorHeight) const;
    // A text key naming a plan point to 5 cm, so that ridge and hip ends met from two faces match.
    static std::string ridgeKey(double x, double z);

    friend bool operator==(const RoofShape&, const RoofShape&) = default;
};

// The shape of a pitched attic roof over the project's top storey; absent without a roof, without an attic,
// for a roof that does not slope and when the top storey has no building box.
std::optional<RoofShape> makeRoofShape(const Project& project);
inline std::optional<RoofShape> roofShape(const Project& project) {
    return makeRoofShape(project);
}
// The shape of a roof over a storey whose eaves lie at top; four zero tangents for a roof that does not
// slope; absent when the level has no building box.
std::optional<RoofShape> roofShapeForLevel(const Roof& roof, const Level& level, double top);

// Keeps the part of a polygon where excess(point) <= 0 (within 1e-9), adding the points where its edges cross
// the line excess = 0. excess is linear along an edge, as the distance beyond a straight cut.
template <typename Excess> std::vector<Vec2> clipPolygon(const std::vector<Vec2>& polygon, Excess excess) {
    constexpr double tolerance = 1e-9;
    std::vector<Vec2> result;
    result.reserve(polygon.size() + 2);
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = polygon[i];
        const Vec2 q = polygon[(i + 1) % n];
        const double sp = excess(p);
        const double sq = excess(q);
        if (sp <= tolerance) result.push_back(p);
        if ((sp < -tolerance && sq > tolerance) || (sp > tolerance && sq < -tolerance)) {
            result.push_back(p + (q - p) * (sp / (sp - sq)));
        }
    }
    return result;
}

} // namespace tavrelo::SceneBuilder
