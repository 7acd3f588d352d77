/*
 * Sets one or a few editing inputs on a bare renderer, records what it paints and checks the marks
 * that come out. The recorded commands are sorted by colour, shape and font into badges, handles,
 * dots and lines, while their drawing order is kept, so several tests rely on first and last
 * positions. Plans are in metres and, unless a test passes its own view, land on screen at 50
 * points per metre with no offset. Expected badge texts use a decimal comma.
 */
#include <gtest/gtest.h>

#include "testing/PlanTesting.hpp"

namespace tavrelo {
namespace {

using namespace tavrelo::testing;
using Kind = CanvasCommand::Kind;

const PlanPalette& palette = lightPalette();

// The badges drawn: their texts and anchors, solid ones filled with accent, outlined ones with white.
struct Badge {
    QString text;
    Vec2 anchor;
    bool solid;
};
// Tells badges from other text by their font alone, and solid from outlined by the text's colour,
// not the plate's fill. Giving other plan text this same font would make it count as a badge.
std::vector<Badge> badgesOf(const RecordingCanvas& canvas) {
    std::vector<Badge> badges;
    for (const CanvasCommand& text : canvas.of(Kind::text)) {
        if (text.text.font != TextFont{13, TextWeight::semibold}) continue;
        badges.push_back({text.text.text, text.point, text.text.color == palette.white});
    }
    return badges;
}

TEST(PlanOverlays, GuidesAreDashedAccentLinesWithADotAtTheirStart) {
    PlanRenderer renderer = barePainter({});
    // Runs from (1, 1), so at 50 points per metre its dot is centred on (50, 50); the dot's
    // diameter of 8 gives the radius of 4.
    renderer.guides = {SnapGuide{{1, 1}, {1, 5}}};
    const RecordingCanvas canvas = record(renderer);
    const auto line = strokesOf(canvas, palette.accent).at(0);
    EXPECT_EQ(line.style.dash, (std::vector<double>{5, 4}));
    EXPECT_EQ(line.style.width, 1.5);
    const auto dot = circlesOf(fillsOf(canvas, palette.accent)).at(0);
    EXPECT_EQ(dot.centre, (Vec2{50, 50}));
    EXPECT_EQ(dot.radius, 4);
}

TEST(PlanOverlays, ASelectedWallThatIsAlsoDraggedHasOneBadge) {
    PlanSketch sketch;
    // One point shared by two walls, so dragging it changes both the 4 m and the 3 m wall. The
    // third wall touches neither the selection nor the drag and must stay without a badge.
    const Uuid corner = sketch.point(4, 0);
    const Uuid top = sketch.wall(sketch.point(0, 0), corner);
    sketch.wall(corner, sketch.point(4, 3));
    sketch.wall(sketch.point(0, 6), sketch.point(2, 6));
    PlanRenderer renderer = barePainter(sketch.level);
    renderer.selection = Selection::wall(top);
    renderer.dragged = {corner};
    const RecordingCanvas canvas = record(renderer);
    const auto badges = badgesOf(canvas);
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0].text, QStringLiteral("4,00 m"));
    // The wall's middle is at (100, 0); a badge beside a horizontal wall sits 22 above it.
    EXPECT_EQ(badges[0].anchor, (Vec2{100, -22}));
    EXPECT_EQ(badges[1].text, QStringLiteral("3,00 m"));
    // Beside a vertical wall the badge moves 34 to the right of the middle, (200, 75), and stays
    // at its height.
    EXPECT_EQ(badges[1].anchor, (Vec2{200 + 34, 75}));
    EXPECT_TRUE(badges[0].solid && badges[1].solid);
    const auto handles = handlesOf(canvas);
    // The dragged corner is also an end of the selected wall, so two handles are drawn on the same
    // spot and both count.
    ASSERT_EQ(handles.size(), 3u); // the selected wall's two ends and the dragged point
    EXPECT_EQ(handles[0].radius, 9);
    EXPECT_EQ(handles[2].centre, (Vec2{200, 0}));
    EXPECT_EQ(strokesOf(canvas, palette.accent).back().style.width, 3); // handles above 7 pt: 3 pt rings
}

