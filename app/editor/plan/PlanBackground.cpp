// The layers under the walls: the grid, the reference picture, the level below and the room floors.

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalog/Materials.hpp"
#include "core/Ring.hpp"
#include "document/WallKind.hpp"
#include "geometry/WallQueries.hpp"
#include "plan/PlanDrawing.hpp"

namespace tavrelo {

namespace {

// More lines than any screen has points.
constexpr double mostGridLines = 100000;

// The screen positions of one axis's grid lines: on whole steps of the plan, from the last at or before the
// area's near edge to its far edge. Their number is worked out first and bounded by the area, so that a plan
// placed far from its origin, where a step no longer moves the abscissa, draws no grid instead of adding
// lines for ever; a grid finer than a point is a fill, not lines, and is not drawn either.
std::vector<double> gridLines(double offset, double scale, double step, double extent) {
    const double first = std::floor(-offset / scale / step) * step;
    const double start = offset + scale * first;
    const double pitch = scale * step;
    const double count = std::floor((extent - start) / pitch) + 1;
    if (!(count >= 1) || count > std::min(extent + 2, mostGridLines) || first + step == first) return {};
    std::vector<double> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < int(count); ++i) lines.push_back(start + i * pitch);
    return lines;
}

} // namespace

void drawGrid(const PlanDrawing& drawing) {
    const double scale = drawing.scale;
    if (!(scale > 0) || !std::isfinite(scale)) return;
    const double step = scale < 24 ? 1.0 : 0.5;
    const CanvasSize size = drawing.size;
    CanvasPath grid;
    for (const double sx : gridLines(drawing.offset.x, scale, step, size.width)) {
        grid.move({sx, 0}).line({sx, size.height});
    }
    for (const double sy : gridLines(drawing.offset.y, scale, step, size.height)) {
        grid.move({0, sy}).line({size.width, sy});
    }
    if (grid.empty()) return;
    drawing.canvas.stroke(grid, drawing.palette.gridLine, 1.0);
}

void drawReference(const PlanDrawing& drawing) {
    const ReferencePlan& plan = *drawing.plan.level.reference;
    const Vec2 corner = drawing.toScreen(plan.origin);
    const CanvasRect rect{corner.x, corner.y, plan.width * drawing.scale, plan.width * plan.aspect * drawing.scale};
    ScopedCanvas scoped(drawing.canvas);
    drawing.canvas.multiplyOpacity(plan.opacity);
    drawing.canvas.drawImage(*drawing.plan.reference, rect);
}

void drawLevelBelow(const PlanDrawing& drawing) {
    const Level& ghost = *drawing.plan.ghost;
    const LevelIndex index(ghost);
    CanvasPath path;
    for (const Wall& wall : ghost.walls) {
        if (wall.kind == WallKind::invisible || isGardenType(wall.kind)) continue;
        const auto ends = index.ends(wall);
        if (!ends) continue;
        path.move(drawing.toScreen(ends->first)).line(drawing.toScreen(ends->second));
    }
    if (path.empty()) return;
    drawing.canvas.stroke(path, drawing.palette.secondaryInk.at(0.35), StrokeStyle{2, LineCap::butt, LineJoin::miter, 10, {5, 4}});
}

namespace {

// The first label of the level inside the room, as the geometry's labelInRoom finds it, with a box test first
// so that a storey of hundreds of rooms does not test every label against every outline.
const RoomLabel* firstLabelInside(const Level& level, const Room& room) {
    if (room.polygon.empty()) return nullptr;
    Vec2 low = room.polygon.front();
    Vec2 high = low;
    for (const Vec2& p : room.polygon) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    for (const RoomLabel& label : level.labels) {
        const Vec2 at = label.position;
        if (at.x < low.x || at.x > high.x || at.y < low.y || at.y > high.y) continue;
        if (ringContains(room.polygon, at)) return &label;
    }
    return nullptr;
}

} // namespace

void drawRooms(const PlanDrawing& drawing) {
    const bool underPicture = drawing.plan.reference != nullptr;
    const double floorOpacity = underPicture ? 0.35 : 1.0;
    const PlanPalette& palette = drawing.palette;
    for (std::size_t i = 0; i < drawing.rooms.size(); ++i) {
        const Room& room = drawing.rooms[i];
        const CanvasPath outline = CanvasPath::polygon(drawing.toScreen(room.polygon), true);
        drawing.canvas.fill(outline, palette.paper.at(floorOpacity));
        if (const RoomLabel* label = firstLabelInside(drawing.plan.level, room)) {
            if (const auto material = Materials::floor(label->floor)) {
                const PlanColor tint{material->color.r, material->color.g, material->color.b, 1};
                drawing.canvas.fill(outline, tint.at(0.38 * floorOpacity));
            }
        }
        const auto& selection = drawing.plan.selection;
        if (selection && selection->kind == Selection::Kind::room && selection->room == int(i)) {
            drawing.canvas.fill(outline, palette.accent.at(0.14));
            drawing.canvas.stroke(outline, palette.accent.at(0.6), 1.5);
        }
    }
}

} // namespace tavrelo
