#pragma once
// Where the plan sits in its view: a scale (screen points per metre) and the screen point of the plan's origin.
// Plan y grows down the screen; there is no flip and no rotation. The fit, the pan, the pinch, the scale bar's
// length and the plan centre are pure functions of it.

#include <optional>

#include "core/Box2.hpp"
#include "core/Vec2.hpp"

namespace tavrelo {

struct ViewSize {
    double width = 0;
    double height = 0;
    friend bool operator==(const ViewSize&, const ViewSize&) = default;
};

struct Viewport {
    double scale = 40; // points per metre
    Vec2 offset;       // screen point of the plan origin, in the view's local coordinates

    Vec2 toScreen(Vec2 plan) const { return offset + plan * scale; }
    Vec2 toPlan(Vec2 screen) const { return (screen - offset) * (1 / scale); }

    friend bool operator==(const Viewport&, const Viewport&) = default;
};

namespace PlanFit {
constexpr double marginLeft = 40;
constexpr double marginRight = 40;
constexpr double marginTop = 66; // below the top corner controls (14 + 44) with 8 to spare
constexpr double marginBottom = 40;
// The outer dimensions stand 22 points above and left of the building, their texts about 16 high: the room
// they take beyond the building's box.
constexpr double outerDimensionRoom = 30;
// The bottom corner controls' band (14 + 44 + 8), which the height line's foot keeps out of.
constexpr double bottomControlsBand = 66;
constexpr double minimumScale = 8;
constexpr double maximumScale = 200;
constexpr double fallbackScale = 40;
} // namespace PlanFit

namespace PlanPinch {
constexpr double minimumScale = 4;
constexpr double maximumScale = 400;
constexpr double exponent = 1.6;
} // namespace PlanPinch

// Frames the bounds in the view, inside its margins (the bottom one grown by bottomInset); scale 40 with the
// origin at the view's centre without bounds or in a view too small to frame anything. `dimensioned` is the
// building box whose outer dimensions are drawn, if they are: where its width line would reach the top corner
// controls, the top margin makes room for it, and where the foot of its height line would reach the bottom
// ones, the bottom margin keeps clear of their band; a plan already clear of them is framed as without it.
Viewport fitViewport(const std::optional<Box2>& bounds, ViewSize size, double bottomInset,
                     const std::optional<Box2>& dimensioned = std::nullopt);

// The pan: the touch's start placement moved by the drag's translation, at the same scale.
Viewport pannedViewport(const Viewport& start, Vec2 translation);

// The pinch: the base placement zoomed by magnification^1.6 (clamped to 4...400 points per metre) about the
// anchor, so that the plan point under the anchor stays there. A magnification that is not a positive finite
// number gives the base unchanged.
Viewport pinchedViewport(const Viewport& base, double magnification, Vec2 anchor);

// The first of 0.25, 0.5, 1, 2, 5, 10, 20 m at least 28 points long at the scale; 50 m when none is.
double scaleBarLength(double scale);

// The plan position under the view's centre.
Vec2 planCenter(const Viewport& viewport, ViewSize size);

} // namespace tavrelo
