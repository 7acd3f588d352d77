/*
 * Renders a plan of one wall and one opening into a recording canvas and compares the strokes with
 * coordinates worked out by hand. The scene drops the wall's own stroke, so in the tests that use
 * its list index 0 is the gap, 1 and 2 are the jambs and the symbol starts at 3. That order is
 * part of what is checked: a stroke added or moved in the drawing code shifts the indices here.
 * The last test records a plan with broken walls directly and counts its strokes, wall strokes
 * included.
 */
#include <gtest/gtest.h>

#include "testing/PlanTesting.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;
using Kind = CanvasCommand::Kind;

const PlanPalette& palette = lightPalette();

// A 4 m bearing wall along the x axis at 50 pt/m (10 pt wide) with one opening centred at 2 m.
struct OpeningScene {
    PlanSketch sketch;
    Uuid wall;
    Uuid opening;
    // The opening is centred 2 m along the wall, so the default width of 1 m spans 1.5 to 2.5 m,
    // or x 75 to 125 on screen.
    explicit OpeningScene(OpeningKind kind, double width = 1, bool flipped = false, bool reversed = false) {
        wall = sketch.wall(sketch.point(0, 0), sketch.point(4, 0));
        Opening o = Opening::init(Uuid::random(), wall, kind, 2, width);
        o.flipped = flipped;
        o.reversed = reversed;
        opening = o.id;
        sketch.level.openings.push_back(o);
    }
    // The opening's strokes: everything after the wall's own stroke.
    std::vector<CanvasCommand> strokes(std::optional<Selection> selection = std::nullopt) const {
        PlanRenderer renderer = barePainter(sketch.level);
        renderer.selection = selection;
        auto all = record(renderer).of(Kind::stroke);
        // Relies on the wall being stroked before its opening; erasing the first element also
        // needs at least one recorded stroke.
        all.erase(all.begin());
        return all;
    }
};

std::vector<Vec2> ends(const CanvasCommand& command) { return pathPoints(command.path); }

TEST(PlanOpenings, GapAndJambsOfEveryKind) {
    for (OpeningKind kind : allCases<OpeningKind>()) {
        const auto strokes = OpeningScene(kind).strokes();
        // Stops here when strokes are missing, since the lines below index up to 2.
        ASSERT_GE(strokes.size(), 3u) << rawValue(kind);
        EXPECT_EQ(strokes[0].color, palette.paper) << rawValue(kind);
        EXPECT_EQ(strokes[0].style.width, 11); // the band plus 1 pt
        EXPECT_EQ(strokes[0].style.cap, LineCap::butt);
        EXPECT_EQ(ends(strokes[0]), (std::vector<Vec2>{{75, 0}, {125, 0}}));
        // The wall runs along +x, so the normal is (0, 1) and each jamb goes half the wall's
        // width, 5, to either side of the axis.
        EXPECT_EQ(ends(strokes[1]), (std::vector<Vec2>{{75, -5}, {75, 5}})) << rawValue(kind);
        EXPECT_EQ(ends(strokes[2]), (std::vector<Vec2>{{125, -5}, {125, 5}}));
        EXPECT_EQ(strokes[1].style.width, 1.5);
        EXPECT_EQ(strokes[1].color, palette.wallInk);
    }
    // A passage has no symbol, which leaves just the gap and the two jambs.
    EXPECT_EQ(OpeningScene(OpeningKind::passage).strokes().size(), 3u);
}

TEST(PlanOpenings, DoorLeafAndSwingByHingeAndSide) {
    struct Case {
        bool flipped;
        bool reversed;
        Vec2 hinge;
        Vec2 tip;
        Vec2 free;
    };
    // Flipping swaps the hinge and the free end along the wall; reversing negates the normal, so
    // the leaf's tip moves from y 50 to y -50. The two are independent, hence four cases.
    const Case cases[] = {{false, false, {75, 0}, {75, 50}, {125, 0}},
                          {true, false, {125, 0}, {125, 50}, {75, 0}},
                          {false, true, {75, 0}, {75, -50}, {125, 0}},
                          {true, true, {125, 0}, {125, -50}, {75, 0}}};
    for (const Case& entry : cases) {
        const auto strokes = OpeningScene(OpeningKind::door, 1, entry.flipped, entry.reversed).strokes();
        ASSERT_EQ(strokes.size(), 5u);
        EXPECT_EQ(ends(strokes[3]), (std::vector<Vec2>{entry.hinge, entry.tip}));
        EXPECT_EQ(strokes[3].style.width, 2);
        const auto& swing = strokes[4].path.elements();
        ASSERT_EQ(swing.size(), 2u);
        EXPECT_EQ(swing[0].point, entry.tip);
        EXPECT_EQ(swing[1].op, CanvasPath::Op::cubic);
        EXPECT_EQ(swing[1].point, entry.free);
        // The 0.55 factor makes one cubic approximate a quarter circle round the hinge. In the
        // first case the controls are (102.5, 50) and (125, 27.5).
        EXPECT_EQ(swing[1].control1, entry.tip + (entry.free - entry.hinge) * 0.55);
        EXPECT_EQ(swing[1].control2, entry.free + (entry.tip - entry.hinge) * 0.55);
        EXPECT_EQ(strokes[4].color, palette.wallInk.at(0.7));
        EXPECT_EQ(strokes[4].style.width, 1);
    }
}

