#pragma once
// What a scene build draws and how: the cut of the current storey, which parts are shown, what is
// highlighted.

#include <optional>
#include <vector>

#include "catalog/CatalogItem.hpp"
#include "core/RGB.hpp"
#include "core/Uuid.hpp"

namespace tavrelo {

struct SceneOptions {
    std::optional<double> cutHeight; // metres above the current storey's floor; none: nothing is cut
    bool showsFurniture = true;
    bool showsRoof = true;
    std::optional<Uuid> selectedWall;      // highlighted on the current storey
    std::optional<Uuid> selectedFurniture; // highlighted on any built storey
    RGB accent = RGB::fromBytes(59, 91, 219);
    std::vector<CatalogItem>
        extraItems; // beside the built-in catalogue; replaces a built-in item of the same id
    bool showsCeilings = false;
    std::optional<double> peopleTime = 0.0; // seconds; none: no people
    bool openDoors = false;
    std::optional<RGB> shutterColor = RGB::fromBytes(143, 175, 208); // none: no shutters

    static SceneOptions init(std::optional<double> cutHeight) {
        SceneOptions options;
        options.cutHeight = cutHeight;
        return options;
    }
};

} // namespace tavrelo
