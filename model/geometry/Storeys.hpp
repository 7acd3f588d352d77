#pragma once
// The stack of storeys: where each floor lies, and adding a storey on top of the building.

#include <cstddef>
#include <string>

#include "document/Project.hpp"

namespace tavrelo {

// Metres from the ground floor's floor to the floor of the storey at this index: every storey below counts its
// ceiling height and one slab. An index past the last storey counts them all.
double levelElevation(const Project& project, std::size_t storey);

} // namespace tavrelo
