#pragma once
// Rounding of plan lengths: halves away from zero, as std::round does.

#include <cmath>

namespace tavrelo {

inline double roundToMillimetre(double metres) { return std::round(metres * 1000.0) / 1000.0; }
inline double roundToCentimetre(double metres) { return std::round(metres * 100.0) / 100.0; }
inline double floorToCentimetre(double metres) { return std::floor(metres * 100.0) / 100.0; }

} // namespace tavrelo
