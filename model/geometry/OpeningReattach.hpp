#pragma once
// Carrying openings over a change of the wall graph.

#include "document/Level.hpp"

namespace tavrelo {

// After walls or points of the level changed, puts each opening back on the wall it now belongs to, given the
// level as it was before the change: openings follow a wall whose ends moved, move with their centre in place
// to the piece they now stand on when the wall was cut, move to a wall within 5 cm of their old centre when
// theirs is gone, and are dropped when no wall is left for them or they no longer fit.
void reattachOpenings(Level& level, const Level& previous);

} // namespace tavrelo
