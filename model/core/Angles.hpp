#pragma once
// Degrees and radians: the document keeps angles in degrees, the trigonometry wants radians.

#include <numbers>

namespace tavrelo {

inline double toRadians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

inline double toDegrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace tavrelo
