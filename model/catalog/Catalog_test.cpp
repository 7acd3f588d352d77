/*
 * Checks how the house pack, the vehicle pack and the starter pack are merged into one item list,
 * what the starter pack holds, and the small rules for legs, width variants and thumbnails. The
 * helpers build the smallest items that show a difference: a plain box, a vehicle with its own
 * two-group mesh, and a vehicle that borrows the mesh of another. The merge tests then compare
 * ids, order and group colours.
 */
#include <gtest/gtest.h>

#include "catalog/Catalog.hpp"

namespace tavrelo {
namespace {

// The single part fills the whole unit box. Mesh, like and paint are left unset, and the helpers
// below add them where needed.
CatalogItem boxItem(std::string id, std::string category = "salon") {
    return CatalogItem::initWithNames(std::move(id), "Objet", "Thing", std::move(category), 1, 1, 1, 0,
                                      {{0, 0, 0, 1, 1, 1, 0x808080}});
}

// One triangle with corners (0, 0, 0), (1000, 0, 0) and (0, 1000, 0), in thousandths of the box,
// so it lies flat on the underside. It has no plan triangles and no normals.
MeshGroup triangleGroup(std::int64_t color, std::optional<std::string> finish) {
    return {color, {0, 0, 0, 1000, 0, 0, 0, 1000, 0}, {0, 1, 2}, {}, 0, std::nullopt, std::move(finish)};
}

// Group 0 is "paint" and group 1 is "glass" with a fixed colour, so a test can see which of the
// two a repaint touches.
CatalogItem vehicle(std::string id, std::int64_t bodyColor) {
    CatalogItem item = boxItem(std::move(id), "vehicules");
    item.mesh = CatalogMesh{{triangleGroup(bodyColor, "paint"), triangleGroup(0x223344, "glass")}};
    return item;
}

// The item has no mesh of its own; one can only come from the item named by like when the packs
// are combined.
CatalogItem borrowing(std::string id, std::string like, std::optional<std::int64_t> paint) {
    CatalogItem item = boxItem(std::move(id), "vehicules");
    item.like = std::move(like);
    item.paint = paint;
    return item;
}

CatalogPack pack(std::string id, std::vector<CatalogItem> items) {
    return {std::move(id), {{"fr", "Pack"}}, 4, std::move(items)};
}

// Order and duplicates are kept, so comparing the result also checks the sequence of the merge.
std::vector<std::string> ids(const std::vector<CatalogItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(item.id);
    return out;
}

TEST(CatalogCombine, MissingHousePackGivesAnEmptyOneWhateverTheVehicles) {
    const CatalogPack combined =
        Catalog::combinePacks(std::nullopt, pack("vehicules", {vehicle("car-x", 1)}));
    // Without a house pack the vehicles are dropped too, and version 0 and empty names replace
    // those of the vehicle pack. The starter items then make up the whole list.
    EXPECT_EQ(combined, (CatalogPack{"maison", {}, 0, {}}));
    EXPECT_EQ(Catalog::withStarterItems(combined, Catalog::starterPack()), Catalog::starterPack().items);
}

TEST(CatalogCombine, MissingVehiclesLeaveTheHousePackAsRead) {
    // The like and paint on this house item give the merge something to act on, so equality shows
    // that it was left alone.
    const CatalogPack house = pack("maison", {borrowing("odd", "car-x", 0xFF0000)});
    EXPECT_EQ(Catalog::combinePacks(house, std::nullopt), house);
}

TEST(CatalogCombine, VehiclesBorrowAndRepaintOneStep) {
    // This vehicle has a mesh as well as a like and a paint. The mesh wins: the result must equal
    // the input, with its body still 0x0000FF and not 0xFF0000.
    const CatalogItem own = [] {
        CatalogItem item = vehicle("own", 0x0000FF);
        item.like = "base";
        item.paint = 0xFF0000;
        return item;
    }();
    const CatalogPack vehicles = pack("vehicules", {
                                                       vehicle("base", 0x777777),
                                                       borrowing("red", "base", 0xCC0000),
                                                       borrowing("plain", "base", std::nullopt),
                                                       own,
                                                       vehicle("base", 0x111111), // a second "base" loses
                                                       borrowing("second-hand", "red", 0x00CC00),
                                                       borrowing("nowhere", "missing", 0x00CC00),
                                                   });
    const CatalogPack house =
        pack("maison", {boxItem("sofa3"), borrowing("house-like", "base", std::nullopt)});
    const CatalogPack combined = Catalog::combinePacks(house, vehicles);

    EXPECT_EQ(combined.id, "maison");
    EXPECT_EQ(combined.version, 4);
    // House items come first, then the vehicles, each in pack order. Both items called "base" stay
    // in the list; being second only matters when a like is looked up.
    ASSERT_EQ(ids(combined.items), (std::vector<std::string>{"sofa3", "house-like", "base", "red", "plain",
                                                             "own", "base", "second-hand", "nowhere"}));
    EXPECT_FALSE(combined.items[1].mesh) << "house items are never resolved";
    const auto& red = combined.items[3];
    ASSERT_TRUE(red.mesh);
    EXPECT_EQ(red.mesh->groups[0].color, 0xCC0000);
    EXPECT_EQ(red.mesh->groups[1].color, 0x223344) << "only the paint groups are repainted";
    EXPECT_EQ(combined.items[2].mesh->groups[0].color, 0x777777) << "the liked vehicle keeps its colours";
    // Without a paint the mesh is taken over unchanged. It is that of the first "base" (0x777777),
    // not of the second (0x111111).
    EXPECT_EQ(combined.items[4].mesh, vehicles.items[0].mesh);
    EXPECT_EQ(combined.items[5], own) << "an item with its own mesh is not repainted";
    // "red" stands earlier in the list and does receive a mesh, but "second-hand" must not see it.
    // Likes therefore have to be looked up in the vehicles as read, not in the partly resolved
    // list.
    EXPECT_FALSE(combined.items[7].mesh) << "a like is followed one step only";
    EXPECT_FALSE(combined.items[8].mesh);
}

TEST(CatalogCombine, StarterItemsFillInWhatTheResourcesLack) {
    const CatalogPack bundled = pack("maison", {boxItem("sofa3"), boxItem("p-olivier"), boxItem("p-olivier"),
                                                boxItem("car", "vehicules")});
    const auto items = Catalog::withStarterItems(bundled, Catalog::starterPack());
    // The 4 bundled items stay as they are, including the repeated "p-olivier". Of the 33 starter
    // items, 2 have ids already present and are left out, which leaves 31.
    ASSERT_EQ(items.size(), 4u + 31u);
    EXPECT_EQ(ids(items).at(4), "armchair");
    EXPECT_EQ(items.at(0), bundled.items[0]);
    EXPECT_EQ(ids(items).back(), "lounger");
}

TEST(StarterPack, HoldsTheThirtyThreeItemsWithDistinctIds) {
    const CatalogPack& starter = Catalog::starterPack();
    EXPECT_EQ(starter.id, "base");
    EXPECT_EQ(starter.version, 1);
    EXPECT_EQ(starter.names.at("en"), "Starter pack");
    ASSERT_EQ(starter.items.size(), 33u);
    std::set<std::string> seen;
    for (const auto& item : starter.items) {
        EXPECT_TRUE(seen.insert(item.id).second) << item.id;
        EXPECT_EQ(item.names.size(), 2u) << item.id;
        EXPECT_FALSE(item.mesh || item.like || item.paint) << item.id;
    }
    const auto* beam = Catalog::findItem(starter.items, "beam");
    ASSERT_TRUE(beam);
    EXPECT_EQ(beam->elevation, 2.25);
    const auto* stairs = Catalog::findItem(starter.items, "stairs");
    ASSERT_EQ(stairs->parts.size(), 15u);
    // The 15 steps split the depth evenly, so the last one, index 14, starts at 14/15 and reaches
    // the full height of 1. The comparison allows for rounding in the division.
    EXPECT_DOUBLE_EQ(stairs->parts[14].y, 14 / 15.0);
    EXPECT_DOUBLE_EQ(stairs->parts[14].h, 1);
    const auto* table = Catalog::findItem(starter.items, "table");
    ASSERT_EQ(table->parts.size(), 5u);
    // The fourth leg stands in the far corner: with a side of 0.06 it starts at 1 - 0.06 = 0.94 on
    // both axes.
    EXPECT_EQ(table->parts[3], (CatalogPart{0.94, 0.94, 0, 0.06, 0.06, 0.93, 0x7A5637}));
    EXPECT_EQ(table->parts[4].color, 0xB98A5E);
}

TEST(CatalogPart, LegsStandAtTheFourCorners) {
    // The arguments are colour, height and side. The far legs start at 1 - 0.1 = 0.9, which here
    // happens to equal the height; x changes before y in the result.
    const auto legs = CatalogPart::legs(0x123456, 0.9, 0.1);
    const std::vector<CatalogPart> expected{{0, 0, 0, 0.1, 0.1, 0.9, 0x123456},
                                            {0.9, 0, 0, 0.1, 0.1, 0.9, 0x123456},
                                            {0, 0.9, 0, 0.1, 0.1, 0.9, 0x123456},
                                            {0.9, 0.9, 0, 0.1, 0.1, 0.9, 0x123456}};
    EXPECT_EQ(legs, expected);
}

TEST(Catalog, WidthVariants) {
    struct Case {
        const char* id;
        double width;
        std::vector<int> expected;
    };
    // "sink", "k-stove" and "island" have fixed lists in centimetres, matched with case, so "Sink"
    // falls back to its own width. That width is rounded, not cut: 0.599999 gives 60, and 62.5
    // gives 63 where rounding to even would give 62.
    const Case cases[] = {
        {"sink", 3.7, {45, 60, 80, 90, 120}},
        {"Sink", 0.9, {90}},
        {"k-stove", 0.6, {60, 90}},
        {"island", 1.8, {90, 120}},
        {"chair", 0.599999, {60}},
        {"chair", 0.625, {63}},
        {"chair", 0.605, {61}},
    };
    for (const Case& c : cases) {
        CatalogItem item = boxItem(c.id);
        item.width = c.width;
        EXPECT_EQ(Catalog::widthVariants(item), c.expected) << c.id << " " << c.width;
    }
    EXPECT_EQ(Catalog::standardWidths(), (std::vector<int>{30, 40, 45, 60, 80, 90, 120}));
    ASSERT_EQ(Catalog::categories().size(), 15u);
    EXPECT_EQ(Catalog::categories().front(), "salon");
    EXPECT_EQ(Catalog::categories().back(), "vehicules");
}

TEST(Catalog, ThumbnailsAreNeverLookedUpOutsideTheirFolder) {
    // These ids are empty, start with a dot, or contain a slash or a line break, and must give no
    // URL. The last one differs from a normal id only by its trailing newline.
    for (const char* id : {"", "..", "../noms", "a/b", "/etc/passwd", ".hidden", "sofa3\n"}) {
        EXPECT_FALSE(Catalog::thumbnailURL(id)) << id;
    }
    EXPECT_FALSE(Catalog::thumbnailURL("no-such-item"));
}

} // namespace
} // namespace tavrelo
