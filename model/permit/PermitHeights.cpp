#include "permit/PermitHeights.hpp"

#include "geometry/Storeys.hpp"

namespace tavrelo {

double eavesHeight(const Project& project) {
    if (project.levels.empty()) return Level::defaultCeilingHeight;
    const std::size_t last = project.levels.size() - 1;
    return levelElevation(project, last) + project.levels[last].ceilingHeight;
}

} // namespace tavrelo
