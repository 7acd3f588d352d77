/*
 * Checks the site plan through the canvas commands it issues, comparing their kind, colour, style,
 * order and position, so no pixels are involved. squareRoom builds a level, drawingOf puts it in a
 * project and makes a drawing at a scale in points per metre, draw plays that into a
 * RecordingCanvas, and fillsOf filters the recorded fills by colour. Elements are recognised by a
 * colour, a line cap or a dash pattern, so a style change in the drawing can break tests that are
 * about geometry. At 28.35 points per metre the plan is 1:100, at 14.17 it is 1:200.
 */
#include <gtest/gtest.h>

#include "export/SitePlanDrawing.hpp"
#include "geometry/SampleHouse.hpp"
#include "plan/RecordingCanvas.hpp"

namespace tavrelo {
namespace {

using Kind = CanvasCommand::Kind;

// A 4 × 4 m room of four walls of the kind, with its points.
Level squareRoom(WallKind kind, std::vector<bool> existing = {false, false, false, false}) {
    Level level = Project::initWithOneLevel("P", "RDC").levels[0];
    const Vec2 corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    // The points go in before the walls because each wall refers to its two ends by point id.
    for (const Vec2& corner : corners) level.points.push_back(PlanPoint::init(Uuid::random(), corner));
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the loop: wall 3 joins point 3 back to point 0. The thickness of 0.2
        // is what the stroke width test scales.
        Wall wall = Wall::init(Uuid::random(), level.points[i].id, level.points[(i + 1) % 4].id, 0.2, 2.5, kind);
        // The list must hold four entries, one for each wall in the order of the corners.
        if (existing[i]) wall.existing = true;
        level.walls.push_back(wall);
    }
    return level;
}

Export::SitePlanDrawing drawingOf(Level level, double scale = 28.35) {
    Project project = Project::initWithOneLevel("P", "RDC");
    // Replaces the level the project was created with, so the drawing sees this one storey only.
    project.levels[0] = std::move(level);
    return Export::sitePlanDrawing(project, scale, {100, 100});
}

std::vector<CanvasCommand> draw(const Export::SitePlanDrawing& drawing) {
    RecordingCanvas canvas;
    drawing.draw(canvas, {842, 511});
    return canvas.commands();
}

// Colours must match exactly. The copies keep the drawing order, so the first one found is the
// first one painted.
std::vector<CanvasCommand> fillsOf(const std::vector<CanvasCommand>& commands, const PlanColor& color) {
    std::vector<CanvasCommand> found;
    for (const CanvasCommand& c : commands) {
        if (c.kind == Kind::fill && c.color == color) found.push_back(c);
    }
    return found;
}

TEST(SitePlanDrawing, aRoomIsExistingOnlyWhenEveryWallAroundItIs) {
    struct Case {
        const char* what;
        WallKind kind;
        std::vector<bool> existing;
        bool grey;
    };
    for (const Case& c : {Case{"four existing walls", WallKind::bearing, {true, true, true, true}, true},
                          Case{"one new wall", WallKind::bearing, {true, true, false, true}, false},
                          Case{"all new", WallKind::bearing, {false, false, false, false}, false}}) {
        const auto commands = draw(drawingOf(squareRoom(c.kind, c.existing)));
        // The legend adds one swatch of each colour, so the room's own colour is found twice (room
        // and swatch) and the other colour once.
        EXPECT_EQ(fillsOf(commands, Export::SitePlanDrawing::existingFill).size(), c.grey ? 2u : 1u) << c.what;
        EXPECT_EQ(fillsOf(commands, Export::SitePlanDrawing::projectedFill).size(), c.grey ? 1u : 2u) << c.what;
    }
}

TEST(SitePlanDrawing, outerWallsAreDrawnAtTheirThicknessAndNeverThinnerThanOneSixPoints) {
    // The wall is 0.2 m thick: 0.2 × 28.35 = 5.67 points is drawn as it is, while 0.2 × 5.67 =
    // 1.134 points is raised to the minimum of 1.6.
    for (const auto& [scale, width] : {std::pair{28.35, 5.67}, std::pair{5.67, 1.6}}) {
        const auto commands = draw(drawingOf(squareRoom(WallKind::bearing), scale));
        int walls = 0;
        for (const CanvasCommand& c : commands) {
            // The square cap is what tells the outer walls from the other strokes here.
            if (c.kind == Kind::stroke && c.style.cap == LineCap::square) {
                EXPECT_NEAR(c.style.width, width, 1e-9);
                ++walls;
            }
        }
        EXPECT_EQ(walls, 4) << scale;
    }
    // The sample's partitions border two rooms: only its ten outer walls are drawn.
    const auto commands = draw(drawingOf(sampleHouse().levels[0]));
    int walls = 0;
    for (const CanvasCommand& c : commands) walls += c.kind == Kind::stroke && c.style.cap == LineCap::square;
    EXPECT_EQ(walls, 10);
}

TEST(SitePlanDrawing, withoutABuildingBoxThereAreNoDimensionsHeightsOrLegend) {
    RecordingCanvas canvas;
    Export::SitePlanDrawing drawing = drawingOf(squareRoom(WallKind::fence));
    drawing.draw(canvas, {842, 511});
    // No text at all also rules out the legend's labels and the heights, not only the dimensions.
    EXPECT_TRUE(canvas.texts().empty());
    const auto fences = canvas.of(Kind::stroke);
    ASSERT_EQ(fences.size(), 4u);
    EXPECT_EQ(fences[0].style.dash, (std::vector<double>{4, 2}));
    // Only the product is fixed, so the transparency may sit in the command's opacity, in the
    // colour's alpha or in both.
    EXPECT_DOUBLE_EQ(fences[0].opacity * fences[0].color.alpha, 0.7);
    // A room closed only by garden walls is no room: nothing is filled.
    EXPECT_TRUE(fillsOf(canvas.commands(), Export::SitePlanDrawing::projectedFill).empty());
}

TEST(SitePlanDrawing, treesAreCirclesOfAtLeastFourPoints) {
    Level level = squareRoom(WallKind::bearing);
    for (const char* item : {"tree-oak", "TREE", "olivier", "Olivier", "chair"}) {
        level.furniture.push_back(Furniture::init(Uuid::random(), item, {2, 2}, 0, 0.4, 0.4, 3, 0));
    }
    const auto commands = draw(drawingOf(level, 14.17));
    const PlanColor treeFill{0.8, 0.9, 0.76, 1};
    const auto trees = fillsOf(commands, treeFill);
    ASSERT_EQ(trees.size(), 3u + 1u); // three trees and the legend's swatch
    const CanvasRect circle = trees[0].path.elements()[0].rect;
    // An item 0.4 m wide would be about 5.67 points across at 14.17 points per metre. The expected
    // 8 points are twice the minimum of four, which therefore applies to the radius.
    EXPECT_NEAR(circle.width, 8, 1e-9);
}

TEST(SitePlanDrawing, heightsSectionAndDimensionsAroundTheSampleHouse) {
    Project house = sampleHouse();
    // The two pairs are opposite corners, not a corner and a size: the house is 12 × 9 m, so the
    // east distance is 20 − 12 = 8 m and the distance beyond its depth is 14 − 9 = 5 m.
    house.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, {-0.2, -5}, {20, 14}));
    RecordingCanvas canvas;
    const Export::SitePlanDrawing drawing = Export::sitePlanDrawing(house, 28.35, {100, 100});
    EXPECT_DOUBLE_EQ(drawing.eaves, 2.5);
    EXPECT_GE(drawing.ridge, drawing.eaves);
    drawing.draw(canvas, {842, 511});
    const auto texts = canvas.texts();
    for (const char* expected : {"12,00 m", "9,00 m", "5,00 m", "8,00 m", "Égout +2,50 m", "Terrain naturel ±0,00", "A",
                                 "A'", "Construction projetée", "Coupe A–A'"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), QString::fromUtf8(expected)), texts.end()) << expected;
    }
    // The west limit is 0.2 m away: 5.67 points, not drawn; so the house's width is the only "12,00 m".
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QString("0,20 m")), 0);
    // The plot's limit and the section's trace keep their dash patterns in points.
    bool plot = false, section = false;
    // The flags gather over all the strokes, so neither the order nor the number of matching
    // strokes matters.
    for (const CanvasCommand& c : canvas.of(Kind::stroke)) {
        plot = plot || c.style.dash == std::vector<double>{10, 3, 2, 3};
        section = section || c.style.dash == std::vector<double>{8, 3, 1.5, 3};
    }
    EXPECT_TRUE(plot);
    EXPECT_TRUE(section);
}

