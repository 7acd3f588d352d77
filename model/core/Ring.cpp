/*
 * Decides inside or outside by the parity of edge crossings to the right of the point.
 */
#include "core/Ring.hpp"

namespace tavrelo {

bool ringContains(const std::vector<Vec2>& ring, Vec2 point) {
    if (ring.size() < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vec2& a = ring[i];
        const Vec2& b = ring[j];
        // Horizontal edges fail the first comparison, so b.y - a.y is never zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (point.y - a.y) * (b.x - a.x) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace tavrelo
