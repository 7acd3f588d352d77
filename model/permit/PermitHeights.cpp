#include "permit/PermitHeights.hpp"

#include <algorithm>

#include "geometry/Storeys.hpp"
#include "scene/SceneBuild.hpp"

namespace tavrelo {

double permitHeights(const Project& project) {
    double top = eavesHeight(project);
    for (const Solid& solid : SceneBuilder::houseRoof(project)) {
        // Gable walls stand under the roof; only the roof's own faces and edges reach its top.
        if (solid.role != Solid::Role::roof && solid.role != Solid::Role::roofEdge) continue;
        for (const Vec3& position : solid.positions) top = std::max(top, position.y);
    }
    return top;
}

} // namespace tavrelo
