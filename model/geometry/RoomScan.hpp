#pragma once
// A first storey from a room scan: walls and openings measured by a scanning device, cleaned into a plan.

#include "core/Vec2.hpp"
#include "document/Level.hpp"

#include <string>
#include <vector>

namespace tavrelo {

// One wall of a scan, its ends on the floor plane in metres.
struct ScannedWall {
    Vec2 a;
    Vec2 b;
    double height = 0;

    static ScannedWall init(Vec2 a, Vec2 b, double height) { return {a, b, height}; }
    friend bool operator==(const ScannedWall&, const ScannedWall&) = default;
};

// One door or window of a scan.
struct ScannedOpening {
    Vec2 center; // the middle of the opening on the floor plane
    double width = 0;
    double height = 0;
    double sill = 0; // metres above the floor
    bool isDoor = false;

    static ScannedOpening init(Vec2 center, double width, double height, double sill, bool isDoor) {
        return {center, width, height, sill, isDoor};
    }
    friend bool operator==(const ScannedOpening&, const ScannedOpening&) = default;
};

// The storey of a scan: scraps dropped, turned so that its longest wall runs east, wall ends welded, small
// gaps closed, nearly straight walls squared, its corner moved to the origin and rounded to the centimetre,
// then built as bearing walls with the doors and windows on them. Walls or openings carrying a number that is
// not finite are left out.
Level initFromScan(const std::vector<ScannedWall>& walls, const std::vector<ScannedOpening>& openings,
                   const std::string& name);

} // namespace tavrelo
