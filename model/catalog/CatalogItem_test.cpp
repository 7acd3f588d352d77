/*
 * Checks the catalogue types from the outside: JSON in and out, equality and hashing, the
 * filtering of mesh triangles, names and placing. Most JSON tests start from one small chair text
 * or a group built in the test, change a single thing and look at what the reader makes of it.
 * Round trips compare whole objects, so they rely on the equality that a test of its own examines.
 * Rejected input must surface as DecodeError, the one exception the pack loader turns into an
 * absent pack.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogItem.hpp"

#include "catalog/CatalogJson.hpp"

namespace tavrelo {
namespace {

// The smallest valid item: the eight required keys and no optional one. Its colour 9345711 is
// 0x8E9AAF, since 142 * 65536 + 154 * 256 + 175 gives that number.
constexpr const char* chairJson =
    R"({"id":"chair","names":{"fr":"Chaise","en":"Chair"},"category":"repas","width":0.45,"depth":0.48,)"
    R"("height":0.88,"elevation":0,"parts":[{"x":0,"y":0,"z":0,"w":1,"d":1,"h":1,"color":9345711}]})";

MeshGroup readGroup(const std::string& json) {
    return decodeJson<MeshGroup>(json);
}

TEST(CatalogItem, ReadsWithoutOptionalsAndWritesNoneBack) {
    const auto item = decodeJson<CatalogItem>(chairJson);
    EXPECT_EQ(item.names.at("fr"), "Chaise");
    EXPECT_EQ(item.parts.at(0).color, 0x8E9AAF);
    EXPECT_FALSE(item.mesh);
    EXPECT_FALSE(item.like);
    EXPECT_FALSE(item.paint);
    const std::string written = encodeJson(item);
    // Searching for "null" as well catches an empty optional written as a null value under any
    // key.
    for (const char* key : {"\"mesh\"", "\"like\"", "\"paint\"", "null"}) {
        EXPECT_EQ(written.find(key), std::string::npos) << key;
    }
    EXPECT_EQ(decodeJson<CatalogItem>(written), item);
}

TEST(CatalogItem, RoundTripsEveryFieldInKeyOrder) {
    CatalogItem item = CatalogItem::initWithNames("car-red", "Voiture rouge", "Red car", "vehicules", 1.8,
                                                  4.3, 1.5, 0, CatalogPart::legs(0x112233, 0.5, 0.1));
    // One triangle whose counts agree: nine numbers in v make three vertices and nine in n make
    // three normals, so indices 0 to 2 are all in range. With fewer normals the reader would drop
    // the triangle and the round trip would fail.
    item.mesh = CatalogMesh{{MeshGroup{0xAA0000,
                                       {0, 0, 0, 1000, 0, 0, 0, 1000, 0},
                                       {0, 1, 2},
                                       {0, 0, 1000, 0, 0, 1000},
                                       3,
                                       std::vector<std::int32_t>(9, 1),
                                       "paint"}}};
    item.like = "v-citadine";
    item.paint = 0xCC2222;
    const std::string written = encodeJson(item);
    // Names come out sorted by language key, "en" before "fr", although the French name is passed
    // first.
    EXPECT_TRUE(written.starts_with(R"({"id":"car-red","names":{"en":"Red car","fr":"Voiture rouge"},)"))
        << written;
    EXPECT_LT(written.find("\"mesh\""), written.find("\"like\""));
    // 13378082 is 0xCC2222 in decimal, as colours are written as plain integers.
    EXPECT_LT(written.find("\"like\""), written.find("\"paint\":13378082"));
    EXPECT_EQ(decodeJson<CatalogItem>(written), item);
}

TEST(CatalogItem, RequiredKeysAndTypesAreStrict) {
    auto json = Json::parse(chairJson);
    for (const char* key : {"id", "names", "category", "width", "depth", "height", "elevation", "parts"}) {
        // Each key is tested on a fresh copy, first erased and then set to null, so one failure
        // can't hide another.
        auto missing = json;
        missing.erase(key);
        EXPECT_THROW(decodeJson<CatalogItem>(missing.dump()), DecodeError) << key;
        auto null = json;
        null[key] = nullptr;
        EXPECT_THROW(decodeJson<CatalogItem>(null.dump()), DecodeError) << key;
    }
    auto fractional = json;
    // Colours are integers, and a fraction must be refused rather than rounded.
    fractional["parts"][0]["color"] = 1.5;
    EXPECT_THROW(decodeJson<CatalogItem>(fractional.dump()), DecodeError);
    auto nullPaint = json;
    nullPaint["paint"] = nullptr;
    nullPaint["like"] = nullptr;
    // An unknown key must not stop the item from being read.
    nullPaint["extra"] = "ignored";
    const auto item = decodeJson<CatalogItem>(nullPaint.dump());
    EXPECT_FALSE(item.paint);
    EXPECT_FALSE(item.like);
}

TEST(CatalogItem, EqualityComparesEveryFieldButNotTheOrderOfNames) {
    const auto a = decodeJson<CatalogItem>(chairJson);
    auto reordered = Json::parse(chairJson);
    reordered["names"] = Json::parse(R"({"en":"Chair","fr":"Chaise"})");
    const auto b = decodeJson<CatalogItem>(reordered.dump());
    EXPECT_EQ(a, b);
    EXPECT_EQ(hashOf(a), hashOf(b));
    auto recoloured = a;
    recoloured.parts[0].color = 0x8E9AAE;
    EXPECT_NE(a, recoloured);
    auto renamed = a;
    renamed.names["en"] = "Seat";
    EXPECT_NE(a, renamed);
    auto negativeZero = a;
    // 0.0 and -0.0 compare equal but differ in their bits. Equal items must hash alike, so a hash
    // over the raw bytes of the doubles would fail here.
    negativeZero.elevation = -0.0;
    EXPECT_EQ(a, negativeZero);
    EXPECT_EQ(hashOf(a), hashOf(negativeZero));
}

TEST(MeshGroup, KeepsOnlyWholeTrianglesThatNameExistingVertices) {
    // Three vertices (the tenth number of v is a leftover); normals for the first two only.
    const std::string v = R"("v":[0,0,0, 1000,0,0, 0,1000,0, 7],"t":[],"h":0)";
    struct Case {
        const char* indices;
        const char* normals;
        std::vector<std::uint32_t> kept;
    };
    const Case cases[] = {
        {"[0,1,2,2,1,0,1]", nullptr, {0, 1, 2, 2, 1, 0}}, // 7 numbers: two triangles, the leftover dropped
        {"[0,1]", nullptr, {}},                           // no whole triangle
        {"[0,1,3,2,1,0]", nullptr, {2, 1, 0}},            // vertex 3 does not exist
        {"[0,-1,2,0,1,2]", nullptr, {0, 1, 2}},           // negative vertex number
        {"[0,1,2,1,0,1]", "[0,0,1,0,0,1]", {1, 0, 1}},    // vertex 2 has no normal
        {"[0,1,2]", "[0,0,1,0,0,1,0,0,1]", {0, 1, 2}},
    };
    // In the fifth case six normal numbers make two normals, so only vertices 0 and 1 are usable:
    // 0,1,2 goes and 1,0,1 stays. That triangle repeats a vertex, which shows that range is
    // checked and shape is not.
    for (const Case& c : cases) {
        std::string json = std::string(R"({"color":1,)") + v + R"(,"i":)" + c.indices;
        // The key is left out when there are no normals. An empty list would mean something else:
        // zero normals, hence no usable vertex and no triangle kept.
        if (c.normals) json += std::string(R"(,"n":)") + c.normals;
        json += "}";
        EXPECT_EQ(readGroup(json).i, c.kept) << json;
    }
}

TEST(MeshGroup, StrictKeysAndTriangleCount) {
    // Empty lists satisfy the required keys, and a null "n" reads as no normals.
    const std::string whole = R"({"color":1,"v":[],"i":[],"t":[],"h":0,"n":null,"finish":"glass"})";
    const auto group = readGroup(whole);
    EXPECT_FALSE(group.n);
    EXPECT_EQ(group.finish, "glass");
    for (const char* key : {"color", "v", "i", "t", "h"}) {
        auto json = Json::parse(whole);
        json.erase(key);
        EXPECT_THROW(readGroup(json.dump()), DecodeError) << key;
    }
    EXPECT_THROW(readGroup(R"({"color":1,"v":[0.5],"i":[],"t":[],"h":0})"), DecodeError);

    // Setting i directly bypasses the reader's filter, so a list of four can exist. The groups
    // count 9 / 3 = 3 and 4 / 3 = 1 triangles.
    MeshGroup nine;
    nine.i.assign(9, 0);
    MeshGroup four;
    four.i.assign(4, 0);
    EXPECT_EQ((CatalogMesh{{nine, four}}).triangleCount(), 4u);
    EXPECT_EQ(CatalogMesh{}.triangleCount(), 0u);
}

TEST(CatalogItem, DisplayNameFallsBackOnTheId) {
    const auto chair = CatalogItem::initWithNames("chair-x", "Chaise à bascule tout à fait inconnue",
                                                  "Odd rocking chair", "repas", 1, 1, 1, 0, {});
    // There is no German name, so the English one is used.
    EXPECT_EQ(chair.displayName("de"), "Odd rocking chair");
    EXPECT_EQ(chair.displayName("fr"), "Chaise à bascule tout à fait inconnue");
    CatalogItem unnamed = chair;
    unnamed.names.clear();
    EXPECT_EQ(unnamed.displayName("en"), "chair-x");
}

TEST(CatalogItem, PlacedCopyTakesSizesAndANewId) {
    // Width, depth, height and elevation all differ, so two of them swapped while placing would
    // show.
    auto beam = CatalogItem::initWithNames("beam", "Poutre", "Beam", "structure", 3, 0.2, 0.25, 2.25, {});
    const Furniture a = initFromItem(beam, {1, 2});
    const Furniture b = initFromItem(beam, {1, 2});
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.item, "beam");
    EXPECT_EQ(a.position, (Vec2{1, 2}));
    EXPECT_EQ(a.rotation, 0);
    EXPECT_EQ(a.width, 3);
    EXPECT_EQ(a.depth, 0.2);
    EXPECT_EQ(a.height, 0.25);
    EXPECT_EQ(a.elevation, 2.25);
    EXPECT_FALSE(a.group);
}

} // namespace
} // namespace tavrelo
