/*
 * Builds solids and leaf shapes as triangles and quads in a GroupBuilder, each face with a vector
 * telling which side is outward, and on request adds the shape's footprint as a plan polygon.
 * Profiles and outlines are first put in counter-clockwise order where the normals depend on it,
 * then swept, turned or capped. Organic shapes take their irregularity from a seeded Random that
 * is passed along by reference, so the result depends on the order of calls. The floor is z = 0,
 * and tubes and blobs are flattened against it.
 */
#include "Shapes.hpp"

#include "core/Ring.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace tavrelo::catalogue {

namespace {

constexpr double tau = 2 * std::numbers::pi;
constexpr Vec3 up{0, 0, 1};

// A zero vector stays zero instead of dividing by zero; blade tests for exactly that result.
Vec3 unit(const Vec3& v) {
    const double length = v.length();
    return length > 0 ? v * (1 / length) : Vec3{};
}

Vec3 lift(Vec2 p, double z) {
    return {p.x, p.y, z};
}

Vec3 onFloor(Vec3 p) {
    return {p.x, p.y, std::max(p.z, 0.0)};
}

// Works on its own copy, so the caller's polygon keeps its order. segmentNormal points outwards
// only for this orientation.
std::vector<Vec2> counterClockwise(std::vector<Vec2> polygon) {
    if (ringSignedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

// A flat cap over a polygon lying in a plane, facing `outward`.
void cap(GroupBuilder& g, const std::vector<Vec2>& polygon, const auto& place, Vec3 outward) {
    // The indices come in threes, one triangle each; an empty result draws nothing. place maps the
    // flat points into space, so one routine serves level and upright caps.
    const auto indices = triangulatePolygon(polygon);
    for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        g.triangle(place(polygon[indices[k]]), place(polygon[indices[k + 1]]), place(polygon[indices[k + 2]]),
                   outward);
    }
}

// The unit outward normal (in the profile's own plane) of the segment from p to q of a counter-clockwise
// profile; zero for a segment of no length, which breaks the smoothing there.
Vec2 segmentNormal(Vec2 p, Vec2 q) {
    // The direction turned a quarter clockwise: the bottom edge of a square runs along (1, 0) and
    // gets (0, -1), which points out of it.
    const Vec2 d = q - p;
    const double length = d.length();
    return length > 0 ? Vec2{d.y / length, -d.x / length} : Vec2{};
}

// The unit vector halfway between two normals: (1, 0) and (0, 1) give about (0.707, 0.707). If b
// is zero or exactly opposite, a is kept, so the edge stays sharp.
Vec2 blend(Vec2 a, Vec2 b) {
    if (b.length() == 0) return a;
    const Vec2 sum = a + b;
    const double length = sum.length();
    return length > 0 ? sum * (1 / length) : a;
}

} // namespace

// Hashes the seed with 64-bit FNV-1a. The cast to unsigned char makes accented letters hash alike
// whether char is signed or not.
Random::Random(std::string_view seed) : state_(0xCBF29CE484222325ull) {
    for (const char c : seed)
        state_ = (state_ ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
}

// SplitMix64: the state advances by a fixed step and a mixed copy is returned. Unsigned arithmetic
// wraps, so overflow is well defined.
double Random::uniform() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The result
    // can be 0 but stays below 1.
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

// Points run counter-clockwise for positive radii, starting at the angle turn, and the first is
// not repeated at the end.
std::vector<Vec2> ellipse(Vec2 centre, double rx, double ry, int sides, double turn) {
    std::vector<Vec2> points;
    for (int k = 0; k < sides; ++k) {
        const double angle = turn + tau * k / sides;
        points.push_back({centre.x + rx * std::cos(angle), centre.y + ry * std::sin(angle)});
    }
    return points;
}

// Low must not exceed high on any axis, as the outward vectors are fixed. Top and bottom list
// their corners in the same turn, so it is the vector, not the corner order, that tells them
// apart.
void box(GroupBuilder& g, Vec3 low, Vec3 high, Plan plan) {
    const double x0 = low.x, y0 = low.y, z0 = low.z, x1 = high.x, y1 = high.y, z1 = high.z;
    g.quad({x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {0, 0, -1});
    g.quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {0, 0, 1});
    g.quad({x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}, {0, -1, 0});
    g.quad({x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}, {0, 1, 0});
    g.quad({x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {-1, 0, 0});
    g.quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, {1, 0, 0});
    if (plan == Plan::outline) g.planPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

void prism(GroupBuilder& g, Vec2 centre, double rx, double ry, double z0, double z1, int sides, Plan plan,
           double turn) {
    const auto ring = ellipse(centre, rx, ry, sides, turn);
    // The normal of an ellipse is not its radius: each component is divided by its own half-axis.
    // With rx = 2 and ry = 1 at 45 degrees it is about (0.447, 0.894). Neither radius may be zero.
    const auto radial = [&](double angle) {
        return unit(Vec3{std::cos(angle) / rx, std::sin(angle) / ry, 0});
    };
    for (int k = 0; k < sides; ++k) {
        const Vec2 p = ring[k];
        const Vec2 q = ring[(k + 1) % sides];
        const double a = turn + tau * k / sides;
        const double b = turn + tau * (k + 1) / sides;
        // Smooth groups get a normal per corner, shared with the neighbouring side, so the wall
        // looks round; otherwise each side gets one normal from its middle angle.
        if (g.smooth()) {
            g.triangle(lift(p, z0), radial(a), lift(q, z0), radial(b), lift(q, z1), radial(b));
            g.triangle(lift(p, z0), radial(a), lift(q, z1), radial(b), lift(p, z1), radial(a));
        } else {
            g.quad(lift(p, z0), lift(q, z0), lift(q, z1), lift(p, z1), radial((a + b) / 2));
        }
    }
    cap(
        g, ring, [z1](Vec2 p) { return lift(p, z1); }, up);
    cap(
        g, ring, [z0](Vec2 p) { return lift(p, z0); }, -up);
    if (plan == Plan::outline) g.planPolygon(ring);
}

void lathe(GroupBuilder& g, Vec2 centre, double sx, double sy, const std::vector<Vec2>& profileIn, int sides,
           Plan plan, bool closed) {
    // A ring's outward side is to the right of its outline when that runs counter-clockwise in (radius, z).
    const std::vector<Vec2> ordered = closed ? counterClockwise(profileIn) : std::vector<Vec2>();
    const std::vector<Vec2>& points = closed ? ordered : profileIn;
    // An open profile needs at least one point, because count - 1 is unsigned and would wrap for
    // an empty one.
    const std::size_t count = points.size();
    // A closed profile has an extra segment from the last point back to the first: four points
    // give four segments, an open profile three.
    const std::size_t segments = closed ? count : count - 1;
    std::vector<Vec2> normals(segments);
    for (std::size_t s = 0; s < segments; ++s)
        normals[s] = segmentNormal(points[s], points[(s + 1) % count]);
    const auto at = [&](Vec2 rz, double angle) {
        return Vec3{centre.x + rz.x * sx * std::cos(angle), centre.y + rz.x * sy * std::sin(angle), rz.y};
    };
    // Dividing by the scales keeps normals perpendicular when the shape is stretched to an
    // ellipse, so sx and sy must not be zero.
    const auto normalAt = [&](Vec2 n, double angle) {
        return unit(Vec3{n.x * std::cos(angle) / sx, n.x * std::sin(angle) / sy, n.y});
    };
    double widest = 0;
    for (const Vec2& rz : points)
        widest = std::max(widest, rz.x);
    for (std::size_t s = 0; s < segments; ++s) {
        const Vec2 n = normals[s];
        // A repeated point draws nothing, but its zero normal stops the blending on both sides.
        // Listing a point twice therefore gives a crisp edge in a smooth group.
        if (n.length() == 0) continue;
        const bool hasPrevious = closed || s > 0;
        const bool hasNext = closed || s + 1 < segments;
        // Adding segments before subtracting 1 keeps the unsigned index from wrapping: in a ring
        // of four, segment 0 looks back to segment 3. The open ends of a profile keep their own
        // normal.
        const Vec2 startNormal = hasPrevious ? blend(n, normals[(s + segments - 1) % segments]) : n;
        const Vec2 endNormal = hasNext ? blend(n, normals[(s + 1) % segments]) : n;
        const Vec2 p = points[s];
        const Vec2 q = points[(s + 1) % count];
        for (int k = 0; k < sides; ++k) {
            const double a = tau * k / sides;
            const double b = tau * (k + 1) / sides;
            if (g.smooth()) {
                // The patch is split along one diagonal. Where a profile point lies on the axis,
                // its two corners coincide and one of the two triangles has no area.
                g.triangle(at(p, a), normalAt(startNormal, a), at(p, b), normalAt(startNormal, b), at(q, b),
                           normalAt(endNormal, b));
                g.triangle(at(p, a), normalAt(startNormal, a), at(q, b), normalAt(endNormal, b), at(q, a),
                           normalAt(endNormal, a));
            } else {
                g.quad(at(p, a), at(p, b), at(q, b), at(q, a), normalAt(n, (a + b) / 2));
            }
        }
    }
    if (plan == Plan::outline && widest > 0) g.planPolygon(ellipse(centre, widest * sx, widest * sy, sides));
}

void tube(GroupBuilder& g, Vec3 a, Vec3 b, double ra, double rb, int sides, Plan plan) {
    const Vec3 axis = unit(b - a);
    // The helper must not be parallel to the axis, or the cross product would vanish; steep tubes
    // therefore use the x direction. If both ends are equal the axis is zero and each ring shrinks
    // to a point.
    const Vec3 helper = std::fabs(axis.z) < 0.9 ? up : Vec3{1, 0, 0};
    const Vec3 u = unit(Vec3::cross(axis, helper));
    const Vec3 v = Vec3::cross(axis, u);
    const auto around = [&](double angle) { return u * std::cos(angle) + v * std::sin(angle); };
    // A slanting tube that stands on the floor is cut flat there rather than reaching below it.
    const auto ring = [&](const Vec3& end, double radius, double angle) {
        return onFloor(end + around(angle) * radius);
    };
    for (int k = 0; k < sides; ++k) {
        const double s = tau * k / sides;
        const double t = tau * (k + 1) / sides;
        const Vec3 outward = around((s + t) / 2);
        // One wall side, then a slice of each end cap as a fan around the end's centre.
        g.quad(ring(a, ra, s), ring(a, ra, t), ring(b, rb, t), ring(b, rb, s), outward);
        g.triangle(a, ring(a, ra, s), ring(a, ra, t), -axis);
        g.triangle(b, ring(b, rb, s), ring(b, rb, t), axis);
    }
    if (plan == Plan::outline) {
        const double r = std::max(ra, rb);
        const Vec2 side{-axis.y, axis.x};
        const double length = side.length();
        const Vec2 n = length > 0 ? side * (r / length) : Vec2{r, 0};
        const Vec2 pa{a.x, a.y}, pb{b.x, b.y};
        // A tube that moves less than its radius in plan is drawn as an octagon, otherwise as a
        // strip. With r = 0.1, a shift of 0.05 gives the octagon and 0.3 a strip 0.2 wide.
        if ((pb - pa).length() < r) {
            g.planPolygon(ellipse(pa, r, r, 8));
        } else {
            g.planPolygon({pa + n, pb + n, pb - n, pa - n});
        }
    }
}

// The profile holds (y, z) pairs and is swept along x. x0 should be the smaller end, because the
// caps face -x and +x regardless.
void extrudeAcross(GroupBuilder& g, const std::vector<Vec2>& profile, double x0, double x1, Plan plan) {
    const auto ordered = counterClockwise(profile);
    for (std::size_t k = 0; k < ordered.size(); ++k) {
        const Vec2 p = ordered[k];
        const Vec2 q = ordered[(k + 1) % ordered.size()];
        const Vec2 n = segmentNormal(p, q);
        g.quad({x0, p.x, p.y}, {x1, p.x, p.y}, {x1, q.x, q.y}, {x0, q.x, q.y}, {0, n.x, n.y});
    }
    cap(g, ordered, [x0](Vec2 p) { return Vec3{x0, p.x, p.y}; }, {-1, 0, 0});
    cap(g, ordered, [x1](Vec2 p) { return Vec3{x1, p.x, p.y}; }, {1, 0, 0});
    if (plan == Plan::outline) {
        // From above the sweep covers a rectangle over the profile's full y range. Reading the
        // first point requires a profile that is not empty.
        double y0 = ordered[0].x, y1 = ordered[0].x;
        for (const Vec2& p : ordered) {
            y0 = std::min(y0, p.x);
            y1 = std::max(y1, p.x);
        }
        g.planPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
}

void extrudeUp(GroupBuilder& g, const std::vector<Vec2>& outline, double z0, double z1, Plan plan) {
    const auto ordered = counterClockwise(outline);
    for (std::size_t k = 0; k < ordered.size(); ++k) {
        const Vec2 p = ordered[k];
        const Vec2 q = ordered[(k + 1) % ordered.size()];
        const Vec2 n = segmentNormal(p, q);
        g.quad(lift(p, z0), lift(q, z0), lift(q, z1), lift(p, z1), {n.x, n.y, 0});
    }
    cap(
        g, ordered, [z1](Vec2 p) { return lift(p, z1); }, up);
    cap(
        g, ordered, [z0](Vec2 p) { return lift(p, z0); }, -up);
    // The plan gets the real outline, not its bounding rectangle.
    if (plan == Plan::outline) g.planPolygon(ordered);
}

namespace {

struct Icosahedron {
    std::vector<Vec3> vertices;
    std::vector<std::array<std::size_t, 3>> faces;
};

Icosahedron icosahedron(bool fine) {
    // The golden ratio; the twelve corners of an icosahedron are built from it, then scaled to
    // length 1 so that blob can apply its radii directly.
    const double t = (1 + std::sqrt(5.0)) / 2;
    Icosahedron shape;
    for (const Vec3& v :
         {Vec3{-1, t, 0}, Vec3{1, t, 0}, Vec3{-1, -t, 0}, Vec3{1, -t, 0}, Vec3{0, -1, t}, Vec3{0, 1, t},
          Vec3{0, -1, -t}, Vec3{0, 1, -t}, Vec3{t, 0, -1}, Vec3{t, 0, 1}, Vec3{-t, 0, -1}, Vec3{-t, 0, 1}}) {
        shape.vertices.push_back(unit(v));
    }
    shape.faces = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                   {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                   {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    if (!fine) return shape;
    // Two faces share each edge, and this map gives both the same midpoint. Separate copies would
    // be jittered differently in blob and open cracks. Sorting the pair makes (a, b) and (b, a)
    // one key. The 30 edges bring 12 vertices to 42.
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> middles;
    const auto middle = [&](std::size_t a, std::size_t b) {
        const auto key = std::minmax(a, b);
        const auto [found, added] = middles.try_emplace(key, shape.vertices.size());
        if (added) shape.vertices.push_back(unit(shape.vertices[a] + shape.vertices[b]));
        return found->second;
    };
    std::vector<std::array<std::size_t, 3>> finer;
    for (const auto& [a, b, c] : shape.faces) {
        const std::size_t ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        // Each face becomes three corner triangles and a middle one, 80 in all. They are collected
        // apart because shape.faces is still being read.
        finer.insert(finer.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
    }
    shape.faces = std::move(finer);
    return shape;
}

} // namespace

void blob(GroupBuilder& g, Vec3 centre, Vec3 r, Random& random, double jitter, bool fine, Plan plan) {
    // Both base shapes are built once, on the first call, and then reused unchanged.
    static const Icosahedron coarseShape = icosahedron(false);
    static const Icosahedron fineShape = icosahedron(true);
    const Icosahedron& shape = fine ? fineShape : coarseShape;
    std::vector<Vec3> points;
    for (const Vec3& v : shape.vertices) {
        // One draw per vertex moves it in or out along its own direction: jitter 0.25 scales it
        // between 0.75 and 1.25. The fine shape uses 42 draws instead of 12, so switching it
        // alters what the same generator yields later.
        const double scale = 1 + jitter * (2 * random.uniform() - 1);
        // Stones and plants set into the ground are flattened there.
        points.push_back(onFloor(
            {centre.x + v.x * r.x * scale, centre.y + v.y * r.y * scale, centre.z + v.z * r.z * scale}));
    }
    for (const auto& [a, b, c] : shape.faces) {
        // The way from the centre to the middle of a face serves as its outward side, which suits
        // a centre above the floor.
        const Vec3 middle = (points[a] + points[b] + points[c]) * (1.0 / 3);
        g.triangle(points[a], points[b], points[c], middle - centre);
    }
    // The outline ignores the jitter and costs one further draw for its rotation, so the plan
    // setting also affects later shapes.
    if (plan == Plan::outline) g.planPolygon(ellipse({centre.x, centre.y}, r.x, r.y, 8, random.uniform()));
}

void blade(GroupBuilder& g, Vec3 base, Vec3 tip, double width, Plan plan) {
    const Vec3 along = tip - base;
    Vec3 side = unit(Vec3::cross(along, up));
    // An upright blade has no sideways direction of its own, so its width is laid along x.
    if (side.lengthSquared() == 0) side = {1, 0, 0};
    const Vec3 left = base + side * (width / 2);
    const Vec3 right = base - side * (width / 2);
    const Vec3 face = Vec3::cross(side, along);
    // Drawn once for each side, so the thin leaf can be seen from both.
    g.triangle(left, right, tip, face);
    g.triangle(left, right, tip, -face);
    if (plan == Plan::outline) {
        const Vec2 a{left.x, left.y}, b{right.x, right.y}, c{tip.x, tip.y};
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Seen from above, an upright blade shrinks to a line; such a footprint has practically no
        // area and is left out.
        if (std::fabs(area) > 1e-9) g.planPolygon({a, b, c});
    }
}

} // namespace tavrelo::catalogue
