/*
 * Runs the painter on a recording canvas and checks the commands it leaves: their order, colours,
 * widths, dashes and path points. The tests give a bare painter a small or empty level, then
 * filter the recorded commands by kind or colour. Where a test passes no scale, drawing happens at
 * 50 points per metre without an offset, and the expected screen coordinates follow from that.
 * Colours are compared with the light palette, which is also the painter's default.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "geometry/RoomDetection.hpp"
#include "testing/PlanTesting.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;
using Kind = CanvasCommand::Kind;

const PlanPalette& palette = lightPalette();

// The grid step changes from 1 m to 0.5 m at 24 points per metre, so the first two cases sit on
// either side of that limit. At 25 the step is 12.5 pt: 100 / 12.5 = 8 steps make 9 lines, because
// a line on the far edge counts as well.
TEST(PlanGrid, StepAndEdgeLinesByScale) {
    struct Case {
        double scale;
        CanvasSize size;
        int vertical;   // lines across the width
        int horizontal; // lines across the height
    };
    const Case cases[] = {
        {23.9, {100, 50}, 5, 3}, // 1 m: x 0, 23.9, 47.8, 71.7, 95.6
        {24, {100, 50}, 9, 5},   // 0.5 m: x 0, 12, ..., 96
        {25, {100, 50}, 9, 5},   // 0.5 m: the last lines fall on the right and bottom edges
    };
    for (const Case& entry : cases) {
        PlanRenderer renderer = barePainter({});
        renderer.options.grid = true;
        const RecordingCanvas canvas = record(renderer, entry.scale, {0, 0}, entry.size);
        const auto grid = strokesOf(canvas, palette.gridLine);
        ASSERT_EQ(grid.size(), 1u) << entry.scale; // one path, stroked once
        EXPECT_EQ(grid[0].style.width, 1);
        int vertical = 0;
        int horizontal = 0;
        const auto points = pathPoints(grid[0].path);
        // The path lists each line as two points in a row, so the loop goes by pairs, and equal x
        // values mean a vertical line. Comparing i + 1 with the size, rather than i with size() -
        // 1, keeps an empty list from wrapping round to a huge unsigned bound.
        for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
            (points[i].x == points[i + 1].x ? vertical : horizontal) += 1;
        }
        EXPECT_EQ(vertical, entry.vertical) << entry.scale;
        EXPECT_EQ(horizontal, entry.horizontal) << entry.scale;
    }
}

TEST(PlanGrid, LinesFallOnWholeMetresWhateverTheOffset) {
    PlanRenderer renderer = barePainter({});
    renderer.options.grid = true;
    // A scale of 20 is below the 24 limit, so the lines stand 1 m apart.
    const RecordingCanvas canvas = record(renderer, 20, {33, -7}, {100, 40});
    const auto points = pathPoints(strokesOf(canvas, palette.gridLine).at(0).path);
    // On screen that is -2 * 20 + 33 = -7, so the first line starts left of the visible area. Its
    // y is the top edge itself, which the vertical offset of -7 doesn't move.
    EXPECT_EQ(points.front(), (Vec2{-7, 0})); // x0 = floor(-33 / 20) = -2 m
    EXPECT_EQ(points.front().y, 0);
}

TEST(PlanGrid, NoGridOnADocumentPage) {
    PlanRenderer renderer = barePainter({});
    renderer.options.grid = true;
    // The option stays on, which shows that the white page alone is enough to suppress the grid.
    renderer.showsBackground = false;
    EXPECT_TRUE(strokesOf(record(renderer), palette.gridLine).empty());
}

struct WallCase {
    WallKind kind;
    PlanColor color;
    double width;
    LineCap cap;
    std::vector<double> dash;
};

// Covers the kinds painted with a single stroke. Low walls and wire fences take two strokes each
// and have their own test below.
TEST(PlanWalls, EachKindsStroke) {
    const double scale = 50; // a 0.2 m wall is 10 pt wide
    const WallCase cases[] = {
        {WallKind::bearing, palette.wallInk, 10, LineCap::square, {}},
        {WallKind::partition, palette.wallInk, 10, LineCap::square, {}},
        {WallKind::invisible, palette.secondaryInk, 1.5, LineCap::butt, {3, 4}},
        {WallKind::garden, PlanColor::fromBytes(156, 152, 142), 10, LineCap::square, {}},
        {WallKind::fence, PlanColor::fromBytes(167, 121, 79), 2.5, LineCap::butt, {9, 3}},
        {WallKind::hedge, PlanColor::fromBytes(94, 140, 97), 10, LineCap::round, {}},
        {WallKind::stoneLow, PlanColor::fromBytes(176, 168, 148), 10, LineCap::square, {}},
    };
    for (const WallCase& entry : cases) {
        // A fresh sketch for each kind keeps the recording down to one wall, so stroke 0 is surely
        // the one under test.
        PlanSketch sketch;
        sketch.level.walls.push_back(Wall::init(Uuid::random(), sketch.point(0, 0), sketch.point(2, 0), 0.2, 2.5, entry.kind));
        const auto strokes = record(barePainter(sketch.level), scale).of(Kind::stroke);
        // Has to be an ASSERT because the next lines index the list; a failure ends the whole
        // test, with the remaining kinds unchecked, and the message names the kind.
        ASSERT_EQ(strokes.size(), 1u) << rawValue(entry.kind);
        EXPECT_EQ(strokes[0].color, entry.color) << rawValue(entry.kind);
        EXPECT_EQ(strokes[0].style.width, entry.width) << rawValue(entry.kind);
        EXPECT_EQ(strokes[0].style.cap, entry.cap) << rawValue(entry.kind);
        EXPECT_EQ(strokes[0].style.dash, entry.dash) << rawValue(entry.kind);
        EXPECT_EQ(strokes[0].style.miterLimit, 10);
        // The wall is 2 m long, so at 50 pt/m it ends at x = 100. The path holds the bare end
        // points; any extension by a square or round cap is not part of it.
        EXPECT_EQ(pathPoints(strokes[0].path), (std::vector<Vec2>{{0, 0}, {100, 0}}));
    }
}

TEST(PlanWalls, LowWallsAreBandsAndWireFencesHavePosts) {
    PlanSketch sketch;
    sketch.level.walls.push_back(Wall::init(Uuid::random(), sketch.point(0, 0), sketch.point(2, 0), 0.2, 1, WallKind::low));
    sketch.level.walls.push_back(
        Wall::init(Uuid::random(), sketch.point(0, 1), sketch.point(5, 1), 0.05, 1, WallKind::wireFence));
    // Each wall adds two strokes, in level order: 0 and 1 belong to the low wall, 2 and 3 to the
    // wire fence.
    const auto strokes = record(barePainter(sketch.level), 40).of(Kind::stroke);
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].color, palette.wallInk);
    // 0.2 m at 40 pt/m is 8 pt, and the paper band takes 8 - 3 = 5.
    EXPECT_EQ(strokes[0].style.width, 8);
    EXPECT_EQ(strokes[1].color, palette.paper);
    EXPECT_EQ(strokes[1].style.width, 5); // 1.5 pt edges
    EXPECT_EQ(strokes[1].style.cap, LineCap::butt);
    EXPECT_EQ(strokes[2].color, PlanColor::fromBytes(95, 122, 104));
    // The thickness would give 0.05 * 40 = 2 pt, but wire has a fixed width.
    EXPECT_EQ(strokes[2].style.width, 1.5);
    EXPECT_EQ(strokes[3].color, PlanColor::fromBytes(63, 82, 71));
    EXPECT_EQ(strokes[3].style.width, 5);
    EXPECT_EQ(strokes[3].style.cap, LineCap::round);
    EXPECT_EQ(strokes[3].style.dash, (std::vector<double>{0.1, 100})); // a post every 2.5 m at 40 pt/m
}

// Both walls come to 0.05 * 40 = 2 pt, below either minimum. The bearing wall gets its 3 pt from
// drawnWallWidth, the hedge its 5 pt from the hedge case in drawWall.
TEST(PlanWalls, ThinWallsKeepTheirMinimumWidths) {
    PlanSketch sketch;
    sketch.level.walls.push_back(Wall::init(Uuid::random(), sketch.point(0, 0), sketch.point(2, 0), 0.05, 2.5, WallKind::bearing));
    sketch.level.walls.push_back(Wall::init(Uuid::random(), sketch.point(0, 1), sketch.point(2, 1), 0.05, 2.5, WallKind::hedge));
    const auto strokes = record(barePainter(sketch.level), 40).of(Kind::stroke);
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].style.width, 3);
    EXPECT_EQ(strokes[1].style.width, 5);
}

TEST(PlanWalls, ExistingWallsAreGreyAndTheSelectedWallComesLastInAccent) {
    PlanSketch sketch;
    const Uuid fence = sketch.wall(sketch.point(0, 0), sketch.point(2, 0), WallKind::fence);
    const Uuid low = sketch.wall(sketch.point(0, 1), sketch.point(2, 1), WallKind::low);
    const Uuid invisible = sketch.wall(sketch.point(0, 2), sketch.point(2, 2), WallKind::invisible);
    // The fence and the low wall become existing ones; the invisible wall doesn't, so the later
    // loop tries the accent both over the grey and over a kind's own colour.
    sketch.level.walls[0].existing = true;
    sketch.level.walls[1].existing = true;
    const PlanColor grey = PlanColor::fromBytes(154, 160, 166);

    PlanRenderer renderer = barePainter(sketch.level);
    auto strokes = record(renderer).of(Kind::stroke);
    // One stroke for the fence, two for the low wall and one for the invisible wall.
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].color, grey);
    EXPECT_EQ(strokes[0].style.dash, (std::vector<double>{9, 3})); // the kind's shape stays
    EXPECT_EQ(strokes[1].color, grey);
    EXPECT_EQ(strokes[2].color, palette.paper); // a low wall's inside whatever its colour

    // Selecting the fence or the low wall moves it behind walls that follow it in the level, which
    // proves the reordering; the invisible wall is last already and shows that its dash survives
    // the accent.
    for (const Uuid& selected : {fence, low, invisible}) {
        renderer.selection = Selection::wall(selected);
        strokes = lineStrokes(record(renderer));
        // A selected low wall still ends with its paper band, so its accent stroke is the last but
        // one.
        const CanvasCommand& last = selected == low ? strokes[strokes.size() - 2] : strokes.back();
        EXPECT_EQ(last.color, palette.accent);
        if (selected == low) {
            EXPECT_EQ(strokes.back().color, palette.paper);
        }
        if (selected == invisible) {
            EXPECT_EQ(last.style.width, 1.5);
            EXPECT_EQ(last.style.dash, (std::vector<double>{3, 4}));
        }
    }
}

TEST(PlanWalls, AWallWithAMissingPointIsSkippedAndTheOthersDrawn) {
    PlanSketch sketch;
    // The random id belongs to no point of the sketch, so the index finds no second end.
    sketch.wall(sketch.point(0, 0), Uuid::random());
    sketch.wall(sketch.point(0, 1), sketch.point(3, 1));
    // A full copy taken before drawing, to compare with afterwards.
    const Level before = sketch.level;
    const PlanRenderer renderer = barePainter(sketch.level);
    const auto strokes = record(renderer).of(Kind::stroke);
    ASSERT_EQ(strokes.size(), 1u);
    // The remaining wall runs from (0, 1) to (3, 1) in metres, which is 50 pt down and 150 pt
    // across.
    EXPECT_EQ(pathPoints(strokes[0].path), (std::vector<Vec2>{{0, 50}, {150, 50}}));
    EXPECT_EQ(renderer.level, before); // the painter changes nothing it is given
}

TEST(PlanLevelBelow, OneDashedPathOfTheBuildingsWallsOnly) {
    PlanSketch below;
    below.wall(below.point(0, 0), below.point(4, 0), WallKind::bearing);
    below.wall(below.point(0, 1), below.point(4, 1), WallKind::low);
    // These kinds must all stay out of the level below. If one got in, the path would have more
    // than four points.
    for (WallKind kind : {WallKind::invisible, WallKind::garden, WallKind::fence, WallKind::hedge,
                          WallKind::wireFence, WallKind::stoneLow}) {
        below.wall(below.point(0, 2), below.point(4, 2), kind);
    }
    // A wall with a missing end is skipped here too, without losing the rest of the path.
    below.wall(below.point(0, 3), Uuid::random());
    PlanRenderer renderer = barePainter({});
    renderer.ghost = below.level;
    const auto strokes = record(renderer).of(Kind::stroke);
    // A single stroke matters because the colour is translucent: separate strokes would look
    // darker wherever walls cross.
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].color, palette.secondaryInk.at(0.35));
    EXPECT_EQ(strokes[0].style.width, 2);
    EXPECT_EQ(strokes[0].style.dash, (std::vector<double>{5, 4}));
    EXPECT_EQ(pathPoints(strokes[0].path).size(), 4u); // the bearing and the low wall
}

// Builds a room 4 m square with its label at the centre, since the floor is set on the label and
// must fall inside the ring. A null floor leaves the label without one.
Level squareRoom(const char* floor) {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    sketch.label("Séjour", {2, 2});
    if (floor) sketch.level.labels.back().floor = floor;
    return sketch.level;
}

// The room floors are opaque: the level below is drawn over them, under the walls, or an upper storey would
// show nothing of the one beneath.
TEST(PlanLevelBelow, OverTheRoomFloorsAndUnderTheWalls) {
    PlanSketch below;
    below.wall(below.point(2, 0), below.point(2, 4), WallKind::partition);
    PlanRenderer renderer = barePainter(squareRoom("oak"));
    renderer.ghost = below.level;
    const auto commands = record(renderer).commands();
    // Signed positions, so that -1 can stand for a command not found yet.
    std::ptrdiff_t ghost = -1, lastFloor = -1, firstWall = -1;
    for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(commands.size()); ++i) {
        const CanvasCommand& c = commands[std::size_t(i)];
        // The first dashed stroke is taken for the level below.
        if (c.kind == Kind::stroke && !c.style.dash.empty() && ghost < 0) ghost = i;
        // Paper is also the colour of label plates, so fills after the first wall no longer count
        // as floors. The oak tint has another colour and isn't counted either.
        if (c.kind == Kind::fill && c.color == palette.paper && firstWall < 0) lastFloor = i;
        if (c.kind == Kind::stroke && c.color == palette.wallInk && firstWall < 0) firstWall = i;
    }
    ASSERT_GE(ghost, 0);
    ASSERT_GE(lastFloor, 0);
    EXPECT_LT(lastFloor, ghost);
    // Also fails when no wall was painted, because firstWall would still be -1 and ghost is at
    // least 0 by now.
    EXPECT_LT(ghost, firstWall);
}

TEST(PlanRooms, FloorsAndTintsWithAndWithoutAReferencePicture) {
    struct Case {
        const char* floor;
        bool picture;
        std::vector<double> opacities; // of the room's fills, in order
    };
    // The first fill is the paper floor and the second the tint of a known floor; an unknown name
    // gives no tint. A reference picture multiplies both by 0.35 so that it shows through, and the
    // tint drops to 0.38 * 0.35 = 0.133.
    const Case cases[] = {{nullptr, false, {1.0}}, {"oak", false, {1.0, 0.38}}, {"no-such-floor", false, {1.0}},
                          {"oak", true, {0.35, 0.38 * 0.35}}};
    for (const Case& entry : cases) {
        PlanRenderer renderer = barePainter(squareRoom(entry.floor));
        if (entry.picture) {
            // The pixels are left uninitialised, as the checks look at the rectangle and the
            // opacity.
            renderer.reference = std::make_shared<QImage>(8, 8, QImage::Format_ARGB32);
            renderer.level.reference = ReferencePlan::init("scan", {-1, -1}, 6, 0.5, 0.4);
        }
        const RecordingCanvas canvas = record(renderer);
        std::vector<double> opacities;
        for (const CanvasCommand& fill : canvas.of(Kind::fill)) opacities.push_back(fill.color.alpha);
        // The counts must agree before the loop below indexes both lists.
        ASSERT_EQ(opacities.size(), entry.opacities.size()) << (entry.floor ? entry.floor : "none");
        for (std::size_t i = 0; i < opacities.size(); ++i) EXPECT_NEAR(opacities[i], entry.opacities[i], 1e-12);
        // Compares one channel rather than the whole colour, because the alpha differs between the
        // cases.
        EXPECT_EQ(canvas.of(Kind::fill).front().color.red, palette.paper.red);
        if (entry.picture) {
            const auto images = canvas.of(Kind::image);
            ASSERT_EQ(images.size(), 1u);
            // The corner is -1 * 50 = -50, the width 6 * 50 = 300 and the height 300 * 0.5 = 150.
            // The image itself is square, so the proportion comes from the level's reference.
            EXPECT_EQ(images[0].rect, (CanvasRect{-50, -50, 300, 150}));
            EXPECT_NEAR(images[0].opacity, 0.4, 1e-12);
        }
    }
}

TEST(PlanRooms, ThePictureNeedsBothTheImageAndTheLevelsReference) {
    PlanRenderer renderer = barePainter(squareRoom(nullptr));
    renderer.level.reference = ReferencePlan::init("scan", {0, 0}, 6, 0.5, 0.4);
    EXPECT_TRUE(record(renderer).of(Kind::image).empty());
    // Now the reverse: a decoded image, but nothing in the level that says where to place it.
    renderer.level.reference.reset();
    renderer.reference = std::make_shared<QImage>(8, 8, QImage::Format_ARGB32);
    EXPECT_TRUE(record(renderer).of(Kind::image).empty());
}

TEST(PlanRooms, TheSelectedRoomIsHighlightedByItsIndex) {
    PlanSketch sketch;
    sketch.ring({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    sketch.ring({{10, 0}, {12, 0}, {12, 2}, {10, 2}});
    PlanRenderer renderer = barePainter(sketch.level);
    // The index counts in the order in which rooms() returns the rooms, the same call that draw()
    // makes on the level.
    renderer.selection = Selection::roomAt(1);
    const RecordingCanvas canvas = record(renderer);
    const auto highlight = fillsOf(canvas, palette.accent.at(0.14));
    ASSERT_EQ(highlight.size(), 1u);
    // The namespace is needed because the new variable already hides the function's name inside
    // its own initialiser.
    const auto rooms = tavrelo::rooms(renderer.level);
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(pathPoints(highlight[0].path).size(), rooms[1].polygon.size());
    // The expected points come from the detected room and not from the ring above, so the test
    // doesn't depend on which room is found second. Multiplying by 50 is the whole conversion to
    // screen points, as there is no offset.
    EXPECT_EQ(pathPoints(highlight[0].path).front(), rooms[1].polygon.front() * 50);
    const auto outline = strokesOf(canvas, palette.accent.at(0.6));
    ASSERT_EQ(outline.size(), 1u);
    EXPECT_EQ(outline[0].style.width, 1.5);
}

} // namespace
} // namespace tavrelo
