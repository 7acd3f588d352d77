#pragma once
// Closed rings of plan points: the last vertex joins the first, which is not repeated.

#include <vector>

#include "core/Vec2.hpp"

namespace tavrelo {

// Half the shoelace sum: positive when the ring turns from +x towards +y. 0 below three vertices.
inline double ringSignedArea(const std::vector<Vec2>& ring) {
    if (ring.size() < 3) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec2& p = ring[i];
        const Vec2& q = ring[(i + 1) % ring.size()];
        sum += cross(p, q);
    }
    return sum / 2;
}

// The even-odd crossing test; a point on the outline may fall either way. False below three vertices.
bool ringContains(const std::vector<Vec2>& ring, Vec2 point);

} // namespace tavrelo
