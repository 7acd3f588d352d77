#include "geometry/Storeys.hpp"

#include <algorithm>

namespace tavrelo {

double levelElevation(const Project& project, std::size_t storey) {
    double elevation = 0;
    const std::size_t below = std::min(storey, project.levels.size());
    for (std::size_t i = 0; i < below; ++i) elevation += project.levels[i].ceilingHeight + Level::slabThickness;
    return elevation;
}

} // namespace tavrelo
