#pragma once
// Small vector arithmetic of the plan that the wall graph, the rooms and the shapes share.

#include <cmath>

#include "core/Rounding.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

inline bool isFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Each half taken before the sum, so that two far points do not overflow.
inline Vec2 midpoint(Vec2 a, Vec2 b) {
    return a * 0.5 + b * 0.5;
}

// Each coordinate rounded to the millimetre, halves away from zero.
inline Vec2 roundedToMillimetre(Vec2 v) {
    return {roundToMillimetre(v.x), roundToMillimetre(v.y)};
}

} // namespace tavrelo