// The sample house on a plot, at a scale.
std::vector<CanvasCommand> sampleOnItsPlot(double scale) {
    Project house = sampleHouse();
    house.zones.push_back(OutdoorZone::initRectangle(OutdoorKind::plot, {-6, -5}, {20, 14}));
    return draw(Export::sitePlanDrawing(house, scale, {150, 100}));
}

// The dash pattern identifies the trace; the plot's limit uses {10, 3, 2, 3}, so the two are not
// confused.
bool isSectionTrace(const CanvasCommand& c) {
    return c.kind == Kind::stroke && c.style.dash == std::vector<double>{8, 3, 1.5, 3};
}

TEST(SitePlanDrawing, everyLabelLiesOnAnOpaquePlateOverTheLinesAndTheSectionTrace) {
    for (const double scale : {28.35, 14.17}) {
        const auto commands = sampleOnItsPlot(scale);
        const auto trace = std::find_if(commands.begin(), commands.end(), isSectionTrace);
        // The legend starts with its first swatch.
        const auto legend = std::find_if(commands.begin(), commands.end(), [](const CanvasCommand& c) {
            // A label's plate is also a fill made of a single rectangle, so the left edge at x =
            // 30 is what marks a legend swatch.
            return c.kind == Kind::fill && c.path.elements().size() == 1 && c.path.elements()[0].rect.x == 30;
        });
        // This also fails when there is no trace, since the search then gives the end of the
        // commands, which lies before nothing.
        ASSERT_LT(trace, legend) << scale;
        int labels = 0;
        // Each turn consumes two commands, a plate and then its text, with the second step taken
        // inside the body. Any other command between the trace and the legend fails the kind
        // checks.
        for (auto c = trace + 1; c != legend; ++c) {
            ASSERT_EQ(c->kind, Kind::fill) << scale;
            EXPECT_EQ(c->color, (PlanColor{1, 1, 1, 1}));
            const CanvasRect plate = c->path.elements().at(0).rect;
            ++c;
            ASSERT_EQ(c->kind, Kind::text) << scale;
            // The plate must share its centre with the text, whatever size the text is measured
            // at.
            EXPECT_NEAR(plate.x + plate.width / 2, c->point.x, 1e-9);
            EXPECT_NEAR(plate.y + plate.height / 2, c->point.y, 1e-9);
            ++labels;
        }
        // Two overall dimensions, four distances, three heights, two letters.
        EXPECT_EQ(labels, 11) << scale;
    }
}

