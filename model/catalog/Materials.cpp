/*
 * Holds the built-in tables of floor materials and wall paints and looks entries up by id. The two
 * tables are separate: a floor id is not searched among the paints, nor a paint id among the
 * floors. Projects and ambiances refer to entries by id, so changing an id here cuts the link from
 * whatever stores it, while names and colours can change without that effect.
 */
#include "catalog/Materials.hpp"

#include "catalog/Lookup.hpp"

namespace tavrelo::Materials {

namespace {

LocalizedNames names(std::string french, std::string english) {
    return {{"fr", std::move(french)}, {"en", std::move(english)}};
}

} // namespace

const std::vector<FloorMaterial>& floors() {
    using enum FloorMaterial::Pattern;
    // Built once, on the first call, and shared by later callers. The last number is in metres and
    // its meaning depends on the pattern: 0.14 with planks is a board 14 cm wide, 0.6 with tiles
    // is a tile of 60 cm a side.
    static const std::vector<FloorMaterial> table{
        {"oak", names("Parquet chêne", "Oak parquet"), RGB::fromBytes(207, 166, 119), planks, 0.14},
        {"walnut", names("Parquet noyer", "Walnut parquet"), RGB::fromBytes(142, 100, 68), planks, 0.14},
        {"whitewood", names("Parquet blanchi", "Whitewashed wood"), RGB::fromBytes(227, 214, 194), planks,
         0.18},
        {"tile-light", names("Carrelage clair", "Light tiles"), RGB::fromBytes(230, 227, 220), tiles, 0.6},
        {"tile-grey", names("Carrelage gris", "Grey tiles"), RGB::fromBytes(169, 171, 174), tiles, 0.6},
        {"tile-slate", names("Carrelage ardoise", "Slate tiles"), RGB::fromBytes(92, 96, 104), tiles, 0.45},
        {"tomette", names("Tomettes", "Terracotta tiles"), RGB::fromBytes(185, 96, 63), tiles, 0.2},
        {"concrete", names("Béton ciré", "Polished concrete"), RGB::fromBytes(189, 186, 180), plain, 1.0},
        {"carpet", names("Moquette", "Carpet"), RGB::fromBytes(183, 175, 163), plain, 1.0},
        {"terrace", names("Terrasse bois", "Wood decking"), RGB::fromBytes(156, 116, 80), planks, 0.12},
        {"grass", names("Pelouse", "Lawn"), RGB::fromBytes(134, 168, 107), plain, 1.0},
    };
    return table;
}

const std::vector<Paint>& paints() {
    // "white" has the same bytes as defaultWallColor, 243, 242, 238, and the two must be changed
    // together. The ids "white", "linen", "sand" and "ochre" are also named by the ambiances in
    // Facade.cpp.
    static const std::vector<Paint> table{
        {"white", names("Blanc", "White"), RGB::fromBytes(243, 242, 238)},
        {"linen", names("Lin", "Linen"), RGB::fromBytes(230, 221, 203)},
        {"sand", names("Sable", "Sand"), RGB::fromBytes(216, 195, 165)},
        {"ochre", names("Ocre", "Ochre"), RGB::fromBytes(217, 168, 96)},
        {"terracotta", names("Terracotta", "Terracotta"), RGB::fromBytes(201, 123, 90)},
        {"sage", names("Vert sauge", "Sage green"), RGB::fromBytes(169, 184, 160)},
        {"forest", names("Vert forêt", "Forest green"), RGB::fromBytes(79, 107, 88)},
        {"sky", names("Bleu ciel", "Sky blue"), RGB::fromBytes(188, 208, 222)},
        {"navy", names("Bleu nuit", "Navy"), RGB::fromBytes(51, 67, 92)},
        {"blush", names("Rose poudré", "Blush"), RGB::fromBytes(227, 196, 188)},
        {"mustard", names("Moutarde", "Mustard"), RGB::fromBytes(212, 169, 74)},
        {"grey", names("Gris perle", "Pearl grey"), RGB::fromBytes(196, 197, 199)},
        {"charcoal", names("Anthracite", "Charcoal"), RGB::fromBytes(74, 77, 84)},
    };
    return table;
}

// The result is a copy of the entry, or empty for an absent or unknown id. No default colour is
// filled in here; that choice is left to the caller.
std::optional<FloorMaterial> findFloor(const std::optional<std::string>& id) {
    return findById(floors(), id);
}
std::optional<Paint> findPaint(const std::optional<std::string>& id) {
    return findById(paints(), id);
}

} // namespace tavrelo::Materials
