/*
 * Builds a path by appending one element per call to a list. Each call returns the same path, so
 * calls chain, and the shorthands are made of these calls. Elements keep the order they were added
 * in, and their coordinates are stored without any check.
 */
#include "plan/Canvas2D.hpp"

namespace tavrelo {

// Each component keeps its low byte alone, so bits above the lowest 24 are ignored: 0x336699 gives
// 51, 102 and 153.
PlanColor PlanColor::fromHex(long long rgb) {
    return fromBytes(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
}

CanvasPath& CanvasPath::move(Vec2 to) {
    elements_.push_back({Op::move, to, {}, {}, {}, 0});
    return *this;
}

CanvasPath& CanvasPath::line(Vec2 to) {
    elements_.push_back({Op::line, to, {}, {}, {}, 0});
    return *this;
}

CanvasPath& CanvasPath::cubic(Vec2 control1, Vec2 control2, Vec2 to) {
    elements_.push_back({Op::cubic, to, control1, control2, {}, 0});
    return *this;
}

CanvasPath& CanvasPath::close() {
    elements_.push_back({Op::close, {}, {}, {}, {}, 0});
    return *this;
}

CanvasPath& CanvasPath::ellipse(CanvasRect in) {
    elements_.push_back({Op::ellipse, {}, {}, {}, in, 0});
    return *this;
}

CanvasPath& CanvasPath::rect(CanvasRect rect) {
    elements_.push_back({Op::rect, {}, {}, {}, rect, 0});
    return *this;
}

CanvasPath& CanvasPath::roundedRect(CanvasRect rect, double radius) {
    elements_.push_back({Op::roundedRect, {}, {}, {}, rect, radius});
    return *this;
}

CanvasPath CanvasPath::segment(Vec2 from, Vec2 to) {
    CanvasPath path;
    path.move(from).line(to);
    return path;
}

CanvasPath CanvasPath::circle(Vec2 centre, double radius) {
    CanvasPath path;
    // The ellipse is given by its bounding box, hence the doubled radius.
    path.ellipse(CanvasRect::centredOn(centre, 2 * radius, 2 * radius));
    return path;
}

CanvasPath CanvasPath::polygon(const std::vector<Vec2>& points, bool closed) {
    CanvasPath path;
    // Room for every point and the closing element.
    path.reserve(points.size() + 1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0) path.move(points[i]);
        else path.line(points[i]);
    }
    // Without points the path stays empty, so a close never stands alone.
    if (closed && !points.empty()) path.close();
    return path;
}

} // namespace tavrelo
