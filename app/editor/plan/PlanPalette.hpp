#pragma once
// The colours the plan painter uses, resolved once for one appearance: a document page passes the light
// palette whatever the screen shows, and painters on several threads read nothing global.

#include "plan/Canvas2D.hpp"
#include "ui/Theme.hpp"

namespace tavrelo {

struct PlanPalette {
    PlanColor gridLine;     // grid lines
    PlanColor paper;        // room floors, opening gaps, the inside of low walls, label plates
    PlanColor wallInk;      // walls, openings, furniture outlines
    PlanColor secondaryInk; // the level below, invisible walls, areas, lengths, dimensions
    PlanColor ink;          // room names
    PlanColor canvas;       // plates of the outer dimensions on the editor's canvas
    PlanColor terracotta;   // the attic limit
    PlanColor accent;
    PlanColor white;

    static PlanPalette resolved(Appearance appearance);
    friend bool operator==(const PlanPalette&, const PlanPalette&) = default;
};

} // namespace tavrelo
