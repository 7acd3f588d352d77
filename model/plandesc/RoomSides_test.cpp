/*
 * Checks, with tables of hand-worked rooms, that a position along a room's side or along the wall
 * two rooms share becomes the right plan point, or none when the side is unknown or no edges meet
 * closely enough.
 */
#include <gtest/gtest.h>

#include "plandesc/PlanSpec.hpp"

namespace tavrelo {
namespace {

PlanSpec::RoomSpec room(double x, double y, double width, double depth) {
    return {"r", std::nullopt, std::nullopt, x, y, width, depth, std::nullopt};
}

struct SideCase {
    const char* side;
    double position;
    std::optional<Vec2> expected;
};

TEST(RoomSpecPointOnSide, CountsFromTheWestOrNorthEndWithinTheMargins) {
    const PlanSpec::RoomSpec r = room(1, 2, 4, 3);
    // The room spans x 1 to 5 and y 2 to 5. Position 0 is held at 0.05, so 1 + 0.05 * 4 gives 1.2,
    // and 2 is held at 0.95, which gives 4.8. Letter case is ignored in a side's name, but a
    // trailing space is not.
    const SideCase cases[] = {
        {"north", 0.5, Vec2{3, 2}},    {"south", 0.25, Vec2{2, 5}},   {"west", 0.5, Vec2{1, 3.5}},
        {"east", 1.0 / 3, Vec2{5, 3}}, {"NoRtH", 0.5, Vec2{3, 2}},    {"north", 0, Vec2{1.2, 2}},
        {"north", 0.05, Vec2{1.2, 2}}, {"north", 2, Vec2{4.8, 2}},    {"up", 0.5, std::nullopt},
        {"", 0.5, std::nullopt},       {"north ", 0.5, std::nullopt},
    };
    for (const SideCase& c : cases) {
        const auto point = r.pointOnSide(c.side, c.position);
        ASSERT_EQ(point.has_value(), c.expected.has_value()) << c.side;
        if (!point) continue;
        EXPECT_NEAR(point->x, c.expected->x, 1e-12) << c.side << " " << c.position;
        EXPECT_NEAR(point->y, c.expected->y, 1e-12) << c.side << " " << c.position;
    }
}

struct SharedCase {
    const char* what;
    PlanSpec::RoomSpec b;
    double position;
    std::optional<Vec2> expected;
};

TEST(RoomSpecSharedWallPoint, FindsTheFacingEdgesInEitherOrder) {
    const PlanSpec::RoomSpec a = room(0, 0, 4, 3);
    // The gap must stay under 3 cm and the common stretch must reach 60 cm. The corner case meets
    // the first rule on two pairs of edges but has 0 m in common on each. With b to the west or
    // north, the point lies on a's own edge.
    const SharedCase cases[] = {
        {"b east of a", room(4, 1, 3, 4), 0.5, Vec2{4, 2}},   // stretch 1..3
        {"b south of a", room(1, 3, 5, 2), 0, Vec2{1.15, 3}}, // stretch 1..4, at 5 %
        {"b west of a", room(-2, 0, 2, 3), 1, Vec2{0, 2.85}},
        {"b north of a", room(0, -2, 4, 2), 0.5, Vec2{2, 0}},
        {"2.5 cm apart, on b's edge", room(4.025, 0, 2, 3), 0.5, Vec2{4.025, 1.5}},
        {"3 cm apart", room(4.03, 0, 2, 3), 0.5, std::nullopt},
        {"exactly 60 cm in common", room(4, 2.4, 2, 3), 0.5, Vec2{4, 2.7}},
        {"59 cm in common", room(4, 2.41, 2, 3), 0.5, std::nullopt},
        {"only a corner", room(4, 3, 2, 2), 0.5, std::nullopt},
        {"apart", room(6, 0, 2, 3), 0.5, std::nullopt},
    };
    for (const SharedCase& c : cases) {
        const auto point = a.sharedWallPoint(c.b, c.position);
        ASSERT_EQ(point.has_value(), c.expected.has_value()) << c.what;
        if (!point) continue;
        EXPECT_NEAR(point->x, c.expected->x, 1e-9) << c.what;
        EXPECT_NEAR(point->y, c.expected->y, 1e-9) << c.what;
    }
}

} // namespace
} // namespace tavrelo
