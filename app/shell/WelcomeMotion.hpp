#pragma once
// The welcome screen's motion as plain functions of time and size: the slide spring, the entrance, the picture
// size, the direction of a slide change, what a swipe does, and where the floating picture and the two ambient
// circles are at a moment.

#include <QPointF>
#include <QSizeF>
#include <optional>

namespace tavrelo::welcome {

constexpr double advanceSeconds = 4.5;  // between automatic slide changes
constexpr double entranceSeconds = 0.7; // the content's fade-in and rise
constexpr double entranceRise = 18;     // points the content rises by
constexpr double springResponse = 0.55; // seconds
constexpr double springDamping = 0.86;  // fraction of critical damping
constexpr double swipeStart = 20;       // points a drag goes before it counts
constexpr double swipeDistance = 40;    // points past which a swipe changes the slide
constexpr double slideShift = 0.6;      // of the picture's side: where a picture enters from and leaves to
constexpr double slideScale = 0.92;     // a picture's scale as it enters or leaves

// The spring's progress from 0 to 1 after `seconds` (it overshoots a little before it settles); 1 once settled.
double springProgress(double seconds);
// How long the spring takes to settle within a thousandth.
double springSettleSeconds();
// Ease-out progress of the entrance, 0 to 1.
double entranceProgress(double seconds);

// The side of the square slide picture in a view of that size: the smallest of 420, 0.36 × the height and the
// width less 56 (never below 0).
double pictureSide(QSizeF view);

// Whether going from `page` to `target` among `count` slides moves forward: a higher index, or the wrap from
// the last slide to the first.
bool movesForward(int page, int target, int count);

// The slide a finished drag leads to: the next one past 40 points leftwards, the previous one past 40 points
// rightwards (both wrapping), none in between.
std::optional<int> swipeTarget(double horizontalTranslation, int page, int count);

// The picture's float (points down) and sway (degrees about the vertical axis) at a moment, in seconds.
double floatOffset(double seconds);
double swayDegrees(double seconds);

// The centres of the warm and the cool ambient circle in a view of that size at a moment, and their diameters.
QPointF warmCentre(QSizeF view, double seconds);
QPointF coolCentre(QSizeF view, double seconds);
double warmDiameter(QSizeF view);
double coolDiameter(QSizeF view);

} // namespace tavrelo::welcome
