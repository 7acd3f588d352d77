#pragma once
// Where a badge goes beside a piece of wall. Its usual place is 34 points right of a wall that runs more
// north–south, else 22 points above it; when something takes that place (the pane's edge, a control or panel
// over the plan, the outer dimensions, a badge placed before), the badge goes to the other side of the wall,
// else slides a little along the wall clear of what it meets, else steps out past the outer dimensions, else
// is pushed inside the pane: of these places, the one with the least in the way, the earlier of equals.

#include <vector>

#include "plan/Canvas2D.hpp"

namespace tavrelo {

struct BadgeSurroundings {
    CanvasRect pane;                    // the badge stays inside it
    std::vector<CanvasRect> covered;    // under controls or panels laid over the plan
    std::vector<CanvasRect> dimensions; // the outer dimensions' lines and texts
    std::vector<CanvasRect> badges;     // the badges placed before
};

// The usual centre of a badge beside a wall's piece whose middle is at `midpoint` on the screen.
Vec2 besideWall(Vec2 midpoint, bool vertical);

// The centre of a badge of that size beside the piece whose middle is at `midpoint`.
Vec2 placeBadgeBesideWall(Vec2 midpoint, bool vertical, CanvasSize badge, const BadgeSurroundings& around);

} // namespace tavrelo
