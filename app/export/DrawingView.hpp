#pragma once
// The six permit drawings rendered from the 3D scene: the four facades, the roof plan and the east-west section.

#include <QString>

namespace tavrelo::Export {

enum class DrawingView { north, east, south, west, roofPlan, section };

// "Façade nord", "Façade est", "Façade sud", "Façade ouest", "Plan des toitures",
// "Coupe est-ouest, vue vers le nord".
QString drawingTitle(DrawingView view);

} // namespace tavrelo::Export
