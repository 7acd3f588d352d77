#pragma once
// A whole project as the list of solids every 3D consumer draws: the ground and outdoor zones, each storey
// from the ground floor up to the current one, then the roof.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Solid.hpp"
#include "document/Project.hpp"
#include "scene/SceneBudget.hpp"
#include "scene/SceneOptions.hpp"

namespace tavrelo::SceneBuilder {

// levelIndex names the current storey: the storeys up to it are built (an index past the last means the
// last); the roof only when the current storey is the top one. Solids without a triangle are left out, and so
// is the furniture past the scene's budget (SceneBudget.hpp). Nothing at all for a project without storeys or
// a negative index.
std::vector<Solid> build(const Project& project, int levelIndex, const SceneOptions& options);

// One storey of a build in parts: a key of everything its solids depend on (the storey and the one below,
// its elevation, its place in the build, the roof over the last storey, the ground under the first, the
// options), and its solids unless the consumer said it has them.
struct StoreySolids {
    std::uint64_t key = 0;
    bool built = false;
    std::vector<Solid> solids;
    // The body of each drawn wall: the wall's id and the body's place in `solids`, so that a consumer can
    // highlight a wall on what it kept instead of having the storey built again.
    struct WallBody {
        Uuid wall;
        std::size_t solid = 0;
    };
    std::vector<WallBody> wallBodies;
};

// The same build in parts, for a consumer that keeps what did not change from one build to the next: the
// ground and outdoor zones, each storey up to levelIndex, then the roof; concatenated in that order they are
// build()'s list. A storey whose key `known` accepts is not built (its solids stay empty); so is the roof
// (a key of everything it is made from is given whenever the build has one).
struct BuildParts {
    std::vector<Solid> outside;
    std::vector<StoreySolids> storeys;
    std::vector<Solid> roof;
    std::optional<std::uint64_t> roofKey;
    bool roofBuilt = false;
    // The pieces of furniture the build would draw with no budget, and how many of them the budget left out.
    std::size_t furniturePieces = 0;
    std::size_t furnitureLeftOut = 0;
};
// furnitureBudget: the scene's (SceneBudget.hpp) unless a test asks for another.
BuildParts buildParts(const Project& project, int levelIndex, const SceneOptions& options,
                      const std::function<bool(std::uint64_t)>& known = {},
                      std::size_t furnitureBudget = furnitureTriangleBudget);

} // namespace tavrelo::SceneBuilder
