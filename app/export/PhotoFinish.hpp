#pragma once
// The photograph's finish, done by us on float images in linear light: the render (transparent where nothing
// was drawn) exposed, laid over the sky gradient, colour-graded, sharpened, vignetted and, for the HD size,
// halved with a Lanczos filter. Every formula is written where it is applied; rows are split across the cores.

#include <QImage>

#include "core/RGB.hpp"

namespace tavrelo {

// The sky's top and horizon colours (sRGB) for a sun elevation in degrees: twilight and night up to 2°,
// day above.
struct SkyColors {
    RGB top;
    RGB horizon;
};
SkyColors skyColors(double elevation);

struct FinishSettings {
    double exposure = 0;    // EV: linear colour × 2^EV, the sky left alone
    SkyColors sky;          // top row → top colour, bottom row → horizon colour, interpolated in linear light
    double saturation = 1;  // around the luma (Rec. 709 weights)
    double contrast = 1;    // around mid-grey 0.5
    double sharpness = 0;   // unsharp mask of the luma, Gaussian of σ = 1.69 px
    double vignette = 0;    // darkening at the corners
    double vignetteRadius = 2;
    bool halve = false; // Lanczos-3 to half the width and height
};

// The photo's settings: +2.1 EV at night (elevation 0 or below), +0.85 by day; saturation 1.08, contrast 1.04,
// sharpness 0.35, vignette 0.12 at radius 2.
FinishSettings photoFinish(double elevation, bool is4K);

// The finished, opaque picture (RGB32, sRGB). `render` is premultiplied RGBA in sRGB, as the renderer gives
// it and the view shows it: decoded to linear light once, filtered there, encoded once.
QImage finishPicture(const QImage& render, const FinishSettings& settings);

// The vignette's factor at a pixel centre: 1 − intensity × (d / (radius / 2))², at least 0, where d is the
// distance to the picture's centre over half its diagonal.
double vignetteFactor(double x, double y, double width, double height, double intensity, double radius);

// The sRGB transfer, both ways.
float srgbToLinear(float value);
float linearToSrgb(float value);

} // namespace tavrelo
