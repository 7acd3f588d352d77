/*
 * Checks the area, vertex mean and rectangle construction of ground zones, including empty and
 * degenerate polygons. The polygons are small enough to work out by hand.
 */
#include "document/OutdoorZone.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>

namespace tavrelo {
namespace {

using ::testing::ElementsAre;

OutdoorZone zoneOf(std::vector<Vec2> polygon) {
    return OutdoorZone::init(Uuid::random(), OutdoorKind::lawn, std::move(polygon));
}

// For the 4 by 3 rectangle the cross products add up to 12 + 12 = 24, and half of that is 12. The
// reversed ring gives -12 before the sign is dropped.
TEST(OutdoorZone, AreaIsTheShoelaceSumWhateverTheDirection) {
    struct Case {
        std::vector<Vec2> polygon;
        double area;
    };
    const Case cases[] = {
        {{{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 12},
        {{{0, 3}, {4, 3}, {4, 0}, {0, 0}}, 12},
        {{{0, 0}, {4, 0}, {0, 3}}, 6},
        {{{0, 0}, {4, 0}}, 0},
        {{}, 0},
        {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0}, // a symmetric bow tie: the two lobes cancel
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(zoneOf(c.polygon).area(), c.area);
}

// The rectangle's mean is (8/4, 6/4) = (2, 1.5); repeating the vertex (0, 0) makes it (8/5, 6/5) =
// (1.6, 1.2).
TEST(OutdoorZone, CentroidIsTheVertexMean) {
    EXPECT_EQ(zoneOf({{0, 0}, {4, 0}, {4, 3}, {0, 3}}).centroid(), (Vec2{2, 1.5}));
    // A repeated vertex weighs like any other: this is not the centre of area.
    EXPECT_EQ(zoneOf({{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}}).centroid(), (Vec2{1.6, 1.2}));
    EXPECT_EQ(zoneOf({{3, -1}}).centroid(), (Vec2{3, -1}));
    EXPECT_EQ(zoneOf({}).centroid(), (Vec2{0, 0}));
}

TEST(OutdoorZone, InitRectangleStartsTopLeftAndRunsClockwise) {
    const OutdoorZone lawn = OutdoorZone::initRectangle(OutdoorKind::lawn, {5, 1}, {2, 4});
    EXPECT_EQ(lawn.kind, OutdoorKind::lawn);
    EXPECT_THAT(lawn.polygon, ElementsAre(Vec2{2, 1}, Vec2{5, 1}, Vec2{5, 4}, Vec2{2, 4}));
    // The same corners again must still give a different id.
    EXPECT_NE(OutdoorZone::initRectangle(OutdoorKind::lawn, {5, 1}, {2, 4}).id, lawn.id);

    // Two equal corners are accepted: the ring keeps four vertices, all the same, and encloses
    // nothing.
    const OutdoorZone point = OutdoorZone::initRectangle(OutdoorKind::pool, {1, 1}, {1, 1});
    EXPECT_THAT(point.polygon, ElementsAre(Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}));
    EXPECT_EQ(point.area(), 0);
}

} // namespace
} // namespace tavrelo
