#pragma once
// The areas by which planning rules measure a project, computed from the drawn plan.

#include <vector>

#include "document/Project.hpp"
#include "geometry/RoomDetection.hpp"

namespace tavrelo {

// Square metres.
struct RegulatorySurfaces {
    double floorArea = 0;         // rooms high enough to stand in, on every storey, inside the walls
    double footprint = 0;         // ground covered by the ground floor's rooms, walls included
    double poolArea = 0;          // water surface of the pools
    double existingFloorArea = 0; // the part of floorArea enclosed only by walls that already stand

    friend bool operator==(const RegulatorySurfaces&, const RegulatorySurfaces&) = default;
};

// The surfaces, and the parts of the footprint that the rules weigh against the floor area.
struct SurfaceMeasure {
    RegulatorySurfaces surfaces;
    // Footprint of the ground floor's new garages and low rooms, which count in the footprint only.
    double newFootprintOnlyArea = 0;
    // Footprint of the ground floor's rooms that make floor area (neither garages nor low rooms).
    double floorAreaFootprint = 0;
    // Footprint of the ground floor's rooms not enclosed only by existing walls: what the works cover.
    double newFootprint = 0;
    // Some wall of the plan is marked existing: without one the plan does not say what is new.
    bool marksExisting = false;

    friend bool operator==(const SurfaceMeasure&, const SurfaceMeasure&) = default;
};

RegulatorySurfaces regulatorySurfaces(const Project& project);
SurfaceMeasure measureSurfaces(const Project& project);
// For rooms already found: one list per level, in level order, as rooms(level) gives them.
SurfaceMeasure measureSurfaces(const Project& project, const std::vector<std::vector<Room>>& levelRooms);
// rooms(level) of every level, in level order.
std::vector<std::vector<Room>> roomsByLevel(const Project& project);

} // namespace tavrelo
