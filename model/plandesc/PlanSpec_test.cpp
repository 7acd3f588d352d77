/*
 * Pins down the JSON contract of plan descriptions: what decoding accepts, what it refuses, and
 * the exact text encoding gives. Most cases go through PlanSpec::decode and encode on short inline
 * documents, without building a project. Expected texts are compared character by character, so
 * reordering or renaming a field in the lists shows up here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "plandesc/PlanSpec.hpp"

#include "plandesc/PlanSpecJson.hpp"

namespace tavrelo {
namespace {

TEST(PlanSpecDecode, ReadsTheSmallestDocumentsWithEverythingAbsent) {
    const PlanSpec spec = PlanSpec::decode(R"({"name":"Maison","levels":[{"rooms":[]}]})");
    EXPECT_EQ(spec.name, "Maison");
    // ASSERT rather than EXPECT, since the next line indexes the first storey and must not run on
    // an empty list.
    ASSERT_EQ(spec.levels.size(), 1u);
    const auto& level = spec.levels[0];
    EXPECT_FALSE(level.name || level.ceilingHeight || level.doors || level.windows || level.furniture ||
                 level.people);
    EXPECT_FALSE(spec.roof || spec.outdoor || spec.facadePaint || spec.ambiance || spec.shutters || spec.clips);
    // An empty name and an empty list of storeys both count as present; only a missing or null key
    // is refused.
    EXPECT_TRUE(PlanSpec::decode(R"({"name":"","levels":[]})").levels.empty());
}

TEST(PlanSpecDecode, NullOptionalIsAbsentAndIsNotWrittenBack) {
    const PlanSpec spec = PlanSpec::decode(R"({"name":"M","levels":[{"ceilingHeight":null,"rooms":[]}]})");
    EXPECT_FALSE(spec.levels[0].ceilingHeight);
    // The key is gone from the output, so absent and null become the same document after one round
    // trip.
    EXPECT_EQ(spec.encode(), R"({"name":"M","levels":[{"rooms":[]}]})");
}

TEST(PlanSpecDecode, AcceptsWholeNumbersExtraKeysAndLooseArrays) {
    // Covers several tolerances at once: unknown keys ("version", "colour") are skipped, and 4
    // without a decimal point reads as a double.
    const PlanSpec spec = PlanSpec::decode(R"({"name":"M","version":3,"levels":[{"rooms":[
        {"id":"a","x":0,"y":0,"width":4,"depth":3,"colour":"red"}],
        "doors":[{"between":["a"]}],
        "people":[{"kind":"man","x":1,"y":1,"path":[[1,2],[3]]}]}],
        "roof":{"kind":"custom","sides":{"north":30,"up":12}}})");
    const auto& level = spec.levels[0];
    EXPECT_EQ(level.rooms[0].width, 4.0);
    // A door normally names two places; one is still accepted at this stage, as is the one-number
    // point [3] checked next.
    EXPECT_EQ(level.doors->at(0).between.size(), 1u);
    EXPECT_EQ(level.people->at(0).path->at(1).size(), 1u);
    EXPECT_EQ(spec.roof->sides->size(), 2u);
    // "up" is not a side of the house, yet the map keeps it with its value.
    EXPECT_EQ(spec.roof->sides->at("up"), 12.0);
}

TEST(PlanSpecDecode, AnyFaultFailsTheWholeDocument) {
    // Each text is meant to hold one fault. The sixth puts it in the second storey, after a valid
    // first one, to show that no partial plan is returned; the last is valid JSON but not an
    // object.
    const char* faulty[] = {
        R"({"levels":[]})",                                     // no name
        R"({"name":null,"levels":[]})",                         // null name
        R"({"Name":"M","levels":[]})",                          // a capital is another key
        R"({"name":"M","levels":[{"rooms":[{"id":"a","x":0,"y":0,"width":"4","depth":3}]}]})", // number as text
        R"({"name":"M","levels":[{"rooms":[{"id":"a","x":0,"y":0,"width":4}]}]})",             // no depth
        R"({"name":"M","levels":[{"rooms":[]},{"rooms":[{"id":"a","x":0,"y":0,"width":4}]}]})",
        R"({"name":"M","levels":[],"roof":{"kind":"flat","attic":1}})",          // a number is no flag
        R"({"name":"M","levels":[],"outdoor":{"fences":[{"kind":"fence","points":[],"closed":"true"}]}})",
        R"({"name":"M","levels":[{"rooms":[],"doors":[{"between":"a"}]}]})",     // a string is no array
        R"({"name":"M","levels":[],"roof":{"kind":"custom","sides":{"north":"30"}}})",
        R"({"name":"M","levels":[1e400]})",                                      // out of range
        R"({"name":"M","levels":[})",                                            // not JSON
        R"([])",
    };
    for (const char* text : faulty) {
        // The text is printed on failure, as the loop would otherwise not tell which document was
        // accepted.
        EXPECT_THROW(PlanSpec::decode(text), DecodeError) << text;
    }
}

TEST(PlanSpecEncode, WritesDeclarationOrderAndRoundTrips) {
    PlanSpec spec;
    spec.name = "Maison";
    PlanSpec::LevelSpec level;
    // The braces fill the fields by position, so this line and those below depend on the
    // declaration order in the header.
    level.rooms.push_back({"sejour", "Séjour", "living", 0, 0, 6, 4.5, std::nullopt});
    // The numbers are width 1.2, no height, sill 0.9 and position 0.5; the expected text therefore
    // goes from "width" straight to "sill".
    level.windows = std::vector<PlanSpec::WindowSpec>{{"sejour", "south", "window", 1.2, std::nullopt, 0.9, 0.5}};
    spec.levels.push_back(level);
    spec.roof = PlanSpec::RoofSpec{"hip", 35, std::nullopt, std::nullopt, "slate"};
    spec.clips = std::vector<PlanSpec::ClipSpec>{{"Tour", "orbit", 12, std::nullopt}};

    const std::string text = spec.encode();
    // Whole doubles are written without a decimal part, 6 and not 6.0, and the accent stays as it
    // is rather than being escaped.
    EXPECT_EQ(text, R"({"name":"Maison","levels":[{"rooms":[{"id":"sejour","name":"Séjour","type":"living",)"
                    R"("x":0,"y":0,"width":6,"depth":4.5}],"windows":[{"room":"sejour","side":"south",)"
                    R"("kind":"window","width":1.2,"sill":0.9,"position":0.5}]}],)"
                    R"("roof":{"kind":"hip","pitch":35,"cover":"slate"},)"
                    R"("clips":[{"name":"Tour","preset":"orbit","seconds":12}]})");
    // Compares texts because PlanSpec declares no equality operator.
    EXPECT_EQ(PlanSpec::decode(text).encode(), text);
}

TEST(PlanSpecEncode, RefusesNonFiniteNumbers) {
    PlanSpec spec;
    spec.name = "M";
    // The infinity lands in plotMargin, the first field, and the three empty braces leave the
    // lists absent, so nothing else can cause the throw.
    spec.outdoor = PlanSpec::OutdoorSpec{std::numeric_limits<double>::infinity(), {}, {}, {}};
    EXPECT_THROW(spec.encode(), EncodeError);
}

TEST(PlanSpecBuildError, ComparesAndPrintsItsMessage) {
    const auto error = PlanSpec::BuildError::invalid("Le plan doit avoir de 1 à 6 niveaux.");
    // Two separately made errors are equal because the operator compares the message text, not the
    // objects' identity.
    EXPECT_EQ(error, PlanSpec::BuildError::invalid("Le plan doit avoir de 1 à 6 niveaux."));
    EXPECT_STREQ(error.what(), "Le plan doit avoir de 1 à 6 niveaux.");
}

} // namespace
} // namespace tavrelo
