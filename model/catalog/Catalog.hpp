#pragma once
// The catalogue the program itself knows: the resource packs, the starter pack built in, the combined list of
// built-in items, categories, standard widths, width variants and thumbnails.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/CatalogPack.hpp"

namespace tavrelo::Catalog {

// The category ids in display order (15).
const std::vector<std::string>& categories();

// Standard furniture widths in centimetres.
const std::vector<int>& standardWidths();

// The widths in centimetres offered for an item: its row of the kitchen width table when its id has one,
// else its own width rounded to the centimetre.
std::vector<int> widthVariants(const CatalogItem& item);

// The pack built into the program: 33 items drawn from boxes.
const CatalogPack& starterPack();

// The resource packs "maison" and "vehicules" combined, read once.
const CatalogPack& bundledPack();

// The bundled items, then the starter items whose ids they lack. Built once.
const std::vector<CatalogItem>& allItems();

// The thumbnail Catalogue/thumbs/<id>.png of the bundle; absent when there is none or the id cannot name a
// file.
std::optional<std::filesystem::path> thumbnailURL(std::string_view itemId);

// The first item of the list with this id.
const CatalogItem* findItem(const std::vector<CatalogItem>& items, std::string_view id);

// How bundledPack() is made from the two resources (absent: missing or unreadable). The house pack comes
// first, unchanged; the vehicles follow, each without a mesh of its own taking a copy of the mesh of the
// first vehicle named by its `like`, with the "paint" groups of the copy in its `paint`. One step only.
CatalogPack combinePacks(const std::optional<CatalogPack>& house, const std::optional<CatalogPack>& vehicles);

// The items of the bundled pack followed by the starter items whose ids it lacks, in the starter's order.
std::vector<CatalogItem> withStarterItems(const CatalogPack& bundled, const CatalogPack& starter);

} // namespace tavrelo::Catalog
