#pragma once
// Axis-aligned boxes of plan points.

#include <algorithm>
#include <optional>
#include <span>

#include "core/Vec2.hpp"

namespace tavrelo {

struct Box2 {
    Vec2 min;
    Vec2 max;
    friend bool operator==(const Box2&, const Box2&) = default;
};

// Grows the box to take in the point; an absent box becomes the point itself.
inline void widenBox(std::optional<Box2>& box, Vec2 point) {
    if (!box) {
        box = Box2{point, point};
        return;
    }
    box->min = {std::min(box->min.x, point.x), std::min(box->min.y, point.y)};
    box->max = {std::max(box->max.x, point.x), std::max(box->max.y, point.y)};
}

// The component-wise (min, max) of the points; absent for none.
inline std::optional<Box2> boundingBox(std::span<const Vec2> points) {
    std::optional<Box2> box;
    for (const Vec2& point : points) widenBox(box, point);
    return box;
}

} // namespace tavrelo
