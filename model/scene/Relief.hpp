#pragma once
// The height of the terrain's relief: raised-cosine mounds and hollows inside the plot, flattened next to the
// house and around the other outdoor zones so that they lie level.

#include <optional>
#include <vector>

#include "document/Mound.hpp"
#include "document/Project.hpp"
#include "geometry/RoomDetection.hpp"
#include "geometry/WallQueries.hpp"

namespace tavrelo {

// Metres above the plot's base level at the plan point (x, z); 0 where there is no relief.
double reliefHeight(const Project& project, double x, double z);

// The inputs of reliefHeight gathered once, for callers that sample it many times (terrain grids, probes).
class ReliefField {
public:
    explicit ReliefField(const Project& project);

    double height(double x, double z) const;
    // True when every point answers 0: no mound, or no plot to hold one.
    bool isFlat() const { return mounds_.empty() || !plot_; }

private:
    std::vector<Mound> mounds_; // only those wide enough to count
    std::optional<std::vector<Vec2>> plot_;
    std::optional<Box2> house_;
    std::vector<Box2> zoneBoxes_; // every zone but the plots
};

} // namespace tavrelo