TEST(PlanOverlays, ASelectedOpeningShowsThePiecesBesideIt) {
    struct Case {
        double offset;
        std::vector<QString> badges;
    };
    // With a width of 1, offset 0.5 puts the window at 0 to 1 m: the first piece has no length and
    // only the 3 m one is labelled. Offset 1.5 leaves 1 m before it and 2 m after.
    const Case cases[] = {{0.5, {QStringLiteral("3,00 m")}},                             // flush with the start
                          {1.5, {QStringLiteral("1,00 m"), QStringLiteral("2,00 m")}}};
    for (const Case& entry : cases) {
        PlanSketch sketch;
        const Uuid wall = sketch.wall(sketch.point(0, 0), sketch.point(0, 4)); // vertical
        const Opening opening = Opening::init(Uuid::random(), wall, OpeningKind::window, entry.offset, 1.0);
        sketch.level.openings.push_back(opening);
        PlanRenderer renderer = barePainter(sketch.level);
        renderer.selection = Selection::opening(opening.id);
        const RecordingCanvas canvas = record(renderer);
        const auto badges = badgesOf(canvas);
        ASSERT_EQ(badges.size(), entry.badges.size()) << entry.offset;
        for (std::size_t i = 0; i < badges.size(); ++i) {
            EXPECT_EQ(badges[i].text, entry.badges[i]);
            EXPECT_FALSE(badges[i].solid);
            // The wall runs down x 0, and nothing here pushes the badges from their usual place 34
            // to its right.
            EXPECT_EQ(badges[i].anchor.x, 34);
        }
        const auto handles = handlesOf(canvas);
        ASSERT_GE(handles.size(), 2u);
        // Counted from the back, because the opening's two handles are the last ones drawn here.
        // Its near edge is half a metre before the offset.
        EXPECT_EQ(handles[handles.size() - 2].centre, (Vec2{0, (entry.offset - 0.5) * 50}));
        EXPECT_EQ(handles.back().radius, 6);
    }
}

TEST(PlanOverlays, AnOpeningsBadgesGiveWayToTheDimensionsTheControlsAndThePanesEdge) {
    // A 12 × 9 m storey at 50 points per metre on an 800 × 600 pane; a 1.2 m window 3 m along its top or
    // its right wall: pieces of 2.40 m and 8.40 m, or of 2.40 m and 5.40 m.
    struct Case {
        const char* name;
        int wall; // 0: the top one, 1: the right one
        bool outerDimensions;
        std::vector<CanvasRect> covered;
        Vec2 offset;
        std::vector<Vec2> anchors;
    };
    // The window spans 2.4 to 3.6 m, so the pieces have their middles at 1.2 and 7.8 m along the
    // top wall, or at 1.2 and 6.3 m down the right one. From an offset of 100 that gives x 160 and
    // 490, or y 160 and 415.
    const Case cases[] = {
        {"the width line above the top wall: both below it", 0, true, {}, {100, 100},
         {{160, 122}, {490, 122}}},
        {"the storey menu over the first: that one below", 0, false, {{14, 14, 154, 44}}, {100, 60},
         {{160, 82}, {490, 38}}},
        {"the right wall near the pane's edge: both left of it", 1, true, {}, {180, 100},
         {{746, 160}, {746, 415}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanSketch sketch;
        const std::vector<Uuid> walls = sketch.ring({{0, 0}, {12, 0}, {12, 9}, {0, 9}});
        const Opening window =
            Opening::init(Uuid::random(), walls[std::size_t(c.wall)], OpeningKind::window, 3, 1.2);
        sketch.level.openings.push_back(window);
        PlanRenderer renderer = barePainter(sketch.level);
        renderer.options.outerDimensions = c.outerDimensions;
        renderer.covered = c.covered;
        renderer.selection = Selection::opening(window.id);
        const RecordingCanvas canvas = record(renderer, 50, c.offset, {800, 600});
        const auto badges = badgesOf(canvas);
        ASSERT_EQ(badges.size(), c.anchors.size());
        for (std::size_t i = 0; i < badges.size(); ++i) {
            // Checked one coordinate at a time with a small floating-point tolerance, as the
            // anchors come from sums of fractions such as 2.4 and 3.6.
            EXPECT_DOUBLE_EQ(badges[i].anchor.x, c.anchors[i].x) << i;
            EXPECT_DOUBLE_EQ(badges[i].anchor.y, c.anchors[i].y) << i;
        }
        // The overall dimension keeps its text in sight.
        if (c.outerDimensions) {
            const auto width = canvas.text(QStringLiteral("12,00 m"));
            ASSERT_TRUE(width);
            for (const Badge& badge : badges) EXPECT_GT(std::abs(badge.anchor.y - width->point.y), 20);
        }
    }
}

TEST(PlanOverlays, PlanPointsAndTheChainStart) {
    PlanSketch sketch;
    sketch.wall(sketch.point(0, 0), sketch.point(2, 0));
    PlanRenderer renderer = barePainter(sketch.level);
    renderer.showsPoints = true;
    renderer.chainStart = Vec2{2, 0};
    const RecordingCanvas canvas = record(renderer);
    const auto dots = circlesOf(fillsOf(canvas, palette.accent));
    // One dot for each end of the wall. The chain start's disc is filled with white, so it is not
    // among these accent fills.
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].radius, 3);
    const auto handles = handlesOf(canvas);
    ASSERT_EQ(handles.size(), 1u);
    EXPECT_EQ(handles[0].centre, (Vec2{100, 0}));
    EXPECT_EQ(handles[0].radius, 9);
    // The larger white handle comes after the small dot under it.
    EXPECT_EQ(canvas.commands().back().kind, Kind::stroke);
}

