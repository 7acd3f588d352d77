/*
 * Pins down the small value types of the store: equality and hashing of selections, tools and
 * cloud states, the exact strings of view modes, the JSON of the display options and the choice of
 * a catalog language. The JSON tests encode the default options, change one key at a time and
 * decode again, which separates the twelve required switches from the three optional keys. The
 * language tests go through a table of locales, then ask a fixed source and the real system one.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "core/Errors.hpp"
#include "store/CatalogLanguage.hpp"
#include "store/CloudStatus.hpp"
#include "store/DisplayOptions.hpp"
#include "store/EditorTool.hpp"
#include "store/Selection.hpp"
#include "store/ViewMode.hpp"

namespace tavrelo {
namespace {

TEST(Selection, EqualOnlyForTheSameCaseAndPayload) {
    const Uuid id = Uuid::random();
    EXPECT_EQ(Selection::wall(id), Selection::wall(id));
    EXPECT_NE(Selection::wall(id), Selection::opening(id));
    // The second id is drawn anew, so the case is the same and only the payload differs.
    EXPECT_NE(Selection::wall(id), Selection::wall(Uuid::random()));
    EXPECT_EQ(Selection::roomAt(2), Selection::roomAt(2));
    EXPECT_NE(Selection::roomAt(2), Selection::roomAt(3));
}

TEST(EditorTool, PayloadsTellToolsApartAndEqualToolsHashEqually) {
    EXPECT_NE(EditorTool::opening(OpeningKind::door), EditorTool::opening(OpeningKind::window));
    EXPECT_NE(EditorTool::relief(true), EditorTool::relief(false));
    EXPECT_NE(EditorTool::zone(OutdoorKind::plot), EditorTool::zone(OutdoorKind::lawn));
    EXPECT_NE(EditorTool::select(), EditorTool::wall());
    // A payload left over in a field the case does not use never counts.
    EditorTool select = EditorTool::select();
    select.raises = false;
    EXPECT_EQ(select, EditorTool::select());
    // Values that compare equal must hash equally, or an unordered_set could hold the same tool
    // twice.
    EXPECT_EQ(std::hash<EditorTool>{}(select), std::hash<EditorTool>{}(EditorTool::select()));

    std::unordered_set<EditorTool> tools{EditorTool::select(),
                                         EditorTool::wall(),
                                         EditorTool::room(),
                                         EditorTool::measure(),
                                         EditorTool::opening(OpeningKind::door),
                                         EditorTool::opening(OpeningKind::window),
                                         EditorTool::zone(OutdoorKind::pool),
                                         EditorTool::relief(true),
                                         EditorTool::relief(false)};
    // Nine entries remain only if payloads count: door and window are two tools, and so are the
    // two directions of relief.
    EXPECT_EQ(tools.size(), 9u);
    EXPECT_TRUE(tools.contains(EditorTool::opening(OpeningKind::window)));
}

TEST(ViewMode, RawStringsAreExact) {
    EXPECT_EQ(parseViewMode("split"), ViewMode::split);
    EXPECT_EQ(parseViewMode("plan"), ViewMode::plan);
    // Other capitals, a trailing space and the empty text are all refused; nothing is trimmed or
    // folded.
    for (const char* text : {"Plan", "SPLIT", "model ", "", "3d"}) EXPECT_FALSE(parseViewMode(text)) << text;
    // The order is checked as well as the names: plan, split, model.
    const auto modes = allCases<ViewMode>();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(rawValue(modes[0]), "plan");
    EXPECT_EQ(rawValue(modes[1]), "split");
    EXPECT_EQ(rawValue(modes[2]), "model");
}

TEST(CloudStatus, FailuresAreEqualOnlyWithEqualTexts) {
    EXPECT_EQ(CloudStatus::failed("a"), CloudStatus::failed("a"));
    EXPECT_NE(CloudStatus::failed("a"), CloudStatus::failed("b"));
    EXPECT_NE(CloudStatus::saving(), CloudStatus::saved());
    EXPECT_EQ(CloudStatus::local(), CloudStatus{});
}

// The JSON keys that must be present as booleans, shared by the tests below; a new switch belongs
// here and changes the counts of 12 and 15.
const char* const switches[] = {"roomNames",   "roomAreas",  "wallLengths", "outerDimensions",
                                "furniture",   "reference",  "grid",        "magnetism",
                                "wallsLocked", "levelBelow", "interior",    "roof"};

TEST(DisplayOptions, DefaultsWriteTheTwelveSwitchesOnly) {
    const auto json = nlohmann::json::parse(DisplayOptions{}.encode());
    ASSERT_TRUE(json.is_object());
    // The hour, the month and the render choice are unset by default and are left out, not written
    // as null.
    EXPECT_EQ(json.size(), 12u);
    for (const char* key : switches) EXPECT_TRUE(json.at(key).is_boolean()) << key;
    EXPECT_EQ(json["wallLengths"], false);
    EXPECT_EQ(json["roomNames"], true);
}

TEST(DisplayOptions, OptionalKeysAreWrittenWhenSetAndReadBack) {
    DisplayOptions options;
    options.wallsLocked = true;
    options.realisticRender = false;
    options.sunHour = 17.25;
    options.sunMonth = 12;
    const auto json = nlohmann::json::parse(options.encode());
    // Twelve switches plus three optional keys. A render choice of false still counts as set, and
    // wallsLocked is already one of the twelve.
    EXPECT_EQ(json.size(), 15u);
    EXPECT_EQ(DisplayOptions::decode(options.encode()), options);
}

// Parses a fresh object on each call, so a key erased or spoilt for one check does not carry over
// to the next.
nlohmann::json defaultsJson() {
    return nlohmann::json::parse(DisplayOptions{}.encode());
}

TEST(DisplayOptions, DecodingIsStrictAboutTheSwitchesAndLenientAboutTheRest) {
    for (const char* key : switches) {
        nlohmann::json missing = defaultsJson();
        missing.erase(key);
        // An optional key that is present does not make up for the missing switch.
        missing["sunHour"] = 9;
        EXPECT_THROW(DisplayOptions::decode(missing.dump()), DecodeError) << "without " << key;
        nlohmann::json wrong = defaultsJson();
        // The number 1 is not taken for true.
        wrong[key] = 1;
        EXPECT_THROW(DisplayOptions::decode(wrong.dump()), DecodeError) << key << " as a number";
    }
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    // Optional keys may be absent, but a value of the wrong kind is an error: text for the hour, a
    // fraction for the month, text for a boolean.
    for (const Case& c : {Case{"sunHour", "10"}, Case{"sunMonth", 6.5}, Case{"realisticRender", "yes"}}) {
        nlohmann::json wrong = defaultsJson();
        wrong[c.key] = c.value;
        EXPECT_THROW(DisplayOptions::decode(wrong.dump()), DecodeError) << c.key;
    }
    // "[]", "null" and "true" are valid JSON but no objects; the empty text and "{" do not parse.
    // All must end in the same DecodeError.
    for (const char* text : {"", "[]", "null", "{", "true"})
        EXPECT_THROW(DisplayOptions::decode(text), DecodeError);

    nlohmann::json lenient = defaultsJson();
    // Null reads as unset, 4.0 passes as the whole month 4 where 6.5 above does not, and an
    // unknown key is ignored.
    lenient["sunHour"] = nullptr;
    lenient["sunMonth"] = 4.0;
    lenient["somethingElse"] = {1, 2};
    const DisplayOptions read = DisplayOptions::decode(lenient.dump());
    EXPECT_FALSE(read.sunHour);
    EXPECT_EQ(read.sunMonth, 4);
    EXPECT_FALSE(read.realisticRender);
}

TEST(CatalogLanguage, ChoosesOneCodeFromLanguageScriptAndRegion) {
    struct Case {
        LocaleParts locale;
        const char* code;
    };
    // For Chinese, the regions TW, HK and MO give zh-Hant even against the script "Hans", and the
    // script "Hant" gives it even in CN; the other Chinese rows give zh-Hans. Portuguese is pt-PT
    // except in BR, and nn, no and nb share "nb". An unlisted, empty or upper-case language gives
    // "en", whatever the region.
    const Case cases[] = {
        {{"fr", "", "FR"}, "fr"},
        {{"de", "", "DE"}, "de"},
        {{"gsw", "", "CH"}, "en"},
        {{"", "", ""}, "en"},
        {{"", "", "FR"}, "en"},
        {{"zh", "Hans", "TW"}, "zh-Hant"},
        {{"zh", "Hant", "CN"}, "zh-Hant"},
        {{"zh", "", ""}, "zh-Hans"},
        {{"zh", "Hans", "CN"}, "zh-Hans"},
        {{"zh", "", "HK"}, "zh-Hant"},
        {{"zh", "", "MO"}, "zh-Hant"},
        {{"zh", "Latn", "SG"}, "zh-Hans"},
        {{"pt", "", ""}, "pt-PT"},
        {{"pt", "", "BR"}, "pt-BR"},
        {{"pt", "", "AO"}, "pt-PT"},
        {{"nn", "", "NO"}, "nb"},
        {{"no", "", ""}, "nb"},
        {{"nb", "", "NO"}, "nb"},
        {{"he", "", "IL"}, "he"},
        {{"FR", "", ""}, "en"},
        {{"en", "", "GB"}, "en"},
        {{"ja", "Jpan", "JP"}, "ja"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogLanguageCode(c.locale), c.code)
            << c.locale.language << "-" << c.locale.script << "-" << c.locale.region;
    }
    EXPECT_EQ(catalogLanguageCodes().size(), 26u);
    FixedLocale locale({"it", "", "IT"});
    EXPECT_EQ(catalogLanguageCode(locale), "it");
    // The same source now answers differently, so the code has to follow its current locale and
    // not the first one seen.
    locale.set({"sv", "", "SE"});
    EXPECT_EQ(catalogLanguageCode(locale), "sv");
}

TEST(CatalogLanguage, TheSystemLocaleGivesOneOfTheCodes) {
    // The result depends on the computer running the test, so only its membership is checked; the
    // Chinese and Portuguese variants are accepted by name beside the set.
    const std::string code = catalogLanguageCode(SystemLocale{});
    const bool known = catalogLanguageCodes().contains(code) || code == "zh-Hant" || code == "zh-Hans" ||
                       code == "pt-PT" || code == "pt-BR";
    EXPECT_TRUE(known) << code;
}

} // namespace
} // namespace tavrelo
