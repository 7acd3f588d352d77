/*
 * Works out how long the scale bar is, how much room the legend needs, and draws it. Lengths are
 * in points with y growing downwards. The bar's length follows from the denominator alone, and
 * both size() and draw() take it, like the north block's size, from the same helpers, so the room
 * reserved matches what is painted. draw() builds the legend from its bottom-right corner upwards
 * and to the left.
 */
#include "export/PieceLegend.hpp"

#include <algorithm>
#include <array>

namespace tavrelo::Export {

namespace {

constexpr PlanColor black{0, 0, 0, 1};
constexpr double northSpacing = 18; // between the north block and the scale block
constexpr double barHeight = 5;
constexpr double barToLabels = 2;
constexpr double letterToArrow = 1;
// The arrow as the symbol font draws it at 16 points bold: about 13 wide and 15 high.
constexpr double arrowWidth = 13;
constexpr double arrowHeight = 15;

ResolvedText label(const QString& text) { return {text, {8, TextWeight::regular}, black}; }
ResolvedText northLetter() { return {QStringLiteral("N"), {11, TextWeight::bold}, black}; }

// A limit far larger than any page, so that these short texts are measured at their natural size.
constexpr CanvasSize unbounded{1e6, 1e6};

QString metresText(double metres) { return QString::number(qRound(metres)) + QStringLiteral(" m"); }

// The block is as wide as the wider of letter and arrow; its height stacks the letter, a gap of 1
// and the arrow.
CanvasSize northSize(Canvas2D& canvas) {
    const CanvasSize letter = canvas.measure(northLetter(), unbounded);
    return {std::max(letter.width, arrowWidth), letter.height + letterToArrow + arrowHeight};
}

// An upward arrow filling the box: a head of 45° sides over a shaft, as one outline.
CanvasPath arrowUp(CanvasRect box) {
    // The sides fall by half the box's width over half its width, which makes them 45°. In the 13
    // × 15 box the tips lie 6.5 below the point, the wings end at 8.39 and the shaft runs from
    // 3.77 to 15. The box must be taller than the head.
    const double cx = box.x + box.width / 2;
    const double half = box.width / 2;
    const double headBottom = box.y + half;
    const double shaft = 1.3; // half the shaft's width
    const double wing = 2.1;  // how far the head's wings reach below where the shaft leaves them
    CanvasPath path;
    path.move({cx, box.y})
        .line({cx + half, headBottom})
        .line({cx + half - wing, headBottom + wing * 0.9})
        .line({cx + shaft, box.y + shaft * 2.9})
        .line({cx + shaft, box.y + box.height})
        .line({cx - shaft, box.y + box.height})
        .line({cx - shaft, box.y + shaft * 2.9})
        .line({cx - half + wing, headBottom + wing * 0.9})
        .line({cx - half, headBottom})
        .close();
    return path;
}

} // namespace

double PieceLegend::barMetres() const {
    const double perMetre = pointsPerMetre / denominator;
    // The lengths must stay in ascending order, since the first match is returned. At 1:100 a
    // metre is 28.35 points: 2 m give 56.69, too short, so the bar is 5 m long.
    for (double metres : std::array{1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0}) {
        if (perMetre * metres >= 60) return metres;
    }
    // Reached beyond about 1:9449, where 200 m fall below 60 points. From about 1:23600 on, 500 m
    // are shorter than that too.
    return 500;
}

double PieceLegend::barLength() const { return pointsPerMetre / denominator * barMetres(); }

CanvasSize PieceLegend::size(Canvas2D& canvas) const {
    const double labelHeight = canvas.measure(label(QStringLiteral("0")), unbounded).height;
    CanvasSize size{barLength(), barHeight + barToLabels + labelHeight};
    if (showsNorth) {
        const CanvasSize north = northSize(canvas);
        // The north block stands beside the bar, so widths add up while the taller of the two sets
        // the height.
        size.width += north.width + northSpacing;
        size.height = std::max(size.height, north.height);
    }
    return size;
}

void PieceLegend::draw(Canvas2D& canvas, Vec2 bottomRight) const {
    const double bar = barLength();
    const ResolvedText zero = label(QStringLiteral("0"));
    const ResolvedText length = label(metresText(barMetres()));
    const CanvasSize zeroSize = canvas.measure(zero, unbounded);
    const CanvasSize lengthSize = canvas.measure(length, unbounded);
    const double labelHeight = std::max(zeroSize.height, lengthSize.height);

    // The scale block, bottom-aligned with the north block.
    const double left = bottomRight.x - bar;
    // Counted up from the bottom edge: labels, gap, bar.
    const double barTop = bottomRight.y - labelHeight - barToLabels - barHeight;
    canvas.fill(CanvasPath().rect({left, barTop, bar / 2, barHeight}), black);
    canvas.stroke(CanvasPath().rect({left + bar / 2, barTop, bar / 2, barHeight}), black,
                  StrokeStyle{1, LineCap::butt, LineJoin::miter, 10, {}});
    // drawText is given the centre of a text, so half the measured width is added or taken off to
    // align "0" with the bar's start and the length with its end.
    const double labelCentre = bottomRight.y - labelHeight / 2;
    canvas.drawText(zero, {left + zeroSize.width / 2, labelCentre});
    canvas.drawText(length, {bottomRight.x - lengthSize.width / 2, labelCentre});

    if (!showsNorth) return;
    const CanvasSize north = northSize(canvas);
    // Puts the right edge of the north block 18 points left of the bar, whichever of letter and
    // arrow is wider.
    const double centre = left - northSpacing - north.width / 2;
    const double top = bottomRight.y - north.height;
    const CanvasSize letter = canvas.measure(northLetter(), unbounded);
    canvas.drawText(northLetter(), {centre, top + letter.height / 2});
    canvas.fill(arrowUp({centre - arrowWidth / 2, top + letter.height + letterToArrow, arrowWidth, arrowHeight}), black);
}

} // namespace tavrelo::Export
