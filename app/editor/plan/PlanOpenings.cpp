// The doors, windows and gates: each cuts its gap into its wall, then draws the symbol of its kind.

#include <cmath>

#include "plan/PlanDrawing.hpp"

namespace tavrelo {

namespace {

struct OpeningFrame {
    Vec2 a;       // screen end nearer the wall's start
    Vec2 b;       // screen end nearer the wall's end
    Vec2 u;       // unit vector from a to b
    Vec2 n;       // unit normal on the side the opening faces
    double len;   // screen distance from a to b
    double width; // the wall's drawn width
};

// The ends along the wall's axis, as the plan geometry places them; none on a wall of no length.
std::optional<std::pair<Vec2, Vec2>> openingEnds(const PlanDrawing& drawing, const Wall& wall, const Opening& opening) {
    const auto ends = drawing.index.ends(wall);
    if (!ends) return std::nullopt;
    const double length = Vec2::distance(ends->first, ends->second);
    if (!(length > 0)) return std::nullopt;
    const Vec2 along = (ends->second - ends->first) * (1 / length);
    return std::pair{ends->first + along * (opening.offset - opening.width / 2),
                     ends->first + along * (opening.offset + opening.width / 2)};
}

void line(const PlanDrawing& drawing, Vec2 from, Vec2 to, const PlanColor& color, double width,
          LineCap cap = LineCap::butt, std::vector<double> dash = {}) {
    drawing.canvas.stroke(CanvasPath::segment(from, to), color,
                          StrokeStyle{width, cap, LineJoin::miter, 10, std::move(dash)});
}

void drawSymbol(const PlanDrawing& drawing, const Opening& opening, const OpeningFrame& f, const PlanColor& c) {
    const Vec2 a = f.a;
    const Vec2 b = f.b;
    const Vec2 n = f.n;
    const double W = f.width;
    switch (opening.kind) {
    case OpeningKind::door: {
        const Vec2 hinge = opening.flipped ? b : a;
        const Vec2 free = opening.flipped ? a : b;
        const Vec2 tip = hinge + n * f.len;
        line(drawing, hinge, tip, c, 2);
        CanvasPath swing;
        swing.move(tip).cubic(tip + (free - hinge) * 0.55, free + n * (f.len * 0.55), free);
        drawing.canvas.stroke(swing, c.at(0.7), 1.0);
        break;
    }
    case OpeningKind::slidingDoor:
        line(drawing, a - n * (0.18 * W), a + (b - a) * 0.55 - n * (0.18 * W), c, 2);
        line(drawing, a + (b - a) * 0.45 + n * (0.18 * W), b + n * (0.18 * W), c, 2);
        break;
    case OpeningKind::garageDoor: line(drawing, a, b, c, 2, LineCap::butt, {5, 3}); break;
    case OpeningKind::passage: break;
    case OpeningKind::window:
    case OpeningKind::fixedWindow:
    case OpeningKind::frenchWindow:
    case OpeningKind::bay:
    case OpeningKind::roundWindow:
    case OpeningKind::archedWindow:
        line(drawing, a - n * (0.3 * W), b - n * (0.3 * W), c, 1.5);
        line(drawing, a, b, c.at(0.5), 1);
        line(drawing, a + n * (0.3 * W), b + n * (0.3 * W), c, 1.5);
        break;
    case OpeningKind::gate:
        line(drawing, a, a + (f.u * 0.8 + n * 0.6) * (f.len / 2), c, 2.5);
        line(drawing, b, b + (f.u * -0.8 + n * 0.6) * (f.len / 2), c, 2.5);
        break;
    case OpeningKind::wicket:
        if (opening.flipped) line(drawing, b, b + (f.u * -0.8 + n * 0.6) * f.len, c, 2.5);
        else line(drawing, a, a + (f.u * 0.8 + n * 0.6) * f.len, c, 2.5);
        break;
    }
}

} // namespace

void drawOpenings(const PlanDrawing& drawing) {
    const PlanPalette& palette = drawing.palette;
    for (const Opening& opening : drawing.plan.level.openings) {
        const Wall* wall = drawing.index.wall(opening.wallID);
        if (!wall) continue;
        const auto ends = openingEnds(drawing, *wall, opening);
        if (!ends) continue;
        const PlanColor color = drawing.isSelected(Selection::Kind::opening, opening.id) ? palette.accent : palette.wallInk;
        OpeningFrame frame;
        frame.a = drawing.toScreen(ends->first);
        frame.b = drawing.toScreen(ends->second);
        frame.width = drawnWallWidth(drawing.scale, wall->thickness);
        line(drawing, frame.a, frame.b, palette.paper, frame.width + 1); // the gap hides the wall
        frame.len = Vec2::distance(frame.a, frame.b);
        if (!(frame.len > 1)) continue;
        frame.u = (frame.b - frame.a) * (1 / frame.len);
        const double side = opening.reversed ? -1 : 1;
        frame.n = Vec2{-frame.u.y, frame.u.x} * side;
        for (const Vec2& end : {frame.a, frame.b}) {
            line(drawing, end - frame.n * (frame.width / 2), end + frame.n * (frame.width / 2), color, 1.5);
        }
        drawSymbol(drawing, opening, frame, color);
    }
}

} // namespace tavrelo
