#pragma once
// The site plan of a permit file, painted as vectors: the plot and outdoor zones, the ground floor's footprint
// as projected or existing construction, its outer walls, fences and trees, the building's overall dimensions,
// its distances to the four plot limits, the eaves and ridge heights, the trace of section A–A' and a legend.

#include <optional>
#include <vector>

#include "core/Vec2.hpp"
#include "document/Project.hpp"
#include "plan/Canvas2D.hpp"

namespace tavrelo::Export {

struct SitePlanDrawing {
    Project project;   // a copy of the open project
    double scale = 1;  // points per plan metre
    Vec2 offset;       // the page point of the plan's origin
    double eaves = 0;  // metres above the ground floor
    double ridge = 0;  // metres above the ground floor, never below the eaves

    static const PlanColor ink;
    static const PlanColor projectedFill;
    static const PlanColor existingFill;

    // Paints the ground floor's site plan; nothing for a project without storeys.
    void draw(Canvas2D& canvas, CanvasSize size) const;

    // The page point of a plan point.
    Vec2 page(Vec2 plan) const { return {plan.x * scale + offset.x, plan.y * scale + offset.y}; }
    CanvasPath polygonPath(const std::vector<Vec2>& polygon) const;
    // A text on a plate of the paper's colour, drawn once every line is down so that no line crosses it.
    struct Label {
        ResolvedText text;
        Vec2 anchor;
    };
    // A dimension line between two plan points with its ticks, when over 14 points on paper; its length is
    // the label it returns.
    std::optional<Label> dimension(Canvas2D& canvas, Vec2 a, Vec2 b) const;
    // The legend's six rows, from 84 points above the canvas's bottom.
    void legend(Canvas2D& canvas, double height) const;
};

// The drawing of the project at the scale and offset, with the eaves height of its top storey and the ridge
// of its roof as the scene builds it.
SitePlanDrawing sitePlanDrawing(const Project& project, double scale, Vec2 offset);

} // namespace tavrelo::Export
