/*
 * Paints a storey from back to front, where a later step can cover an earlier one, so the order of
 * the calls decides what stays visible. The steps share one PlanDrawing, which carries the scale,
 * the offset, the level index and the rooms worked out at the start of the draw. A second function
 * fills a painter for exports and leaves the drawing to its caller.
 */
#include "plan/PlanRenderer.hpp"

#include "plan/PlanDrawing.hpp"

namespace tavrelo {

std::vector<Vec2> PlanDrawing::toScreen(const std::vector<Vec2>& planPoints) const {
    std::vector<Vec2> points;
    points.reserve(planPoints.size());
    for (const Vec2& point : planPoints) points.push_back(toScreen(point));
    return points;
}

void PlanRenderer::draw(Canvas2D& canvas, CanvasSize size, double scale, Vec2 offset) const {
    const LevelIndex index(level);
    PlanDrawing drawing{*this, canvas, size, scale, offset, palette, index, rooms(level), std::nullopt};
    // Other kinds of selection leave this empty, and drawWalls then keeps to the level's order.
    if (selection && selection->kind == Selection::Kind::wall) drawing.selectedWall = selection->id;

    if (showsBackground && options.grid) drawGrid(drawing);
    if (reference && level.reference) drawReference(drawing);
    drawZones(drawing);
    drawMounds(drawing);
    drawRooms(drawing);
    // Over the opaque room floors, or an upper storey would hide the one beneath.
    if (ghost) drawLevelBelow(drawing);
    if (options.furniture) drawFurniture(drawing);
    drawWalls(drawing);
    drawOpenings(drawing);
    drawAtticLimit(drawing);
    drawPeople(drawing);
    // Worked out before the room labels because both label steps take this list; it is empty when
    // lengths are off.
    const std::vector<WallLengthLabel> lengths =
        options.wallLengths ? wallLengthLabels(drawing) : std::vector<WallLengthLabel>{};
    if (options.roomNames || options.roomAreas) drawRoomLabels(drawing, lengths);
    if (options.wallLengths) drawWallLengths(drawing, lengths);
    if (options.outerDimensions) drawOuterDimensions(drawing);
    drawEditingOverlays(drawing);
}

PlanRenderer exportPlanRenderer(const Project& project, std::size_t levelIndex, DisplayOptions options,
                                std::span<const CatalogItem> items) {
    PlanRenderer renderer;
    // An index past the end leaves a default level instead of reading outside the list.
    if (levelIndex < project.levels.size()) renderer.level = project.levels[levelIndex];
    if (levelIndex == 0) renderer.zones = project.zones;
    options.wallLengths = true;
    options.outerDimensions = true;
    options.grid = false;
    renderer.options = options;
    // A span doesn't own its items, so the catalogue's storage must outlive the renderer.
    renderer.items = items;
    renderer.showsBackground = false;
    renderer.palette = PlanPalette::resolved(Appearance::light);
    return renderer;
}

} // namespace tavrelo
