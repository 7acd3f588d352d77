#pragma once
// Rounding of plan lengths: halves away from zero, as std::round does.

#include <cmath>

namespace tavrelo {

namespace detail {
// A length so large that scaling it overflows is already a whole number of units: it is kept as it is, so
// that rounding never turns a finite length into an infinite one.
template <class Round> double onScale(double metres, double unitsPerMetre, Round round) {
    const double scaled = metres * unitsPerMetre;
    return std::isfinite(scaled) ? round(scaled) / unitsPerMetre : metres;
}
} // namespace detail

inline double roundToMillimetre(double metres) {
    return detail::onScale(metres, 1000.0, [](double units) { return std::round(units); });
}
inline double roundToCentimetre(double metres) {
    return detail::onScale(metres, 100.0, [](double units) { return std::round(units); });
}
// Onto a grid of the given step (0.1 m, 0.05 m): each value divided by the step, rounded halves away from zero,
// and multiplied back. A value too large to scale is already on the grid and is kept.
inline double roundToGrid(double value, double step) {
    const double scaled = value / step;
    return std::isfinite(scaled) ? std::round(scaled) * step : value;
}

inline double floorToCentimetre(double metres) {
    return detail::onScale(metres, 100.0, [](double units) { return std::floor(units); });
}

} // namespace tavrelo
