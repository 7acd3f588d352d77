#include "scene/Relief.hpp"

#include "core/Ring.hpp"
#include "geometry/PlanVectors.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrelo {
namespace {

constexpr double smallestRadius = 0.1; // metres; narrower mounds are ignored
constexpr double houseFlatBand = 0.6;  // metres around the building box kept flat
constexpr double houseFadeWidth = 2.4;
constexpr double zoneFlatBand = 0.2; // metres around another zone's box kept flat
constexpr double zoneFadeWidth = 1.8;

double distanceToBox(const Box2& box, double x, double z) {
    const double dx = std::max({box.min.x - x, x - box.max.x, 0.0});
    const double dz = std::max({box.min.y - z, z - box.max.y, 0.0});
    return std::sqrt(dx * dx + dz * dz);
}

// 0 within the flat band of the box, rising smoothly to 1 across the fade width.
double fade(const Box2& box, double x, double z, double flatBand, double fadeWidth) {
    const double f = std::clamp((distanceToBox(box, x, z) - flatBand) / fadeWidth, 0.0, 1.0);
    return f * f * (3 - 2 * f);
}

} // namespace

ReliefField::ReliefField(const Project& project) {
    for (const Mound& mound : project.relief) {
        if (mound.radius > smallestRadius) mounds_.push_back(mound);
    }
    if (const auto plot = project.plotZone()) plot_ = plot->polygon;
    if (!project.levels.empty()) house_ = buildingBox(project.levels.front());
    for (const OutdoorZone& zone : project.zones) {
        if (zone.kind == OutdoorKind::plot) continue;
        if (const auto box = boundingBox(zone.polygon)) zoneBoxes_.push_back(*box);
    }
}

double ReliefField::height(double x, double z) const {
    if (isFlat() || !ringContains(*plot_, {x, z})) return 0;
    double h = 0;
    for (const Mound& mound : mounds_) {
        const double d = Vec2::distance({x, z}, mound.center) / mound.radius;
        if (d < 1) h += (std::cos(std::numbers::pi * d) + 1) * mound.height * 0.5;
    }
    if (h == 0) return 0; // exactly: no mound reaches the point
    if (house_) h *= fade(*house_, x, z, houseFlatBand, houseFadeWidth);
    for (const Box2& box : zoneBoxes_) h *= fade(box, x, z, zoneFlatBand, zoneFadeWidth);
    return h;
}

double reliefHeight(const Project& project, double x, double z) {
    return ReliefField(project).height(x, z);
}

} // namespace tavrelo
