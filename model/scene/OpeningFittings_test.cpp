/*
 * Checks wall fittings and corner stones by building them for small walls and comparing the
 * resulting boxes with sizes worked out by hand. Each opening case describes its wall and opening
 * in a Fitting, which fit turns into a fresh WallSolidSet, so the only thing the cases share is
 * the constant front wall. onlyThese then settles which solids received anything, while the box
 * comparisons settle where. Boxes are written as x range, height range, z range: plan y becomes
 * scene z, so the outer face of the front wall is on the negative z side. Quoins need no opening
 * and are appended straight to a bare Solid.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "scene/OpeningFittings.hpp"
#include "scene/PieceCount.hpp"
#include "scene/TestSolids.hpp"

namespace tavrelo::SceneBuilder {
namespace {

using testing::box;
using testing::boxesOf;
using testing::expectBoxes;
using testing::Extent;

// A 6 m wall along +x from the origin, 0.2 thick, on the front of a building that lies towards +y: the outer
// face is the one at z = -0.1.
const WallFrame front = wallFrame({0, 0}, {6, 0}, 0.2, 0, Box2{{0, 0}, {6, 5}});

// The defaults describe a closed, uncut bearing wall with a window centred at 3 m, spanning 2.4 to
// 3.6 along the wall and 0.9 to 2.15 in height. Cases fill this aggregate both by position and by
// designated name, so the order of the fields matters: moving one changes the meaning of the
// positional cases and can stop the named ones from compiling.
struct Fitting {
    OpeningKind kind;
    double offset = 3;
    double width = 1.2;
    double height = 1.25;
    double sill = 0.9;
    double top = 2.5;
    WallKind wall = WallKind::bearing;
    bool openDoors = false;
    bool showsShutters = true;
    bool flipped = false;
    bool reversed = false;
    bool isCut = false;
    std::optional<RoofShape> roof = std::nullopt;
    // Held as a pointer so that a case can name another wall; that wall must outlive the call to
    // fit.
    const WallFrame* frame = &front;
};

// Builds the opening, then runs only addOpeningFittings, so body and cap stay empty unless the
// fittings themselves write to them.
WallSolidSet fit(const Fitting& f) {
    WallSolidSet solids;
    Opening opening =
        Opening::init(Uuid::random(), Uuid::random(), f.kind, f.offset, f.width, f.height, f.sill);
    opening.width = f.width; // exact sizes, whatever the kind's limits
    opening.height = f.height;
    opening.sill = f.sill;
    opening.flipped = f.flipped;
    opening.reversed = f.reversed;
    // The setting keeps references to the frame and the roof inside f, which is fine here because
    // it is used up before fit returns.
    const OpeningSetting setting{*f.frame, f.wall, f.top, f.isCut, f.roof, f.openDoors, f.showsShutters};
    addOpeningFittings(solids, setting, opening);
    return solids;
}

// Solids are matched by address, not by content, so the pointers must point into the very set
// passed as s. The check works both ways: a listed solid that is empty fails just as an unlisted
// one that is filled does. An empty list demands that all eleven are empty.
bool onlyThese(const WallSolidSet& s, std::initializer_list<const Solid*> filled) {
    for (const Solid* solid : {&s.body, &s.cap, &s.leaf, &s.glass, &s.post, &s.gateLeaf, &s.lightStone,
                               &s.shutter, &s.darkStone, &s.panel, &s.frame}) {
        const bool expected = std::find(filled.begin(), filled.end(), solid) != filled.end();
        if (solid->isEmpty() == expected) return false;
    }
    return true;
}

TEST(WindowFittings, ABearingWallWindowGetsGlazingStonesAndShutters) {
    const WallSolidSet s = fit({OpeningKind::window});
    EXPECT_TRUE(onlyThese(s, {&s.glass, &s.frame, &s.lightStone, &s.shutter}));
    expectBoxes(s.glass, {box(2.4, 3.6, 0.9, 2.15, -0.015, 0.015)});
    // Four bars 5 cm wide run round the opening, and the fifth is the mullion, centred on 3 and
    // therefore from 2.975 to 3.025.
    expectBoxes(s.frame, {box(2.4, 3.6, 0.9, 0.95, -0.03, 0.03), box(2.4, 3.6, 2.1, 2.15, -0.03, 0.03),
                          box(2.4, 2.45, 0.9, 2.15, -0.03, 0.03), box(3.55, 3.6, 0.9, 2.15, -0.03, 0.03),
                          box(2.975, 3.025, 0.9, 2.15, -0.03, 0.03)});
    // In order: the sill, 8 cm high and 16 cm wider than the opening on each side, two 11 cm
    // surrounds, and a 13 cm lintel from the head at 2.15 up to 2.28. All stand out of both wall
    // faces at 0.1, the sill furthest with 8 cm.
    expectBoxes(s.lightStone,
                {box(2.24, 3.76, 0.82, 0.9, -0.18, 0.18), box(2.29, 2.4, 0.9, 2.15, -0.135, 0.135),
                 box(3.6, 3.71, 0.9, 2.15, -0.135, 0.135), box(2.25, 3.75, 2.15, 2.28, -0.145, 0.145)});
    // Two open leaves of 0.6, 0.13 m from the opening, 3 cm off the outer face.
    expectBoxes(s.shutter,
                {box(1.67, 2.27, 0.9, 2.15, -0.17, -0.13), box(3.73, 4.33, 0.9, 2.15, -0.17, -0.13)});
}

TEST(WindowFittings, KindsWallsAndSillsThatGetLess) {
    const WallSolidSet fixed = fit({OpeningKind::fixedWindow});
    EXPECT_EQ(boxesOf(fixed.frame).size(), 4u); // no mullion
    EXPECT_TRUE(fixed.shutter.isEmpty());
    EXPECT_EQ(boxesOf(fixed.lightStone).size(), 4u);

    const WallSolidSet narrow = fit({OpeningKind::window, 3, 1.1});
    EXPECT_EQ(boxesOf(narrow.frame).size(), 4u); // 1.1 is not wider than a single leaf

    const WallSolidSet partition = fit({.kind = OpeningKind::window, .wall = WallKind::partition});
    EXPECT_TRUE(onlyThese(partition, {&partition.glass, &partition.frame}));

    const WallSolidSet french = fit({OpeningKind::frenchWindow, 3, 1.2, 2.15, 0});
    EXPECT_TRUE(onlyThese(french, {&french.glass, &french.frame}));

    // The head is at 2.15, so a top of 2.2 leaves 5 cm; that drops the shutters as well as the
    // stones.
    const WallSolidSet tight = fit({.kind = OpeningKind::window, .top = 2.2}); // not 8 cm above the head
    EXPECT_TRUE(onlyThese(tight, {&tight.glass, &tight.frame}));

    const WallSolidSet noShutters = fit({.kind = OpeningKind::window, .showsShutters = false});
    EXPECT_TRUE(noShutters.shutter.isEmpty());
    EXPECT_FALSE(noShutters.lightStone.isEmpty());

    const WallSolidSet bay = fit({OpeningKind::bay, 3, 2.4, 2.15, 0.3});
    EXPECT_TRUE(bay.shutter.isEmpty());
    EXPECT_EQ(boxesOf(bay.frame).size(), 5u);

    // Cut below the head, the window keeps its stones but shows no shutters.
    const WallSolidSet cut = fit({.kind = OpeningKind::window, .top = 1.2, .isCut = true});
    EXPECT_TRUE(cut.shutter.isEmpty());
}

TEST(WindowFittings, AShutterThatWouldLeaveTheWallIsLeftOut) {
    // The left leaf would start at 0.6 - 0.6 - 0.13 < 0.02; the right one still fits.
    const WallSolidSet s = fit({OpeningKind::window, 1.2});
    expectBoxes(s.shutter, {box(1.93, 2.53, 0.9, 2.15, -0.17, -0.13)});
    // The other face is outside for a wall on the far side of the building.
    const WallFrame back = wallFrame({0, 5}, {6, 5}, 0.2, 0, Box2{{0, 0}, {6, 5}});
    const WallSolidSet b = fit({.kind = OpeningKind::window, .frame = &back});
    EXPECT_NEAR(boxesOf(b.shutter).front().min.z, 5 + 0.13, 1e-9);
    EXPECT_NEAR(boxesOf(b.shutter).front().max.z, 5 + 0.17, 1e-9);
}

TEST(DoorFittings, ClosedDoorsGetALeafWithPanelsInColumns) {
    const WallSolidSet single = fit({OpeningKind::door, 3, 0.83, 2.04, 0});
    expectBoxes(single.leaf, {box(2.585, 3.415, 0, 2.04, -0.02, 0.02)});
    // Three panels share the height left by four gaps of 10 cm: (2.04 - 0.4) / 3 is about 0.547
    // each.
    const double q = (2.04 - 0.4) / 3;
    expectBoxes(single.panel, {box(2.675, 3.325, 0.1, 0.1 + q, -0.0375, 0.0375),
                               box(2.675, 3.325, 0.2 + q, 0.2 + 2 * q, -0.0375, 0.0375),
                               box(2.675, 3.325, 0.3 + 2 * q, 0.3 + 3 * q, -0.0375, 0.0375)});
    // At 1.4 m the leaf takes two columns, with three upright strips of 9 cm between and beside
    // them: (1.4 - 0.27) / 2 = 0.565. Panels come column by column, so index 3 is the lowest one
    // of the second column.
    const WallSolidSet wide = fit({OpeningKind::door, 3, 1.4, 2.04, 0});
    const auto panels = boxesOf(wide.panel);
    ASSERT_EQ(panels.size(), 6u);
    EXPECT_NEAR(panels[0].max.x - panels[0].min.x, (1.4 - 3 * 0.09) / 2, 1e-9);
    EXPECT_NEAR(panels[3].min.x, 2.3 + 0.09 + 0.565 + 0.09, 1e-9);
    EXPECT_TRUE(fit({OpeningKind::door, 3, 0.83, 1.2, 0}).panel.isEmpty());
}

TEST(DoorFittings, DoorStonesTakeALintelOrAFanlightUnderAnArch) {
    // Only 0.4 m remains above the head, so the door takes a straight lintel, and the dark
    // keystone overlaps it from 2 cm below its underside to 4 cm above its top.
    const WallSolidSet low = fit({OpeningKind::door, 3, 0.83, 2.1, 0, 2.5});
    expectBoxes(low.lightStone,
                {box(2.525, 3.475, 0, 0.04, -0.18, 0.18), box(2.445, 2.585, 0.04, 2.1, -0.135, 0.135),
                 box(3.415, 3.555, 0.04, 2.1, -0.135, 0.135), box(2.405, 3.595, 2.1, 2.26, -0.145, 0.145)});
    expectBoxes(low.darkStone, {box(2.91, 3.09, 2.08, 2.3, -0.165, 0.165)});

    // With 0.9 m above the head there is room for the arch, whose keystone corners reach about 2.1
    // + 0.6335 * 0.985 = 2.72, more than the 2.5 of the lower wall.
    const WallSolidSet high = fit({OpeningKind::door, 3, 0.83, 2.1, 0, 3});
    EXPECT_EQ(high.leaf.triangleCount(),
              12u + 18u); // the closed leaf's box and the fanlight's nine sectors twice
    // The doorstep and two jambs are boxes of 12 triangles and 24 vertices; 30 quads of the arch
    // follow them. The vertex range measured below relies on that order.
    EXPECT_EQ(high.lightStone.triangleCount(), 3u * 12u + 30u * 2u);
    EXPECT_EQ(high.darkStone.triangleCount(), 24u * 2u);
    // The keystone's outer corners lie on the ellipse of R + 0.26 at 80 and 100 degrees, 11 cm out of the
    // face.
    const Extent arch = testing::extentOf(high.lightStone.positions, 3 * 24, 30 * 4);
    EXPECT_NEAR(arch.max.y, 2.1 + (0.3735 + 0.26) * std::sin(4 * std::numbers::pi / 9), 1e-9);
    EXPECT_NEAR(arch.min.z, -0.1 - 0.11, 1e-9);
    EXPECT_NEAR(arch.max.z, -0.1, 1e-9);
    for (std::size_t i = 12 * 3; i < high.leaf.positions.size(); ++i) {
        EXPECT_NEAR(high.leaf.positions[i].z, -0.13, 1e-12); // the fanlight, 3 cm before the outer face
    }
}

TEST(DoorFittings, GarageAndSlidingDoorsNeverGetAFanlight) {
    const WallSolidSet garage = fit({OpeningKind::garageDoor, 3, 2.4, 2, 0, 3.2});
    expectBoxes(garage.leaf, {box(1.8, 4.2, 0, 2, -0.02, 0.02)});
    EXPECT_EQ(boxesOf(garage.lightStone).size(), 4u);
    EXPECT_EQ(boxesOf(garage.darkStone).size(), 1u);
    // Counting vertices rules out an arch: four boxes of 24 vertices account for the whole solid,
    // although 1.2 m is free above the door.
    EXPECT_EQ(garage.lightStone.positions.size(), 4u * 24u);

    // Just 10 cm above the head is too little for a lintel, and the jambs and keystone go with it;
    // the doorstep remains.
    const WallSolidSet underTop = fit({OpeningKind::garageDoor, 3, 2.4, 2, 0, 2.1});
    expectBoxes(underTop.lightStone, {box(1.74, 4.26, 0, 0.04, -0.18, 0.18)});
    EXPECT_TRUE(underTop.darkStone.isEmpty());

    const WallSolidSet closedSliding = fit({OpeningKind::slidingDoor, 3, 0.93, 2.04, 0});
    expectBoxes(closedSliding.leaf, {box(2.535, 3.465, 0, 2.04, -0.02, 0.02)});
    EXPECT_FALSE(closedSliding.lightStone.isEmpty());

    const WallSolidSet openSliding =
        fit({.kind = OpeningKind::slidingDoor, .width = 0.93, .height = 2.04, .sill = 0, .openDoors = true});
    // Opening a sliding door removes its leaf and its stones and leaves a pane over the first half
    // of the opening, from 2.535 to the centre at 3.
    EXPECT_TRUE(onlyThese(openSliding, {&openSliding.glass}));
    expectBoxes(openSliding.glass, {box(2.535, 3, 0, 2.04, -0.015, 0.015)});
}

TEST(DoorFittings, OpenDoorsStandSquareAtTheirHingeJamb) {
    struct Case {
        bool flipped, reversed;
        Extent expected;
    };
    // The 4 cm leaf stands within the opening against its hinge jamb and reaches its full width
    // from the wall face, 0.1 + 0.83 = 0.93. Flipping changes the side of the wall it swings to;
    // reversing moves it to the other jamb, 3.415 - 0.04 = 3.375.
    const std::vector<Case> cases{
        {false, false, box(2.585, 2.625, 0, 2.04, 0.1, 0.93)},
        {true, false, box(2.585, 2.625, 0, 2.04, -0.93, -0.1)},
        {false, true, box(3.375, 3.415, 0, 2.04, 0.1, 0.93)},
    };
    for (const Case& c : cases) {
        const WallSolidSet s = fit({.kind = OpeningKind::door,
                                    .width = 0.83,
                                    .height = 2.04,
                                    .sill = 0,
                                    .openDoors = true,
                                    .flipped = c.flipped,
                                    .reversed = c.reversed});
        EXPECT_TRUE(onlyThese(s, {&s.leaf}));
        expectBoxes(s.leaf, {c.expected});
    }
    const RoofShape roof{0, 6, 0, 5, 10, {1, 0, 1, 0}, 0};
    const WallSolidSet underRoof = fit({.kind = OpeningKind::door,
                                        .width = 0.83,
                                        .height = 2.04,
                                        .sill = 0,
                                        .openDoors = true,
                                        .roof = roof});
    // Panels prove the door is closed despite openDoors, since the open leaves above have none.
    EXPECT_FALSE(underRoof.panel.isEmpty()); // closed, and without stones under the roof
    EXPECT_TRUE(underRoof.lightStone.isEmpty());
}

TEST(GateFittings, GatesGetALeafAndTwoPosts) {
    const WallSolidSet s = fit({OpeningKind::gate, 3, 3, 1, 0, 1, WallKind::garden});
    EXPECT_TRUE(onlyThese(s, {&s.gateLeaf, &s.post}));
    // The opening runs from 1.5 to 4.5; the leaf keeps 3 cm clear at each side and 8 cm from the
    // ground, and the posts stand wholly outside the opening.
    expectBoxes(s.gateLeaf, {box(1.53, 4.47, 0.08, 0.95, -0.025, 0.025)});
    expectBoxes(s.post, {box(1.36, 1.5, 0, 1.12, -0.11, 0.11), box(4.5, 4.64, 0, 1.12, -0.11, 0.11)});
    // Ending 5 cm below the gate's height, as above, would put this leaf's top at 0.15; it is
    // expected at 0.3 instead.
    const WallSolidSet low = fit({OpeningKind::wicket, 3, 1, 0.2, 0, 0.3, WallKind::fence});
    EXPECT_NEAR(boxesOf(low.gateLeaf).front().max.y, 0.3, 1e-12);
    EXPECT_TRUE(onlyThese(fit({OpeningKind::passage, 3, 0.9, 2.1, 0}), {}));
}

TEST(Quoins, CoursesAlternateAtTheCornersOfTheBuildingBox) {
    Solid stones;
    addQuoins(stones, front, Box2{{0, 0}, {6, 5}}, 2.5);
    const auto boxes = boxesOf(stones);
    // Courses repeat every 0.32 m, so the eighth starts at 2.24, still below the top of 2.5. Its
    // stone would end at 2.545 and is trimmed to the wall; the others are 0.305 high, leaving a
    // 1.5 cm joint.
    ASSERT_EQ(boxes.size(), 16u); // eight courses at each end
    for (std::size_t j = 0; j < 8; ++j) {
        const double y = 0.32 * static_cast<double>(j);
        const double length = j % 2 == 0 ? 0.52 : 0.28; // a wall along x starts with the long stone
        EXPECT_TRUE(boxes[j].near(box(-0.13, length, y, std::min(2.5, y + 0.305), -0.13, 0.09), 1e-9)) << j;
        EXPECT_TRUE(boxes[8 + j].near(box(6 - length, 6.13, y, std::min(2.5, y + 0.305), -0.13, 0.09), 1e-9))
            << j;
    }
    // A wall running along y starts with the short stone; an end in the middle of a facade gets none.
    Solid side;
    addQuoins(side, wallFrame({6, 0}, {6, 2.5}, 0.2, 0, Box2{{0, 0}, {6, 5}}), Box2{{0, 0}, {6, 5}}, 2.5);
    const auto sideBoxes = boxesOf(side);
    ASSERT_EQ(sideBoxes.size(), 8u);
    // At the shared corner a short stone here meets a long one of the front wall in the same
    // course, so the two walls interlock.
    EXPECT_NEAR(sideBoxes[0].max.z, 0.28, 1e-9);
    Solid none;
    addQuoins(none, front, Box2{{0, 0}, {6, 5}}, 0.1);
    EXPECT_TRUE(none.isEmpty());
}

TEST(Quoins, AnAbsurdlyTallWallKeepsABoundedNumberOfCourses) {
    Solid stones;
    addQuoins(stones, front, Box2{{0, 0}, {6, 5}}, 2000);
    const auto boxes = boxesOf(stones);
    // At 0.32 m a course, 2000 m would ask for 6250 at each end; the limit of mostPieces applies
    // to each end separately, and the first course still starts at the floor.
    ASSERT_EQ(boxes.size(), 2 * mostPieces);
    EXPECT_NEAR(boxes.front().min.y, 0, 1e-9);
}

} // namespace
} // namespace tavrelo::SceneBuilder
