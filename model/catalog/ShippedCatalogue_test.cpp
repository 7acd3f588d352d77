/*
 * Checks the catalogue data that goes out with the program rather than the code that reads it. The
 * tests load it through Catalog and go over the items for order, borrowed meshes, valid numbers,
 * translations and pictures. They read shared tables without changing them, so their order does
 * not matter. A failure here usually calls for a change to a resource file or a table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "catalog/Catalog.hpp"
#include "catalog/Facade.hpp"
#include "catalog/Materials.hpp"
#include "catalog/RoomKinds.hpp"
#include "core/Localization.hpp"
#include "document/Roof.hpp"

// The catalogue as shipped in the resource bundle of the build tree.
namespace tavrelo {
namespace {

// Points into the shared item list and is null for an unknown id, which is why callers test it
// before use.
const CatalogItem* find(std::string_view id) {
    return Catalog::findItem(Catalog::allItems(), id);
}

TEST(ShippedCatalogue, ListsTheResourcePacksThenTheMissingStarterItems) {
    const CatalogPack& bundled = Catalog::bundledPack();
    EXPECT_EQ(bundled.id, "maison");
    EXPECT_GE(bundled.items.size(), 100u);
    const auto& items = Catalog::allItems();
    // Stops the test here if the list is too short, as the loop below indexes it by the size of
    // the bundled pack. The strict comparison also asks for at least one starter item to be filled
    // in.
    ASSERT_GT(items.size(), bundled.items.size());
    for (std::size_t k = 0; k < bundled.items.size(); ++k)
        EXPECT_EQ(items[k], bundled.items[k]);
    std::set<std::string> bundledIds;
    for (const auto& item : bundled.items)
        bundledIds.insert(item.id);
    std::vector<std::string> filledIn;
    for (std::size_t k = bundled.items.size(); k < items.size(); ++k)
        filledIn.push_back(items[k].id);
    // Starter items whose id the bundled pack already has are left out, and the rest keep their
    // order. With bundled a and b and starter items b, c and d, the expected tail is c, d.
    std::vector<std::string> expected;
    for (const auto& item : Catalog::starterPack().items) {
        if (!bundledIds.contains(item.id)) expected.push_back(item.id);
    }
    EXPECT_EQ(filledIn, expected);
}

TEST(ShippedCatalogue, RepaintedVehiclesBorrowTheirMesh) {
    const CatalogItem* base = find("v-citadine");
    const CatalogItem* red = find("car-red");
    // These must be fatal checks, since the pointers are dereferenced right after.
    ASSERT_TRUE(base && red && base->mesh && red->mesh);
    ASSERT_TRUE(red->paint);
    ASSERT_EQ(red->mesh->groups.size(), base->mesh->groups.size());
    // Without this flag the test would also pass for a mesh with no group finished in "paint",
    // where nothing is recoloured.
    bool repainted = false;
    for (std::size_t k = 0; k < base->mesh->groups.size(); ++k) {
        const MeshGroup& own = base->mesh->groups[k];
        const MeshGroup& copy = red->mesh->groups[k];
        EXPECT_EQ(copy.v, own.v);
        const bool paint = own.finish == "paint";
        // The finish is read from the original mesh: groups with "paint" take the new colour,
        // while the others must keep theirs.
        EXPECT_EQ(copy.color, paint ? *red->paint : own.color);
        repainted = repainted || paint;
    }
    EXPECT_TRUE(repainted);
    EXPECT_NE(base->mesh->groups[0].color, *red->paint) << "the liked vehicle keeps its own colour";
    const CatalogItem* pickup = find("v-pickup");
    ASSERT_TRUE(pickup);
    EXPECT_TRUE(pickup->mesh);
}

TEST(ShippedCatalogue, HoldsEveryItemTheDemonstrationAndTheKitchenWidthsName) {
    const char* ids[] = {
        // furnished rooms
        "rug", "sofa3", "coffee", "tv", "armchair", "plant", "counter", "sink", "hob", "fridge", "table",
        "chair", "bed2", "nightstand", "wardrobe", "bed1", "desk", "bath", "basin", "toilet",
        // the garden
        "p-olivier", "p-chene", "p-pin", "p-amandier", "p-cypres", "p-cypresPetit", "p-lavandes", "p-glycine",
        "p-bougainvillier", "p-buis", "p-jarre", "p-geranium", "p-agave", "p-rocaille", "p-romarin",
        "p-massif", "p-laurier", "p-rosier", "p-herbes", "p-pergola", "p-canape", "p-tableBasse", "p-transat",
        "p-parasol", "p-barbecue", "p-echelle", "p-bouee", "p-douche", "p-puits", "p-dalles", "p-lampadaire",
        "p-boite", "p-muret", "p-bois", "car-red", "v-pickup", "p-figuier", "p-lanterne", "p-auvent",
        "p-tableJardin", "p-chaise", "p-cheminee",
        // kitchen elements offered in several widths
        "k-cabinetDrawer", "k-cabinetUpper", "k-cabinetUpperDouble", "k-stove", "k-hood", "island"};
    // A non-fatal check, so one run reports every missing id.
    for (const char* id : ids)
        EXPECT_TRUE(find(id)) << id;
}

TEST(ShippedCatalogue, EveryItemIsWellFormed) {
    const auto& categories = Catalog::categories();
    std::set<std::string> ids, used;
    for (const CatalogItem& item : Catalog::allItems()) {
        // Adds the item id to each failure below, which would otherwise not tell which item is
        // wrong.
        SCOPED_TRACE(item.id);
        EXPECT_TRUE(ids.insert(item.id).second) << "ids are unique";
        EXPECT_TRUE(std::find(categories.begin(), categories.end(), item.category) != categories.end());
        used.insert(item.category);
        for (const double size : {item.width, item.depth, item.height}) {
            // isfinite() turns away infinities and NaN; the bounds leave out zero and catch sizes
            // entered in centimetres, such as 80 for 0.8.
            EXPECT_TRUE(std::isfinite(size) && size > 0 && size < 12);
        }
        EXPECT_TRUE(item.elevation >= 0 && item.elevation < 3);
        EXPECT_TRUE(item.names.contains("fr") && item.names.contains("en"));
        EXPECT_TRUE(item.mesh || !item.parts.empty()) << "every item draws something";
        // An item drawn from parts alone has no mesh to examine.
        if (!item.mesh) continue;
        EXPECT_GT(item.mesh->triangleCount(), 0u);
        for (const MeshGroup& group : item.mesh->groups) {
            // An empty list passes these checks, as 0 % 3 is 0; the triangle count above is what
            // demands content.
            EXPECT_EQ(group.v.size() % 3, 0u);
            EXPECT_EQ(group.i.size() % 3, 0u);
            EXPECT_EQ(group.t.size() % 6, 0u);
            if (group.n) {
                EXPECT_EQ(group.n->size(), group.v.size());
            }
            // ASSERT ends the whole test at the first bad number, so one broken mesh does not
            // produce thousands of messages.
            for (const std::uint32_t k : group.i)
                ASSERT_LT(k, group.vertexCount());
            for (const std::int32_t c : group.v)
                ASSERT_TRUE(c >= 0 && c <= 1000);
            for (const std::int32_t c : group.t)
                ASSERT_TRUE(c >= 0 && c <= 1000);
            // Holds only when no bit above the lowest 24 is set: 0x1FF0000 masked gives 0xFF0000
            // and fails.
            EXPECT_EQ(group.color, group.color & 0xFFFFFF);
        }
    }
    // Each category used was found in the list above, so equal counts mean that none is left
    // without items.
    EXPECT_EQ(used.size(), categories.size()) << "every category has items";
}

TEST(ShippedCatalogue, EveryFrenchNameIsTranslated) {
    std::vector<std::string> french;
    // at() throws when an entry has no French name, which fails the test instead of skipping the
    // entry.
    const auto add = [&french](const LocalizedNames& names) { french.push_back(names.at("fr")); };
    for (const auto& item : Catalog::allItems())
        add(item.names);
    for (const auto& entry : Materials::floors())
        add(entry.names);
    for (const auto& entry : Materials::paints())
        add(entry.names);
    for (const auto& entry : RoomKinds::all())
        add(entry.names);
    for (const auto& entry : Facade::shutterColors())
        add(entry.names);
    for (const auto& entry : Facade::ambiances())
        add(entry.names);
    for (const auto& entry : Roof::covers())
        add(entry.names);
    // The table is keyed by the French text, not by id, so changing a French name anywhere means
    // changing its key here too.
    const auto& table = Localization::translations();
    for (const std::string& name : french) {
        const auto entry = table.find(name);
        // Has to be fatal: the end iterator must not be dereferenced in the loop below.
        ASSERT_NE(entry, table.end()) << name;
        for (const char* language : {"en", "de", "es", "it"}) {
            EXPECT_TRUE(entry->second.contains(language)) << name << " " << language;
        }
    }
    EXPECT_EQ(find("p-olivier")->displayName("de"), "Olivenbaum");
    EXPECT_EQ(RoomKinds::find("kitchen")->names.at("fr"), "Cuisine");
    // The room kind itself carries only French and English, so the Italian name has to come from
    // the translation table.
    EXPECT_EQ(Localization::localizedName(RoomKinds::find("kitchen")->names, "it"), "Cucina");
}

TEST(ShippedCatalogue, EveryItemHasAPictureFile) {
    for (const CatalogItem& item : Catalog::allItems()) {
        const auto file = Catalog::thumbnailURL(item.id);
        ASSERT_TRUE(file) << item.id;
        std::ifstream in(*file, std::ios::binary);
        // Zero-filled, so a file that cannot be opened or is too short compares unequal instead of
        // leaving the bytes undefined.
        char signature[8] = {};
        in.read(signature, sizeof signature);
        // Compares the eight bytes that open every PNG file, with the length given on both sides.
        // The picture itself is not decoded.
        EXPECT_EQ(std::string(signature, sizeof signature), std::string("\x89PNG\r\n\x1a\n", 8)) << item.id;
    }
}

} // namespace
} // namespace tavrelo
