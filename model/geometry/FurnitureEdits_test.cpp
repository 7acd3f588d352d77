/*
 * Checks the rotation direction first, since footprints and hit tests build on it, then the
 * corners, the choice among overlapping pieces, and edits that are kept or undone. The last test
 * covers the bounding box helper.
 */
#include "geometry/FurnitureEdits.hpp"
#include "geometry/PlanVectors.hpp"
#include "geometry/testing/OpeningSketch.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace tavrelo {
namespace {

using testing::expectNear;

// Each call draws a new random id, which lets the hit test tell pieces of equal size apart.
Furniture piece(Vec2 position, double rotation, double width, double depth) {
    return Furniture::init(Uuid::random(), "table", position, rotation, width, depth, 0.75, 0);
}

TEST(FurnitureEdits, RotationTurnsFromEastTowardsSouth) {
    // With y growing southwards, a positive quarter turn takes (x, y) to (-y, x).
    expectNear(rotated({1, 0}, 90), {0, 1});
    expectNear(rotated({1, 2}, 180), {-1, -2});
    expectNear(rotated({0, 1}, -90), {1, 0});
    expectNear(rotated({3, 4}, 0), {3, 4});
}

TEST(FurnitureEdits, FootprintCornersTurnWithThePiece) {
    // The back left corner starts at (-1, -0.5), and the quarter turn takes it to (0.5, -1).
    const auto corners = footprintCorners(piece({0, 0}, 90, 2, 1));
    expectNear(corners[0], {0.5, -1});
    expectNear(corners[1], {0.5, 1});
    expectNear(corners[2], {-0.5, 1});
    expectNear(corners[3], {-0.5, -1});

    const auto square = footprintCorners(piece({5, 3}, 0, 2, 1));
    expectNear(square[0], {4, 2.5});
    expectNear(square[2], {6, 3.5});
}

TEST(FurnitureEdits, TheTopmostPieceUnderThePointerWins) {
    testing::OpeningSketch plan;
    plan.level.furniture.push_back(piece({0, 0}, 0, 2, 1));
    // Spans x from 0 to 2 and the first piece -1 to 1, so they overlap between 0 and 1.
    plan.level.furniture.push_back(piece({1, 0}, 0, 2, 1));
    plan.level.furniture.push_back(piece({5, 5}, 90, 2, 0.4)); // turned: 0.4 along x, 2 along y
    const auto& pieces = plan.level.furniture;

    const auto at = [&](Vec2 p, double margin) -> std::optional<Uuid> {
        const auto found = furnitureAt(plan.level, p, margin);
        if (!found) return std::nullopt;
        return found->id;
    };
    // Both pieces hold this point; the one added later is found.
    EXPECT_EQ(at({0.5, 0}, 0), pieces[1].id);
    EXPECT_EQ(at({-0.5, 0}, 0), pieces[0].id);
    EXPECT_EQ(at({-1.05, 0}, 0.1), pieces[0].id); // 5 cm outside the edge, within the margin
    EXPECT_EQ(at({-1.05, 0}, 0), std::nullopt);
    // The turned piece reaches from y 4 to 6 but only from x 4.8 to 5.2, so this point hits and
    // the next one misses.
    EXPECT_EQ(at({5, 5.9}, 0), pieces[2].id);
    EXPECT_EQ(at({5.5, 5}, 0), std::nullopt);
}

TEST(FurnitureEdits, UpdateChangesTheFirstPieceWithTheIdAndRefusesNonFiniteNumbers) {
    testing::OpeningSketch plan;
    plan.level.furniture.push_back(piece({0, 0}, 0, 2, 1));
    // A copy with the same id, to show that an edit stops at the first match.
    plan.level.furniture.push_back(plan.level.furniture[0]);
    const Uuid id = plan.level.furniture[0].id;

    updateFurniture(plan.level, id, [](Furniture& f) {
        f.rotation = 45;
        f.width = -3;
    });
    EXPECT_DOUBLE_EQ(plan.level.furniture[0].rotation, 45);
    EXPECT_DOUBLE_EQ(plan.level.furniture[0].width, -3); // nothing is clamped
    EXPECT_DOUBLE_EQ(plan.level.furniture[1].rotation, 0);

    const Furniture before = plan.level.furniture[0];
    updateFurniture(plan.level, id, [](Furniture& f) { f.position.x = std::nan(""); });
    EXPECT_EQ(plan.level.furniture[0], before);

    const Level unchanged = plan.level;
    // No piece has this id, so the change is never called and the level stays equal.
    updateFurniture(plan.level, Uuid::random(), [](Furniture& f) { f.rotation = 10; });
    EXPECT_EQ(plan.level, unchanged);
}

TEST(PlanVectors, BoundingBoxOfPoints) {
    EXPECT_FALSE(boundingBox({}));
    const Vec2 points[] = {{1, 5}, {-2, 3}, {4, -1}};
    EXPECT_EQ(boundingBox(points), (Box2{{-2, -1}, {4, 5}}));
    // A single point gives a box of no extent, unlike an empty list, which gives none.
    EXPECT_EQ(boundingBox(std::span(points, 1)), (Box2{{1, 5}, {1, 5}}));
}

} // namespace
} // namespace tavrelo
