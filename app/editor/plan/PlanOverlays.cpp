// The marks of editing in progress, over everything else: guides, length badges, handles, plan points, the
// room draft, the area measure and the measuring line. Exports pass none of their inputs.

#include <cmath>

#include "plan/BadgePlacement.hpp"
#include "plan/PlanColors.hpp"
#include "plan/PlanDrawing.hpp"
#include "ui/Formatters.hpp"

namespace tavrelo {

namespace {

// Shared by the room draft, the area measure and the measuring line, so these three look alike;
// guides have a shorter, thinner dash of their own.
const StrokeStyle draftDash{2, LineCap::butt, LineJoin::miter, 10, {6, 4}};

void drawGuides(const PlanDrawing& drawing) {
    const StrokeStyle dashed{1.5, LineCap::butt, LineJoin::miter, 10, {5, 4}};
    for (const SnapGuide& guide : drawing.plan.guides) {
        const Vec2 from = drawing.toScreen(guide.from);
        drawing.canvas.stroke(CanvasPath::segment(from, drawing.toScreen(guide.to)), drawing.palette.accent, dashed);
        drawDot(drawing, from, 8, drawing.palette.accent);
    }
}

// Null when no wall is selected or the index finds none for the id, so callers must check before
// use.
const Wall* selectedWall(const PlanDrawing& drawing) {
    if (!drawing.selectedWall) return nullptr;
    return drawing.index.wall(*drawing.selectedWall);
}

// Labels the selected wall and each wall with an end being dragged, so the lengths that a drag
// changes stay in view. The selected wall goes first and its badge is drawn first.
void drawLengthBadges(const PlanDrawing& drawing) {
    const Wall* selected = selectedWall(drawing);
    std::vector<const Wall*> walls;
    if (selected) walls.push_back(selected);
    if (!drawing.plan.dragged.empty()) {
        for (const Wall& wall : drawing.plan.level.walls) {
            // Compares addresses, which relies on the index pointing into this same list of walls.
            // With copies, a wall both selected and dragged would get two badges.
            if (&wall == selected) continue;
            if (drawing.plan.dragged.contains(wall.start) || drawing.plan.dragged.contains(wall.end)) walls.push_back(&wall);
        }
    }
    for (const Wall* wall : walls) {
        const auto ends = drawing.index.ends(*wall);
        if (!ends) continue;
        const Vec2 mid = drawing.toScreen((ends->first + ends->second) * 0.5);
        drawSolidBadge(drawing, besideWall(mid, isVertical(ends->first, ends->second)),
                       formatMeters(Vec2::distance(ends->first, ends->second)));
    }
}

void drawSelectedWallEnds(const PlanDrawing& drawing) {
    const Wall* wall = selectedWall(drawing);
    if (!wall) return;
    const auto ends = drawing.index.ends(*wall);
    if (!ends) return;
    drawHandle(drawing, drawing.toScreen(ends->first), 9);
    drawHandle(drawing, drawing.toScreen(ends->second), 9);
}

void drawDraggedPoints(const PlanDrawing& drawing) {
    for (const Uuid& id : drawing.plan.dragged) {
        // An id without a position is skipped, and the other dragged points still get their
        // handles.
        if (const auto position = drawing.index.position(id)) drawHandle(drawing, drawing.toScreen(*position), 9);
    }
}

// What an opening's badges keep clear of: the pane's edges, what lies over the plan, the outer dimensions.
BadgeSurroundings badgeSurroundings(const PlanDrawing& drawing) {
    BadgeSurroundings around{{0, 0, drawing.size.width, drawing.size.height}, drawing.plan.covered, {}, {}};
    if (drawing.plan.options.outerDimensions) {
        // Having the option on is not enough: there may be no dimensions to draw, and then the
        // bands stay empty.
        if (const auto dimensions = outerDimensions(drawing)) {
            around.dimensions = {dimensions->widthBand(), dimensions->heightBand()};
        }
    }
    return around;
}

// Shows how far the selected opening is from both ends of its wall, then puts a handle on each of
// its edges. It draws nothing when the opening, its wall or the wall's ends cannot be found.
void drawSelectedOpening(const PlanDrawing& drawing) {
    const auto& selection = drawing.plan.selection;
    if (!selection || selection->kind != Selection::Kind::opening) return;
    const auto& openings = drawing.plan.level.openings;
    const auto opening = std::find_if(openings.begin(), openings.end(),
                                      [&](const Opening& candidate) { return candidate.id == selection->id; });
    if (opening == openings.end()) return;
    const Wall* wall = drawing.index.wall(opening->wallID);
    if (!wall) return;
    const auto ends = drawing.index.ends(*wall);
    if (!ends) return;
    const double length = Vec2::distance(ends->first, ends->second);
    // Guards the division below; written as a negation so that NaN is rejected too.
    if (!(length > 0)) return;
    const Vec2 along = (ends->second - ends->first) * (1 / length);
    // The same placement as openingEnds uses for the drawn symbol, so the handles land on the
    // jambs; change both together. On a 4 m wall an opening 1 m wide at offset 1.5 has its edges
    // at 1 and 2 m, leaving pieces of 1 and 2 m.
    const Vec2 a = ends->first + along * (opening->offset - opening->width / 2);
    const Vec2 b = ends->first + along * (opening->offset + opening->width / 2);
    const bool vertical = isVertical(ends->first, ends->second);
    BadgeSurroundings around = badgeSurroundings(drawing);
    for (const auto& [from, to] : {std::pair{ends->first, a}, std::pair{b, ends->second}}) {
        const double piece = Vec2::distance(from, to);
        // A piece of 2 cm or less gets no badge, as when the opening sits flush with the wall's
        // end.
        if (!(piece > 0.02)) continue;
        const QString text = formatMeters(piece);
        const CanvasSize size = badgeSize(drawing, text);
        const Vec2 centre = placeBadgeBesideWall(drawing.toScreen((from + to) * 0.5), vertical, size, around);
        // Recorded before the next pass, so the second badge can keep clear of the first. The size
        // comes from badgeSize, which matches the plate drawn below.
        around.badges.push_back(CanvasRect::centredOn(centre, size.width, size.height));
        drawOutlinedBadge(drawing, centre, text);
    }
    drawHandle(drawing, drawing.toScreen(a), 6);
    drawHandle(drawing, drawing.toScreen(b), 6);
}

void drawPlanPoints(const PlanDrawing& drawing) {
    if (drawing.plan.showsPoints) {
        for (const PlanPoint& point : drawing.plan.level.points) {
            drawDot(drawing, drawing.toScreen(point.position), 6, drawing.palette.accent);
        }
    }
    // Does not depend on showsPoints, and comes after the dots so that its white disc covers the
    // one beneath it.
    if (drawing.plan.chainStart) drawHandle(drawing, drawing.toScreen(*drawing.plan.chainStart), 9);
}

void drawRoomDraft(const PlanDrawing& drawing) {
    const auto& draft = drawing.plan.roomDraft;
    if (!draft) return;
    const Vec2 p = drawing.toScreen(draft->first);
    const Vec2 q = drawing.toScreen(draft->second);
    // Taking minimums and absolute differences gives the same rectangle whichever corner the drag
    // began at; its width and height are never negative.
    const CanvasRect rect{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
    CanvasPath path;
    path.rect(rect);
    drawing.canvas.fill(path, drawing.palette.accent.at(0.12));
    drawing.canvas.stroke(path, drawing.palette.accent, draftDash);
    const QString size = formatMeters(std::abs(draft->second.x - draft->first.x)) + QStringLiteral(" × ") +
                         formatMeters(std::abs(draft->second.y - draft->first.y));
    drawSolidBadge(drawing, {rect.x + rect.width / 2, rect.y + rect.height / 2}, size);
}

void drawAreaMeasure(const PlanDrawing& drawing) {
    const auto& points = drawing.plan.areaPoints;
    if (points.empty()) return;
    const std::vector<Vec2> screen = drawing.toScreen(points);
    // Two points make only a line; from three on the shape closes, is filled and gets an area
    // badge.
    const bool closed = points.size() > 2;
    const CanvasPath path = CanvasPath::polygon(screen, closed);
    if (closed) drawing.canvas.fill(path, drawing.palette.accent.at(0.12));
    drawing.canvas.stroke(path, drawing.palette.accent, draftDash);
    for (const Vec2& point : screen) drawHandle(drawing, point, 6);
    if (!closed) return;
    Vec2 mean;
    for (const Vec2& point : screen) mean = mean + point;
    // The average of the corners, not the centroid of the area. There is no division by zero, as
    // an empty list has returned above.
    mean = mean * (1.0 / double(screen.size()));
    // The area comes from the plan's points, not the screen's, so it is in square metres at any
    // zoom.
    drawSolidBadge(drawing, mean, formatSquareMeters(polygonArea(points)));
}

void drawMeasuringLine(const PlanDrawing& drawing) {
    const auto& measure = drawing.plan.measure;
    if (!measure) return;
    const Vec2 p = drawing.toScreen(measure->first);
    const Vec2 q = drawing.toScreen(measure->second);
    drawing.canvas.stroke(CanvasPath::segment(p, q), drawing.palette.accent, draftDash);
    drawHandle(drawing, p, 6);
    drawHandle(drawing, q, 6);
    // While both ends coincide there is no length to show, but the handles are already drawn.
    if (measure->first == measure->second) return;
    // Raised by 20 so that the plate sits above the line's middle.
    drawSolidBadge(drawing, {(p.x + q.x) / 2, (p.y + q.y) / 2 - 20},
                   formatMeters(Vec2::distance(measure->first, measure->second)));
}

} // namespace

// The order of calls is the stacking order: later marks cover earlier ones where they meet. Each
// step checks its own input and draws nothing without it, so this can run on every render.
void drawEditingOverlays(const PlanDrawing& drawing) {
    drawGuides(drawing);
    drawLengthBadges(drawing);
    drawSelectedWallEnds(drawing);
    drawDraggedPoints(drawing);
    drawSelectedOpening(drawing);
    drawPlanPoints(drawing);
    drawRoomDraft(drawing);
    drawAreaMeasure(drawing);
    drawMeasuringLine(drawing);
}

} // namespace tavrelo
