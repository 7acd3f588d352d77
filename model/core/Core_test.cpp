/*
 * Pins down the small building blocks of the core: identifiers, hashing, rounding, dates, JSON in
 * both directions and file ids. Each test feeds literal values to one of them and compares exact
 * results, with refused input beside accepted input. Several of these results end up in saved text
 * or file names, so a changed expectation here can mean that existing data reads differently.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <map>
#include <string>

#include "core/Date.hpp"
#include "core/Hasher.hpp"
#include "core/JsonRead.hpp"
#include "core/JsonWriter.hpp"
#include "core/Rounding.hpp"
#include "core/SafeFileId.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "core/VecJson.hpp"

namespace tavrelo {
namespace {

// Reading is tolerant and writing is not: both spellings give equal identifiers, and the text that
// comes out has one form only.
TEST(Uuid, ParsesEitherCaseAndWritesUppercase) {
    const auto id = Uuid::parse("0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->toString(), "0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    EXPECT_EQ(Uuid::parse("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9"), id);
}

TEST(Uuid, RefusesAnythingButTheCanonicalForm) {
    // Each text breaks the form in its own way: nothing at all, missing hyphens, one digit too
    // few, one too many, an underscore for a hyphen, a brace, and "g", which is no hexadecimal
    // digit.
    for (const char* text : {"", "0a1b2c3d4e5f607182 93a4b5c6d7e8f9", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f",
                             "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9a", "0a1b2c3d_4e5f-6071-8293-a4b5c6d7e8f9",
                             "{a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", "0a1b2c3g-4e5f-6071-8293-a4b5c6d7e8f9"}) {
        EXPECT_FALSE(Uuid::parse(text)) << text;
    }
}

TEST(Uuid, RandomIdsDifferAndRoundTrip) {
    const Uuid a = Uuid::random();
    const Uuid b = Uuid::random();
    EXPECT_NE(a, b);
    EXPECT_EQ(Uuid::parse(a.toString()), a);
    // Character 14 is the first of the third group, where a random identifier carries its version,
    // 4.
    EXPECT_EQ(a.toString()[14], '4');
}

TEST(Uuid, ASeededThreadRepeatsItsIdentifiers) {
    auto draw = [] {
        Uuid::seedThreadGenerator(42);
        // The two calls inside the braces run from left to right, so the order of the pair is
        // fixed.
        return std::array{Uuid::random(), Uuid::random()};
    };
    const auto first = draw();
    EXPECT_EQ(draw(), first);
    // Without this check, a generator that returned the same identifier on each call would pass.
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(first[0].toString()[14], '4');
}

TEST(Hasher, ZeroAndNegativeZeroHashAlike) {
    // The two zeros compare equal but differ in their sign bit, so hashing the raw bits would give
    // equal values different hashes.
    EXPECT_EQ(hashOf(0.0), hashOf(-0.0));
    EXPECT_EQ(hashOf(Vec2{0, 0}), hashOf(Vec2{-0.0, 0}));
    EXPECT_NE(hashOf(Vec2{1, 2}), hashOf(Vec2{2, 1}));
    // An absent value must not pass for a present 0.
    EXPECT_NE(hashOf(std::optional<double>{}), hashOf(std::optional<double>{0.0}));
}

TEST(Rounding, HalvesGoAwayFromZero) {
    // 0.125 is exact in binary, so this is a true half: 12.5 hundredths become 13. Rounding halves
    // to even would give 12.
    EXPECT_DOUBLE_EQ(roundToCentimetre(0.125), 0.13);
    EXPECT_DOUBLE_EQ(roundToCentimetre(-0.125), -0.13);
    EXPECT_DOUBLE_EQ(roundToMillimetre(1.0005), 1.001);
    EXPECT_DOUBLE_EQ(floorToCentimetre(1.239), 1.23);
}

TEST(Rounding, GridsRoundEachValueToTheNearestStepHalvesAwayFromZero) {
    struct Case {
        double value, step, expected;
    };
    // The value is counted in steps and the count is rounded: 0.125 / 0.05 = 2.5 becomes 3 steps,
    // 0.15, while 0.074 / 0.05 = 1.48 becomes 1 step, 0.05.
    for (const Case& c : {Case{0.04, 0.1, 0.0}, Case{3.96, 0.1, 4.0}, Case{2.96, 0.1, 3.0}, Case{0.05, 0.1, 0.1},
                          Case{-0.05, 0.1, -0.1}, Case{1.26, 0.1, 1.3}, Case{2.04, 0.1, 2.0},
                          Case{0.125, 0.05, 0.15}, Case{-0.025, 0.05, -0.05}, Case{0.074, 0.05, 0.05}}) {
        // Steps such as 0.1 have no exact binary form, hence the small tolerance.
        EXPECT_NEAR(roundToGrid(c.value, c.step), c.expected, 1e-12) << c.value << " on " << c.step;
    }
}

TEST(Dates, TheDistantPastIsTheFirstDayOfYearOne) {
    // 730,485 days separate 0001-01-01 from 2001-01-01 in the Gregorian calendar run backwards.
    EXPECT_EQ(Date::distantPast().seconds, -730485.0 * 86400.0);
    // The two counts start 31 years apart, at 2001 and at 1970: -63,113,904,000 + 978,307,200 =
    // -62,135,596,800.
    EXPECT_EQ(Date::distantPast().unixSeconds(), -62135596800.0);
}

TEST(Rounding, LengthsTooLargeToScaleStayAsTheyAre) {
    const double largest = std::numeric_limits<double>::max();
    // 1e306 metres times 1000 would pass the largest double, about 1.8e308, and become infinite;
    // the length has to come back unchanged instead.
    for (const double metres : {1e306, -1e306, largest}) {
        EXPECT_EQ(roundToMillimetre(metres), metres);
        EXPECT_EQ(roundToCentimetre(metres), metres);
        EXPECT_EQ(floorToCentimetre(metres), metres);
    }
    EXPECT_EQ(roundToGrid(largest, 0.05), largest);
}

TEST(JsonRead, IntegersAcceptIntegralNumbersOnly) {
    EXPECT_EQ(decodeJson<int>("2"), 2);
    // What counts is the value, not the spelling: 2.0 is a whole number, 2.5 is not, and a number
    // in quotes is text.
    EXPECT_EQ(decodeJson<int>("2.0"), 2);
    EXPECT_THROW(decodeJson<int>("2.5"), DecodeError);
    EXPECT_THROW(decodeJson<int>("\"2\""), DecodeError);
}

TEST(JsonRead, ErrorsNameTheKeyPath) {
    try {
        decodeJson<std::vector<Vec2>>(R"([{"x":1,"y":2},{"x":1}])");
        // Reached only when nothing was thrown; without it the test would pass silently.
        FAIL();
    } catch (const DecodeError& error) {
        // The second element, at index 1, has no "y", and the path names the missing key rather
        // than just the object around it.
        EXPECT_EQ(error.path(), "[1].y");
    }
}

TEST(JsonWriter, WritesCompactTextAndRefusesNonFiniteReals) {
    EXPECT_EQ(encodeJson(Vec2{1.5, -0.25}), R"({"x":1.5,"y":-0.25})");
    EXPECT_EQ(encodeJson(std::vector<double>{0.1, 2}), "[0.1,2]");
    // JSON has no way to write infinity or NaN, so encoding has to fail rather than produce text
    // that cannot be read back.
    EXPECT_THROW(encodeJson(Vec2{std::numeric_limits<double>::infinity(), 0}), EncodeError);
    EXPECT_THROW(encodeJson(Vec2{0, std::nan("")}), EncodeError);
}

TEST(JsonWriter, EscapesTextAndReplacesMalformedUtf8) {
    EXPECT_EQ(encodeJson(std::string("a\"b\\c\n\x01")), R"("a\"b\\c\n\u0001")");
    EXPECT_EQ(encodeJson(std::string("Séjour")), "\"Séjour\"");
    // C3 opens a two-byte character whose second byte never comes, so it is replaced by U+FFFD.
    EXPECT_EQ(encodeJson(std::string("a\xC3")), R"("a\ufffd")");
    // Two bad bytes give two replacement characters, each EF BF BD in UTF-8, not one for the pair.
    EXPECT_EQ(decodeJson<std::string>(encodeJson(std::string("\xFF\xFE"))), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(JsonWriter, RealsReadBackExactly) {
    for (const double value : {0.1, 1.0 / 3.0, 1e-300, 123456789.123456789, -2.5e20}) {
        // Compared for exact equality, so the text must carry enough digits to single out one
        // double, for tiny and huge values too.
        EXPECT_EQ(decodeJson<double>(encodeJson(value)), value);
    }
}

TEST(JsonRead, NumbersBeyondDoubleRangeFailAsDecodeErrors) {
    // The text is valid JSON, but the value does not fit a double; it must not slip through as
    // infinity.
    EXPECT_THROW(decodeJson<double>("1e999"), DecodeError);
    EXPECT_THROW(decodeJson<std::vector<double>>("[1, -1e999]"), DecodeError);
}

TEST(JsonMaps, ReadAndWriteAsObjectsWithKeysInOrder) {
    using Names = std::map<std::string, std::string>;
    const auto names = decodeJson<Names>(R"({"fr":"Chaise","en":"Chair"})");
    EXPECT_EQ(names, (Names{{"en", "Chair"}, {"fr", "Chaise"}}));
    // The input had "fr" first; the map sorts its keys, so equal maps give identical text.
    EXPECT_EQ(encodeJson(names), R"({"en":"Chair","fr":"Chaise"})");
    EXPECT_EQ(encodeJson(Names{}), "{}");
    EXPECT_THROW(decodeJson<Names>(R"(["fr"])"), DecodeError);
    try {
        decodeJson<std::map<std::string, Names>>(R"({"Chaise":{"en":"Chair"},"Table":{"en":2}})");
        FAIL();
    } catch (const DecodeError& error) {
        // Keys of nested maps are joined by dots, where list positions stand in brackets.
        EXPECT_EQ(error.path(), "Table.en");
    }
}

TEST(SafeFileId, AcceptsOnlyNamesThatStayInTheirFolder) {
    // Two dots inside a name are harmless; only the name as a whole decides where it leads.
    for (const char* id : {"a", "maison", "Pack_2.v3-final", "0", "a..b"}) EXPECT_TRUE(isSafeFileId(id)) << id;
    // Covers path separators of both kinds, names that start with something other than a letter or
    // digit, spaces, line ends and letters outside ASCII.
    for (const char* id :
         {"", ".", "..", "../x", "a/b", "a\\b", ".hidden", "-rf", "_x", "a b", "caf\xC3\xA9", "a\n"}) {
        EXPECT_FALSE(isSafeFileId(id)) << id;
    }
    EXPECT_TRUE(isSafeFileId(std::string(128, 'x')));
    EXPECT_FALSE(isSafeFileId(std::string(129, 'x')));
    // The length is given explicitly, since a plain literal would end at the zero byte and be read
    // as the valid id "a".
    EXPECT_FALSE(isSafeFileId(std::string_view("a\0b", 3)));
}

} // namespace
} // namespace tavrelo
