#pragma once
// How much a scene draws. A project file can hold far more than any house (100,000 pieces of furniture or
// 100,000 windows fit in a file and would take gigabytes of meshes); the 3D view, the photos, the videos and
// the documents then draw what fits in one budget of triangles, and the plan keeps everything.

#include <cstddef>
#include <optional>
#include <vector>

#include "document/Project.hpp"
#include "scene/FurnitureSolids.hpp"

namespace tavrelo::SceneBuilder {

// Triangles in one scene: some fifty times the furnished demonstration house with its garden (80,000), and
// few enough that the meshes, their copies for the graphics card and a render of them fit in memory together.
inline constexpr std::size_t sceneTriangleBudget = 4'000'000;
// Of which the furniture takes at most this much, whatever the building leaves.
inline constexpr std::size_t furnitureTriangleBudget = 2'000'000;

// The most triangles a build holds besides its furniture, worked out before anything is built.
struct BuildingTriangles {
    std::size_t ground = 0;           // the slab under a house on no plot, always drawn
    std::size_t zones = 0;            // the outdoor zones and the plot's terrain
    std::vector<std::size_t> storeys; // from the ground floor; the top one with the roof over it
};

// What of the building a build draws, and what it leaves to the furniture.
struct BuildingFit {
    std::size_t storeys = 0; // from the ground floor
    bool zones = true;
    std::size_t furnitureBudget = 0;
};

// The building comes before the furniture: each storey from the ground floor is drawn when it fits in what
// the storeys below left of the budget, and the first that does not fit is left out with every storey above
// it; the outdoor zones are drawn when they fit in what the storeys left. The furniture of the storeys drawn
// has what is left, up to its own budget.
BuildingFit fitBuilding(const BuildingTriangles& building, std::size_t budget = sceneTriangleBudget);

// What the budget leaves out of the furniture of one build.
struct FurnitureFit {
    std::vector<LeftOutPieces> leftOut; // by storey, from the ground floor to the current one
    std::size_t pieces = 0;             // the pieces the build would draw with no budget
    std::size_t leftOutPieces = 0;
};

// The storeys up to upTo, the ground floor first, each piece in list order, whole or not at all: a piece is
// drawn when its triangles fit in what the pieces before it left of the budget, and a piece that does not fit
// leaves the next ones their chance. The cut (of storey upTo) leaves its pieces out before they are counted.
FurnitureFit fitFurniture(const Project& project, std::size_t upTo, std::optional<double> cut,
                          const CatalogItems& items, std::size_t budget);

} // namespace tavrelo::SceneBuilder
