/*
 * Checks how openings get their sizes at creation and on resizing, and how opening and wall kinds
 * are classified. The size tests compare with exact equality, which works because results are
 * copied from defaults, arguments or bounds without arithmetic. The kind tests walk all
 * enumerators, so they also notice a new kind that lands in one of the groups.
 */
#include "document/Opening.hpp"
#include "document/WallKind.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace tavrelo {
namespace {

TEST(Opening, InitTakesTheKindsDefaultForEachSizeNotGiven) {
    // Only the width is given, so 1.25 and 0.9 must come from the window defaults.
    const Opening window = Opening::init(Uuid::random(), Uuid::random(), OpeningKind::window, 1, 1.5);
    EXPECT_EQ(window.width, 1.5);
    EXPECT_EQ(window.height, 1.25);
    EXPECT_EQ(window.sill, 0.9);
    const Opening gate = Opening::init(Uuid::random(), Uuid::random(), OpeningKind::gate, 2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((OpeningSize{gate.width, gate.height, gate.sill}), (OpeningSize{3.0, 1.6, 0}));
    // A given size is used unchanged, even one outside the sizes an edit allows.
    EXPECT_EQ(Opening::init(Uuid::random(), Uuid::random(), OpeningKind::door, 0, 0.1, 9.0, -1.0).sill, -1.0);
}

TEST(Opening, SetSizeClampsEachGivenSize) {
    // Infinities must end at a bound, as in the row where a height of -infinity becomes 0.3,
    // whereas NaN must leave the size alone.
    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::optional<double> width, height, sill;
        OpeningSize expected;
    };
    // Starting from a window of 1.2 by 1.25 with a sill of 0.9.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, {1.2, 1.25, 0.9}},
        {1.5, 1.4, 1.0, {1.5, 1.4, 1.0}},
        {0.1, 0.2, -0.3, {0.4, 0.3, 0}},
        {7, 3.5, 2.6, {6, 3, 2.5}},
        {0.4, 3, 0, {0.4, 3, 0}},
        {infinity, -infinity, infinity, {6, 0.3, 2.5}},
        {notANumber, notANumber, notANumber, {1.2, 1.25, 0.9}},
        {std::nullopt, 2.0, std::nullopt, {1.2, 2.0, 0.9}},
    };
    for (const Case& c : cases) {
        // A fresh window for each case, so that no case starts from the sizes left by the one
        // before.
        Opening opening = Opening::init(Uuid::random(), Uuid::random(), OpeningKind::window, 1);
        opening.setSize(c.width, c.height, c.sill);
        // On failure the message shows the three inputs, with -1 standing for a size that was not
        // given.
        EXPECT_EQ((OpeningSize{opening.width, opening.height, opening.sill}), c.expected)
            << c.width.value_or(-1) << " " << c.height.value_or(-1) << " " << c.sill.value_or(-1);
    }
}

TEST(OpeningKind, DoorsGatesAndGardenWalls) {
    std::vector<OpeningKind> doorLike, gates;
    for (const OpeningKind kind : allCases<OpeningKind>()) {
        if (isDoorLike(kind)) doorLike.push_back(kind);
        if (isGate(kind)) gates.push_back(kind);
    }
    using enum OpeningKind;
    // Vector equality also compares order, so the expected kinds are listed in declaration order.
    EXPECT_EQ(doorLike, (std::vector{door, slidingDoor, garageDoor, passage, gate, wicket}));
    EXPECT_EQ(gates, (std::vector{gate, wicket}));

    std::vector<WallKind> garden;
    for (const WallKind kind : allCases<WallKind>()) {
        if (isGardenType(kind)) garden.push_back(kind);
    }
    // The wall kinds are checked the same way through isGardenType.
    EXPECT_EQ(garden, (std::vector{WallKind::garden, WallKind::fence, WallKind::hedge, WallKind::wireFence,
                                   WallKind::stoneLow}));
}

} // namespace
} // namespace tavrelo
