#pragma once
// Rounding plan positions to the grids of the plan tools and drags.

#include "core/Rounding.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

// Each coordinate rounded to the grid of that step, halves away from zero.
inline Vec2 roundedToGrid(Vec2 v, double step) {
    return {roundToGrid(v.x, step), roundToGrid(v.y, step)};
}

} // namespace tavrelo
