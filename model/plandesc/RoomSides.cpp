#include <algorithm>
#include <cmath>

#include "plandesc/BuildSupport.hpp"
#include "plandesc/PlanSpec.hpp"

namespace tavrelo {

namespace {

// Openings keep off the very ends of their side or shared stretch.
double sideFraction(double position) {
    return std::clamp(position, 0.05, 0.95);
}

constexpr double facingGap = 0.03;     // metres between two edges that count as one wall
constexpr double shortestShared = 0.6; // metres of common stretch a door needs
constexpr double slack = 1e-9;         // metres: a stretch of 3.3 - 2.7 is as long as 0.6

struct Stretch {
    double lo;
    double hi;
    double length() const { return hi - lo; }
};

Stretch common(double aStart, double aExtent, double bStart, double bExtent) {
    return {std::max(aStart, bStart), std::min(aStart + aExtent, bStart + bExtent)};
}

// A door on the east edge of a against the west edge of b.
std::optional<Vec2> eastWestPoint(const PlanSpec::RoomSpec& a, const PlanSpec::RoomSpec& b, double p) {
    if (!(std::fabs(a.x + a.width - b.x) < facingGap)) return std::nullopt;
    const Stretch stretch = common(a.y, a.depth, b.y, b.depth);
    if (!(stretch.length() >= shortestShared - slack)) return std::nullopt;
    return Vec2{b.x, stretch.lo + p * stretch.length()};
}

// A door on the south edge of a against the north edge of b.
std::optional<Vec2> southNorthPoint(const PlanSpec::RoomSpec& a, const PlanSpec::RoomSpec& b, double p) {
    if (!(std::fabs(a.y + a.depth - b.y) < facingGap)) return std::nullopt;
    const Stretch stretch = common(a.x, a.width, b.x, b.width);
    if (!(stretch.length() >= shortestShared - slack)) return std::nullopt;
    return Vec2{stretch.lo + p * stretch.length(), b.y};
}

} // namespace

std::optional<Vec2> PlanSpec::RoomSpec::pointOnSide(std::string_view side, double position) const {
    const double p = sideFraction(position);
    const std::string name = plandesc::lowercased(side);
    if (name == "north") return Vec2{x + p * width, y};
    if (name == "south") return Vec2{x + p * width, y + depth};
    if (name == "west") return Vec2{x, y + p * depth};
    if (name == "east") return Vec2{x + width, y + p * depth};
    return std::nullopt;
}

std::optional<Vec2> PlanSpec::RoomSpec::sharedWallPoint(const RoomSpec& other, double position) const {
    const double p = sideFraction(position);
    if (auto point = eastWestPoint(*this, other, p)) return point;
    if (auto point = southNorthPoint(*this, other, p)) return point;
    // The same edges the other way round: the point then lies on this room's edge.
    if (auto point = eastWestPoint(other, *this, p)) return point;
    return southNorthPoint(other, *this, p);
}

} // namespace tavrelo
