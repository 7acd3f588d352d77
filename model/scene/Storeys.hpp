#pragma once
// Heights of the rooms in the storeys of the scene. Where each storey's floor lies is levelElevation's alone.

#include <algorithm>
#include <cstddef>
#include <optional>

#include "document/Project.hpp"

namespace tavrelo::SceneBuilder {

// The height of a room of the level: its label's own height, else the storey's. A storey above caps it, so a
// label raises a room only on the top storey.
inline double roomHeight(const Level& level, std::optional<double> labelHeight, bool levelAbove) {
    const double height = labelHeight.value_or(level.ceilingHeight);
    return levelAbove ? std::min(level.ceilingHeight, height) : height;
}

} // namespace tavrelo::SceneBuilder
