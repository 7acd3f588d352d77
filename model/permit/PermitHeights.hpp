#pragma once
// The heights of the building that the permit documents quote.

#include "document/Project.hpp"

namespace tavrelo {

// Metres from the ground floor's floor to the top of the last storey's walls; 2.5 m without any storey.
double eavesHeight(const Project& project);

} // namespace tavrelo
