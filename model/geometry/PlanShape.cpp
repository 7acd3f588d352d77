/*
 * Turns a shape and two side lengths into a closed ring of corners, and that ring into a storey.
 * Sides are raised to the minimum first, so the corner formulas work with finite, positive
 * numbers. Rounding happens only when the storey's points are made; shapeCorners itself returns
 * unrounded values.
 */
#include "geometry/PlanShape.hpp"

#include <cmath>

#include "document/Wall.hpp"
#include "document/WallKind.hpp"
#include "geometry/PlanMath.hpp"

namespace tavrelo {

namespace {

constexpr double shapeWallThickness = 0.2; // metres
constexpr double shapeWallHeight = 2.5;

// A side below the minimum, or one that is not a finite number, is the minimum.
double side(double requested) {
    // NaN compares false with everything, so the minimum test alone would let it through; infinity
    // also becomes the minimum.
    if (!std::isfinite(requested) || requested < minShapeSide) return minShapeSide;
    return requested;
}

} // namespace

std::vector<Vec2> shapeCorners(PlanShape shape, double width, double depth) {
    const double w = side(width), d = side(depth);
    // (w + w) / 3 rounds as the shape's corners are given; only a side too large to double takes w / 3 * 2.
    const double third = w / 3, twoThirds = std::isfinite(w + w) ? (w + w) / 3 : third * 2;
    switch (shape) {
    case PlanShape::rectangle:
        return {{0, 0}, {w, 0}, {w, d}, {0, d}};
    case PlanShape::l:
        return {{0, 0}, {w / 2, 0}, {w / 2, d / 2}, {w, d / 2}, {w, d}, {0, d}};
    case PlanShape::t:
        // The bar fills the northern half and the stem the middle third below it: 9 by 6 gives 27
        // + 9 = 36 square metres.
        return {{0, 0},         {w, 0},     {w, d / 2},     {twoThirds, d / 2},
                {twoThirds, d}, {third, d}, {third, d / 2}, {0, d / 2}};
    case PlanShape::u:
        return {{0, 0},         {third, 0}, {third, d / 2}, {twoThirds, d / 2},
                {twoThirds, 0}, {w, 0},     {w, d},         {0, d}};
    }
    return {};
}

Level initFromShape(PlanShape shape, std::string name, double width, double depth) {
    std::vector<PlanPoint> points;
    for (const Vec2 corner : shapeCorners(shape, width, depth)) {
        points.push_back(PlanPoint::init(Uuid::random(), roundedToMillimetre(corner)));
    }
    std::vector<Wall> walls;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The modulo joins the last corner back to the first. Walls refer to points by id, so the
        // points can be moved into the level afterwards.
        walls.push_back(Wall::init(Uuid::random(), points[i].id, points[(i + 1) % points.size()].id,
                                   shapeWallThickness, shapeWallHeight, WallKind::bearing));
    }
    return Level::init(Uuid::random(), std::move(name), std::move(points), std::move(walls), {}, {}, {},
                       Level::defaultCeilingHeight);
}

} // namespace tavrelo
