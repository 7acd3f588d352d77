#include "scene/Triangulation.hpp"

#include <algorithm>
#include <numeric>

#include "geometry/RoomDetection.hpp"

namespace tavrelo::SceneBuilder {
namespace {

constexpr double convexityEpsilon = 1e-12; // a corner flatter than this is not clipped
constexpr int maximumPasses = 10000;

double cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Inside or on the border of the counter-clockwise triangle a, b, c.
bool inTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

class EarClipper {
public:
    explicit EarClipper(const std::vector<Vec2>& polygon) : polygon_(polygon), ring_(polygon.size()) {
        std::iota(ring_.begin(), ring_.end(), std::size_t{0});
        if (polygonSignedArea(polygon) < 0) std::reverse(ring_.begin(), ring_.end());
    }

    std::vector<IndexTriple> run() {
        for (int pass = 0; ring_.size() >= 4 && pass < maximumPasses; ++pass) clipOne();
        if (ring_.size() == 3) triangles_.push_back({ring_[0], ring_[1], ring_[2]});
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
    std::vector<std::size_t> ring_; // the corners still to cover, counter-clockwise
    std::vector<IndexTriple> triangles_;
};

} // namespace

std::vector<IndexTriple> triangulate(const std::vector<Vec2>& polygon) {
    if (polygon.size() < 3) return {};
    return EarClipper(polygon).run();
}

} // namespace tavrelo::SceneBuilder
