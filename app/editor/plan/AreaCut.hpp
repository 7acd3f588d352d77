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

// Whether `keeps` holds for every point that bounds the path: the ends of its lines and curves, the control
// points of its curves and two opposite corners of its rectangles and ellipses.
template <class Keeps> bool everyPoint(const CanvasPath& path, Keeps keeps) {
    for (const CanvasPath::Element& e : path.elements()) {
        switch (e.op) {
        case CanvasPath::Op::move:
        case CanvasPath::Op::line:
            if (!keeps(e.point)) return false;
            break;
        case CanvasPath::Op::cubic:
            if (!keeps(e.point) || !keeps(e.control1) || !keeps(e.control2)) return false;
            break;
        case CanvasPath::Op::ellipse:
        case CanvasPath::Op::rect:
        case CanvasPath::Op::roundedRect:
            if (!keeps(Vec2{e.rect.x, e.rect.y}) ||
                !keeps(Vec2{e.rect.x + e.rect.width, e.rect.y + e.rect.height}))
                return false;
            break;
        case CanvasPath::Op::close:
            break;
        }
    }
    return true;
}

// Whether every point of the path lies in the area (a path with curves counts its end and control points).
inline bool withinArea(const CanvasPath& path, const CanvasRect& area) {
    return everyPoint(path, [&area](Vec2 point) { return area.contains(point); });
}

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
