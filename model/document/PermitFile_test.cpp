/*
 * Checks how a permit file and its site are read from JSON, written back, compared and hashed, and
 * how the urban-zone test and the enumerations' raw values behave. The failing reads start from
 * one minimal JSON text and change a single key, so that the key alone can cause the error. Sites
 * come from one helper that varies the zone type and the document name and holds everything else
 * fixed.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "document/PermitFile.hpp"

#include "document/DocumentJson.hpp"

namespace tavrelo {
namespace {

// These seven keys are exactly the ones a default permit file writes. The kind is spelled
// "extension", which reads as WorkKind::houseExtension.
constexpr const char* requiredKeysOnly = R"({"kind":"extension","urbanZone":true,"protectedSector":false,
    "existingFloorArea":120,"poolCoverHeight":0,"address":"3 rue des Lilas","parcel":"AB 12"})";

PermitSite siteWith(std::optional<std::string> zoneType, std::optional<std::string> document) {
    return PermitSite::init(45.1, 5.7, std::nullopt, std::nullopt, false, std::move(document), std::nullopt,
                            std::nullopt, std::move(zoneType), false, {}, {}, std::nullopt);
}

TEST(PermitFile, ReadsTheRequiredKeysAlone) {
    const auto file = decodeJson<PermitFile>(requiredKeysOnly);
    PermitFile expected = PermitFile::init(WorkKind::houseExtension);
    expected.urbanZone = true;
    expected.existingFloorArea = 120;
    expected.address = "3 rue des Lilas";
    expected.parcel = "AB 12";
    EXPECT_EQ(file, expected);
}

TEST(PermitFile, RefusesAnUnknownKindOrAMissingKey) {
    Json json = Json::parse(requiredKeysOnly);
    json["kind"] = "houseExtension";
    EXPECT_THROW(decodeJson<PermitFile>(json.dump()), DecodeError);

    // Parsed afresh, because the bad kind set above would otherwise throw first and hide the
    // missing parcel.
    json = Json::parse(requiredKeysOnly);
    json.erase("parcel");
    EXPECT_THROW(decodeJson<PermitFile>(json.dump()), DecodeError);

    json = Json::parse(requiredKeysOnly);
    // This site lacks only the prescriptions list, so the path caught below shows that a nested
    // failure carries its parent key.
    json["site"] =
        Json::parse(R"({"latitude":1,"longitude":2,"rnu":false,"protectedSector":false,"servitudes":[]})");
    try {
        decodeJson<PermitFile>(json.dump());
        FAIL();
    } catch (const DecodeError& error) {
        EXPECT_EQ(error.path(), "site.prescriptions");
    }
}

TEST(PermitFile, WritesAbsentFieldsAsMissingKeysAndListsAlways) {
    const Json bare = Json::parse(encodeJson(PermitFile::init(WorkKind::pool)));
    std::vector<std::string> keys;
    for (const auto& [key, value] : bare.items())
        keys.push_back(key);
    // Sorted so that the check is about which keys exist and not about their order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"address", "existingFloorArea", "kind", "parcel",
                                              "poolCoverHeight", "protectedSector", "urbanZone"}));
    EXPECT_EQ(bare["kind"], "pool");

    PermitFile file = PermitFile::init(WorkKind::houseExtension);
    file.notice = "Notice";
    file.site = siteWith("U", "PLU de Grenoble");
    const Json written = Json::parse(encodeJson(file));
    EXPECT_EQ(written["kind"], "extension");
    EXPECT_EQ(written["site"]["servitudes"], Json::array());
    EXPECT_EQ(written["site"]["prescriptions"], Json::array());
    EXPECT_FALSE(written["site"].contains("commune"));
    EXPECT_EQ(decodeJson<PermitFile>(encodeJson(file)), file);
}

TEST(PermitFile, EqualityAndHashingSeeTheSite) {
    PermitFile a = PermitFile::init(WorkKind::house);
    PermitFile b = a;
    a.site = siteWith("U", "PLU");
    EXPECT_NE(a, b);
    EXPECT_NE(hashOf(a), hashOf(b));
    b.site = a.site;
    EXPECT_EQ(a, b);
    EXPECT_EQ(hashOf(a), hashOf(b));
    // One optional field inside the site is enough to separate the two files again, in equality
    // and in hash.
    b.site->rulesURL = "https://example.org/reglement.pdf";
    EXPECT_NE(a, b);
    EXPECT_NE(hashOf(a), hashOf(b));
}

TEST(PermitSite, UrbanZoneNeedsZoneTypeUAndALocalPlan) {
    struct Case {
        std::optional<std::string> zoneType;
        std::optional<std::string> document;
        bool urban;
    };
    // The zone type must match exactly: "UA" and "u" both fail. Letter case counts for the
    // document as well, since "CC de Vars" rules the zone out while "cc" does not.
    const Case cases[] = {
        {"U", "PLU de Lyon", true},   {"U", "", true},      {"U", "CC de Vars", false},
        {"U", std::nullopt, false},   {"UA", "PLU", false}, {"u", "PLU", false},
        {std::nullopt, "PLU", false}, {"U", "cc", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(siteWith(c.zoneType, c.document).isUrbanZone(), c.urban)
            << c.zoneType.value_or("-") << " / " << c.document.value_or("-");
    }
}

TEST(PermitEnums, RawValuesRoundTrip) {
    EXPECT_EQ(parseWorkKind("extension"), WorkKind::houseExtension);
    EXPECT_EQ(parseWorkKind("houseExtension"), std::nullopt);
    EXPECT_EQ(parseWorkKind("Pool"), std::nullopt);
    // Pins the number of kinds and the place of houseExtension, so adding a kind or moving this
    // one fails here.
    EXPECT_EQ(allCases<WorkKind>().size(), 6u);
    EXPECT_EQ(allCases<WorkKind>()[1], WorkKind::houseExtension);
    for (const Procedure procedure : allCases<Procedure>()) {
        EXPECT_EQ(parseProcedure(rawValue(procedure)), procedure);
    }
    EXPECT_EQ(parseProcedure("Permit"), std::nullopt);
}

} // namespace
} // namespace tavrelo
