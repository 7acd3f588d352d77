#include "plan/Viewport.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavrelo {

Viewport fitViewport(const std::optional<Box2>& bounds, ViewSize size, double bottomInset) {
    using namespace PlanFit;
    const double availableWidth = size.width - marginLeft - marginRight;
    const double availableHeight = size.height - marginTop - marginBottom - bottomInset;
    if (!bounds || !(availableWidth > 40) || !(availableHeight > 40)) {
        return {fallbackScale, {size.width / 2, size.height / 2}};
    }
    // A plan narrower than a metre on an axis is framed as one metre from its minimum.
    const double extentX = std::max(1.0, bounds->max.x - bounds->min.x);
    const double extentY = std::max(1.0, bounds->max.y - bounds->min.y);
    const double scale =
        std::clamp(std::min(availableWidth / extentX, availableHeight / extentY), minimumScale, maximumScale);
    return {scale,
            {marginLeft + (availableWidth - extentX * scale) / 2 - bounds->min.x * scale,
             marginTop + (availableHeight - extentY * scale) / 2 - bounds->min.y * scale}};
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
