// The walls: one straight stroke each, by kind; existing walls in grey; the selected wall last, in accent.

#include <optional>

#include "plan/PlanDrawing.hpp"

namespace tavrelo {

namespace {

constexpr PlanColor existingGrey = PlanColor::fromBytes(154, 160, 166);

StrokeStyle style(double width, LineCap cap, std::vector<double> dash = {}) {
    return StrokeStyle{width, cap, LineJoin::miter, 10, std::move(dash)};
}

// A given colour wins over the grey of existing walls, and the grey wins over the kind's own
// colour. Width, cap and dash follow the kind whatever the colour.
void drawWall(const PlanDrawing& drawing, const Wall& wall, std::optional<PlanColor> given) {
    const auto ends = drawing.index.ends(wall);
    // A wall whose end points can't be found is left out, and the others are still drawn.
    if (!ends) return;
    std::optional<PlanColor> color = given;
    if (!color && wall.existing.value_or(false)) color = existingGrey;
    const auto colorOr = [&color](const PlanColor& kindColor) { return color.value_or(kindColor); };
    const CanvasPath path = CanvasPath::segment(drawing.toScreen(ends->first), drawing.toScreen(ends->second));
    const double scale = drawing.scale;
    const double width = drawnWallWidth(scale, wall.thickness);
    Canvas2D& canvas = drawing.canvas;
    const PlanPalette& palette = drawing.palette;
    switch (wall.kind) {
    case WallKind::bearing:
    case WallKind::partition: canvas.stroke(path, colorOr(palette.wallInk), style(width, LineCap::square)); break;
    case WallKind::low:
        canvas.stroke(path, colorOr(palette.wallInk), style(width, LineCap::square));
        // The paper band is 3 pt narrower, which leaves 1.5 pt of ink along each side: a width of
        // 8 gets a band of 5. Its butt ends stop at the wall's ends while the square ink runs half
        // a width further, so the outline is closed there too.
        canvas.stroke(path, palette.paper, style(std::max(1.0, width - 3), LineCap::butt));
        break;
    case WallKind::invisible:
        canvas.stroke(path, colorOr(palette.secondaryInk), style(1.5, LineCap::butt, {3, 4}));
        break;
    case WallKind::garden:
        canvas.stroke(path, colorOr(PlanColor::fromBytes(156, 152, 142)), style(width, LineCap::square));
        break;
    case WallKind::fence:
        canvas.stroke(path, colorOr(PlanColor::fromBytes(167, 121, 79)), style(2.5, LineCap::butt, {9, 3}));
        break;
    case WallKind::hedge:
        // Hedges have their own 5 pt minimum instead of drawnWallWidth: 0.05 m at 40 pt/m would be
        // 2 pt.
        canvas.stroke(path, colorOr(PlanColor::fromBytes(94, 140, 97)),
                      style(std::max(5.0, scale * wall.thickness), LineCap::round));
        break;
    case WallKind::wireFence:
        // The wire goes first so that the posts lie over it; its width ignores the wall's
        // thickness.
        canvas.stroke(path, colorOr(PlanColor::fromBytes(95, 122, 104)), style(1.5, LineCap::butt));
        // The posts: a round dot every 2.5 m.
        canvas.stroke(path, colorOr(PlanColor::fromBytes(63, 82, 71)), style(5, LineCap::round, {0.1, 2.5 * scale}));
        break;
    case WallKind::stoneLow:
        canvas.stroke(path, colorOr(PlanColor::fromBytes(176, 168, 148)), style(width, LineCap::square));
        break;
    }
}

} // namespace

void drawWalls(const PlanDrawing& drawing) {
    const Wall* selected = nullptr;
    for (const Wall& wall : drawing.plan.level.walls) {
        if (drawing.selectedWall && wall.id == *drawing.selectedWall) {
            // If several walls carry the selected id, the first one is kept.
            if (!selected) selected = &wall;
            continue;
        }
        drawWall(drawing, wall, std::nullopt);
    }
    // Painted after the loop so that the square ends of neighbouring walls can't cover the accent
    // at shared corners.
    if (selected) drawWall(drawing, *selected, drawing.palette.accent);
}

} // namespace tavrelo
