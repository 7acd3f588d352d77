// The marks several layers share: handles, badges and dots.

#include "plan/PlanDrawing.hpp"

namespace tavrelo {

namespace {

const TextFont badgeFont{13, TextWeight::semibold};

// Pads the measured text by 10 on the left and right and by 6 above and below, so a 40 by 16 label
// gets a 60 by 28 plate. badgeSize and drawBadge both go through here, which keeps the room a
// caller reserves equal to the plate that is drawn.
CanvasSize plateAround(const PlanDrawing& drawing, const ResolvedText& label) {
    const CanvasSize measured = drawing.canvas.measure(label, {260, 40});
    return {measured.width + 20, measured.height + 12};
}

void drawBadge(const PlanDrawing& drawing, Vec2 centre, const QString& text, bool solid) {
    const PlanPalette& palette = drawing.palette;
    const ResolvedText label{text, badgeFont, solid ? palette.white : palette.accent};
    const CanvasSize size = plateAround(drawing, label);
    CanvasPath plate;
    plate.roundedRect(CanvasRect::centredOn(centre, size.width, size.height), 10);
    if (solid) {
        drawing.canvas.fill(plate, palette.accent);
    } else {
        // The white fill covers the plan's lines under the plate, so the text stays readable
        // inside its outline.
        drawing.canvas.fill(plate, palette.white);
        drawing.canvas.stroke(plate, palette.accent, 1.5);
    }
    drawing.canvas.drawText(label, centre);
}

} // namespace

CanvasSize badgeSize(const PlanDrawing& drawing, const QString& text) {
    return plateAround(drawing, {text, badgeFont, drawing.palette.accent});
}

// Has a floor of 3 on screen: at scale 50 a thickness of 0.2 gives 10, while 0.04 would give 2 and
// is raised to 3.
double drawnWallWidth(double scale, double thickness) { return std::max(3.0, scale * thickness); }

void drawHandle(const PlanDrawing& drawing, Vec2 centre, double radius) {
    const CanvasPath circle = CanvasPath::circle(centre, radius);
    drawing.canvas.fill(circle, drawing.palette.white);
    // A radius of 9 gets a ring of 3, a radius of 6 one of 2.
    drawing.canvas.stroke(circle, drawing.palette.accent, radius > 7 ? 3.0 : 2.0);
}

void drawSolidBadge(const PlanDrawing& drawing, Vec2 centre, const QString& text) {
    drawBadge(drawing, centre, text, true);
}

void drawOutlinedBadge(const PlanDrawing& drawing, Vec2 centre, const QString& text) {
    drawBadge(drawing, centre, text, false);
}

void drawDot(const PlanDrawing& drawing, Vec2 centre, double diameter, const PlanColor& color) {
    drawing.canvas.fill(CanvasPath::circle(centre, diameter / 2), color);
}

} // namespace tavrelo
