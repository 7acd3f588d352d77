#pragma once
// How much furniture a scene draws. A project file can hold far more than any house (100,000 pieces fit in
// 15 MB and would take tens of gigabytes of meshes); the 3D view, the photos, the videos and the documents
// then draw the furniture that fits in one budget, and the plan keeps every piece.

#include <cstddef>
#include <optional>
#include <vector>

#include "document/Project.hpp"
#include "scene/FurnitureSolids.hpp"

namespace tavrelo::SceneBuilder {

// Triangles of furniture in one scene: sixty times the furnished demonstration house (30,000), and few
// enough that the meshes, their copies for the graphics card and a render of them fit in memory together.
inline constexpr std::size_t furnitureTriangleBudget = 2'000'000;

// What the budget leaves out of one build.
struct FurnitureFit {
    std::vector<LeftOutPieces> leftOut; // by storey, from the ground floor to the current one
    std::size_t pieces = 0;             // the pieces the build would draw with no budget
    std::size_t leftOutPieces = 0;
};

// The storeys up to upTo, the ground floor first, each piece in list order, whole or not at all: a piece is
// drawn when its triangles fit in what the pieces before it left of the budget, and a piece that does not fit
// leaves the next ones their chance. The cut (of storey upTo) leaves its pieces out before they are counted.
FurnitureFit fitFurniture(const Project& project, std::size_t upTo, std::optional<double> cut,
                          const CatalogItems& items, std::size_t budget = furnitureTriangleBudget);

} // namespace tavrelo::SceneBuilder
