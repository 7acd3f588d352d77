#pragma once
// Heights of the storeys in the scene, each floor one ceiling height and one slab above the one below, and of
// the rooms in them.

#include <algorithm>
#include <cstddef>
#include <optional>

#include "document/Project.hpp"

namespace tavrelo::SceneBuilder {

// The floor height of the level at index (any index up to the number of levels), summed storey by storey as
// ((sum + ceilingHeight) + slab) so that every builder finds the very same number.
inline double floorHeight(const Project& project, std::size_t index) {
    double sum = 0;
    for (std::size_t i = 0; i < index && i < project.levels.size(); ++i) {
        sum = sum + project.levels[i].ceilingHeight + Level::slabThickness;
    }
    return sum;
}

// The height of a room of the level: its label's own height, else the storey's. A storey above caps it, so a
// label raises a room only on the top storey.
inline double roomHeight(const Level& level, std::optional<double> labelHeight, bool levelAbove) {
    const double height = labelHeight.value_or(level.ceilingHeight);
    return levelAbove ? std::min(level.ceilingHeight, height) : height;
}

} // namespace tavrelo::SceneBuilder
