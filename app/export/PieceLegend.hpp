#pragma once
// The scale bar and north arrow of printed pieces, drawn as vectors: a bar of two halves (one filled, one
// outlined) labelled "0" and its length, and on request an "N" over an arrow pointing up.

#include "core/Vec2.hpp"
#include "plan/Canvas2D.hpp"

namespace tavrelo::Export {

// Points per plan metre at 1:1 (72 points per inch, 0.0254 m per inch).
inline constexpr double pointsPerMetre = 2834.645669291339;

struct PieceLegend {
    double denominator = 100; // the n of the scale 1:n
    bool showsNorth = false;

    // The bar's length in metres: the first of 1, 2, 5, 10, 20, 50, 100, 200 m that is at least 60 points long
    // on paper, else 500 m.
    double barMetres() const;
    // The bar's length in points.
    double barLength() const;

    // The legend's size, its texts measured on the canvas.
    CanvasSize size(Canvas2D& canvas) const;
    // Draws the legend with its bottom-right corner at the point.
    void draw(Canvas2D& canvas, Vec2 bottomRight) const;
};

} // namespace tavrelo::Export
