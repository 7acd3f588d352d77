#pragma once
// Procedural shapes added to a colour group: boxes, prisms, lathed profiles, extrusions, tubes and foliage.
// All sizes in metres in the item box (see MeshBuilder.hpp). `plan` adds the shape's outline to the top view.

#include <cstdint>
#include <string_view>
#include <vector>

#include "MeshBuilder.hpp"

namespace tavrelo::catalogue {

// A deterministic generator, seeded from a text, so that every run draws the same foliage.
class Random {
public:
    explicit Random(std::string_view seed);
    double uniform(); // in [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }

private:
    std::uint64_t state_;
};

enum class Plan { none, outline };

// An axis-aligned box between two corners.
void box(GroupBuilder& g, Vec3 low, Vec3 high, Plan plan = Plan::outline);

// A vertical prism over an ellipse of radii (rx, ry) with the given number of sides, from z0 to z1.
void prism(GroupBuilder& g, Vec2 centre, double rx, double ry, double z0, double z1, int sides,
           Plan plan = Plan::outline, double turn = 0);

// A surface of revolution about the vertical through centre: profile points (radius, z) from bottom to top,
// the radius stretched by sx across x and sy across y. A profile ending at radius 0 closes on the axis; a
// closed profile (a ring) joins its last point to its first.
void lathe(GroupBuilder& g, Vec2 centre, double sx, double sy, const std::vector<Vec2>& profile, int sides,
           Plan plan = Plan::outline, bool closed = false);
inline void lathe(GroupBuilder& g, Vec2 centre, const std::vector<Vec2>& profile, int sides,
                  Plan plan = Plan::outline, bool closed = false) {
    lathe(g, centre, 1, 1, profile, sides, plan, closed);
}

// A tapering tube from a (radius ra) to b (radius rb), with its end caps.
void tube(GroupBuilder& g, Vec3 a, Vec3 b, double ra, double rb, int sides, Plan plan = Plan::none);

// A side profile, points (y, z), extruded across x from x0 to x1.
void extrudeAcross(GroupBuilder& g, const std::vector<Vec2>& profile, double x0, double x1,
                   Plan plan = Plan::outline);

// A plan outline, points (x, y), extruded up from z0 to z1.
void extrudeUp(GroupBuilder& g, const std::vector<Vec2>& outline, double z0, double z1,
               Plan plan = Plan::outline);

// A lumpy ball of foliage or stone: a jittered icosahedron (subdivided once when fine) of radii r.
void blob(GroupBuilder& g, Vec3 centre, Vec3 r, Random& random, double jitter = 0.18, bool fine = false,
          Plan plan = Plan::outline);

// A thin leaf or blade: a flat quad from base to tip, width at the base, pointed at the tip, seen from both
// sides.
void blade(GroupBuilder& g, Vec3 base, Vec3 tip, double width, Plan plan = Plan::none);

// Points of an ellipse, for outlines.
std::vector<Vec2> ellipse(Vec2 centre, double rx, double ry, int sides, double turn = 0);

} // namespace tavrelo::catalogue
