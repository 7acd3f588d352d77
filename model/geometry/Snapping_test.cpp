/*
 * Drives the two snapping functions with small plans whose distances are chosen to fall just
 * inside or just outside the tolerance. The point tests cover alignment, ties and the fallback to
 * the grid; the furniture tests cover centres, edges and wall faces. Each test compares the
 * corrected displacement and, where something aligned, the guides, whose order is the vertical one
 * first. Furniture cases go through a helper that keeps the start positions, since displacements
 * count from the start of the drag.
 */
#include "geometry/Snapping.hpp"
#include "geometry/testing/OpeningSketch.hpp"

#include <gtest/gtest.h>

namespace tavrelo {
namespace {

using testing::expectNear;

using testing::OpeningSketch;

void expectGuide(const SnapGuide& guide, Vec2 from, Vec2 to) {
    expectNear(guide.from, from);
    expectNear(guide.to, to);
}

TEST(SnapPoints, NoMovingPointLeavesTheDragAsItIs) {
    OpeningSketch plan;
    plan.point({0, 0});
    // The random id matches no point, so there is no mover and the displacement returns before the
    // grid step of 0.1 is applied.
    const SnappedDrag drag = snapPoints(plan.level, {Uuid::random()}, {0.123, 0.456}, 0.1, 0.1);
    EXPECT_EQ(drag.displacement, (Vec2{0.123, 0.456}));
    EXPECT_TRUE(drag.guides.empty());
}

TEST(SnapPoints, AMovingPointLinesUpWithAnotherAndTheOtherAxisTakesTheGrid) {
    OpeningSketch plan;
    const Uuid mover = plan.point({1, 1});
    plan.point({2.03, 5});
    // The mover reaches x = 2, 0.03 short of the other point, so x gains 0.03. Its y of 1.37 is
    // far from 5 and rounds to 1.4 on the grid, which makes the displacement 0.4.
    const SnappedDrag drag = snapPoints(plan.level, {mover}, {1.0, 0.37}, 0.1, 0.1);
    expectNear(drag.displacement, {1.03, 0.4});
    ASSERT_EQ(drag.guides.size(), 1u);
    expectGuide(drag.guides[0], {2.03, 5}, {2.03, 1.4});
}

TEST(SnapPoints, BothAxesAlignWithTheVerticalGuideFirst) {
    OpeningSketch plan;
    plan.point({4, 0});
    const Uuid mover = plan.point({0, 0});
    plan.point({0, 3});
    // Each axis picks its own partner: x returns by 0.08 to the point at (0, 3), y by 0.05 to the
    // one at (4, 0).
    const SnappedDrag drag = snapPoints(plan.level, {mover}, {0.08, 0.05}, 0.1, 0.1);
    expectNear(drag.displacement, {0, 0});
    ASSERT_EQ(drag.guides.size(), 2u);
    expectGuide(drag.guides[0], {0, 3}, {0, 0});
    expectGuide(drag.guides[1], {4, 0}, {0, 0});
}

TEST(SnapPoints, AmongEquallyNearAlignmentsTheFirstPairWins) {
    OpeningSketch plan;
    plan.point({0.25, 3}); // listed first, though farther east than the next
    plan.point({-0.25, 4});
    const Uuid first = plan.point({0, 0});
    const Uuid second = plan.point({10, 0});
    plan.point({9.75, 7}); // as near to the second mover, which comes later
    // Three pairs are 0.25 apart in x. The search visits coordinates in ascending order and meets
    // -0.25 first, so the lower point index has to break the tie in favour of 0.25. Movers follow
    // the order of the level's points, not of the set, and the step of 0 leaves y at 0.5.
    const SnappedDrag drag = snapPoints(plan.level, {second, first}, {0, 0.5}, 0.3, 0);
    EXPECT_DOUBLE_EQ(drag.displacement.x, 0.25);
    ASSERT_EQ(drag.guides.size(), 1u);
    expectGuide(drag.guides[0], {0.25, 3}, {0.25, 0.5});

    const SnappedDrag nearer = snapPoints(plan.level, {second, first}, {-0.2, 0.5}, 0.3, 0);
    EXPECT_DOUBLE_EQ(nearer.displacement.x, -0.25); // strictly nearer beats first
}

// The landing position is rounded, not the displacement: 0.01 + 1.234 = 1.244 goes to 1.2, so the
// displacement becomes 1.19.
TEST(SnapPoints, WithoutAlignmentTheFirstMovingPointLandsOnTheGrid) {
    struct Case {
        Vec2 start, displacement;
        double grid;
        Vec2 expected;
    };
    const Case cases[] = {
        {{0.01, 0.02}, {1.234, -2.345}, 0.1, {1.19, -2.32}},
        {{0, 0}, {0.25, -0.25}, 0.5, {0.5, -0.5}}, // halves away from zero
        {{0.01, 0.02}, {1.234, -2.345}, 0, {1.234, -2.345}},
        {{0.01, 0.02}, {1.234, -2.345}, -1, {1.234, -2.345}},
    };
    for (const Case& c : cases) {
        OpeningSketch plan;
        const Uuid first = plan.point(c.start);
        // Off the grid relative to the first, so rounding this point instead would give another
        // displacement: in the first case 1.22 rather than 1.19 in x.
        const Uuid second = plan.point(c.start + Vec2{0.37, 0.61});
        plan.point({50, 50});
        const SnappedDrag drag = snapPoints(plan.level, {second, first}, c.displacement, 0.1, c.grid);
        expectNear(drag.displacement, c.expected);
        EXPECT_TRUE(drag.guides.empty());
    }
}

Furniture piece(Vec2 position, double width, double depth, double rotation = 0) {
    return Furniture::init(Uuid::random(), "chaise", position, rotation, width, depth, 0.9, 0);
}

// A plan together with the start position of each dragged piece. Dragged pieces are also in the
// level, because snapFurniture reads their size and rotation there and only their start from the
// map.
struct FurnitureDrag {
    OpeningSketch plan;
    std::map<Uuid, Vec2> moving;

