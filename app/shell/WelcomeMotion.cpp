/*
 * Pure functions turn elapsed seconds and a view size into positions, sizes and progress values.
 * They keep no state, so a caller can ask for the same moment twice and get the same answer.
 * springProgress and springSettleSeconds share one frequency and must stay in step, because the
 * first jumps to 1 at the time the second gives.
 */
#include "WelcomeMotion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavrelo::welcome {
namespace {

double naturalFrequency() {
    return 2 * std::numbers::pi / springResponse;
}

} // namespace

// With the header's constants this is 6.908 / (0.86 × 11.42), about 0.70 s.
double springSettleSeconds() {
    // The envelope e^(−ζωt) falls under a thousandth.
    return std::log(1000.0) / (springDamping * naturalFrequency());
}

double springProgress(double seconds) {
    if (seconds <= 0) return 0;
    if (seconds >= springSettleSeconds()) return 1;
    const double omega = naturalFrequency();
    // Real only while springDamping is below 1; at exactly 1 the division by `damped` further down
    // would be by zero.
    const double damped = omega * std::sqrt(1 - springDamping * springDamping);
    const double decay = std::exp(-springDamping * omega * seconds);
    return 1 - decay * (std::cos(damped * seconds) + springDamping * omega / damped * std::sin(damped * seconds));
}

double entranceProgress(double seconds) {
    const double t = std::clamp(seconds / entranceSeconds, 0.0, 1.0);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

double pictureSide(QSizeF view) {
    // A 1200 × 800 view gives min(420, 288, 1144) = 288.
    return std::max(0.0, std::min({420.0, 0.36 * view.height(), view.width() - 56}));
}

bool movesForward(int page, int target, int count) {
    return target > page || (target == 0 && page == count - 1 && count > 1);
}

std::optional<int> swipeTarget(double horizontalTranslation, int page, int count) {
    if (count <= 0) return std::nullopt;
    if (horizontalTranslation < -swipeDistance) return (page + 1) % count;
    // Adding count before the modulo keeps the index from going negative: page 0 of 3 gives (0 + 3
    // - 1) % 3 = 2.
    if (horizontalTranslation > swipeDistance) return (page + count - 1) % count;
    return std::nullopt;
}

double floatOffset(double seconds) {
    return 6 * std::sin(1.3 * seconds);
}

double swayDegrees(double seconds) {
    return 3 * std::sin(0.7 * seconds);
}

QPointF warmCentre(QSizeF view, double seconds) {
    return {(0.15 + 0.08 * std::sin(0.21 * seconds)) * view.width(),
            (0.18 + 0.05 * std::cos(0.17 * seconds)) * view.height()};
}

QPointF coolCentre(QSizeF view, double seconds) {
    return {(0.9 + 0.07 * std::cos(0.19 * seconds)) * view.width(),
            (0.62 + 0.06 * std::sin(0.23 * seconds)) * view.height()};
}

double warmDiameter(QSizeF view) {
    return std::min(0.9 * view.width(), view.height());
}

double coolDiameter(QSizeF view) {
    return std::min(view.width(), view.height());
}

} // namespace tavrelo::welcome
