#include "scene/SunPosition.hpp"

#include <algorithm>
#include <cmath>

#include "core/Angles.hpp"

namespace tavrelo {
namespace {

constexpr double meanMonthDays = 30.44;
constexpr double midMonthDays = 15;
constexpr double dayShift = 10;                    // from the start of the year to the winter solstice
constexpr double yearlyRate = 0.01721420632103996; // radians per day, 2π / 365
constexpr double tilt = -0.40910517666747087;      // radians, −23.44°
constexpr double degreesPerHour = 15;

// The sun's mean declination in the middle of the month, in radians.
double declination(int month) {
    const int clamped = std::clamp(month, 1, 12);
    const double day = (clamped - 1) * meanMonthDays + midMonthDays;
    return tilt * std::cos((day + dayShift) * yearlyRate);
}

} // namespace

SunPosition SunPosition::init(int month, double hour, double latitudeDegrees) {
    const double delta = declination(month);
    const double phi = toRadians(latitudeDegrees);
    const double hourAngle = toRadians((hour - 12) * degreesPerHour);
    const double elevation =
        std::asin(std::cos(delta) * std::cos(phi) * std::cos(hourAngle) + std::sin(delta) * std::sin(phi));
    const double azimuth = std::atan2(std::sin(hourAngle),
                                      std::cos(hourAngle) * std::sin(phi) - std::tan(delta) * std::cos(phi));
    return {toDegrees(elevation), toDegrees(azimuth)};
}

SunPosition::Daylight SunPosition::daylight(int month, double latitudeDegrees) {
    const double delta = declination(month);
    const double phi = toRadians(latitudeDegrees);
    // The clamp turns polar night into a zero-length day and midnight sun into a whole one.
    const double halfDay =
        toDegrees(std::acos(std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0))) / degreesPerHour;
    return {12 - halfDay, 12 + halfDay};
}

Vec3 SunPosition::direction() const {
    const double e = toRadians(elevation);
    const double a = toRadians(azimuth);
    return {-std::sin(a) * std::cos(e), std::sin(e), std::cos(e) * std::cos(a)};
}

} // namespace tavrelo
