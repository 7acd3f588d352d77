/*
 * Turns triangles and plan outlines, given in the units of the item box, into compact integer
 * meshes. Shapes first fill a group with corners and their normals, wound so that they face
 * outwards. Building then scales each point to thousandths of the box, merges equal corners and
 * rejects points outside. Plan outlines are cut into triangles as they are added and stay apart
 * from the solid. Groups hold the state until the build, which changes nothing in them.
 */
#include "MeshBuilder.hpp"

#include "core/Ring.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <tuple>

namespace tavrelo::catalogue {

namespace {

// The scene takes a box point (x, y, z) as (x, z, y): the reader's face normal is the cross product there.
Vec3 sceneOf(const Vec3& p) {
    return {p.x, p.z, p.y};
}

bool facesOutward(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& outward) {
    // Swapping y and z mirrors space and so reverses the winding, which is why the test runs on
    // converted points.
    const Vec3 normal = Vec3::cross(sceneOf(b) - sceneOf(a), sceneOf(c) - sceneOf(a));
    return Vec3::dot(normal, sceneOf(outward)) >= 0;
}

double area2(const Vec3& a, const Vec3& b, const Vec3& c) {
    // This is the squared length of the cross product, or four times the squared area. The 1e-14
    // limit used below thus means an area of 5e-8.
    return Vec3::cross(b - a, c - a).lengthSquared();
}

double cross2(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    // Needs a counter-clockwise triangle. Points on an edge count as inside.
    return cross2(a, b, p) >= 0 && cross2(b, c, p) >= 0 && cross2(c, a, p) >= 0;
}

std::int32_t thousandths(double value, double size) {
    return static_cast<std::int32_t>(std::lround(value / size * 1000));
}

// Directions only need a few digits: the reader scales them to length 1.
std::int32_t normalComponent(double value) {
    return static_cast<std::int32_t>(std::lround(value * 100));
}

Vec3 normalised(const Vec3& v) {
    const double length = v.length();
    // A zero vector has no direction, so it becomes straight up instead of dividing by zero.
    return length > 0 ? v * (1 / length) : Vec3{0, 0, 1};
}

} // namespace

void GroupBuilder::triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
    const Vec3 n = normalised(outward);
    triangle(a, n, b, n, c, n);
}

void GroupBuilder::triangle(Vec3 a, Vec3 na, Vec3 b, Vec3 nb, Vec3 c, Vec3 nc) {
    // Slivers are dropped first, since their normal is too weak to decide the winding.
    if (area2(a, b, c) < 1e-14) return;
    if (!facesOutward(a, b, c, na + nb + nc)) {
        std::swap(b, c);
        // Normals move with their corners, or smooth shading would mix them up.
        std::swap(nb, nc);
    }
    corners_.push_back({a, na});
    corners_.push_back({b, nb});
    corners_.push_back({c, nc});
}

void GroupBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
    // The corners must go round the outline in order, because the cut runs from a to c.
    triangle(a, b, c, outward);
    triangle(a, c, d, outward);
}

void GroupBuilder::planPolygon(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> ordered = polygon;
    if (ringSignedArea(ordered) < 0) std::reverse(ordered.begin(), ordered.end());
    const auto indices = triangulatePolygon(ordered);
    for (const std::size_t k : indices)
        plan_.push_back(ordered[k]);
}

GroupBuilder& MeshBuilder::group(std::int64_t color, std::optional<std::string> finish, bool smooth) {
    // A repeated colour still opens a new group. The reference lets the caller fill the stored
    // group directly.
    groups_.emplace_back(color, std::move(finish), smooth);
    return groups_.back();
}

