// Where a badge beside a piece of wall goes, given what lies around it: its usual place when nothing takes
// it, else the other side of the wall, a short slide along it, or a push inside the pane.

#include <gtest/gtest.h>

#include "plan/BadgePlacement.hpp"

namespace tavrelo {
namespace {

struct PlacementCase {
    const char* name;
    Vec2 midpoint;
    bool vertical;
    BadgeSurroundings around;
    Vec2 expected;
};

TEST(BadgePlacement, TakesTheFirstPlaceWithTheLeastInTheWay) {
    const CanvasRect pane{0, 0, 800, 600};
    const CanvasSize badge{66, 28};
    // The outer dimensions of a building whose top left corner is at (148, 110): the width line 22 points
    // above it, the height line 22 points left.
    const CanvasRect widthLine{148, 80, 210, 16};
    const CanvasRect heightLine{118, 110, 16, 160};
    const CanvasRect storeyMenu{14, 14, 154, 44};
    const PlacementCase cases[] = {
        {"nothing in the way, east–west", {400, 300}, false, {pane, {}, {}, {}}, {400, 278}},
        {"nothing in the way, north–south", {400, 300}, true, {pane, {}, {}, {}}, {434, 300}},
        {"the width line above the top wall: below it", {300, 110}, false, {pane, {}, {widthLine}, {}},
         {300, 132}},
        {"the storey menu over the usual place: the other side", {100, 70}, false,
         {pane, {storeyMenu}, {}, {}}, {100, 92}},
        {"the pane's right edge: left of the wall", {780, 300}, true, {pane, {}, {}, {}}, {746, 300}},
        {"a badge placed before: the other side", {400, 300}, false,
         {pane, {}, {}, {CanvasRect::centredOn({420, 278}, 66, 28)}}, {400, 322}},
        // Above is the width line all along; below, the height line's band beside the corner: a step right.
        {"both sides taken near a corner: slid along the wall", {164, 110}, false,
         {pane, {}, {widthLine, heightLine}, {}}, {134 + 4 + 33, 132}},
        // At a small scale: the first badge already below the wall, the width line above it.
        {"the width line above, a badge below: out past the width line", {385, 187}, false,
         {pane, {}, {{338, 157, 107, 16}}, {{328, 195, 66, 28}}}, {385, 157 - 4 - 14}},
        {"out of the pane above, a control below: pushed inside the pane", {400, 5}, false,
         {pane, {{300, 30, 200, 44}}, {}, {}}, {400, 14}},
        {"a piece out of sight keeps its usual place", {400, -40}, false, {pane, {}, {}, {}}, {400, -62}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 centre = placeBadgeBesideWall(c.midpoint, c.vertical, badge, c.around);
        EXPECT_DOUBLE_EQ(centre.x, c.expected.x);
        EXPECT_DOUBLE_EQ(centre.y, c.expected.y);
    }
}

TEST(BadgePlacement, ASlideKeepsTheBadgeOverItsPiece) {
    // Near the corner, above is the width line all along: sliding past its end would clear it, but far from
    // the piece. Below, a step right clears the height line.
    const BadgeSurroundings around{{0, 0, 800, 600}, {}, {{100, 80, 600, 16}, {100, 100, 16, 300}}, {}};
    const Vec2 centre = placeBadgeBesideWall({120, 110}, false, {66, 28}, around);
    EXPECT_DOUBLE_EQ(centre.x, 116 + 4 + 33);
    EXPECT_DOUBLE_EQ(centre.y, 132);
}

} // namespace
} // namespace tavrelo
