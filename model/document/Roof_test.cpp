/*
 * Checks how a roof's settings become side pitches and a covering colour, and that the built-in
 * coverings keep their ids and order. The last test follows an optional field through comparison,
 * hashing and JSON, where a stored false must not turn into an absent value.
 */
#include "document/Roof.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "document/DocumentJson.hpp"

namespace tavrelo {
namespace {

using ::testing::ElementsAreArray;

struct SidesCase {
    RoofKind kind;
    double pitch;
    std::optional<std::vector<double>> sides;
    double width;
    double depth;
    std::vector<double> expected;
};

TEST(Roof, SidePitchesLimitThePitchAndPlaceThePanes) {
    // The flat row sets sides to show that only a custom roof uses them, and the long, narrow hip
    // row shows that a hip ignores the footprint. In the custom rows 3 is raised to 5, while 0 and
    // -10 both mean no pane.
    const SidesCase cases[] = {
        {RoofKind::gable, 2, std::nullopt, 10, 8, {5, 0, 5, 0}},    // raised to 5
        {RoofKind::gable, 75, std::nullopt, 10, 8, {60, 0, 60, 0}}, // limited to 60
        {RoofKind::gable, 30, std::nullopt, 8, 10, {0, 30, 0, 30}}, // deeper than wide: panes east and west
        {RoofKind::gable, 30, std::nullopt, 9, 9, {30, 0, 30, 0}},  // square: panes north and south
        {RoofKind::flat, 30, std::vector<double>{10, 10, 10, 10}, 9, 9, {}},
        {RoofKind::hip, 45, std::nullopt, 12, 3, {45, 45, 45, 45}},
        {RoofKind::custom, 30, std::vector<double>{0, 45, -10, 70}, 10, 8, {0, 45, 0, 60}},
        {RoofKind::custom, 30, std::vector<double>{3, 0, 0, 0}, 10, 8, {5, 0, 0, 0}},
        {RoofKind::custom, 80, std::vector<double>{20, 20, 20}, 10, 8, {60, 60, 60, 60}}, // not four sides
        {RoofKind::custom, 1, std::nullopt, 10, 8, {5, 5, 5, 5}},
    };
    for (const SidesCase& c : cases) {
        Roof roof = Roof::init(c.kind, c.pitch, 0.3);
        roof.sides = c.sides;
        EXPECT_THAT(roof.sidePitches(c.width, c.depth), ElementsAreArray(c.expected))
            << rawValue(c.kind) << " pitch " << c.pitch;
    }
}

TEST(Roof, CoverColorFallsBackToTheFirstCovering) {
    const RGB brown{140 / 255.0, 90 / 255.0, 72 / 255.0};
    const RGB zinc{154 / 255.0, 160 / 255.0, 166 / 255.0};
    // Ids match exactly, case included, so "Zinc" ends at the fallback just as the unknown
    // "bitumen" does.
    const std::optional<std::string> covers[] = {std::nullopt, "zinc", "Zinc", "bitumen", ""};
    // Runs parallel to covers: entry i is the colour for cover i, so both arrays must grow
    // together.
    const RGB expected[] = {brown, zinc, brown, brown, brown};
    for (std::size_t i = 0; i < std::size(covers); ++i) {
        Roof roof = Roof::init(RoofKind::hip, 35, 0.3);
        roof.cover = covers[i];
        EXPECT_EQ(roof.coverColor(), expected[i]) << covers[i].value_or("(absent)");
    }
}

TEST(Roof, CoversAreTheFiveBuiltInCoverings) {
    std::vector<std::string> ids;
    for (const Paint& cover : Roof::covers())
        ids.push_back(cover.id);
    // The order is checked as well as the ids, because the first covering serves as the fallback.
    EXPECT_THAT(ids, ElementsAreArray({"brown", "terracotta", "slate", "zinc", "green"}));
    EXPECT_EQ(Roof::covers()[4].names.at("fr"), "Toit végétalisé");
    EXPECT_EQ(Roof::covers()[1].color, RGB::fromBytes(196, 106, 68));
}

TEST(Roof, AbsentAndFalseAtticDiffer) {
    const Roof plain = Roof::init(RoofKind::gable, 35, 0.3);
    Roof withAttic = plain;
    withAttic.attic = false;
    EXPECT_NE(withAttic, plain);
    // Holds only if the hash takes in whether the optional is set, not just its value.
    EXPECT_NE(hashOf(withAttic), hashOf(plain));
    // Fails if writing skips a false value or reading turns it into an absent one.
    EXPECT_EQ(decodeJson<Roof>(encodeJson(withAttic)), withAttic);
}

} // namespace
} // namespace tavrelo
