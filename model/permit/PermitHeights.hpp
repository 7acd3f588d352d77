#pragma once
// The heights of the building that the permit documents quote.

#include "document/Project.hpp"
#include "geometry/Storeys.hpp" // eavesHeight, quoted beside the ridge

namespace tavrelo {

// Metres from the ground floor's floor to the highest point of the roof as the 3D scene builds it, or the
// eaves height when the roof is lower or absent. Builds the roof (never the storeys, however many walls they
// hold): ask once per request, not on every edit.
double permitHeights(const Project& project);

} // namespace tavrelo
