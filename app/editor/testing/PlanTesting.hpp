#pragma once
// Helpers of the plan painter's tests: a painter with every optional layer off, its recording, and filters.

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/testing/PlanSketch.hpp"
#include "plan/PlanRenderer.hpp"
#include "plan/RecordingCanvas.hpp"

namespace tavrelo::testing {

inline const PlanPalette& lightPalette() {
    static const PlanPalette palette = PlanPalette::resolved(Appearance::light);
    return palette;
}

// The painter of a level with labels, lengths, dimensions and grid off, furniture shown.
inline PlanRenderer barePainter(Level level) {
    PlanRenderer renderer;
    renderer.level = std::move(level);
    renderer.options.roomNames = false;
    renderer.options.roomAreas = false;
    renderer.options.wallLengths = false;
    renderer.options.outerDimensions = false;
    renderer.options.grid = false;
    renderer.options.furniture = true;
    return renderer;
}

inline RecordingCanvas record(const PlanRenderer& renderer, double scale = 50, Vec2 offset = {0, 0},
                              CanvasSize size = {800, 600}) {
    RecordingCanvas canvas;
    renderer.draw(canvas, size, scale, offset);
    return canvas;
}

inline std::vector<CanvasCommand> commandsOf(const RecordingCanvas& canvas, CanvasCommand::Kind kind,
                                             const PlanColor& color) {
    std::vector<CanvasCommand> found;
    for (const CanvasCommand& command : canvas.of(kind)) {
        if (command.color == color) found.push_back(command);
    }
    return found;
}

inline std::vector<CanvasCommand> strokesOf(const RecordingCanvas& canvas, const PlanColor& color) {
    return commandsOf(canvas, CanvasCommand::Kind::stroke, color);
}

inline std::vector<CanvasCommand> fillsOf(const RecordingCanvas& canvas, const PlanColor& color) {
    return commandsOf(canvas, CanvasCommand::Kind::fill, color);
}

// The end points of a path's moves and lines, in order.
inline std::vector<Vec2> pathPoints(const CanvasPath& path) {
    std::vector<Vec2> points;
    for (const auto& element : path.elements()) {
        if (element.op == CanvasPath::Op::move || element.op == CanvasPath::Op::line) points.push_back(element.point);
    }
    return points;
}

// The strokes of straight paths: the handles' rings left out.
inline std::vector<CanvasCommand> lineStrokes(const RecordingCanvas& canvas) {
    std::vector<CanvasCommand> found;
    for (const CanvasCommand& command : canvas.of(CanvasCommand::Kind::stroke)) {
        const auto& elements = command.path.elements();
        if (std::none_of(elements.begin(), elements.end(),
                         [](const CanvasPath::Element& e) { return e.op == CanvasPath::Op::ellipse; })) {
            found.push_back(command);
        }
    }
    return found;
}

// Points equal to within rounding.
inline bool nearlyEqual(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x - b[i].x) > 1e-9 || std::abs(a[i].y - b[i].y) > 1e-9) return false;
    }
    return true;
}

// The centres and radii of circles drawn as ellipses.
struct Circle {
    Vec2 centre;
    double radius;
};
inline std::vector<Circle> circlesOf(const std::vector<CanvasCommand>& commands) {
    std::vector<Circle> circles;
    for (const CanvasCommand& command : commands) {
        for (const auto& element : command.path.elements()) {
            if (element.op != CanvasPath::Op::ellipse) continue;
            const CanvasRect& r = element.rect;
            circles.push_back({{r.x + r.width / 2, r.y + r.height / 2}, r.width / 2});
        }
    }
    return circles;
}

// The handles drawn: white-filled circles.
inline std::vector<Circle> handlesOf(const RecordingCanvas& canvas) {
    return circlesOf(fillsOf(canvas, lightPalette().white));
}

} // namespace tavrelo::testing