MeshGroup MeshBuilder::buildGroup(const GroupBuilder& group) const {
    constexpr std::int32_t slack = 1; // thousandths lost to rounding
    const auto inBox = [slack](std::int32_t value) { return value >= -slack && value <= 1000 + slack; };
    MeshGroup out;
    out.color = group.color_;
    out.finish = group.finish_;
    if (group.smooth_) out.n.emplace();
    std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>,
             std::uint32_t>
        seen;
    std::int32_t top = 0;
    for (const auto& corner : group.corners_) {
        const std::int32_t x = thousandths(corner.position.x, width_);
        const std::int32_t y = thousandths(corner.position.y, depth_);
        const std::int32_t z = thousandths(corner.position.z, height_);
        if (!inBox(x) || !inBox(y) || !inBox(z)) {
            throw std::runtime_error("the point (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                     std::to_string(z) + ") thousandths lies outside the item box");
        }
        const Vec3 n = normalised(corner.normal);
        // Flat groups use zeros here, so their corners merge by position alone. In smooth groups a
        // corner with two different normals stays two vertices.
        const std::int32_t nx = group.smooth_ ? normalComponent(n.x) : 0;
        const std::int32_t ny = group.smooth_ ? normalComponent(n.y) : 0;
        const std::int32_t nz = group.smooth_ ? normalComponent(n.z) : 0;
        const auto key = std::make_tuple(x, y, z, nx, ny, nz);
        // The index is worked out before insertion. With six numbers in v, a new corner gets index
        // 2.
        auto [found, added] = seen.try_emplace(key, static_cast<std::uint32_t>(out.v.size() / 3));
        if (added) {
            out.v.insert(out.v.end(),
                         {std::clamp(x, 0, 1000), std::clamp(y, 0, 1000), std::clamp(z, 0, 1000)});
            if (out.n) out.n->insert(out.n->end(), {nx, ny, nz});
        }
        out.i.push_back(found->second);
        top = std::max(top, z);
    }
    for (const Vec2& p : group.plan_) {
        out.t.push_back(std::clamp(thousandths(p.x, width_), 0, 1000));
        out.t.push_back(std::clamp(thousandths(p.y, depth_), 0, 1000));
    }
    // Without an explicit order, the highest point in thousandths serves instead.
    out.h = group.planOrder_.value_or(top);
    return out;
}

CatalogMesh MeshBuilder::build() const {
    CatalogMesh mesh;
    for (const GroupBuilder& group : groups_) {
        if (group.corners_.empty() && group.plan_.empty()) continue;
        mesh.groups.push_back(buildGroup(group));
    }
    return mesh;
}

// Clips ears and returns indices into the caller's own list, counter-clockwise in either input
// direction. A convex square gives (3, 0, 1), then (1, 2, 3).
std::vector<std::size_t> triangulatePolygon(const std::vector<Vec2>& polygon) {
    std::vector<std::size_t> remaining(polygon.size());
    for (std::size_t k = 0; k < remaining.size(); ++k)
        remaining[k] = k;
    if (ringSignedArea(polygon) < 0) std::reverse(remaining.begin(), remaining.end());
    std::vector<std::size_t> triangles;
    while (remaining.size() > 3) {
        bool clipped = false;
        for (std::size_t k = 0; k < remaining.size() && !clipped; ++k) {
            const std::size_t ia = remaining[(k + remaining.size() - 1) % remaining.size()];
            const std::size_t ib = remaining[k];
            const std::size_t ic = remaining[(k + 1) % remaining.size()];
            const Vec2 &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            const double turn = cross2(a, b, c);
            if (std::fabs(turn) < 1e-12) { // a straight corner adds nothing
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
                clipped = true;
                continue;
            }
            if (turn < 0) continue; // a reflex corner is no ear
            bool empty = true;
            for (const std::size_t other : remaining) {
                // Another corner inside or on the edge means this cut would cross the outline.
                if (other != ia && other != ib && other != ic && insideTriangle(polygon[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            triangles.insert(triangles.end(), {ia, ib, ic});
            remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
        }
        // A full pass without a cut would repeat forever, so it ends here, for example on some
        // outlines that cross themselves.
        if (!clipped) throw std::runtime_error("polygon cannot be triangulated");
    }
    // Fewer than three points give an empty result.
    if (remaining.size() == 3) triangles.insert(triangles.end(), {remaining[0], remaining[1], remaining[2]});
    return triangles;
}

} // namespace tavrelo::catalogue
