#pragma once
// A whole project as the list of solids every 3D consumer draws: the ground and outdoor zones, each storey
// from the ground floor up to the current one, then the roof.

#include <vector>

#include "core/Solid.hpp"
#include "document/Project.hpp"
#include "scene/SceneOptions.hpp"

namespace tavrelo::SceneBuilder {

// levelIndex names the current storey: the storeys up to it are built (an index past the last means the
// last); the roof only when the current storey is the top one. Solids without a triangle are left out.
// Nothing at all for a project without storeys or a negative index.
std::vector<Solid> build(const Project& project, int levelIndex, const SceneOptions& options);

} // namespace tavrelo::SceneBuilder
