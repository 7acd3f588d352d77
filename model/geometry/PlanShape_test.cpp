/*
 * Checks the outlines both as bare corners and as storeys built from them. The storey tests
 * confirm that the walls form one closed room of the expected area, with coordinates in
 * millimetres. The others cover sides that are too small, not finite or close to the largest
 * double, and the text names of the shapes.
 */
#include "geometry/PlanShape.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/RoomDetection.hpp"
#include "geometry/testing/PlanSketch.hpp"

namespace tavrelo {
namespace {

using ::testing::ElementsAre;
using testing::graphProblems;
using ::testing::IsEmpty;
using ::testing::SizeIs;

TEST(InitFromShape, EachShapeClosesOneRoomOfItsArea) {
    struct Case {
        PlanShape shape;
        double width, depth;
        std::size_t corners;
        double area;
    };
    // The areas follow from the notches: the l loses a quarter, 80 - 20 = 60; the t keeps a 9 by 3
    // bar and a 3 by 3 stem, 36; the u loses a 3 by 3 notch, 54 - 9 = 45.
    for (const Case& c : {Case{PlanShape::rectangle, 10, 8, 4, 80}, Case{PlanShape::l, 10, 8, 6, 60},
                          Case{PlanShape::t, 9, 6, 8, 36}, Case{PlanShape::u, 9, 6, 8, 45}}) {
        const Level level = initFromShape(c.shape, "Rez-de-chaussée", c.width, c.depth);
        const auto name = rawValue(c.shape);
        EXPECT_EQ(level.name, "Rez-de-chaussée");
        EXPECT_EQ(level.ceilingHeight, 2.5);
        EXPECT_THAT(level.labels, IsEmpty());
        ASSERT_THAT(level.points, SizeIs(c.corners)) << name;
        ASSERT_THAT(level.walls, SizeIs(c.corners)) << name;
        for (std::size_t i = 0; i < c.corners; ++i) {
            const Wall& wall = level.walls[i];
            EXPECT_EQ(wall.start, level.points[i].id) << name;
            EXPECT_EQ(wall.end, level.points[(i + 1) % c.corners].id) << name;
            // Rebuilding the wall from its own ids leaves thickness, height, kind and the
            // remaining defaults as what is really compared.
            EXPECT_EQ(wall, Wall::init(wall.id, wall.start, wall.end, 0.2, 2.5, WallKind::bearing)) << name;
        }
        const auto found = rooms(level);
        ASSERT_THAT(found, SizeIs(1)) << name;
        EXPECT_NEAR(found[0].area, c.area, 1e-9) << name;
        EXPECT_THAT(graphProblems(level), IsEmpty()) << name;
    }
}

TEST(InitFromShape, CornersOfTheNotchesAndThirds) {
    EXPECT_THAT(shapeCorners(PlanShape::l, 10, 8),
                ElementsAre(Vec2{0, 0}, Vec2{5, 0}, Vec2{5, 4}, Vec2{10, 4}, Vec2{10, 8}, Vec2{0, 8}));
    std::vector<Vec2> positions;
    // The loop holds a reference to a member of the temporary level, which keeps that level alive
    // until the loop ends. Thirds of 10 become 3.333 and 6.667 by rounding.
    for (const PlanPoint& point : initFromShape(PlanShape::u, "", 10, 6).points)
        positions.push_back(point.position);
    EXPECT_THAT(positions, ElementsAre(Vec2{0, 0}, Vec2{3.333, 0}, Vec2{3.333, 3}, Vec2{6.667, 3},
                                       Vec2{6.667, 0}, Vec2{10, 0}, Vec2{10, 6}, Vec2{0, 6}));
    const auto t = initFromShape(PlanShape::t, "", 10, 6).points;
    EXPECT_EQ(t[3].position, (Vec2{6.667, 3}));
    EXPECT_EQ(t[5].position, (Vec2{3.333, 6}));
}

TEST(InitFromShape, SidesAreAtLeastTwoMetres) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Infinity falls back to 2 like the rest, rather than counting as a very large side. Each
    // value is tried as width and as depth, since both are limited separately.
    for (const double side : {1.9, 0.0, -4.0, nan, infinity}) {
        EXPECT_THAT(shapeCorners(PlanShape::rectangle, side, 3),
                    ElementsAre(Vec2{0, 0}, Vec2{2, 0}, Vec2{2, 3}, Vec2{0, 3}))
            << side;
        EXPECT_THAT(shapeCorners(PlanShape::rectangle, 3, side),
                    ElementsAre(Vec2{0, 0}, Vec2{3, 0}, Vec2{3, 2}, Vec2{0, 2}))
            << side;
    }
}

TEST(InitFromShape, HugeSidesStillGiveFiniteCorners) {
    // Doubling this width overflows to infinity, so two thirds must be computed as w / 3 * 2.
    // Rounding to the millimetre has to stay finite at this size as well.
    const double huge = 0.9 * std::numeric_limits<double>::max();
    for (const PlanShape shape : allCases<PlanShape>()) {
        for (const PlanPoint& point : initFromShape(shape, "", huge, huge).points) {
            EXPECT_TRUE(std::isfinite(point.position.x) && std::isfinite(point.position.y))
                << rawValue(shape) << " " << point.position.x << ", " << point.position.y;
        }
    }
}

TEST(PlanShape, RawValues) {
    EXPECT_THAT(allCases<PlanShape>(),
                ElementsAre(PlanShape::rectangle, PlanShape::l, PlanShape::t, PlanShape::u));
    EXPECT_EQ(parsePlanShape("u"), PlanShape::u);
    // Names match by exact case, so a capital letter is refused.
    EXPECT_FALSE(parsePlanShape("L"));
    EXPECT_FALSE(parsePlanShape("square"));
}

} // namespace
} // namespace tavrelo
