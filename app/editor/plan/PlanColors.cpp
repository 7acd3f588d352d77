/*
 * Gives each outdoor kind its plan colour and measures a polygon's area, both worked out from the
 * arguments alone.
 */
#include "plan/PlanColors.hpp"

#include <cmath>

namespace tavrelo {

PlanColor planColor(OutdoorKind kind) {
    switch (kind) {
    case OutdoorKind::plot: return PlanColor::fromBytes(169, 201, 142);
    case OutdoorKind::terrace: return PlanColor::fromBytes(192, 154, 114);
    case OutdoorKind::paving: return PlanColor::fromBytes(221, 217, 207);
    case OutdoorKind::driveway: return PlanColor::fromBytes(163, 165, 170);
    case OutdoorKind::gravel: return PlanColor::fromBytes(211, 204, 189);
    case OutdoorKind::lawn: return PlanColor::fromBytes(141, 184, 111);
    case OutdoorKind::flowerbed: return PlanColor::fromBytes(154, 115, 85);
    case OutdoorKind::pool: return PlanColor::fromBytes(124, 198, 230);
    }
    // A value that no case names gets the plot's green.
    return PlanColor::fromBytes(169, 201, 142);
}

double polygonArea(const std::vector<Vec2>& points) {
    if (points.size() < 3) return 0;
    // The sum is twice the signed area, its sign following the winding. For corners (0,0), (4,0),
    // (4,3), (0,3) the terms are 0, 12, 12, 0: 24, halved to 12.
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum) / 2;
}

} // namespace tavrelo
