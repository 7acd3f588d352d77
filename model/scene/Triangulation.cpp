#include "scene/Triangulation.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "core/Ring.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/RoomDetection.hpp"

namespace tavrelo::SceneBuilder {
namespace {

constexpr double convexityEpsilon = 1e-12; // a corner flatter than this is not clipped
constexpr int maximumPasses = 10000;
// The triangles of a right triangulation add up to the outline's area but for rounding far below this share.
constexpr double coverageTolerance = 1e-11;
// Within this share of the outline's size, a corner counts as lying on a line or on another corner: far above
// the rounding of turned coordinates, far below any drawn detail.
constexpr double nearnessShare = 1e-11;

using Ring = std::vector<std::size_t>; // corner numbers, counter-clockwise

// Inside or on the border of the counter-clockwise triangle a, b, c.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

Ring counterClockwiseRing(const std::vector<Vec2>& polygon) {
    Ring ring(polygon.size());
    std::iota(ring.begin(), ring.end(), std::size_t{0});
    if (ringSignedArea(polygon) < 0) std::reverse(ring.begin(), ring.end());
    return ring;
}

// Ear clipping on exact tests: the order of its triangles is the contract the floors and zones keep, and it
// is right for every simple outline whose corners are not nearly collinear.
class EarClipper {
public:
    explicit EarClipper(const std::vector<Vec2>& polygon)
        : polygon_(polygon), ring_(counterClockwiseRing(polygon)) {}

    std::vector<IndexTriple> run() {
        for (int pass = 0; ring_.size() >= 4 && pass < maximumPasses; ++pass) clipOne();
        // The last triple only when it turns counter-clockwise: a flat one covers nothing.
        if (ring_.size() == 3 && cross(polygon_[ring_[0]], polygon_[ring_[1]], polygon_[ring_[2]]) > 0)
            triangles_.push_back({ring_[0], ring_[1], ring_[2]});
        return std::move(triangles_);
    }

private:
    // Clips the first ear of the ring; without one, drops the first corner.
    void clipOne() {
        const std::size_t count = ring_.size();
        for (std::size_t j = 0; j < count; ++j) {
            const IndexTriple corner{ring_[(j + count - 1) % count], ring_[j], ring_[(j + 1) % count]};
            if (isEar(corner)) {
                triangles_.push_back(corner);
                ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(j));
                return;
            }
        }
        ring_.erase(ring_.begin());
    }

    bool isEar(const IndexTriple& corner) const {
        const Vec2 a = polygon_[corner[0]], b = polygon_[corner[1]], c = polygon_[corner[2]];
        if (cross(a, b, c) <= convexityEpsilon) return false;
        return std::none_of(ring_.begin(), ring_.end(), [&](std::size_t index) {
            return index != corner[0] && index != corner[1] && index != corner[2] &&
                   inTriangle(polygon_[index], a, b, c);
        });
    }

    const std::vector<Vec2>& polygon_;
    Ring ring_; // the corners still to cover
    std::vector<IndexTriple> triangles_;
};

// Every triangle turns counter-clockwise and together they hold the outline's area.
bool coversTheOutline(const std::vector<Vec2>& polygon, const std::vector<IndexTriple>& triangles) {
    double sum = 0;
    for (const IndexTriple& t : triangles) {
        const double doubled = cross(polygon[t[0]], polygon[t[1]], polygon[t[2]]);
        if (!(doubled > 0)) return false;
        sum += doubled / 2;
    }
    const double area = std::fabs(ringSignedArea(polygon));
    return std::fabs(sum - area) <= coverageTolerance * area;
}

// Ear clipping for the outlines the exact clipper gets wrong: rooms whose outline runs along a wall standing
// into them and back (a there-and-back edge, a corner met twice), and turned outlines whose collinear corners
// rounding has moved a hair off their line. Corners that cover no area (the tip of a there-and-back edge, a
// corner lying on its neighbour) leave the ring without a triangle; a corner that lies on an ear's corner
// does not block it, one that lies a hair outside it does, and a corner a hair off its neighbours' line is no
// ear.
class TolerantClipper {
public:
    explicit TolerantClipper(const std::vector<Vec2>& polygon)
        : polygon_(polygon), ring_(counterClockwiseRing(polygon)), near_(nearness(polygon)) {}

    std::vector<IndexTriple> run() {
        dropFlatCorners();
        for (int pass = 0; ring_.size() >= 3 && pass < maximumPasses; ++pass) {
            if (ring_.size() == 3) {
                clip(1);
                break;
            }
            if (const auto ear = findEar()) {
                clip(*ear);
                continue;
            }
            const std::size_t dropped = straightCorner().value_or(0);
            ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(dropped));
            dropFlatCorners();
        }
        return std::move(triangles_);
    }

private:
    static double nearness(const std::vector<Vec2>& polygon) {
        const auto box = boundingBox(polygon);
        if (!box) return 0;
        return nearnessShare * std::max(box->max.x - box->min.x, box->max.y - box->min.y);
    }