TEST(PlanOverlays, ARoomDraftIsTheSameWhicheverWayItWasDragged) {
    std::vector<CanvasRect> rects;
    std::vector<QString> labels;
    // The same two corners in both orders: the rectangle, the badge's place and its text must not
    // depend on which came first.
    for (const auto& draft : {PlanSegment{{1, 1}, {4, 3}}, PlanSegment{{4, 3}, {1, 1}}}) {
        PlanRenderer renderer = barePainter({});
        renderer.roomDraft = draft;
        const RecordingCanvas canvas = record(renderer);
        const auto fill = fillsOf(canvas, palette.accent.at(0.12)).at(0);
        rects.push_back(fill.path.elements()[0].rect);
        const auto outline = strokesOf(canvas, palette.accent).at(0);
        EXPECT_EQ(outline.style.dash, (std::vector<double>{6, 4}));
        const auto badges = badgesOf(canvas);
        ASSERT_EQ(badges.size(), 1u);
        // The middle of the rectangle: 50 + 150 / 2 and 50 + 100 / 2.
        EXPECT_EQ(badges[0].anchor, (Vec2{125, 100}));
        labels.push_back(badges[0].text);
    }
    EXPECT_EQ(rects[0], (CanvasRect{50, 50, 150, 100}));
    EXPECT_EQ(rects[1], rects[0]);
    EXPECT_EQ(labels[0], QStringLiteral("3,00 m × 2,00 m"));
    EXPECT_EQ(labels[1], labels[0]);
}

TEST(PlanOverlays, AreaMeasuresCloseFromThreePoints) {
    struct Case {
        std::vector<Vec2> points;
        bool filled;
        std::optional<QString> badge;
    };
    // One and two points stay open. Three points on one line still close and show an area of zero,
    // so the number of points decides, not the area. The last case is half of a 4 by 2 rectangle.
    const Case cases[] = {{{{0, 0}}, false, std::nullopt},
                          {{{0, 0}, {2, 0}}, false, std::nullopt},
                          {{{0, 0}, {1, 1}, {2, 2}}, true, QStringLiteral("0,0 m²")},
                          {{{0, 0}, {4, 0}, {4, 2}}, true, QStringLiteral("4,0 m²")}};
    for (const Case& entry : cases) {
        PlanRenderer renderer = barePainter({});
        renderer.areaPoints = entry.points;
        const RecordingCanvas canvas = record(renderer);
        EXPECT_EQ(fillsOf(canvas, palette.accent.at(0.12)).size(), entry.filled ? 1u : 0u);
        const auto line = strokesOf(canvas, palette.accent).at(0);
        EXPECT_EQ(line.path.elements().back().op == CanvasPath::Op::close, entry.filled);
        // Each point has a handle whether or not the shape is closed.
        EXPECT_EQ(handlesOf(canvas).size(), entry.points.size());
        const auto badges = badgesOf(canvas);
        EXPECT_EQ(badges.size(), entry.badge ? 1u : 0u);
        // The count above is only expected, not asserted, so this guard keeps a missing badge from
        // being read.
        if (entry.badge && !badges.empty()) {
            EXPECT_EQ(badges[0].text, *entry.badge);
        }
    }
}

TEST(PlanOverlays, AMeasuringLineHasABadgeOnlyWhenItsEndsDiffer) {
    // The first line is 3 m across and 4 m down, hence 5 m long. Its middle, (2.5, 3) in the plan,
    // is (125, 150) on screen, and the badge sits 20 higher.
    for (const auto& [measure, badge] : {std::pair{PlanSegment{{1, 1}, {4, 5}}, true},
                                         std::pair{PlanSegment{{2, 2}, {2, 2}}, false}}) {
        PlanRenderer renderer = barePainter({});
        renderer.measure = measure;
        const RecordingCanvas canvas = record(renderer);
        EXPECT_EQ(handlesOf(canvas).size(), 2u);
        const auto badges = badgesOf(canvas);
        ASSERT_EQ(badges.size(), badge ? 1u : 0u);
        if (badge) {
            EXPECT_EQ(badges[0].text, QStringLiteral("5,00 m"));
            EXPECT_EQ(badges[0].anchor, (Vec2{125, 150 - 20}));
        }
    }
}

TEST(PlanOverlays, BadgePlatesMeasureTheirText) {
    PlanRenderer renderer = barePainter({});
    renderer.measure = PlanSegment{{0, 0}, {2, 0}};
    const RecordingCanvas canvas = record(renderer);
    // The first accent fill is the badge's plate, because the measuring line is only stroked and
    // its handles are filled with white.
    const auto plate = fillsOf(canvas, palette.accent).at(0).path.elements()[0];
    // Measured with the same font and limits as the drawing code uses, so the comparison leaves
    // only the padding: 10 on each side, 6 above and below.
    const CanvasSize text = RecordingCanvas::fixedAdvance({QStringLiteral("2,00 m"), {13, TextWeight::semibold}, {}}, {260, 40});
    EXPECT_EQ(plate.op, CanvasPath::Op::roundedRect);
    EXPECT_EQ(plate.radius, 10);
    EXPECT_EQ(plate.rect.width, text.width + 20);
    EXPECT_EQ(plate.rect.height, text.height + 12);
}

} // namespace
} // namespace tavrelo