TEST(SitePlanDrawing, theLetterAKeepsClearOfTheDepthOnTheTracesRow) {
    // Rebuilds the area a label takes from the recording canvas's fixed text measure, with a
    // margin of 2 points at each side and 1 above and below.
    const auto box = [](const CanvasCommand& text) {
        const CanvasSize size = RecordingCanvas::fixedAdvance(text.text, {400, 80});
        return CanvasRect::centredOn(text.point, size.width + 4, size.height + 2);
    };
    // At 1:100 the trace ends beyond the depth's line; at 1:200 it would stop under its length.
    for (const double scale : {28.35, 14.17}) {
        const auto commands = sampleOnItsPlot(scale);
        std::optional<CanvasCommand> letter, depth;
        for (const CanvasCommand& c : commands) {
            if (c.kind != Kind::text) continue;
            // The whole text is compared, so the label "A'" at the other end of the section is not
            // taken for this one.
            if (c.text.text == QStringLiteral("A")) letter = c;
            if (c.text.text == QStringLiteral("9,00 m")) depth = c;
        }
        ASSERT_TRUE(letter && depth) << scale;
        const CanvasRect a = box(*letter);
        const CanvasRect d = box(*depth);
        // Only the horizontal extents are compared, so the two labels must stand side by side
        // without overlap; a difference in height would not count.
        EXPECT_TRUE(a.x + a.width <= d.x || d.x + d.width <= a.x) << scale;
        const auto trace = std::find_if(commands.begin(), commands.end(), isSectionTrace);
        ASSERT_NE(trace, commands.end());
        EXPECT_NEAR(trace->path.elements()[0].point.x, letter->point.x + 8, 1e-9) << scale;
        // The house starts at x = 0: the trace reaches 2.5 m beyond it, or further.
        EXPECT_LE(trace->path.elements()[0].point.x, 150 - 2.5 * scale + 1e-9) << scale;
    }
}

TEST(SitePlanDrawing, aProjectWithoutStoreysDrawsNothing) {
    Project project = sampleHouse();
    project.levels.clear();
    // The drawing is filled by hand instead of through sitePlanDrawing, so it is draw itself that
    // has to cope with an empty list of levels.
    Export::SitePlanDrawing drawing;
    drawing.project = project;
    RecordingCanvas canvas;
    drawing.draw(canvas, {842, 511});
    EXPECT_TRUE(canvas.commands().empty());
}

} // namespace
} // namespace tavrelo
