#pragma once
// How a project is framed by the 3D view and the rendered shots: the point to centre, the extent to frame,
// the ground rectangle the landscape is laid around, and the top of the highest storey.

#include "core/Vec2.hpp"
#include "document/Project.hpp"

namespace tavrelo::ProjectShots {

struct Framing {
    Vec2 center;       // plan point the scene's origin stands for
    double size = 10;  // metres, the horizontal extent to frame
    Vec2 min;          // the ground rectangle: the plot's bounds, else the house's grown by 1.2 m
    Vec2 max;
    double height = 0; // metres, the top of the last storey's ceiling
};

// The project must have at least one level; `level` is the current one.
Framing framing(const Project& project, const Level& level);

} // namespace tavrelo::ProjectShots
