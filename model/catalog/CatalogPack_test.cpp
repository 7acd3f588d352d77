/*
 * Checks the JSON form of packs and of the online index, their equality, and the state of an entry
 * against installed packs. The tests splice raw JSON fragments into whole documents, then decode
 * them, so a single fragment can be spoiled while the rest stays valid.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogPack.hpp"

#include "catalog/CatalogJson.hpp"

namespace tavrelo {
namespace {

constexpr const char* itemJson =
    R"({"id":"stool","names":{"fr":"Tabouret"},"category":"repas","width":0.4,"depth":0.4,"height":0.7,)"
    R"("elevation":0,"parts":[]})";

// The version is pasted in without quotes, so a test can pass 2.5 or null as a bare JSON value.
// The items text goes between the brackets as it is, and several items need their own commas.
std::string packJson(const std::string& items, const std::string& version = "2") {
    return R"({"id":"bistro","names":{"fr":"Bistrot","en":"Bistro"},"version":)" + version + R"(,"items":[)" +
           items + "]}";
}

constexpr const char* entryJson =
    R"({"id":"bistro","names":{"fr":"Bistrot"},"version":3,"count":12,"bytes":40960,"url":"bistro.json"})";

TEST(CatalogPack, ReadsAndWritesTheKeysInOrder) {
    const CatalogPack pack = decodePack(packJson(itemJson));
    EXPECT_EQ(pack.id, "bistro");
    EXPECT_EQ(pack.version, 2);
    ASSERT_EQ(pack.items.size(), 1u);
    const std::string written = encodeJson(pack);
    // The input names "fr" before "en", yet the output has "en" first: names are written in key
    // order, not in the order read.
    EXPECT_TRUE(written.starts_with(R"({"id":"bistro","names":{"en":"Bistro","fr":"Bistrot"},"version")"))
        << written;
    EXPECT_LT(written.find("\"version\":2"), written.find("\"items\""));
    EXPECT_TRUE(CatalogPack::isEqual(decodePack(written), pack));
}

TEST(CatalogPack, OneBadItemOrKeyFailsTheWholePack) {
    auto noElevation = Json::parse(itemJson);
    noElevation.erase("elevation");
    // The first case puts a good item before the one without "elevation", so skipping the bad item
    // would not pass. The others spoil the pack itself: a fractional or null version, no "items",
    // a numeric id or name, and an array at the top.
    const std::string bad[] = {
        packJson(std::string(itemJson) + "," + noElevation.dump()),
        packJson(itemJson, "2.5"),
        packJson(itemJson, "null"),
        R"({"id":"bistro","names":{},"version":1})",
        R"({"id":7,"names":{},"version":1,"items":[]})",
        R"({"id":"bistro","names":{"fr":1},"version":1,"items":[]})",
        "[]",
    };
    for (const std::string& json : bad)
        EXPECT_THROW(decodePack(json), DecodeError) << json;
}

TEST(CatalogPack, EqualityWalksTheItems) {
    const CatalogPack a = decodePack(packJson(itemJson));
    CatalogPack b = a;
    EXPECT_TRUE(CatalogPack::isEqual(a, b));
    // Only a number deep inside one item changes, from 0.7 to 0.71, so a comparison of ids and
    // versions alone would miss it.
    b.items[0].height = 0.71;
    EXPECT_FALSE(CatalogPack::isEqual(a, b));
    EXPECT_NE(hashOf(a), hashOf(b));
    b = a;
    b.version = 3;
    EXPECT_FALSE(CatalogPack::isEqual(a, b));
}

TEST(CatalogIndex, ReadsStrictlyAsAWhole) {
    EXPECT_TRUE(decodeIndex("[]").empty());
    const auto index = decodeIndex(std::string("[") + entryJson + "]");
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].bytes, 40960);
    EXPECT_EQ(decodeIndex(encodeJson(index)), index);
    EXPECT_EQ(encodeJson(index[0]), R"({"id":"bistro","names":{"fr":"Bistrot"},"version":3,"count":12,)"
                                    R"("bytes":40960,"url":"bistro.json"})");

    EXPECT_THROW(decodeIndex(entryJson), DecodeError); // an object, not an array
    for (const char* key : {"id", "names", "version", "count", "bytes", "url"}) {
        auto entry = Json::parse(entryJson);
        entry.erase(key);
        // The complete entry comes first, so keeping the readable entries and dropping the other
        // would fail here.
        EXPECT_THROW(decodeIndex("[" + std::string(entryJson) + "," + entry.dump() + "]"), DecodeError)
            << key;
    }
}

TEST(CatalogEntry, StateFollowsTheInstalledVersion) {
    const auto entry = decodeJson<CatalogEntry>(entryJson); // version 3
    const auto installed = [](std::int64_t version) {
        // The unrelated pack stands first with version 9. Without the id check it would decide,
        // and give upToDate in all three cases below.
        return std::vector<CatalogPack>{{"autre", {}, 9, {}}, {"bistro", {}, version, {}}};
    };
    EXPECT_EQ(entry.state({}), CatalogEntry::State::available);
    // Ids are compared with their case, so "Bistro" does not count as "bistro".
    EXPECT_EQ(entry.state({{"Bistro", {}, 9, {}}}), CatalogEntry::State::available);
    EXPECT_EQ(entry.state(installed(3)), CatalogEntry::State::upToDate);
    EXPECT_EQ(entry.state(installed(5)), CatalogEntry::State::upToDate);
    EXPECT_EQ(entry.state(installed(2)), CatalogEntry::State::outdated);
}

} // namespace
} // namespace tavrelo
