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
// is what does not fit in the scene's budget (SceneBudget.hpp): the building is drawn before the furniture,
// the storeys from the ground floor up, then the outdoor zones. Nothing at all for a project without storeys
// or a negative index.
std::vector<Solid> build(const Project& project, int levelIndex, const SceneOptions& options);

// The roof alone, as build() draws it over the whole house: what the house's height is read from, whatever
// the storeys under it hold.
std::vector<Solid> houseRoof(const Project& project);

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
// ground and outdoor zones, each storey up to levelIndex that the budget draws, then the roof; concatenated
// in that order they are build()'s list. A storey whose key `known` accepts is not built (its solids stay
// empty); so is the roof (a key of everything it is made from is given whenever the build has one).
struct BuildParts {
    std::vector<Solid> outside;
    std::vector<StoreySolids> storeys;
    std::vector<Solid> roof;
    std::optional<std::uint64_t> roofKey;
    bool roofBuilt = false;
    // The pieces of furniture the build would draw with no budget, and how many of them the budget left out.
    std::size_t furniturePieces = 0;
    std::size_t furnitureLeftOut = 0;
    // The storeys up to levelIndex the budget left out, the top ones (the first of them is
    // storeys.size()), whether it left out the roof the build would draw over them, and the outdoor zones.
    std::size_t storeysLeftOut = 0;
    bool roofLeftOut = false;
    bool zonesLeftOut = false;
};
// The most triangles each part of the same build holds but the furniture, worked out without building them:
// what the budget weighs (fitBuilding).
BuildingTriangles buildingTriangles(const Project& project, int levelIndex, const SceneOptions& options);

// budget: the scene's (SceneBudget.hpp) unless a test asks for another.
BuildParts buildParts(const Project& project, int levelIndex, const SceneOptions& options,
                      const std::function<bool(std::uint64_t)>& known = {},
                      std::size_t budget = sceneTriangleBudget);

} // namespace tavrelo::SceneBuilder
