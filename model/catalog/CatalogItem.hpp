#pragma once
// One catalogue entry: its names, category, default sizes and appearance (coloured boxes or a mesh).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hasher.hpp"
#include "catalog/CatalogMesh.hpp"
#include "core/Localization.hpp"
#include "core/Vec2.hpp"
#include "document/Furniture.hpp"

namespace tavrelo {

// One coloured box of an item, in fractions of the item box: x from the left edge, y from the back edge,
// z up from the underside. (0, 0, 0, 1, 1, 1) fills the box; fractions outside 0 to 1 reach outside it.
struct CatalogPart {
    double x = 0;
    double y = 0;
    double z = 0;
    double w = 0;
    double d = 0;
    double h = 0;
    std::int64_t color = 0; // 0xRRGGBB

    // Four square legs of side s and height h at the corners: back left, back right, front left, front right.
    static std::vector<CatalogPart> legs(std::int64_t color, double h, double s);

    friend bool operator==(const CatalogPart&, const CatalogPart&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, x, y, z, w, d, h, color); }
};

struct CatalogItem {
    std::string id; // what Furniture::item stores; compared exactly
    LocalizedNames names;
    std::string category; // one of Catalog::categories()
    double width = 0;     // metres
    double depth = 0;
    double height = 0;
    double elevation = 0;           // metres from the storey's floor to the underside
    std::vector<CatalogPart> parts; // drawn when there is no mesh
    std::optional<CatalogMesh> mesh;
    std::optional<std::string> like;   // id of a vehicle whose mesh this item borrows
    std::optional<std::int64_t> paint; // 0xRRGGBB for the "paint" groups of the borrowed mesh

    static CatalogItem initWithNames(std::string id, std::string french, std::string english,
                                     std::string category, double width, double depth, double height,
                                     double elevation, std::vector<CatalogPart> parts);

    // The localized name, else the id.
    std::string displayName(std::string_view language) const;

    friend bool operator==(const CatalogItem&, const CatalogItem&) = default;
    void hashInto(Hasher& hasher) const {
        hashFields(hasher, id, names, category, width, depth, height, elevation, parts, mesh, like, paint);
    }
};

// A new placed copy of the item at a plan position: a new id, rotation 0, the item's sizes and elevation.
Furniture initFromItem(const CatalogItem& item, Vec2 position);

} // namespace tavrelo
