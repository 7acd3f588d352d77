#pragma once
// Heights of the storeys in the scene: each floor lies one ceiling height and one slab above the one below.

#include <cstddef>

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

} // namespace tavrelo::SceneBuilder
