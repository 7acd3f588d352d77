/*
 * Builds the list of built-in items in layers and answers lookups on it. Two JSON resources are
 * decoded, the vehicles are given their borrowed meshes and appended to the house pack, and
 * starter items fill in the ids still lacking. The two accessors for the bundled pack and the full
 * list keep their result in function-local statics, so the work happens on first use and the
 * references stay valid afterwards. The combining functions take their packs as arguments and
 * touch no shared state.
 */
#include "catalog/Catalog.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "catalog/CatalogJson.hpp"
#include "core/Bundle.hpp"
#include "core/SafeFileId.hpp"

namespace tavrelo::Catalog {

namespace {

constexpr std::string_view resourceFolder = "Catalogue";

// Keyed by item id, widths in centimetres. The transparent comparator std::less<> lets such maps
// be searched with other string types without building a std::string.
const std::map<std::string, std::vector<int>, std::less<>>& kitchenWidths() {
    static const std::map<std::string, std::vector<int>, std::less<>> table{
        {"counter", {30, 40, 45, 60, 80, 90, 120}},
        {"k-cabinetDrawer", {30, 40, 45, 60, 80, 90}},
        {"k-cabinetUpper", {30, 40, 45, 60, 80, 90}},
        {"k-cabinetUpperDouble", {60, 80, 90, 120}},
        {"sink", {45, 60, 80, 90, 120}},
        {"hob", {60, 80, 90}},
        {"k-stove", {60, 90}},
        {"k-hood", {60, 80, 90}},
        {"island", {90, 120}},
    };
    return table;
}

// A missing resource and one that fails to decode both come back empty, so combinePacks treats
// them alike. Exceptions other than DecodeError pass through.
std::optional<CatalogPack> readPackResource(std::string_view name) {
    const auto bytes = Bundle::readResource(name, "json", resourceFolder);
    if (!bytes) return std::nullopt;
    try {
        return decodePack(*bytes);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// The first vehicle with a mesh of its own under each id.
std::map<std::string, const CatalogMesh*, std::less<>> meshesById(const CatalogPack& vehicles) {
    // The map points into the items of the given pack, which must outlive it and must not have its
    // items changed in number meanwhile.
    std::map<std::string, const CatalogMesh*, std::less<>> meshes;
    for (const CatalogItem& item : vehicles.items) {
        if (item.mesh) meshes.try_emplace(item.id, &*item.mesh);
    }
    return meshes;
}

CatalogItem resolved(CatalogItem item, const std::map<std::string, const CatalogMesh*, std::less<>>& meshes) {
    // An item's own mesh wins over its `like`. When the named id has no mesh, the item goes back
    // without one and its boxes remain to be drawn.
    if (item.mesh || !item.like) return item;
    const auto found = meshes.find(*item.like);
    if (found == meshes.end()) return item;
    // A copy, so that painting one borrower leaves the lender and the other borrowers as they
    // were.
    CatalogMesh mesh = *found->second;
    if (item.paint) {
        for (MeshGroup& group : mesh.groups) {
            if (group.finish == "paint") group.color = *item.paint;
        }
    }
    item.mesh = std::move(mesh);
    return item;
}

} // namespace

const std::vector<std::string>& categories() {
    static const std::vector<std::string> ids{"salon",  "chambre", "cuisine",   "repas",     "bain",
                                              "bureau", "deco",    "structure", "arbres",    "plantes",
                                              "jardin", "piscine", "facade",    "exterieur", "vehicules"};
    return ids;
}

const std::vector<int>& standardWidths() {
    static const std::vector<int> widths{30, 40, 45, 60, 80, 90, 120};
    return widths;
}

std::vector<int> widthVariants(const CatalogItem& item) {
    const auto& table = kitchenWidths();
    // A row in the table replaces the item's own width altogether: a "hob" offers 60, 80 and 90
    // whatever its width.
    if (const auto row = table.find(item.id); row != table.end()) return row->second;
    // std::round takes halves away from zero (0.625 m gives 63 cm); the clamp only guards absurd data.
    const double centimetres = std::round(item.width * 100);
    // The limit is applied before the cast because converting a double outside the range of int is
    // undefined.
    const double limit = std::numeric_limits<int>::max();
    return {static_cast<int>(std::clamp(centimetres, -limit, limit))};
}

CatalogPack combinePacks(const std::optional<CatalogPack>& house,
                         const std::optional<CatalogPack>& vehicles) {
    // Without the house pack the vehicles are left out too; allItems() then consists of the
    // starter items alone.
    if (!house) return CatalogPack{"maison", {}, 0, {}};
    CatalogPack combined = *house;
    if (!vehicles) return combined;
    const auto meshes = meshesById(*vehicles);
    for (const CatalogItem& item : vehicles->items)
        combined.items.push_back(resolved(item, meshes));
    return combined;
}

std::vector<CatalogItem> withStarterItems(const CatalogPack& bundled, const CatalogPack& starter) {
    std::vector<CatalogItem> items = bundled.items;
    std::set<std::string, std::less<>> ids;
    for (const CatalogItem& item : items)
        ids.insert(item.id);
    // The set holds bundled ids only and doesn't grow here, so two starter items sharing a new id
    // would both be added.
    for (const CatalogItem& item : starter.items) {
        if (!ids.contains(item.id)) items.push_back(item);
    }
    return items;
}

const CatalogPack& bundledPack() {
    // A failed read is kept as well: the resources aren't tried again while the program runs.
    static const CatalogPack pack = combinePacks(readPackResource("maison"), readPackResource("vehicules"));
    return pack;
}

const std::vector<CatalogItem>& allItems() {
    static const std::vector<CatalogItem> items = withStarterItems(bundledPack(), starterPack());
    return items;
}

// Searches from the front and returns null when no item matches. The pointer refers into the
// caller's list and is invalid once that list is destroyed or reallocated.
const CatalogItem* findItem(const std::vector<CatalogItem>& items, std::string_view id) {
    const auto found =
        std::find_if(items.begin(), items.end(), [id](const CatalogItem& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

std::optional<std::filesystem::path> thumbnailURL(std::string_view itemId) {
    // An id such as "../x" or "a/b" must not reach outside the thumbnails folder.
    if (!isSafeFileId(itemId)) return std::nullopt;
    return Bundle::resource(itemId, "png", "Catalogue/thumbs");
}

} // namespace tavrelo::Catalog
