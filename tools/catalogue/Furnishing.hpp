#pragma once
// Shapes shared by several items: chairs, round tables, lamps, pots and trees.

#include <cstdint>
#include <vector>

#include "MeshBuilder.hpp"
#include "Shapes.hpp"

namespace tavrelo::catalogue {

// A chair filling the box: four legs, a seat at seatHeight, a back along the back edge.
struct ChairStyle {
    std::int64_t frame;
    std::int64_t seat;
    double seatHeight;
    double leg = 0.035; // side of a square leg, or diameter of a round one
    bool roundLegs = false;
    bool slatted = false; // a back of slats instead of one panel
    bool arms = false;
};
void chair(MeshBuilder& m, const ChairStyle& style);

// A round (or oval, as the box stretches it) table: a top of the given thickness on a pedestal or on legs.
void roundTable(MeshBuilder& m, std::int64_t top, std::int64_t base, double thickness, bool pedestal);

// A lamp: a base, a stem and a shade hanging or standing, lit inside.
void standingLamp(MeshBuilder& m, std::int64_t base, std::int64_t shade, double shadeHeight,
                  double shadeRadius);

// A pot (a lathed profile) of the given height and top radius, filled with soil.
void pot(MeshBuilder& m, std::int64_t color, Vec2 centre, double topRadius, double height);

struct Branch {
    Vec3 from;
    Vec3 to;
    double radius;
};
struct Crown {
    Vec3 centre;
    Vec3 radii;
};

// A tree or shrub: branches in the bark colour, crowns of foliage spread over the leaf colours in turn.
void tree(MeshBuilder& m, Random& random, std::int64_t barkColor, const std::vector<Branch>& branches,
          const std::vector<std::int64_t>& leafColors, const std::vector<Crown>& crowns, bool fine = false);

// Crowns spread over a half ellipsoid: count clumps of the given radius within (rx, ry, rz) about centre.
std::vector<Crown> clumps(Random& random, Vec3 centre, Vec3 spread, double radius, int count);

} // namespace tavrelo::catalogue
