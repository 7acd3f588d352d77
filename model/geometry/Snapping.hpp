#pragma once
// Snapping a drag of plan points or furniture onto what stands around them, with the guides to draw.

#include "core/Hasher.hpp"
#include "core/Uuid.hpp"
#include "core/Vec2.hpp"
#include "document/Level.hpp"

#include <map>
#include <set>
#include <vector>

namespace tavrelo {

// An alignment line the plan view draws while a drag snaps, in plan metres.
struct SnapGuide {
    Vec2 from;
    Vec2 to;

    friend bool operator==(const SnapGuide&, const SnapGuide&) = default;
    void hashInto(Hasher& hasher) const { hashFields(hasher, from, to); }
};

struct SnappedDrag {
    Vec2 displacement;
    std::vector<SnapGuide> guides; // at most one vertical guide, then at most one horizontal one
};

// Corrects the displacement of the moving points so that one of them lines up with another point on each axis
// within the tolerance; an axis with no alignment puts the first moving point on the grid (none when the step
// is 0 or less). The level is the one from the start of the drag.
SnappedDrag snapPoints(const Level& level, const std::set<Uuid>& movingPoints, Vec2 displacement,
                       double tolerance, double gridStep);

// Corrects the displacement of the moving furniture (each piece's position at the start of the drag, by id)
// so that the box around it lines up with the edges or centres of other pieces, or with the faces of straight
// walls.
SnappedDrag snapFurniture(const Level& level, const std::map<Uuid, Vec2>& movingFurniture, Vec2 displacement,
                          double tolerance);

} // namespace tavrelo
