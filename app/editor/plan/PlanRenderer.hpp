#pragma once
// Paints one storey as a plan into a Canvas2D at a scale (points per metre) and an offset (the screen point of
// the plan's origin): the editor's canvas at every change, and the documents' plans on white pages. A plain
// value built for each drawing; it reads its fields and changes nothing.

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "store/DisplayOptions.hpp"
#include "store/Selection.hpp"
#include "catalog/CatalogItem.hpp"
#include "document/Level.hpp"
#include "document/Mound.hpp"
#include "document/OutdoorZone.hpp"
#include "document/Project.hpp"
#include "geometry/Snapping.hpp"
#include "plan/Canvas2D.hpp"
#include "plan/PlanPalette.hpp"

class QImage;

namespace tavrelo {

using PlanSegment = std::pair<Vec2, Vec2>;

struct PlanRenderer {
    Level level;                              // the storey to paint
    std::optional<Level> ghost;               // the storey below, shown faintly
    std::vector<OutdoorZone> zones;           // outdoor zones (the caller passes them for the ground floor)
    std::vector<Mound> relief;                // mounds and hollows
    std::optional<Uuid> pathEditing;          // the person whose walk path is being edited
    DisplayOptions options;                   // roomNames, roomAreas, wallLengths, outerDimensions, furniture, grid
    std::span<const CatalogItem> items;       // catalogue items, built-in first; the first match wins
    std::optional<Selection> selection;       // what is selected on this level
    std::vector<SnapGuide> guides;            // alignment guides of the move in progress
    std::set<Uuid> dragged;                   // plan points being moved
    std::optional<Vec2> chainStart;           // where the next wall of the chain starts
    bool showsPoints = false;                 // every plan point, while the wall tool is active
    std::optional<PlanSegment> measure;       // the measuring line
    std::vector<Vec2> areaPoints;             // vertices of the area being measured
    std::set<Uuid> grouped;                   // furniture drawn as a group
    std::optional<PlanSegment> roomDraft;     // opposite corners of the rectangle being drawn
    std::vector<PlanSegment> atticLimit;      // where the roof stands 1.80 m above the top storey's floor
    std::shared_ptr<const QImage> reference;  // the decoded reference picture of this level
    std::vector<CanvasRect> covered;          // canvas parts under controls or panels laid over it, which a
                                              // selected opening's badges keep clear of
    bool showsBackground = true;              // the editor's canvas (true) or a white page (false)

    // The colours, resolved once by the caller for the appearance the drawing is for.
    PlanPalette palette = PlanPalette::resolved(Appearance::light);

    // Paints every layer; `size` is the area in points (the grid fills it; an opening's badges keep inside).
    void draw(Canvas2D& canvas, CanvasSize size, double scale, Vec2 offset) const;
};

// The painter as the document and image exports fill it: the project's zones only for its first level, wall
// lengths and outer dimensions on, no grid, no editing inputs, on a white page, in the light palette.
PlanRenderer exportPlanRenderer(const Project& project, std::size_t levelIndex, DisplayOptions options,
                                std::span<const CatalogItem> items);

} // namespace tavrelo
