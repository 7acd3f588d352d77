#include "plan/Viewport.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrelo {

namespace {

struct FitMargins {
    double top;
    double bottom;
    friend bool operator==(const FitMargins&, const FitMargins&) = default;
};

// The bounds centred in the view inside the margins; none when the view leaves too little room.
std::optional<Viewport> framed(const Box2& bounds, ViewSize size, FitMargins margins) {
    using namespace PlanFit;
    const double availableWidth = size.width - marginLeft - marginRight;
    const double availableHeight = size.height - margins.top - margins.bottom;
    if (!(availableWidth > 40) || !(availableHeight > 40)) return std::nullopt;
    // A plan narrower than a metre on an axis is framed as one metre from its minimum.
    const double extentX = std::max(1.0, bounds.max.x - bounds.min.x);
    const double extentY = std::max(1.0, bounds.max.y - bounds.min.y);
    const double scale =
        std::clamp(std::min(availableWidth / extentX, availableHeight / extentY), minimumScale, maximumScale);
    return Viewport{scale,
                    {marginLeft + (availableWidth - extentX * scale) / 2 - bounds.min.x * scale,
                     margins.top + (availableHeight - extentY * scale) / 2 - bounds.min.y * scale}};
}

// The margins that keep the building's outer dimensions, as placed by the fit, clear of the corner controls.
FitMargins roomForDimensions(const Viewport& fitted, const Box2& building, ViewSize size,
                             FitMargins margins) {
    using namespace PlanFit;
    if (fitted.toScreen(building.min).y - outerDimensionRoom < marginTop) {
        margins.top = std::max(margins.top, marginTop + outerDimensionRoom);
    }
    if (fitted.toScreen(building.max).y > size.height - bottomControlsBand) {
        margins.bottom = std::max(margins.bottom, bottomControlsBand);
    }
    return margins;
}

} // namespace

Viewport fitViewport(const std::optional<Box2>& bounds, ViewSize size, double bottomInset,
                     const std::optional<Box2>& dimensioned) {
    FitMargins margins{PlanFit::marginTop, PlanFit::marginBottom + bottomInset};
    std::optional<Viewport> fitted;
    if (bounds) fitted = framed(*bounds, size, margins);
    if (!fitted) return {PlanFit::fallbackScale, {size.width / 2, size.height / 2}};
    // Each margin grows at most once, and the second fit can only bring the other one into play.
    for (int pass = 0; dimensioned && pass < 2; ++pass) {
        const FitMargins wider = roomForDimensions(*fitted, *dimensioned, size, margins);
        if (wider == margins) break;
        const auto refitted = framed(*bounds, size, wider);
        if (!refitted) break; // a view too small for that room keeps the plain fit
        margins = wider;
        fitted = refitted;
    }
    return *fitted;
}

Viewport pannedViewport(const Viewport& start, Vec2 translation) {
    return {start.scale, start.offset + translation};
}

Viewport pinchedViewport(const Viewport& base, double magnification, Vec2 anchor) {
    if (!std::isfinite(magnification) || magnification <= 0) return base;
    const double scale = std::clamp(base.scale * std::pow(magnification, PlanPinch::exponent),
                                    PlanPinch::minimumScale, PlanPinch::maximumScale);
    const double k = scale / base.scale;
    return {scale, anchor - (anchor - base.offset) * k};
}

double scaleBarLength(double scale) {
    static constexpr std::array<double, 7> lengths{0.25, 0.5, 1, 2, 5, 10, 20};
    for (const double length : lengths) {
        if (length * scale >= 28) return length;
    }
    return 50;
}

Vec2 planCenter(const Viewport& viewport, ViewSize size) {
    return {(size.width / 2 - viewport.offset.x) / viewport.scale,
            (size.height / 2 - viewport.offset.y) / viewport.scale};
}

} // namespace tavrelo
