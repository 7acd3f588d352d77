#pragma once
// What every layer of one drawing shares: the canvas, the mapping from plan metres to screen points, the
// palette, the rooms found once, the selected wall's id, and constant-time lookups of the level's walls and
// points. Built once per PlanRenderer::draw.

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "core/Box2.hpp"
#include "geometry/LevelIndex.hpp"
#include "geometry/RoomDetection.hpp"
#include "plan/Canvas2D.hpp"
#include "plan/PlanRenderer.hpp"

namespace tavrelo {

struct PlanDrawing {
    const PlanRenderer& plan;
    Canvas2D& canvas;
    CanvasSize size;
    double scale;
    Vec2 offset;
    const PlanPalette& palette;
    const LevelIndex& index;
    std::vector<Room> rooms;            // rooms(level), shared by the floors and their labels
    std::optional<Uuid> selectedWall;   // when the selection is a wall

    Vec2 toScreen(Vec2 planPoint) const { return offset + planPoint * scale; }
    std::vector<Vec2> toScreen(const std::vector<Vec2>& planPoints) const;
    bool isSelected(Selection::Kind kind, const Uuid& id) const {
        return plan.selection && plan.selection->kind == kind && plan.selection->id == id;
    }
};

// The shared marks: a handle (white disc, accent ring) and a badge (rounded plate with a text).
void drawHandle(const PlanDrawing& drawing, Vec2 centre, double radius);
void drawSolidBadge(const PlanDrawing& drawing, Vec2 centre, const QString& text);
void drawOutlinedBadge(const PlanDrawing& drawing, Vec2 centre, const QString& text);
// A dot (filled disc, no outline) of the given diameter.
void drawDot(const PlanDrawing& drawing, Vec2 centre, double diameter, const PlanColor& color);
// The plate of a badge with that text, as drawn.
CanvasSize badgeSize(const PlanDrawing& drawing, const QString& text);

// The outer dimensions as they are drawn: each line 22 points out from the building's box, with its text on a
// plate at its middle (the height's turned a quarter, reading upwards).
struct OuterDimensions {
    Vec2 low;  // the box's smallest corner on the screen
    Vec2 high; // its largest
    double widthLineY;
    double heightLineX;
    ResolvedText widthText;
    ResolvedText heightText;
    CanvasSize widthPlate;  // along the width line
    CanvasSize heightPlate; // along the height line, before the quarter turn
    // What each line covers on the screen with its ticks and its plate.
    CanvasRect widthBand() const;
    CanvasRect heightBand() const;
};
// Whether a building box is large enough to be dimensioned: more than 0.5 m each way.
bool takesOuterDimensions(const Box2& box);
// None when the level has no building box that takes outer dimensions.
std::optional<OuterDimensions> outerDimensions(const PlanDrawing& drawing);

// The layers, by where they are drawn.
void drawGrid(const PlanDrawing& drawing);
void drawReference(const PlanDrawing& drawing);
void drawLevelBelow(const PlanDrawing& drawing);
void drawRooms(const PlanDrawing& drawing);
void drawWalls(const PlanDrawing& drawing);
void drawOpenings(const PlanDrawing& drawing);
void drawFurniture(const PlanDrawing& drawing);
void drawPeople(const PlanDrawing& drawing);
void drawZones(const PlanDrawing& drawing);
void drawMounds(const PlanDrawing& drawing);
void drawAtticLimit(const PlanDrawing& drawing);

// A wall's length as the plan writes it: the text, its anchor and the plate behind it, in screen points.
struct WallLengthLabel {
    const Wall* wall;
    ResolvedText text;
    Vec2 anchor;
    CanvasRect plate;
};
// The lengths the plan shows, in the level's wall order: worked out before the room labels, which keep
// clear of them, and drawn after.
std::vector<WallLengthLabel> wallLengthLabels(const PlanDrawing& drawing);
void drawRoomLabels(const PlanDrawing& drawing, std::span<const WallLengthLabel> lengths);
void drawWallLengths(const PlanDrawing& drawing, std::span<const WallLengthLabel> lengths);
void drawOuterDimensions(const PlanDrawing& drawing);
void drawEditingOverlays(const PlanDrawing& drawing);

// A wall counts as vertical when it runs more north–south than east–west.
inline bool isVertical(Vec2 start, Vec2 end) { return std::abs(end.y - start.y) > std::abs(end.x - start.x); }

// A wall's drawn width: at least 3 points.
double drawnWallWidth(double scale, double thickness);

} // namespace tavrelo