    void standing(const Furniture& f) { plan.level.furniture.push_back(f); }
    void dragging(const Furniture& f) {
        plan.level.furniture.push_back(f);
        moving[f.id] = f.position;
    }
    SnappedDrag snap(Vec2 displacement, double tolerance = 0.1) const {
        return snapFurniture(plan.level, moving, displacement, tolerance);
    }
};

TEST(SnapFurniture, CentresAlignWithCentresAndEdgesWithEdges) {
    FurnitureDrag drag;
    drag.standing(piece({0, 0}, 1, 1));
    drag.dragging(piece({5, 3}, 2, 1));
    const SnappedDrag centred = drag.snap({-4.96, 0}); // centres 4 cm apart
    expectNear(centred.displacement, {-5, 0});
    ASSERT_EQ(centred.guides.size(), 1u);
    expectGuide(centred.guides[0], {0, -0.5}, {0, 3.5});

    // West sides level, and the north side against the other's south side.
    const SnappedDrag sideBySide = drag.snap({-4.47, -2.04});
    // Before the correction the box spans x from -0.47 to 1.53 and y from 0.46 to 1.46, so the
    // sides are 0.03 and 0.04 away from the lines at -0.5 and 0.5.
    expectNear(sideBySide.displacement, {-4.5, -2});
    ASSERT_EQ(sideBySide.guides.size(), 2u);
    // Guides extend to the box as dragged, before the correction, hence 1.46 here and 1.53 below
    // rather than 1.5.
    expectGuide(sideBySide.guides[0], {-0.5, -0.5}, {-0.5, 1.46});
    expectGuide(sideBySide.guides[1], {-0.5, 0.5}, {1.53, 0.5});
}

TEST(SnapFurniture, AnEdgeNeverMeetsACentreLine) {
    FurnitureDrag drag;
    drag.standing(piece({0, 0}, 2, 2));
    drag.dragging(piece({0, 5}, 0.5, 0.5));
    EXPECT_TRUE(drag.snap({0.28, 0}).guides.empty()); // left side 3 cm from the centre line
    EXPECT_TRUE(drag.snap({1.02, 0}).guides.empty()); // centre 2 cm from an edge
}

// The box covers y from -0.5 to 0.5, so with the reach of 0.6 a wall must start strictly below
// 1.1. The slanted wall drifts 0.0015 in x, more than the 0.001 allowed for a straight one.
TEST(SnapFurniture, ASideMeetsTheFaceOfAStraightWallAlongside) {
    struct Case {
        const char* what;
        Vec2 start, end;
        WallKind kind;
        bool snaps;
    };
    const Case cases[] = {
        {"a wall alongside", {3, -5}, {3, 5}, WallKind::partition, true},
        {"a wall reaching within 0.6 m", {3, 1.09}, {3, 6}, WallKind::partition, true},
        {"a wall beyond 0.6 m", {3, 1.1}, {3, 6}, WallKind::partition, false},
        {"a slanted wall", {3, -5}, {3.0015, 5}, WallKind::partition, false},
        {"an invisible wall", {3, -5}, {3, 5}, WallKind::invisible, false},
    };
    for (const Case& c : cases) {
        FurnitureDrag drag;
        drag.plan.wall(c.start, c.end, c.kind);
        drag.dragging(piece({0, 0}, 1, 1));
        const SnappedDrag snapped = drag.snap({2.43, 0}); // east side 2 cm short of the face
        if (!c.snaps) {
            EXPECT_TRUE(snapped.guides.empty()) << c.what;
            EXPECT_EQ(snapped.displacement, (Vec2{2.43, 0})) << c.what;
            continue;
        }
        // The piece starts centred on x = 0 and is 1 wide, so its east side touches the face at a
        // displacement of face - 0.5.
        const double face = 3 - defaultSize(c.kind).thickness / 2;
        expectNear(snapped.displacement, {face - 0.5, 0});
        ASSERT_EQ(snapped.guides.size(), 1u) << c.what;
        // The guide spans both wall and box: for the wall starting at 1.09 it runs from -0.5 to 6.
        expectGuide(snapped.guides[0], {face, std::min(-0.5, c.start.y)}, {face, std::max(0.5, c.end.y)});
    }
}

TEST(SnapFurniture, NothingToMeetLeavesTheDragAsItIs) {
    FurnitureDrag drag;
    drag.dragging(piece({1, 1}, 1, 1, 30));
    const SnappedDrag lone = drag.snap({0.123, 0.456});
    EXPECT_EQ(lone.displacement, (Vec2{0.123, 0.456}));
    EXPECT_TRUE(lone.guides.empty());

    // With nothing dragged there is no moving box, so the standing piece's lines are never
    // consulted.
    FurnitureDrag none;
    none.standing(piece({0, 0}, 1, 1));
    EXPECT_EQ(none.snap({0.51, 0}).displacement, (Vec2{0.51, 0}));
}

} // namespace
} // namespace tavrelo
