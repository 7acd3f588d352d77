/*
 * Checks the legend's bar lengths against a table and its drawing through a canvas that records
 * commands instead of painting. The tests draw at a known corner, pick the recorded fills, strokes
 * and texts, and compare their positions.
 */
#include <gtest/gtest.h>

#include "export/PieceLegend.hpp"
#include "plan/RecordingCanvas.hpp"

namespace tavrelo {
namespace {

using Kind = CanvasCommand::Kind;

TEST(PieceLegend, theBarIsTheFirstRoundLengthOfAtLeastSixtyPoints) {
    struct Case {
        double denominator;
        double metres;
        double points;
    };
    // At 1:75 a metre is 37.80 points, so 2 m give 75.59 and suffice. At 1:100000 no listed length
    // reaches 60 points and the 500 m fallback measures 14.17. The lengths are rounded to two
    // decimals, hence the tolerance.
    for (const Case& c : {Case{50, 2, 113.39}, Case{75, 2, 75.59}, Case{100, 5, 141.73}, Case{200, 5, 70.87},
                          Case{500, 20, 113.39}, Case{1000, 50, 141.73}, Case{5000, 200, 113.39},
                          Case{100000, 500, 14.17}}) {
        const Export::PieceLegend legend{c.denominator, false};
        EXPECT_EQ(legend.barMetres(), c.metres) << c.denominator;
        EXPECT_NEAR(legend.barLength(), c.points, 0.005) << c.denominator;
    }
}

TEST(PieceLegend, drawsAFilledAndAnOutlinedHalfLabelledFromZeroToTheLength) {
    RecordingCanvas canvas;
    Export::PieceLegend{50, false}.draw(canvas, {500, 300});
    const auto fills = canvas.of(Kind::fill);
    const auto strokes = canvas.of(Kind::stroke);
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(strokes.size(), 1u);
    const CanvasRect filled = fills[0].path.elements()[0].rect;
    const CanvasRect outlined = strokes[0].path.elements()[0].rect;
    EXPECT_NEAR(filled.width, 113.39 / 2, 0.01);
    EXPECT_NEAR(filled.height, 5, 1e-9);
    EXPECT_NEAR(outlined.x, filled.x + filled.width, 1e-9);
    EXPECT_NEAR(outlined.x + outlined.width, 500, 1e-9);
    EXPECT_EQ(strokes[0].style.width, 1);
    EXPECT_EQ(canvas.texts(), (std::vector<QString>{"0", "2 m"}));
    // The labels sit under the bar, the length's right edge on the bar's end.
    const auto length = canvas.text("2 m");
    EXPECT_GT(length->point.y, filled.y + 5);
    // The recording canvas measures a character as half the font size wide: "2 m" is 3 × 8 × 0.5 =
    // 12 wide, so its centre lies 6 left of the bar's end.
    EXPECT_NEAR(length->point.x + 3 * 8 * 0.5 / 2, 500, 1e-9);
    EXPECT_NEAR((Export::PieceLegend{50, false}.size(canvas).width), 113.39, 0.01);
}

TEST(PieceLegend, theNorthBlockStandsLeftOfTheScaleWithAnArrowPath) {
    RecordingCanvas canvas;
    const Export::PieceLegend legend{5000, true};
    legend.draw(canvas, {800, 500});
    // The texts come in drawing order, the scale's labels before the north letter.
    EXPECT_EQ(canvas.texts(), (std::vector<QString>{"0", "200 m", "N"}));
    const auto north = canvas.text("N");
    EXPECT_EQ(north->text.font.weight, TextWeight::bold);
    EXPECT_EQ(north->text.font.pixelSize, 11);
    EXPECT_LT(north->point.x, 800 - 113.39 - 18);
    const auto fills = canvas.of(Kind::fill);
    ASSERT_EQ(fills.size(), 2u); // the bar's half and the arrow
    // An outline of more than four elements can't be the bar's rectangle, so the second fill is
    // the arrow.
    EXPECT_GT(fills[1].path.elements().size(), 4u);
    EXPECT_GT(legend.size(canvas).width, 113.39 + 18);
}

} // namespace
} // namespace tavrelo