    Vec2 at(std::size_t position) const { return polygon_[ring_[position % ring_.size()]]; }
    std::size_t before(std::size_t j) const { return (j + ring_.size() - 1) % ring_.size(); }
    std::size_t after(std::size_t j) const { return (j + 1) % ring_.size(); }

    // The corner lies on a neighbour, or is the tip of a there-and-back edge (its neighbours on one side of
    // it and within the nearness of one line): it bounds no area. A corner on the straight line between its
    // neighbours stays, since a there-and-back edge may lead to it.
    bool isFlat(std::size_t j) const {
        const Vec2 a = at(before(j)), b = at(j), c = at(after(j));
        if (Vec2::distance(a, b) <= near_ || Vec2::distance(b, c) <= near_) return true;
        const double reach = std::max({Vec2::distance(a, b), Vec2::distance(b, c), Vec2::distance(a, c)});
        const bool oneSide = (a.x - b.x) * (c.x - b.x) + (a.y - b.y) * (c.y - b.y) > 0;
        return oneSide && std::fabs(cross(a, b, c)) <= near_ * reach;
    }

    // A corner on the line between its neighbours, which can leave the ring at no cost when no ear is left.
    std::optional<std::size_t> straightCorner() const {
        for (std::size_t j = 0; j < ring_.size(); ++j) {
            const Vec2 a = at(before(j)), b = at(j), c = at(after(j));
            if (std::fabs(cross(a, b, c)) <= near_ * Vec2::distance(a, c)) return j;
        }
        return std::nullopt;
    }

    // Removes flat corners until a whole lap of the ring finds none; after each removal the corner before it,
    // which may have become flat, is looked at again.
    void dropFlatCorners() {
        std::size_t j = 0, unchanged = 0;
        while (ring_.size() >= 3 && unchanged < ring_.size()) {
            if (isFlat(j)) {
                ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(j));
                if (ring_.empty()) return;
                j = before(j % ring_.size());
                unchanged = 0;
            } else {
                j = after(j);
                ++unchanged;
            }
        }
        if (ring_.size() < 3) ring_.clear();
    }

    bool onACorner(Vec2 p, Vec2 a, Vec2 b, Vec2 c) const {
        return Vec2::distance(p, a) <= near_ || Vec2::distance(p, b) <= near_ ||
               Vec2::distance(p, c) <= near_;
    }

    // Inside the counter-clockwise triangle or within the nearness of it.
    bool nearTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) const {
        const auto side = [&](Vec2 u, Vec2 v) { return cross(u, v, p) >= -near_ * Vec2::distance(u, v); };
        return side(a, b) && side(b, c) && side(c, a);
    }

    bool isEar(std::size_t j) const {
        const Vec2 a = at(before(j)), b = at(j), c = at(after(j));
        if (cross(a, b, c) <= near_ * Vec2::distance(a, c)) return false;
        for (std::size_t k = 0; k < ring_.size(); ++k) {
            if (k == before(j) || k == j || k == after(j)) continue;
            const Vec2 p = at(k);
            if (!onACorner(p, a, b, c) && nearTriangle(p, a, b, c)) return false;
        }
        return true;
    }

    std::optional<std::size_t> findEar() const {
        for (std::size_t j = 0; j < ring_.size(); ++j) {
            if (isEar(j)) return j;
        }
        return std::nullopt;
    }

    // Emits the corner's triangle when it turns counter-clockwise, removes the corner, then the corners that
    // removing it left flat.
    void clip(std::size_t j) {
        const IndexTriple corner{ring_[before(j)], ring_[j], ring_[after(j)]};
        if (cross(polygon_[corner[0]], polygon_[corner[1]], polygon_[corner[2]]) > 0)
            triangles_.push_back(corner);
        ring_.erase(ring_.begin() + static_cast<std::ptrdiff_t>(j));
        dropFlatCorners();
    }

    const std::vector<Vec2>& polygon_;
    Ring ring_;
    double near_;
    std::vector<IndexTriple> triangles_;
};

} // namespace

std::vector<IndexTriple> triangulate(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return {};
    std::vector<IndexTriple> triangles = EarClipper(polygon).run();
    if (coversTheOutline(polygon, triangles)) return triangles;
    return TolerantClipper(polygon).run();
}

} // namespace tavrelo::SceneBuilder
