/*
 * Shares out a triangle budget greedily, in one pass over the building's estimates and another
 * over the furniture. Each pass compares a cost with what is left before subtracting it, so the
 * unsigned remainder cannot wrap. Both only report what fits and build nothing.
 */
#include "scene/SceneBudget.hpp"

#include <algorithm>
#include <map>

namespace tavrelo::SceneBuilder {

BuildingFit fitBuilding(const BuildingTriangles& building, std::size_t budget) {
    BuildingFit fit;
    std::size_t left = building.ground < budget ? budget - building.ground : 0;
    for (const std::size_t storey : building.storeys) {
        if (storey > left) break;
        left -= storey;
        ++fit.storeys;
    }
    // Tested even after a storey was refused: ground 12, storeys 100 and 50 and zones 30 in 150
    // leave 38 after the first storey, so the zones still fit and leave 8.
    fit.zones = building.zones <= left;
    if (fit.zones) left -= building.zones;
    fit.furnitureBudget = std::min(left, furnitureTriangleBudget);
    return fit;
}

FurnitureFit fitFurniture(const Project& project, std::size_t upTo, std::optional<double> cut,
                          const CatalogItems& items, std::size_t budget) {
    FurnitureFit fit;
    std::map<const CatalogItem*, std::size_t> itemTriangles; // items are few, pieces may be many
    const auto trianglesOf = [&](const CatalogItem* item) {
        const auto found = itemTriangles.find(item);
        if (found != itemTriangles.end()) return found->second;
        return itemTriangles.emplace(item, pieceTriangles(item)).first->second;
    };
    std::size_t left = budget;
    for (std::size_t i = 0; i <= upTo && i < project.levels.size(); ++i) {
        const std::vector<Furniture>& pieces = project.levels[i].furniture;
        const std::optional<double> storeyCut = i == upTo ? cut : std::nullopt;
        // A storey with nothing left out still gets its empty entry, which keeps the indices in
        // step with the project's levels.
        LeftOutPieces& leftOut = fit.leftOut.emplace_back();
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (isCutAway(pieces[k], storeyCut)) continue;
            ++fit.pieces;
            const std::size_t triangles = trianglesOf(itemOf(pieces[k], items));
            if (triangles <= left) {
                left -= triangles;
            } else {
                // k counts the cut pieces too, so it is a position in the level's whole furniture
                // list.
                leftOut.push_back(k);
            }
        }
        fit.leftOutPieces += leftOut.size();
    }
    return fit;
}

} // namespace tavrelo::SceneBuilder