TEST(PlanOpenings, SymbolsOfTheOtherKinds) {
    {
        const auto s = OpeningScene(OpeningKind::slidingDoor).strokes();
        ASSERT_EQ(s.size(), 5u);
        // The panels sit 0.18 of the wall's width of 10 off the axis, one on each side. Each
        // covers 55 % of the opening, so they overlap between x 97.5 and 102.5.
        EXPECT_TRUE(nearlyEqual(ends(s[3]), {{75, -1.8}, {102.5, -1.8}}));
        EXPECT_TRUE(nearlyEqual(ends(s[4]), {{97.5, 1.8}, {125, 1.8}}));
    }
    {
        const auto s = OpeningScene(OpeningKind::garageDoor).strokes();
        ASSERT_EQ(s.size(), 4u);
        EXPECT_EQ(s[3].style.dash, (std::vector<double>{5, 3}));
        EXPECT_EQ(s[3].style.width, 2);
    }
    // These kinds share one symbol: outer lines at 0.3 of the wall's width, so at y -3 and 3, with
    // a fainter line on the axis.
    for (OpeningKind kind : {OpeningKind::window, OpeningKind::fixedWindow, OpeningKind::frenchWindow, OpeningKind::bay,
                             OpeningKind::roundWindow, OpeningKind::archedWindow}) {
        const auto s = OpeningScene(kind).strokes();
        ASSERT_EQ(s.size(), 6u) << rawValue(kind);
        EXPECT_EQ(ends(s[3]), (std::vector<Vec2>{{75, -3}, {125, -3}}));
        EXPECT_EQ(ends(s[4]), (std::vector<Vec2>{{75, 0}, {125, 0}}));
        EXPECT_EQ(s[4].color, palette.wallInk.at(0.5));
        EXPECT_EQ(s[4].style.width, 1);
        EXPECT_EQ(ends(s[5]), (std::vector<Vec2>{{75, 3}, {125, 3}}));
    }
    {
        const auto s = OpeningScene(OpeningKind::gate, 2).strokes(); // 100 pt: leaves of 50 pt
        ASSERT_EQ(s.size(), 5u);
        // A leaf points along (0.8, 0.6), a unit vector, so its 50 pt length reaches 40 along the
        // wall and 30 out from it.
        EXPECT_EQ(ends(s[3]), (std::vector<Vec2>{{50, 0}, {90, 30}}));
        EXPECT_EQ(ends(s[4]), (std::vector<Vec2>{{150, 0}, {110, 30}}));
        EXPECT_EQ(s[3].style.width, 2.5);
    }
    for (const bool flipped : {false, true}) {
        const auto s = OpeningScene(OpeningKind::wicket, 1, flipped).strokes();
        ASSERT_EQ(s.size(), 4u);
        // The single leaf takes the whole 50 pt opening, and flipping moves its hinge to the far
        // end.
        EXPECT_EQ(ends(s[3]), flipped ? (std::vector<Vec2>{{125, 0}, {85, 30}}) : (std::vector<Vec2>{{75, 0}, {115, 30}}));
    }
}

TEST(PlanOpenings, ASelectedWindowDrawsInAccent) {
    OpeningScene scene(OpeningKind::window);
    const auto s = scene.strokes(Selection::opening(scene.opening)); // then the overlay's handles
    // A lower bound, because the selection's handles add strokes after the window's six.
    ASSERT_GE(s.size(), 6u);
    EXPECT_EQ(s[0].color, palette.paper);
    for (std::size_t i : {1u, 2u, 3u, 5u}) EXPECT_EQ(s[i].color, palette.accent);
    EXPECT_EQ(s[4].color, palette.accent.at(0.5));
}

TEST(PlanOpenings, UnderOnePointOnlyTheGapIsCut) {
    // The symbol needs a length strictly above 1, so an opening of exactly 1 pt stops after its
    // gap.
    const auto s = OpeningScene(OpeningKind::door, 0.02).strokes(); // 1 pt at 50 pt/m
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].color, palette.paper);
}

TEST(PlanOpenings, MissingWallsOrPointsDrawNothingAndStopNothing) {
    OpeningScene scene(OpeningKind::window);
    // Put before the valid window, so the test also shows that an unknown wall skips one opening
    // without ending the loop.
    scene.sketch.level.openings.insert(scene.sketch.level.openings.begin(),
                                       Opening::init(Uuid::random(), Uuid::random(), OpeningKind::door, 1, 0.9));
    // This wall's end refers to a point that does not exist, so neither it nor its door adds a
    // stroke.
    const Uuid broken = scene.sketch.wall(scene.sketch.point(0, 3), Uuid::random());
    scene.sketch.level.openings.push_back(Opening::init(Uuid::random(), broken, OpeningKind::door, 1, 0.9));
    // A wall of no length has no direction to place an opening along: the wall is still stroked,
    // its door is not.
    const Uuid zero = scene.sketch.wall(scene.sketch.point(5, 5), scene.sketch.point(5, 5));
    scene.sketch.level.openings.push_back(Opening::init(Uuid::random(), zero, OpeningKind::door, 0, 0.9));
    const auto s = record(barePainter(scene.sketch.level)).of(Kind::stroke);
    EXPECT_EQ(s.size(), 1u + 1u + 6u); // the wall, the zero-length wall, the window
}

} // namespace
} // namespace tavrelo
