#pragma once
// What fills each opening of a wall (glass and frames, door leaves and panels, gates), the stonework that
// dresses bearing facades (sills, surrounds, lintels, doorsteps, arches, quoins) and the open shutters beside
// windows.

#include <cstddef>
#include <optional>

#include "core/Solid.hpp"
#include "document/Opening.hpp"
#include "document/WallKind.hpp"
#include "geometry/WallQueries.hpp"
#include "scene/RoofShape.hpp"
#include "scene/WallPiece.hpp"

namespace tavrelo::SceneBuilder {

// The eleven solids of one wall, in the order they are handed out.
struct WallSolidSet {
    Solid body;
    Solid cap;
    Solid leaf;
    Solid glass;
    Solid post;
    Solid gateLeaf;
    Solid lightStone;
    Solid shutter;
    Solid darkStone;
    Solid panel;
    Solid frame;
};

// What the fittings of one wall depend on besides the opening.
struct OpeningSetting {
    const WallFrame& frame;
    WallKind kind;
    double top;                           // where the wall's body ends above the floor
    bool isCut;                           // the level is drawn cut at some height
    const std::optional<RoofShape>& roof; // an attic roof over the level
    bool openDoors;
    bool showsShutters;
};

// The fittings of the opening's kind, after its hole has been cut.
void addOpeningFittings(WallSolidSet& solids, const OpeningSetting& setting, const Opening& opening);
// The most triangles addOpeningFittings appends for the opening, worked out without building them.
std::size_t mostFittingTriangles(const OpeningSetting& setting, const Opening& opening);

// One open shutter flat against the outer face, s0..s1 along the wall and y0..y1 above the floor; left out
// when shutters are not shown, when it would not lie on the wall itself or when it is too small.
void shutterPanel(Solid& shutter, bool showsShutters, const WallFrame& frame, double s0, double s1, double y0,
                  double y1);

// Stones in courses at each end of the wall that lies on a corner of the building box, the start first; each
// stands 3 cm out of the outer face and past the corner, and stops 1 cm short of the inner face.
void addQuoins(Solid& darkStone, const WallFrame& frame, const Box2& buildingBox, double top);
// The most triangles addQuoins appends.
std::size_t mostQuoinTriangles(const WallFrame& frame, const Box2& buildingBox, double top);

} // namespace tavrelo::SceneBuilder
