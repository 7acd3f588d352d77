#pragma once
// Daylight from the sun's hour and month: the lights' colours and intensities, the sky light's exponent, the
// sky colours, the sun clock's text, where the sun stands, and the sun disc and day path entities.

#include <QString>

#include <vector>

#include "view3d/Scene.hpp"

namespace tavrelo {

inline constexpr double sunLatitude = 46;

struct SunLighting {
    RGB sunColor;
    float sunIntensity = 0; // lux
    RGB fillColor;
    float fillIntensity = 0;
    float skyExponent = 0;
};

SunLighting sunLighting(double elevation);
// The base colour moved towards dawn and night as the sun sinks, mixed in Oklab; both ends exact.
RGB skyColor(RGB base, double elevation);
// The perceptual mix from a (f = 0) to b (f = 1) in Oklab, sRGB in and out; the ends come back exactly.
RGB mixOklab(RGB a, RGB b, double f);
// "H:MM" of the hour, minutes rounded half away from zero (23.999 gives 24:00).
QString hourLabel(double hour);
// The point at that distance from the origin towards the sun (y up, noon towards +z).
Float3 sunPoint(int month, double hour, double distance);
// The hours from sunrise to sunset, about 0.1 h apart, at least three.
std::vector<double> daySamples(int month);
// The 64 × 4 strip the disc's faces take their shade from: white to orange along x.
QImage sunDiscStrip();
// "astre": a spiky icosahedron shaded from white to orange, drawn from both sides.
EntityPtr makeSunDisc();
// The day's path of the sun for the month at that distance: thin boxes between samples and a bead per hour.
EntityPtr makeSunPath(int month, double distance);

} // namespace tavrelo
