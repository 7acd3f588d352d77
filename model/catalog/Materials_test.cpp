/*
 * Checks the built-in floor, paint and room-kind tables against the rules the rest of the
 * catalogue counts on. One test walks whole tables for sizes, distinct floor ids and room kinds
 * that point at a real floor. The others look up chosen ids, parse pattern names and compare
 * altered copies. The tables are shared and read-only, so the tests need no setup and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "catalog/Materials.hpp"
#include "catalog/RoomKinds.hpp"

namespace tavrelo {
namespace {

TEST(Materials, TablesHaveTheirSizesAndDistinctIds) {
    EXPECT_EQ(Materials::floors().size(), 11u);
    EXPECT_EQ(Materials::paints().size(), 13u);
    EXPECT_EQ(RoomKinds::all().size(), 13u);
    // insert() reports false in .second for an id already present, so a duplicate fails with its
    // own name.
    std::set<std::string> ids;
    for (const auto& floor : Materials::floors())
        EXPECT_TRUE(ids.insert(floor.id).second) << floor.id;
    for (const auto& kind : RoomKinds::all()) {
        // A room kind holds its floor by id only, so renaming a floor in one table without the
        // other is caught here.
        EXPECT_TRUE(Materials::findFloor(kind.floor)) << kind.id << " names no floor material";
        EXPECT_TRUE(kind.names.contains("fr") && kind.names.contains("en")) << kind.id;
    }
}

TEST(Materials, LookupsMatchExactlyOrFindNothing) {
    // An absent id, an empty one, a wrong capital and a trailing blank: lookups neither trim nor
    // fold case.
    for (const std::optional<std::string>& id :
         {std::optional<std::string>{}, std::optional<std::string>{""}, std::optional<std::string>{"Oak"},
          std::optional<std::string>{"oak "}}) {
        EXPECT_FALSE(Materials::floor(id));
        EXPECT_FALSE(Materials::findPaint(id));
        EXPECT_FALSE(RoomKinds::kind(id));
    }
    EXPECT_EQ(Materials::paint("white")->color, Materials::defaultWallColor);
    EXPECT_EQ(Materials::findPaint("charcoal")->names.at("en"), "Charcoal");

    const auto decking = Materials::findFloor("terrace");
    ASSERT_TRUE(decking);
    EXPECT_EQ(decking->pattern, FloorMaterial::Pattern::planks);
    EXPECT_EQ(decking->size, 0.12);
    EXPECT_EQ(decking->color, RGB::fromBytes(156, 116, 80));
    // Exact comparison works because both sides do the same division of a byte by 255.
    EXPECT_EQ(decking->color.r, 156 / 255.0);
    EXPECT_EQ(RoomKinds::find("terrace")->floor, "terrace");
    EXPECT_EQ(RoomKinds::find("toilet")->names.at("fr"), "WC");
    EXPECT_EQ(RoomKinds::find("bathroom")->floor, "tile-slate");
}

TEST(Materials, OutdoorKindsAndPatterns) {
    EXPECT_TRUE(RoomKinds::outdoor().contains("balcony"));
    EXPECT_TRUE(RoomKinds::outdoor().contains("terrace"));
    EXPECT_FALSE(RoomKinds::outdoor().contains("garage"));
    EXPECT_EQ(parseFloorPattern("tiles"), FloorMaterial::Pattern::tiles);
    EXPECT_EQ(rawValue(FloorMaterial::Pattern::planks), "planks");
    EXPECT_FALSE(parseFloorPattern("Tiles"));
    EXPECT_FALSE(parseFloorPattern("tiles "));
}

TEST(Materials, EntriesCompareEveryField) {
    FloorMaterial oak = *Materials::floor("oak");
    FloorMaterial renamed = oak;
    renamed.names["en"] = "Oak floor";
    // Only one translated name differs, so equality and hash must both take in the names, not just
    // the id.
    EXPECT_NE(oak, renamed);
    EXPECT_NE(hashOf(oak), hashOf(renamed));
    RoomKind kind = *RoomKinds::kind("garage");
    RoomKind noFloor = kind;
    noFloor.floor.reset();
    EXPECT_NE(kind, noFloor);
    EXPECT_NE(hashOf(kind), hashOf(noFloor));
}

} // namespace
} // namespace tavrelo
