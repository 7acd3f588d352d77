#pragma once
// The areas by which planning rules measure a project, computed from the drawn plan.

namespace tavrelo {

// Square metres.
struct RegulatorySurfaces {
    double floorArea = 0;         // rooms high enough to stand in, on every storey, inside the walls
    double footprint = 0;         // ground covered by the ground floor's rooms, walls included
    double poolArea = 0;          // water surface of the pools
    double existingFloorArea = 0; // the part of floorArea enclosed only by walls that already stand

    friend bool operator==(const RegulatorySurfaces&, const RegulatorySurfaces&) = default;
};

// The surfaces, and what an extension adds on the ground without adding floor area.
struct SurfaceMeasure {
    RegulatorySurfaces surfaces;
    // Footprint of the ground floor's new garages and low rooms, which count in the footprint only.
    double newFootprintOnlyArea = 0;

    friend bool operator==(const SurfaceMeasure&, const SurfaceMeasure&) = default;
};

} // namespace tavrelo
