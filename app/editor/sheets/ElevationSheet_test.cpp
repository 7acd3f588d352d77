// The front view of a wall: its shown height and area, the drawing through the recording canvas, the sheet.

#include <QLabel>

#include "geometry/testing/PlanSketch.hpp"
#include "plan/RecordingCanvas.hpp"
#include "sheets/ElevationSheet.hpp"
#include "store/testing/StoreFixture.hpp"
#include "testing/ScreenTest.hpp"

namespace tavrelo {
namespace {

using testing::findControl;

// The wall is a copy of the one in the level: later edits to level.walls do not reach it.
struct Sketch {
    Level level;
    Wall wall;
};

// Draws one wall along the x axis and hangs the openings on it. Their wallID has to be set here,
// since WallFront::of skips openings of other walls. The height is set before the return copies
// the wall, so both copies agree.
Sketch wallOf(double length, double height, WallKind kind, std::vector<Opening> openings) {
    Level level = testing::emptyStorey("Rez-de-chaussée");
    testing::drawChain(level, {{0, 0}, {length, 0}}, 0.05, kind);
    level.walls[0].height = height;
    for (Opening& opening : openings) {
        opening.wallID = level.walls[0].id;
        level.openings.push_back(opening);
    }
    return {level, level.walls[0]};
}

// The wall id is left blank because the wall does not exist yet; wallOf fills it in.
Opening opening(OpeningKind kind, double offset, double width, double height, double sill) {
    return Opening::init(Uuid::random(), Uuid(), kind, offset, width, height, sill);
}

TEST(WallFront, HeightsAndAreasFollowTheCapsAndDeductTheOpenings) {
    Uuid::seedThreadGenerator(4);
    struct Case {
        const char* name;
        Sketch sketch;
        double height;
        double area;
    };
    // The worked example deducts 0.83 × 2.04 = 1.6932 and 1.2 × 1.25 = 1.5 from 4 × 2.5, leaving
    // 6.8068. The low wall counts 1 m of its 1.2 m, so 3 × 1 = 3. The window above the top loses
    // only the 1 m that lies under it, and the bay of 7.5 m² in a 2.5 m² wall stops at 0 instead
    // of going to -5.
    const std::vector<Case> cases{
        {"worked example",
         wallOf(4, 2.5, WallKind::bearing,
                {opening(OpeningKind::door, 1, 0.83, 2.04, 0), opening(OpeningKind::window, 3, 1.2, 1.25, 0.9)}),
         2.5, 10 - 1.6932 - 1.5},
        {"low wall", wallOf(3, 1.2, WallKind::low, {}), 1.0, 3.0},
        {"partition above the ceiling", wallOf(2, 3, WallKind::partition, {}), 2.5, 5.0},
        {"window above the top", wallOf(4, 2.5, WallKind::bearing, {opening(OpeningKind::window, 2, 1, 1.5, 1.5)}),
         2.5, 10 - 1.0},
        {"sill above the top", wallOf(4, 2.5, WallKind::bearing, {opening(OpeningKind::window, 2, 1, 1, 3)}), 2.5, 10},
        {"openings larger than the wall",
         wallOf(1, 2.5, WallKind::bearing, {opening(OpeningKind::bay, 0.5, 3, 2.5, 0)}), 2.5, 0},
    };
    for (const Case& test : cases) {
        // Names the failing row, since all cases share the same two expectations.
        SCOPED_TRACE(test.name);
        const WallFront front = WallFront::of(test.sketch.level, test.sketch.wall);
        EXPECT_NEAR(front.height, test.height, 1e-12);
        EXPECT_NEAR(front.area, test.area, 1e-9);
    }
}

TEST(WallFront, DrawsTheWallItsOpeningsAndTheLabelsThatFit) {
    Uuid::seedThreadGenerator(5);
    // The openings are given out of offset order on purpose, so the checks below also prove the
    // sort.
    const Sketch sketch = wallOf(4, 2.5, WallKind::bearing,
                                 {opening(OpeningKind::archedWindow, 3, 1.0, 1.6, 0.9),
                                  opening(OpeningKind::roundWindow, 1, 0.8, 0.8, 1.2),
                                  opening(OpeningKind::gate, 1, 0.1, 1.0, 0)}); // same offset: later, narrow
    const WallFront front = WallFront::of(sketch.level, sketch.wall);
    ASSERT_EQ(front.openings.size(), 3u);
    EXPECT_EQ(front.openings[0].kind, OpeningKind::roundWindow); // offsets 1, 1, 3, stable
    EXPECT_EQ(front.openings[1].kind, OpeningKind::gate);
    RecordingCanvas canvas;
    drawWallFront(canvas, sketch.wall, front, 512, 362); // s = min(400 / 4, 250 / 2.5) = 100
    // One fill for the wall, then one for each opening in sorted order: round window, gate, arch.
    const auto fills = canvas.of(CanvasCommand::Kind::fill);
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(fills[0].path.elements()[0].rect, (CanvasRect{56, 56, 400, 250}));
    EXPECT_EQ(fills[1].path.elements()[0].op, CanvasPath::Op::ellipse);
    // Offset 1 puts the centre at 56 + 100 = 156, and half of 0.8 m is 40. The top is sill plus
    // height, 1.2 + 0.8 = 2 m, or 200 above the bottom edge at 306.
    EXPECT_EQ(fills[1].path.elements()[0].rect, (CanvasRect{156 - 40, 306 - 200, 80, 80}));
    EXPECT_EQ(fills[2].color, PlanColor::fromBytes(240, 217, 204)); // a gate in the door colour
    EXPECT_EQ(fills[1].color, PlanColor::fromBytes(207, 227, 238));
    const auto& arch = fills[3].path.elements()[0];
    EXPECT_EQ(arch.op, CanvasPath::Op::roundedRect);
    // Half of the 1 m width at scale 100.
    EXPECT_DOUBLE_EQ(arch.radius, 50);
    const auto strokes = canvas.of(CanvasCommand::Kind::stroke);
    ASSERT_EQ(strokes.size(), 4u);
    EXPECT_EQ(strokes[0].style.width, 2);
    EXPECT_EQ(strokes[1].style.width, 1.5);
    // "80 × 80" fits in 80 points (7 characters × 5 = 35); the gate's 10 points do not.
    EXPECT_EQ(canvas.texts(), (std::vector<QString>{"80 × 80", "100 × 160", "4,00 m", "2,50 m"}));
    // The length sits at mid-wall, 56 + 200, and 16 below the bottom edge at 306. The height sits
    // 26 left of the wall, 56 - 26, at half its height, 306 - 125.
    EXPECT_EQ(canvas.text("4,00 m")->point, (Vec2{256, 322}));
    EXPECT_EQ(canvas.text("2,50 m")->point, (Vec2{30, 181}));

    RecordingCanvas none;
    Sketch broken = sketch;
    // Only the level's points go; the wall itself still refers to them. The zero length must stop
    // the drawing before its first command and give an area of 0, not NaN.
    broken.level.points.clear(); // a wall without its points has no length
    drawWallFront(none, broken.wall, WallFront::of(broken.level, broken.wall), 512, 362);
    EXPECT_TRUE(none.commands().empty());
    EXPECT_EQ(WallFront::of(broken.level, broken.wall).area, 0);
}

class ElevationScreen : public testing::StoreTest {};

// Walks one sheet through its states in turn: nothing selected, an opening, a wall, and the wall
// deleted. No refresh is called by hand, so the store's signals alone must move the pages.
TEST_F(ElevationScreen, ShowsTheMessageUntilAWallIsSelected) {
    Uuid::seedThreadGenerator(6);
    const Sketch sketch = wallOf(4, 2.5, WallKind::bearing,
                                 {opening(OpeningKind::door, 1, 0.83, 2.04, 0), opening(OpeningKind::window, 3, 1.2, 1.25, 0.9)});
    start(testing::projectWith(sketch.level));
    ElevationSheet sheet(store(), [] {});
    sheet.resize(700, 620);
    sheet.show();
    EXPECT_EQ(sheet.shownTitle(), "Vue de face");
    EXPECT_FALSE(sheet.showsWall());
    EXPECT_EQ(findControl<QLabel>("elevation-message", &sheet)->text(), "Sélectionnez un mur pour voir sa vue de face.");
    // Selecting an opening does not count as selecting the wall that carries it.
    store().setSelection(Selection::opening(store().currentLevel().openings[0].id));
    EXPECT_FALSE(sheet.showsWall());
    store().setSelection(Selection::wall(store().currentLevel().walls[0].id));
    EXPECT_TRUE(sheet.showsWall());
    // The 6.8068 m² of the worked example, shown to one decimal.
    EXPECT_EQ(sheet.areaLabel()->text(), "Surface du mur : 6,8 m²");
    EXPECT_TRUE(findControl("elevation", &sheet));
    QCoreApplication::processEvents();
    testing::writeGrab(sheet, "sheet-elevation");
    // Deleting the wall takes the selection with it, so the message page must return.
    store().deleteSelection();
    EXPECT_FALSE(sheet.showsWall());
}

} // namespace
} // namespace tavrelo
