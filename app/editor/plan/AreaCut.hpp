#pragma once
// Straight-line paths cut to an area before they are painted: the rasteriser's work on a line grows with its
// length even where nothing of it shows (a second for a few million points off the picture), so a plan zoomed
// far in or placed far from its origin hands it only what lies in, or just around, the picture. Each cut point
// is worked out from the nearer end of the edge it cuts, so that an edge coming from millions of kilometres
// keeps its visible part exactly. Paths with curves, ellipses or rounded rectangles are not cut.

#include <optional>
#include <vector>

#include "plan/Canvas2D.hpp"

namespace tavrelo {

// Whether every point of the path lies in the area (a path with curves counts its end and control points).
bool withinArea(const CanvasPath& path, const CanvasRect& area);

// The path, every subpath taken as closed (as a fill takes it), cut to the area: the same filling inside it.
std::optional<CanvasPath> cutFill(const CanvasPath& path, const CanvasRect& area);

// A piece of a stroked subpath inside the area, and where it starts along its subpath (where a dash pattern
// stands there).
struct CutRun {
    std::vector<Vec2> points;
    double along = 0;    // the length of its subpath before the first point
    bool closed = false; // a whole closed subpath, inside the area
};

// The path's subpaths cut to the area, in order. With `keepStartJoins`, a closed subpath whose first point is
// in the area keeps the join there (its last piece and its first are one run).
std::optional<std::vector<CutRun>> cutStroke(const CanvasPath& path, const CanvasRect& area, bool keepStartJoins);

} // namespace tavrelo
